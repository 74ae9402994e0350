// The loading screen.
#include "shell/Loading.h"

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/TextValue.h"
#include "platform/ui/Widgets.h"

namespace fh {

// Runs one scene load behind a progress display. Both LoadLevel calls pass through begin, which
// admits the first and shows the object; a routine then waits and puts the load in `a`, which
// update follows until it is done and the object is destroyed.
std::string Loading::counterText(float progress) {
    std::string number = formatNumber(progress * 100.f);
    if (number.size() > 4) number.resize(4);
    return number + " %";
}

void Loading::onEnable() {
    if (loadingBar) loadingBar->setFillAmount(0);
    if (LoadingCounter) LoadingCounter->text = counterText(0);
}

void Loading::update() {
    if (!a) return;
    Log::info("comming");
    if (loadingBar) loadingBar->setFillAmount(a->progress);
    if (LoadingCounter) LoadingCounter->text = counterText(a->progress);
    if (a->isDone) app().destroy(gameObject());
}

bool Loading::begin() {
    if (asked_) return false;
    asked_ = true;
    gameObject().setActive(true);
    return true;
}

void Loading::LoadLevel(std::string level, float delay) {
    if (begin()) startRoutine(loadLevel(std::move(level), -1, delay));
}

void Loading::LoadLevel(int level, float delay) {
    if (begin()) startRoutine(loadLevel({}, level, delay));
}

Routine Loading::loadLevel(std::string name, int index, float delay) {
    co_await WaitForSeconds(delay);
    // A negative index selects the load by name, so LoadLevel(int) needs an index of 0 or more.
    a = index < 0 ? app().loadSceneAsync(name) : app().loadSceneAsync(index);
}

}  // namespace fh
