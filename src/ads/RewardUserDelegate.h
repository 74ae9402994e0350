// The reward callback the rewarded show operations take: no arguments, no result. Runs on the main
// thread, at most once per shown ad.
#pragma once

#include <functional>

namespace fh {

using RewardUserDelegate = std::function<void()>;

}  // namespace fh
