// Process-wide ad switches and cross-promotion keys. Only the analytics facade reads one of them
// (`Check_Firebase`); nothing assigns them after start.
#pragma once

#include <string>
#include <vector>

namespace fh {

struct KVT_AdIDs {
    static inline std::string icon_linkKey;
    static inline std::string fullinters_linkKey;
    static inline bool Check_Banner = true;
    static inline bool Check_FullScreen = true;
    static inline bool Check_Native = true;
    static inline bool Check_Firebase = false;
    static inline bool checkAdIcon = false;
    static inline bool icon_firstload = false;
    static inline bool fullinters_firstload = false;
    static inline bool icon_iterate = false;
    static inline bool fullinters_iterate = false;
    static inline bool is_ParsingDone = false;
    static inline std::vector<std::string> Iconlist;
    static inline std::vector<std::string> FullInst_list;
    static inline bool Ads_Purchase = false;
};

}  // namespace fh
