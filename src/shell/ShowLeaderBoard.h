// The leaderboard button's component: there is no leaderboard service, so a click does nothing.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class ShowLeaderBoard : public Component {
public:
    void Clicked() {}
};

}  // namespace fh
