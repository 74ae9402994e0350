// "Gamesscene": the level select.
#include "platform/core/App.h"
#include "scenes/Scenes.h"

namespace fh {

bool buildGamesscene(App& app) {
    app.createObject("Gamesscene");
    return true;
}

}  // namespace fh
