// The channel of the player's hits.
#include "level/PlayerHits.h"

#include <memory>

#include "platform/core/App.h"

namespace fh {

PlayerHits& PlayerHits::of(App& app) {
    if (auto* hits = app.findService<PlayerHits>()) return *hits;
    return app.setService(std::make_shared<PlayerHits>());
}

}  // namespace fh
