// Script commands that play the ad network's user: close, reward, tap, return, paid; and the
// application going to the background and coming back.
#pragma once

namespace fh {

class ScriptRunner;

void registerAdsSdkCommands(ScriptRunner& runner);

}  // namespace fh
