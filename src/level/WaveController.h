// The controller of one wave, on the wave's parent object: at random intervals it sends one of the
// wave's living hostile creatures to hunt the player, unless the player is hidden. Its class-wide
// break-off operations make a creature (or every active creature of the current wave) stop hunting
// and lose the player for 5 s.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace fh {

class CreatureAI;
class FPSPlayer;

class WaveController : public Component {
public:
    static constexpr double kUnHideSeconds = 5;

    std::vector<CreatureAI*> enemy;
    FPSPlayer* player = nullptr;
    glm::vec2 timeInterval{10.f, 30.f};
    int huntPicks = 0;  // picks that sent a creature to hunt

    // The wave controller that woke most recently: the current wave's.
    static inline WaveController* waveController = nullptr;

    static void HideFromPlayer(CreatureAI* enemy);
    static void HideFromPlayer();
    Routine UnHideEnemyFromPlayer(CreatureAI* ai);
    Routine SpawnEnemy();

    void addEnemy(CreatureAI& ai);
    void removeEnemy(CreatureAI* ai);
    // The creature's object still exists.
    bool exists(CreatureAI* ai) const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    std::map<CreatureAI*, std::uint64_t> objectIds_;
};

}  // namespace fh
