// "Gameplay": a level being played.
#include "platform/core/App.h"
#include "scenes/Scenes.h"

namespace fh {

bool buildGameplay(App& app) {
    app.createObject("Gameplay");
    return true;
}

}  // namespace fh
