// Builders of the forest, the player and the creatures.
#include "scenes/HuntBuilders.h"

#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/visual/Shape.h"

namespace fh {

void buildForest(App& app, GameObject& parent, const EnvironmentDef&, const LevelDef&) {
    GameObject& ground = app.createObject("Ground", &parent);
    auto& s = ground.addComponent<Shape>();
    s.kind = ShapeKind::Plane;
    s.size = {120.f, 0.f, 120.f};
    s.style = "ground";
}

GameObject& buildPlayer(App& app, const LevelDef& level) {
    GameObject& player = app.createObject("Player");
    player.setTag("Player");
    player.transform.setPosition(level.startPosition);
    player.transform.setEulerAngles(level.startRotation);
    player.addComponent<FPSPlayer>();
    auto& weapons = player.addComponent<WeaponSet>();
    weapons.weapons.push_back(Weapon{});
    return player;
}

GameObject& buildCreature(App& app, GameObject& waveParent, const CreaturePlacement& placement,
                          const CreatureKind& kind) {
    GameObject& c = app.createObject(placement.name, &waveParent);
    c.transform.setPosition(placement.position);
    c.transform.setEulerAngles({0.f, placement.yaw, 0.f});
    auto& s = c.addComponent<Shape>();
    s.size = kind.size;
    s.style = placement.friendly ? "deer" : "beast";
    return c;
}

}  // namespace fh
