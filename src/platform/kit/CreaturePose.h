// Sets a creature's Posture (adding one the first time) from its behaviour and its damage: what the
// renderer poses it by. It runs for every creature every frame, so the three components are kept
// between calls and searched for on the object again only when components came or went anywhere in
// the app (App::componentsVersion): adding or destroying a component is the only way the answer to
// such a search changes.
#pragma once

#include <cstdint>

namespace fh {

class CreatureAI;
class CreatureDamage;
class GameObject;
class Posture;

class CreaturePose {
public:
    // Finds the parts again if components came or went since the last call.
    void find(GameObject& creature);
    // find, then set the posture.
    void show(GameObject& creature);
    // The creature's behaviour as of the last find; null without one.
    const CreatureAI* behaviour() const { return ai_; }

private:
    std::uint64_t version_ = ~std::uint64_t{0};
    Posture* posture_ = nullptr;
    const CreatureAI* ai_ = nullptr;
    const CreatureDamage* damage_ = nullptr;
};

}  // namespace fh
