// What one of the player's hits on a creature did, and the one channel that tells it: the hit zone
// publishes a record once the hit has been dealt with, and the level's headshot count and the HUD's
// answer to a shot both read that record and nothing else.
#pragma once

#include "platform/core/Listeners.h"

namespace fh {

class App;
class CreatureDamage;
class WeaponSet;

struct PlayerHit {
    const CreatureDamage* creature = nullptr;
    bool head = false;           // on a head zone
    bool creatureAlive = false;  // the creature was alive when struck (a dead body takes no damage)
    bool killed = false;         // ... and this hit killed it
    bool explosion = false;
    // The gun whose shot this was, or nullptr for a hit from elsewhere (an explosion, a script).
    const WeaponSet* gun = nullptr;
};

class PlayerHits {
public:
    // The app's channel, made on first use.
    static PlayerHits& of(App& app);

    [[nodiscard]] Subscription subscribe(Listeners<const PlayerHit&>::Callback listener) {
        return listeners_.add(std::move(listener));
    }
    void publish(const PlayerHit& hit) const { listeners_.notify(hit); }

private:
    Listeners<const PlayerHit&> listeners_;
};

}  // namespace fh
