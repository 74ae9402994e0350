// What a kind of creature does beyond the common patrol, watch and hunt. Every part is off until its
// kind's data turns it on, so a kind without them behaves as the plain creature does.
#pragma once

namespace fh {

// At the end of a patrol leg it stands and grazes, head down, instead of watching; it looks up to
// watch the player it perceives. Without a pause of its own it grazes for the common watch pause,
// so its day runs on the same clock as a plain creature's.
struct GrazingBehaviour {
    bool on = false;
    bool ownPause = false;  // the pause is drawn from [shortest, longest] seconds
    float shortest = 4;
    float longest = 9;
};

// A shot heard, a hit, or the player running near sends it running away until it is out of range;
// it waits there and then walks back to its own area.
struct StartleBehaviour {
    bool on = false;
    float shotRadius = 35;    // a shot fired this close to it is heard
    float runRadius = 12;     // a player running this close is noticed
    float runningSpeed = 5;   // metres a second over the ground that count as running
    float fleeDistance = 45;  // from the player, where it feels safe; beyond both radii
    float returnAfter = 15;   // seconds it waits there before it walks home
};

// Members of one wave come at the player from sides spread around it, rounding it at a distance
// before they close in.
struct PackBehaviour {
    bool on = false;
    float spread = 240;       // degrees the pack's sides span, centred on where the pack stands
    float flankDistance = 9;  // from the player: the ring it rounds the player on
};

// It turns at most this fast, walking slower while it faces away from where it goes.
struct TurningBehaviour {
    float rate = 0;  // degrees a second; 0 turns at once
};

// A body shot from the player deals a share of its damage and neither shoves it, nor makes it shy,
// nor lames it. Head shots are felt in full.
struct ToughnessBehaviour {
    bool on = false;
    float bodyDamage = 0.35f;  // share of a body shot's damage it takes
};

// On a hunt it creeps from cover to cover at a sneaking pace while the player does not see it, and
// charges when it is seen or near.
struct StalkingBehaviour {
    bool on = false;
    float coverRadius = 8;      // how far off the straight way it goes for a tree or a rock
    float sneakSpeed = 0.6f;    // share of its walking speed while it creeps
    float chargeDistance = 14;  // this near the player it charges, seen or not
};

struct CreatureBehaviour {
    GrazingBehaviour grazing;
    StartleBehaviour startle;
    PackBehaviour pack;
    TurningBehaviour turning;
    ToughnessBehaviour toughness;
    StalkingBehaviour stalking;
};

}  // namespace fh
