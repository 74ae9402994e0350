// The level bot's hunter, played frame by frame from a script line.
#include "level/HuntBot.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "level/Game_UI_Main.h"
#include "level/Game_levels.h"
#include "level/LocationDamage.h"
#include "level/WaveController.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TextValue.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/script/ScriptRunner.h"
#include "platform/text/OutsideText.h"
#include "platform/ui/Widgets.h"

namespace fh {

namespace {

// Plays a level without a person: the `hunt` command builds a Hunter, and the script runner polls
// its step until it reports an end. Each step first looks for the end of the level, then picks a
// target, waits out the reaction time, holds fire for friendlies, and finally turns the view and
// fires. Target, time of sighting and current aiming error carry over from frame to frame. The
// error comes from a seeded generator and is drawn once ahead of each shot.
constexpr float kReach = 15;  // metres: as the scripted bot, close enough for a head shot with the rifle

class Hunter {
public:
    Hunter(App& app, float aim, float reaction, std::uint32_t seed, float seconds)
        : app_(app),
          aim_(aim),
          reaction_(reaction),
          seconds_(seconds),
          rng_(seed),
          start_(app.time().time()) {
        // The first shot needs its error before any step runs; later ones are drawn right after a
        // shot has fired.
        drawError();
    }

    // One frame of the hunt; true once it is over.
    bool step() {
        FPSPlayer* player = app_.findFirst<FPSPlayer>();
        WeaponSet* weapons = app_.findFirst<WeaponSet>();
        const double now = app_.time().time();
        // The win flag is read before everything else, so a player who dies after the last kill,
        // or a time limit reached in the same frame, still counts as won.
        if (Game_levels::isLevelComplete) return finish("won", now);
        Game_UI_Main* hud = app_.findFirst<Game_UI_Main>();
        // The dialog is looked at as well as the flag, because Game_levels::checkIsLevelComplete
        // opens the game over for a missed headshot quota without setting isGameOver itself.
        const bool over = hud && hud->gameOverDialog && hud->gameOverDialog->activeInHierarchy();
        if (!player || !weapons || player->dead || Game_levels::isGameOver || over)
            return finish("lost", now, hud && hud->gameOverMessage && over ? hud->gameOverMessage->text : "");
        if (now - start_ > seconds_) return finish("gave up", now);

        CreatureAI* seen = choose(*player);
        // Any change of target, also to none, restarts the reaction time. With REACTION 0.5, a
        // creature seen at 10.0 s, hidden at 10.3 and seen again at 10.4 is not shot at before
        // 10.9.
        if (seen != target_) {
            target_ = seen;
            seenAt_ = now;
        }
        if (!target_ || now - seenAt_ < reaction_) return false;
        LocationDamage* head = headOf(*target_);
        if (!head) return false;
        const glm::vec3 aimAt = centre(*head);
        // Waiting for a friendly keeps the target and its sighting time, so the shot follows in
        // the first frame the line is free.
        if (friendlyInLine(*player, aimAt)) return false;
        aim(*player, aimAt);
        const WeaponSet::FireResult r = weapons->Fire();
        if (r == WeaponSet::FireResult::Fired) {
            ++shots_;
            // A new error is drawn only for a shot that went off. Frames in which the weapon
            // refuses to fire use up no random numbers, so the errors depend on the seed and the
            // shot count, not on the frame rate.
            drawError();
        } else if (r == WeaponSet::FireResult::Empty) {
            return finish("lost", now, "out of rounds");
        }
        return false;
    }

private:
    static LocationDamage* headOf(CreatureAI& ai) {
        for (LocationDamage* z : ai.gameObject().getComponentsInChildren<LocationDamage>(true))
            if (z->isHead) return z;
        return nullptr;
    }
    static glm::vec3 centre(LocationDamage& z) {
        // The collider's centre is preferred, since the object's own origin need not lie in the
        // middle of the zone.
        if (auto* c = z.getComponent<Collider>()) return c->worldShape().center;
        return z.transform().position();
    }
    static bool alive(CreatureAI& ai) {
        auto* damage = ai.getComponent<CreatureDamage>();
        return damage && !damage->dead && ai.gameObject().activeInHierarchy();
    }

    // The hostile of the wave the player is after: the one already followed while it stays in reach
    // and sight, else the nearest that is.
    CreatureAI* choose(FPSPlayer& player) {
        WaveController* wave = WaveController::waveController;
        if (!wave) return nullptr;
        auto* world = app_.findService<PhysicsWorld>();
        CreatureAI* best = nullptr;
        float bestDistance = 0;
        for (CreatureAI* ai : wave->enemy) {
            if (!ai || !alive(*ai)) continue;
            LocationDamage* head = headOf(*ai);
            if (!head) continue;
            const glm::vec3 d = ai->transform().position() - player.transform().position();
            // Reach is measured on the ground plane, ignoring height: an offset of (9, 4, 12)
            // gives 15, which is still within kReach.
            const float flat = std::sqrt(d.x * d.x + d.z * d.z);
            if (flat > kReach) continue;
            if (world && world->sceneryBetween(player.viewOrigin(), centre(*head))) continue;
            // The followed creature wins even over a nearer one. Otherwise two creatures at
            // similar distances could take turns as target and restart the reaction time each
            // time.
            if (ai == target_) return ai;
            if (!best || flat < bestDistance) best = ai, bestDistance = flat;
        }
        return best;
    }

    // Whether the first thing on the line to `point` is a friendly creature: a player sees the deer
    // in the way and waits.
    bool friendlyInLine(FPSPlayer& player, glm::vec3 point) {
        const glm::vec3 origin = player.viewOrigin();
        const glm::vec3 d = point - origin;
        const float length = glm::length(d);
        // Dividing by a length near zero would give no usable direction.
        if (length < 1e-4f) return false;
        RayFilter f;
        // The ray starts at the player's eyes, so the player's own colliders must not count as the
        // first hit.
        f.ignoreRoot = &player.gameObject().root();
        auto hit = PhysicsWorld::of(app_).raycast(origin, d / length, length + 1.f, f);
        if (!hit) return false;
        // Hit zones may sit on child objects, so the search climbs from the collider to the first
        // ancestor with a CreatureDamage. A dead friendly no longer holds the fire.
        for (GameObject* o = &hit->collider->gameObject(); o; o = o->parent())
            if (auto* damage = o->getComponent<CreatureDamage>()) return damage->isFriendly && !damage->dead;
        return false;
    }

    // Heading is measured from +Z towards +X, and a positive pitch points down. For d = (0, -2, 2)
    // the heading is 0 and the pitch 45 degrees, which gives dir.y = -0.71 before any error.
    void aim(FPSPlayer& player, glm::vec3 point) {
        const glm::vec3 d = point - player.viewOrigin();
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        const float heading = std::atan2(d.x, d.z) + glm::radians(error_.x);
        const float pitch = std::atan2(-d.y, flat) + glm::radians(error_.y);
        const glm::vec3 dir{std::sin(heading) * std::cos(pitch), -std::sin(pitch),
                            std::cos(heading) * std::cos(pitch)};
        player.LookAt(player.viewOrigin() + dir * glm::length(d));
    }

    // Each way an error of normal spread (Box-Muller), `aim_` degrees one standard deviation.
    void drawError() {
        // The lower bound keeps log away from zero and caps the error at about 6.4 times `aim_`.
        // For u = 0.1353 and v = 0.25, r is 2 * aim_ and the error is (0, 2 * aim_).
        const double u = std::max(rng_.value(), 1e-9), v = rng_.value();
        const double r = std::sqrt(-2.0 * std::log(u)) * aim_;
        error_ = {static_cast<float>(r * std::cos(2 * M_PI * v)),
                  static_cast<float>(r * std::sin(2 * M_PI * v))};
    }

    // Returns true so that step can log the end and report it in one statement.
    bool finish(const char* how, double now, const std::string& why = "") {
        char line[120];
        std::snprintf(line, sizeof line, "hunt: %s after %.1f s, %d shots", how, now - start_, shots_);
        Log::info(why.empty() ? std::string(line) : std::string(line) + ": " + quote(why));
        return true;
    }

    App& app_;
    float aim_, reaction_, seconds_;
    Random rng_;
    double start_;
    // Compared by address in choose, and dereferenced in step only after choose has returned it in
    // that frame.
    CreatureAI* target_ = nullptr;
    double seenAt_ = 0;
    // Degrees: x is added to the heading, y to the pitch.
    glm::vec2 error_{0.f};
    int shots_ = 0;
};

}  // namespace

void registerHuntBot(ScriptRunner& runner) {
    runner.addCommand("hunt", [](ScriptRunner& r, const ScriptLine& l) {
        std::optional<double> aim, reaction, seconds;
        std::optional<long long> seed;
        // A wrong number of arguments leaves the optionals empty, so the one check below covers
        // both a bad count and a bad value.
        if (l.args.size() == 4) {
            aim = parseNumberIn(l.args[0], 0, 90);
            reaction = parseNumberIn(l.args[1], 0, 60);
            seed = parseWhole(l.args[2], 0, 2147483647);
            seconds = parseNumberIn(l.args[3], 1, 3600);
        }
        if (!aim || !reaction || !seed || !seconds)
            return CommandResult::error(
                "hunt takes AIM (degrees, 0 to 90) REACTION (seconds, 0 to 60) SEED (a whole number) SECONDS "
                "(1 to 3600)");
        // SECONDS of 600 gives the hunter 600 s of game time and the command as a whole 1260 s.
        const double limit = *seconds;
        if (!r.app().findFirst<FPSPlayer>()) return CommandResult::error("hunt: there is no player");
        auto hunter =
            std::make_shared<Hunter>(r.app(), static_cast<float>(*aim), static_cast<float>(*reaction),
                                     static_cast<std::uint32_t>(*seed), static_cast<float>(limit));
        CommandResult res;
        // The closure shares ownership of the hunter, which keeps it alive after this handler has
        // returned.
        res.until = [hunter] { return hunter->step(); };
        // Unscaled time: the game's clock stops behind a result dialog, the hunt's limit is in game time.
        res.untilSeconds = limit * 2 + 60;
        res.timedOut = [] { return std::string("hunt: the level did not end"); };
        return res;
    });
}

}  // namespace fh
