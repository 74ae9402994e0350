// The ad layer's one log function: the text form of any value as one information line.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Log.h"

namespace fh {

class Logging {
public:
    // Callable from any thread (the ads SDK's callback thread writes through it too).
    static void Log(std::string_view message) { fh::Log::info(message); }
    static void Log(const std::string& message) { fh::Log::info(message); }
    static void Log(const char* message) { fh::Log::info(message ? message : "null"); }
    static void Log(bool message) { fh::Log::info(message ? "True" : "False"); }
    template <class T>
    static void Log(const T& message) {
        std::ostringstream out;
        if constexpr (std::is_enum_v<T>)
            out << static_cast<std::underlying_type_t<T>>(message);
        else
            out << message;
        fh::Log::info(out.str());
    }
};

}  // namespace fh
