// The loading screen: shows the progress of the scene load it starts as a bar and a percentage, and
// removes itself when the load is done.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace fh {

class Image;
class Text;
struct AsyncLoad;

class Loading : public Component {
public:
    Image* loadingBar = nullptr;     // optional
    Text* LoadingCounter = nullptr;  // optional
    std::shared_ptr<AsyncLoad> a;    // the pending load, empty until the wait has ended

    // Every showing starts at an empty bar and "0 %".
    void onEnable() override;
    void update() override;

    // Shows the screen, waits `delay` seconds of game time, then loads the scene by name or by
    // index. Only the first call of a screen's life loads: a second press of a play button, in the
    // same frame or later, changes nothing.
    void LoadLevel(std::string level, float delay);
    void LoadLevel(int level, float delay);

    // The counter for a progress of 0 to 1: the percentage in the game's number format, cut to four
    // characters, then " %" (0.5 gives "50 %", 0.12345 gives "12.3 %").
    static std::string counterText(float progress);

private:
    Routine loadLevel(std::string name, int index, float delay);
    bool begin();
    bool asked_ = false;
};

}  // namespace fh
