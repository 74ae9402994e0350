// Registration of the hunt's own types (hit zones, creature waves, hiding places) and the hunt's
// script commands.
#include "level/HuntRegistration.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "level/HuntBot.h"
#include "level/InvisiblePlayer.h"
#include "level/LocationDamage.h"
#include "level/WaveController.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/json/DataFile.h"
#include "platform/kit/Animator.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/kit/NavAgent.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/script/ScriptRunner.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {

// Gives scripts their access to the hunt: registerHuntTypes exposes component fields to the
// registry by name, and registerHuntCommands adds commands that hit, move, watch, read and change
// creatures or act for the player. Creatures are addressed by object name, the first match being
// used, and their zones as head or body. The handlers check their arguments before they act and
// report the first problem as a result with a message. Most finish at once; wait-near instead
// returns closures that the runner polls over later frames.
CreatureAI* creatureNamed(App& app, const std::string& name) {
    for (CreatureAI* ai : app.findAll<CreatureAI>(true))
        if (ai->gameObject().name() == name) return ai;
    return nullptr;
}

// Any word other than "head" selects the first zone that is not a head; findZone checks the word
// before it calls this. Null when the creature has no such zone.
LocationDamage* zoneOf(CreatureAI& ai, const std::string& zone) {
    for (LocationDamage* z : ai.gameObject().getComponentsInChildren<LocationDamage>(true))
        if (z->isHead == (zone == "head")) return z;
    return nullptr;
}

// The same point the hunter aims at: the middle of the collider's shape, or the object's position
// when the zone has no collider.
glm::vec3 zoneCentre(LocationDamage& z) {
    if (auto* c = z.getComponent<Collider>()) return c->worldShape().center;
    return z.transform().position();
}

// A coordinate: finite, and within the world.
bool parseFloat(const std::string& s, float& out) {
    auto v = parseNumberIn(s, -PhysicsWorld::kWorldLimit, PhysicsWorld::kWorldLimit);
    // On failure `out` keeps its old value.
    if (!v) return false;
    out = static_cast<float>(*v);
    return true;
}

// A damage argument: any finite amount from 0 up to a float's largest. A number refused (below 0,
// too large, infinite) is out of range; only text that reads as no number at all is not a number.
CommandResult parseDamage(const std::string& cmd, const std::string& text, float& out) {
    char* end = nullptr;
    // strtod would read nothing from an empty text, so 0 merely fills `v` until the next test
    // refuses it.
    const double v = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    // The whole text must be used up: "12x" stops after 12 and is refused. "nan" is read to its
    // end, so it needs a test of its own.
    if (text.empty() || end != text.c_str() + text.size() || std::isnan(v))
        return CommandResult::error(cmd + ": damage '" + quote(text) + "' is not a number");
    // "1e400" and "inf" arrive here as infinity and are refused as too large for a float, while
    // "-5" fails the first half.
    if (v < 0 || !fitsIn<float>(v))
        return CommandResult::error(cmd + ": damage '" + quote(text) +
                                    "' is out of range (0 or more, finite)");
    out = static_cast<float>(v);
    return CommandResult::ok();
}

// Three coordinates from args[first..first+2]: an error naming the command, the coordinate and the
// world's range when one is not a number or lies outside it.
CommandResult readPoint(const std::string& cmd, const std::vector<std::string>& args, std::size_t first,
                        glm::vec3& out) {
    static const char* kAxes[3] = {"X", "Y", "Z"};
    const std::string limit = formatNumber(PhysicsWorld::kWorldLimit);
    for (int i = 0; i < 3; ++i) {
        // The caller must have made sure that three arguments exist from `first` on; nothing here
        // checks the count.
        const std::string& text = args[first + static_cast<std::size_t>(i)];
        // Parsing and range are tested apart so the message can tell a typing error from a point
        // outside the world.
        auto v = parseNumber(text);
        if (!v) return CommandResult::error(cmd + ": " + kAxes[i] + " '" + quote(text) + "' is not a number");
        if (std::fabs(*v) > PhysicsWorld::kWorldLimit)
            return CommandResult::error(cmd + ": " + kAxes[i] + " " + quote(text) + " is outside -" + limit +
                                        " to " + limit + " (the world's limits, in metres)");
        // Written axis by axis: if Z is wrong, X and Y of `out` have already changed, so a caller
        // must not use the point after an error.
        out[i] = static_cast<float>(*v);
    }
    return CommandResult::ok();
}

FPSPlayer* thePlayer(App& app) {
    return app.findFirst<FPSPlayer>(true);
}

// CREATURE ZONE from a command's arguments, or an error naming what is wrong.
CommandResult findZone(App& app, const std::string& cmd, const std::string& creature, const std::string& zone,
                       CreatureAI*& ai, LocationDamage*& z) {
    // Checked before the lookup because zoneOf would take any other word for the body.
    if (zone != "head" && zone != "body")
        return CommandResult::error(cmd + ": zone '" + zone + "' is neither head nor body");
    ai = creatureNamed(app, creature);
    if (!ai) return CommandResult::error(cmd + ": no creature named '" + creature + "'");
    z = zoneOf(*ai, zone);
    if (!z) return CommandResult::error(cmd + ": creature '" + creature + "' has no " + zone + " zone");
    return CommandResult::ok();
}

// NAME [head/|body/]Type.field: the field of the first component of that type on the creature
// (or on its zone's object).
CommandResult creatureField(ScriptRunner& r, const std::string& cmd, const std::string& creature,
                            std::string target, Component*& comp, const FieldInfo*& field) {
    CreatureAI* ai = creatureNamed(r.app(), creature);
    if (!ai) return CommandResult::error(cmd + ": no creature named '" + creature + "'");
    GameObject* where = &ai->gameObject();
    // The zone is split off before the dot is looked for. "head/LocationDamage.isHead" gives the
    // zone "head" and leaves "LocationDamage.isHead", which then splits into type and field.
    auto slash = target.find('/');
    if (slash != std::string::npos) {
        LocationDamage* z = zoneOf(*ai, target.substr(0, slash));
        if (!z)
            return CommandResult::error(cmd + ": creature '" + creature + "' has no zone " +
                                        target.substr(0, slash));
        where = &z->gameObject();
        target = target.substr(slash + 1);
    }
    auto dot = target.find('.');
    if (dot == std::string::npos) return CommandResult::error(cmd + ": '" + target + "' is not Type.field");
    const TypeInfo* type = r.app().registry().byName(target.substr(0, dot));
    if (!type) return CommandResult::error(cmd + ": unknown type '" + target.substr(0, dot) + "'");
    comp = nullptr;
    // A destroyed component can still be in the list and must not be picked.
    for (auto& c : where->components())
        if (!c->destroyed() && type->isInstance(*c)) {
            comp = c.get();
            break;
        }
    if (!comp) return CommandResult::error(cmd + ": " + creature + " has no " + type->name);
    // The field is looked up on the component that was found, so its pointer and `comp` belong
    // together for the caller's get or set.
    field = r.app().registry().fieldOf(*comp, target.substr(dot + 1));
    if (!field)
        return CommandResult::error(cmd + ": " + type->name + " has no field '" + target.substr(dot + 1) +
                                    "'");
    return CommandResult::ok();
}

// WaveController.HideFromPlayer [CREATURE]
bool hideFromPlayer(App& app, TextArgs args, std::string& error) {
    // Without a name the class-wide break-off runs, which acts on the current wave.
    if (args.empty()) {
        WaveController::HideFromPlayer();
        return true;
    }
    CreatureAI* ai = creatureNamed(app, args[0]);
    // An unknown name and a surplus argument share one message; args[0] exists here because the
    // empty case has returned already.
    if (!ai || args.size() > 1) {
        error = "takes no argument or one creature name";
        return false;
    }
    WaveController::HideFromPlayer(ai);
    return true;
}

// hit CREATURE ZONE DAMAGE [explosion] [from X Y Z] [by CREATURE]
CommandResult hitCommand(ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() < 3)
        return CommandResult::error("hit takes CREATURE ZONE DAMAGE [explosion] [from X Y Z] [by CREATURE]");
    CreatureAI* ai = nullptr;
    LocationDamage* zone = nullptr;
    CommandResult found = findZone(r.app(), "hit", l.args[0], l.args[1], ai, zone);
    if (found.status != CommandResult::Status::Ok) return found;
    float damage = 0;
    // The result lives only in this `if`: a bad amount returns its own message, a good one has
    // filled `damage`.
    if (CommandResult bad = parseDamage("hit", l.args[2], damage); bad.status != CommandResult::Status::Ok)
        return bad;
    bool explosion = false, hasFrom = false;
    glm::vec3 from(0.f);
    CreatureAI* by = nullptr;
    // The options may come in any order, and a repeated one overrides the earlier. In "hit wolf
    // head 40 from 1 2 3 by bear", `from` is argument 3, the loop skips to 6, and `by` is read at
    // 7 with its name at 8.
    for (std::size_t i = 3; i < l.args.size(); ++i) {
        if (l.args[i] == "explosion") {
            explosion = true;
        } else if (l.args[i] == "from") {
            // readPoint does not check the count, so all three coordinates must be known to exist
            // first.
            if (i + 3 >= l.args.size()) return CommandResult::error("hit: from needs X Y Z");
            if (auto bad = readPoint("hit: from", l.args, i + 1, from);
                bad.status != CommandResult::Status::Ok)
                return bad;
            hasFrom = true;
            i += 3;
        } else if (l.args[i] == "by" && i + 1 < l.args.size()) {
            by = creatureNamed(r.app(), l.args[i + 1]);
            if (!by) return CommandResult::error("hit: no creature named '" + l.args[i + 1] + "'");
            ++i;
        } else {
            // A `by` at the very end, with no name after it, also lands here.
            return CommandResult::error("hit: unexpected '" + l.args[i] + "'");
        }
    }
    FPSPlayer* player = thePlayer(r.app());
    // Without `by` the hit is the player's; with neither a named creature nor a player the
    // attacker is null.
    GameObject* attacker = by ? &by->gameObject() : (player ? &player->gameObject() : nullptr);
    // `from` moves only the origin of the hit and leaves the attacker as chosen above. Without
    // either, the hit comes from the world's origin.
    glm::vec3 pos = hasFrom ? from : (attacker ? attacker->transform.position() : glm::vec3(0.f));
    glm::vec3 dir = zoneCentre(*zone) - pos;
    // An origin on the zone's centre has no direction, and normalizing it would divide by zero.
    // From (0, 1, 0) to a centre at (0, 1, 4) the direction becomes (0, 0, 1).
    if (glm::length(dir) > 1e-6f) dir = glm::normalize(dir);
    // The fifth argument is true unless `by` named a creature.
    zone->ApplyDamage(damage, dir, pos, attacker, by == nullptr, explosion);
    return CommandResult::ok();
}

CommandResult biteCommand(ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() != 2) return CommandResult::error("bite takes CREATURE DAMAGE");
    CreatureAI* ai = creatureNamed(r.app(), l.args[0]);
    if (!ai) return CommandResult::error("bite: no creature named '" + l.args[0] + "'");
    float damage = 0;
    if (CommandResult bad = parseDamage("bite", l.args[1], damage); bad.status != CommandResult::Status::Ok)
        return bad;
    // The bite is refused without a player, since there would be nobody to bite.
    if (!thePlayer(r.app())) return CommandResult::error("bite: there is no player");
    ai->Bite(damage);
    return CommandResult::ok();
}

CommandResult movePlayerCommand(ScriptRunner& r, const ScriptLine& l) {
    glm::vec3 p;
    if (l.args.size() != 3) return CommandResult::error("move-player takes X Y Z");
    // The point is checked before the player is looked up, so a bad coordinate is reported first
    // and nothing moves.
    if (auto bad = readPoint("move-player", l.args, 0, p); bad.status != CommandResult::Status::Ok)
        return bad;
    FPSPlayer* player = thePlayer(r.app());
    if (!player) return CommandResult::error("move-player: there is no player");
    player->transform().setPosition(p);
    return CommandResult::ok();
}

// move-creature NAME X Y Z: the creature stands there (its path goes on from there).
CommandResult moveCreatureCommand(ScriptRunner& r, const ScriptLine& l) {
    glm::vec3 p;
    if (l.args.size() != 4) return CommandResult::error("move-creature takes NAME X Y Z");
    // The coordinates start at argument 1, after the creature's name.
    if (auto bad = readPoint("move-creature", l.args, 1, p); bad.status != CommandResult::Status::Ok)
        return bad;
    CreatureAI* ai = creatureNamed(r.app(), l.args[0]);
    if (!ai) return CommandResult::error("move-creature: no creature named '" + l.args[0] + "'");
    ai->transform().setPosition(p);
    return CommandResult::ok();
}

// wait-near DISTANCE SECONDS CREATURE...: frame by frame until one of the named creatures, alive
// and active, stands within DISTANCE of the player with no scenery between the player's eyes and
// its head; then a log line names it. A bot waits for whichever beast comes first this way.
CommandResult waitNearCommand(ScriptRunner& r, const ScriptLine& l) {
    float distance = 0, seconds = 0;
    // The count is tested first, so the two numbers can be read without running past the list.
    // Distance and time must both be above zero.
    if (l.args.size() < 3 || !parseFloat(l.args[0], distance) || !parseFloat(l.args[1], seconds) ||
        distance <= 0 || seconds <= 0)
        return CommandResult::error("wait-near takes DISTANCE SECONDS CREATURE...");
    std::vector<std::string> names(l.args.begin() + 2, l.args.end());
    // Names are checked before the wait begins: a misspelt one fails at once instead of after the
    // full SECONDS.
    for (const std::string& n : names)
        if (!creatureNamed(r.app(), n))
            return CommandResult::error("wait-near: no creature named '" + n + "'");
    if (!thePlayer(r.app())) return CommandResult::error("wait-near: there is no player");
    App& app = r.app();
    // Real time, so the elapsed figure goes on growing while the game's clock is slowed or
    // stopped.
    const double from = app.time().realtimeSinceStartup();
    // The nearest named creature that may still come, and how far it is.
    auto nearest = [&app, names](std::string& who) {
        // No distance is below zero, so -1 can stand for "none found" and `who` then stays empty.
        float best = -1;
        FPSPlayer* player = thePlayer(app);
        for (const std::string& n : names) {
            CreatureAI* ai = creatureNamed(app, n);
            auto* damage = ai ? ai->getComponent<CreatureDamage>() : nullptr;
            // Everything is looked up again by name on each call, because a creature or the player
            // may have died or gone since the command began.
            if (!player || !ai || !damage || damage->dead || !ai->gameObject().activeInHierarchy()) continue;
            glm::vec3 d = ai->transform().position() - player->transform().position();
            float flat = std::sqrt(d.x * d.x + d.z * d.z);
            if (best < 0 || flat < best) best = flat, who = n;
        }
        return best;
    };
    CommandResult res;
    res.untilSeconds = seconds;
    // Runs on later frames, after this function has returned, so the names and numbers are
    // captured by value; only the app is held by reference.
    res.until = [&app, names, distance, from] {
        FPSPlayer* player = thePlayer(app);
        auto* world = app.findService<PhysicsWorld>();
        // The first creature in the order given that meets the test is reported, even if a later
        // one stands nearer.
        for (const std::string& n : names) {
            CreatureAI* ai = creatureNamed(app, n);
            auto* damage = ai ? ai->getComponent<CreatureDamage>() : nullptr;
            // Sight is judged by the head, so a creature without a head zone can't end the wait.
            LocationDamage* head = ai ? zoneOf(*ai, "head") : nullptr;
            if (!player || !head || !damage || damage->dead || !ai->gameObject().activeInHierarchy())
                continue;
            glm::vec3 d = ai->transform().position() - player->transform().position();
            const float flat = std::sqrt(d.x * d.x + d.z * d.z);
            // Flat distance, as in the hunter; a creature at exactly DISTANCE counts as near.
            if (flat > distance) continue;
            // Without a physics world the sight test is left out and distance alone decides.
            if (world && world->sceneryBetween(player->viewOrigin(), zoneCentre(*head))) continue;
            char line[160];
            // snprintf cuts a long creature name to fit the buffer instead of writing past it.
            std::snprintf(line, sizeof line, "wait-near: %s at %.1f m after %.2f s", n.c_str(), flat,
                          app.time().realtimeSinceStartup() - from);
            Log::info(line);
            return true;
        }
        return false;
    };
    // Builds the message for a wait that ran out. The nearest creature is found without regard to
    // sight, so "none within 10.0 m in sight (nearest wolf at 6.0 m)" tells that the wolf was
    // close enough but hidden.
    res.timedOut = [nearest, names, distance, seconds]() mutable {
        std::string who;
        const float best = nearest(who);
        char line[200];
        if (best < 0)
            std::snprintf(line, sizeof line, "wait-near: none of the %zu creature(s) is alive", names.size());
        else
            std::snprintf(line, sizeof line,
                          "wait-near: none within %.1f m in sight after %.1f s (nearest %s at %.1f m)",
                          distance, seconds, who.c_str(), best);
        return std::string(line);
    };
    return res;
}

CommandResult lookAtCommand(ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() != 2) return CommandResult::error("look-at takes CREATURE ZONE");
    CreatureAI* ai = nullptr;
    LocationDamage* zone = nullptr;
    CommandResult found = findZone(r.app(), "look-at", l.args[0], l.args[1], ai, zone);
    if (found.status != CommandResult::Status::Ok) return found;
    FPSPlayer* player = thePlayer(r.app());
    if (!player) return CommandResult::error("look-at: there is no player");
    // Only turns the view; a script follows it with shoot to fire.
    player->LookAt(zoneCentre(*zone));
    return CommandResult::ok();
}

CommandResult shootCommand(ScriptRunner& r, const ScriptLine& l) {
    if (!l.args.empty()) return CommandResult::error("shoot takes no argument");
    auto* weapons = r.app().findFirst<WeaponSet>();
    if (!weapons) return CommandResult::error("shoot: the player has no weapon set");
    auto result = weapons->Fire();
    // A weapon that did not fire gives `failed` with its reason, while `error` is kept for wrong
    // arguments or a missing weapon set.
    if (result != WeaponSet::FireResult::Fired)
        return CommandResult::failed(std::string("shoot: not fired: ") + WeaponSet::describe(result));
    return CommandResult::ok();
}

CommandResult useCommand(ScriptRunner& r, const ScriptLine& l) {
    if (!l.args.empty()) return CommandResult::error("use takes no argument");
    FPSPlayer* player = thePlayer(r.app());
    if (!player) return CommandResult::error("use: there is no player");
    player->Use();
    return CommandResult::ok();
}

// expect-sound CLIP N: the clip has been played N times in this run.
CommandResult expectSoundCommand(ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() != 2) return CommandResult::error("expect-sound takes CLIP COUNT");
    // The upper bound is that of an int, the type of the count it is compared with.
    auto n = parseWhole(l.args[1], 0, INT32_MAX);
    if (!n) return CommandResult::error("expect-sound: count '" + l.args[1] + "' is not a whole number");
    int actual = SoundPlayer::of(r.app()).count(l.args[0]);
    // The count must match exactly: a clip played three times fails an expected 2. With 0 the
    // command tests that a sound was not played.
    if (actual == *n) return CommandResult::ok();
    return CommandResult::failed("expect-sound " + l.args[0] + ": expected " + l.args[1] + ", actual " +
                                 std::to_string(actual));
}

// expect-creature NAME [head/|body/]Type.field VALUE, set-creature the same.
CommandResult expectCreatureCommand(ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() < 3) return CommandResult::error("expect-creature takes NAME Type.field VALUE");
    Component* c = nullptr;
    const FieldInfo* f = nullptr;
    CommandResult found = creatureField(r, "expect-creature", l.args[0], l.args[1], c, f);
    if (found.status != CommandResult::Status::Ok) return found;
    // The value is cut from the text after the field's name instead of being taken from args[2],
    // so one of several words stays whole: "Type.field  a b" gives "a b" once the leading spaces
    // are gone.
    std::string expected = l.restAfterFirst.substr(l.restAfterFirst.find(l.args[1]) + l.args[1].size());
    // If only spaces are left, the search finds nothing and the erase empties the text.
    expected.erase(0, expected.find_first_not_of(' '));
    std::string actual = f->get(*c);
    // The comparison depends on the field's kind, so expected and actual need not be the same text
    // for every kind.
    if (ScriptRunner::matches(f->kind, actual, expected)) return CommandResult::ok();
    return CommandResult::failed("expect-creature " + l.args[0] + " " + l.args[1] + ": expected " + expected +
                                 ", actual " + actual);
}

// show-creature NAME [head/|body/]Type.field: writes the field's value to the log.
CommandResult showCreatureCommand(ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() != 2) return CommandResult::error("show-creature takes NAME Type.field");
    Component* c = nullptr;
    const FieldInfo* f = nullptr;
    CommandResult found = creatureField(r, "show-creature", l.args[0], l.args[1], c, f);
    if (found.status != CommandResult::Status::Ok) return found;
    // Prints the same text that expect-creature compares, so it can be used to find the value to
    // expect.
    Log::info(l.args[0] + " " + l.args[1] + " = " + f->get(*c));
    return CommandResult::ok();
}

CommandResult setCreatureCommand(ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() < 3) return CommandResult::error("set-creature takes NAME Type.field VALUE");
    Component* c = nullptr;
    const FieldInfo* f = nullptr;
    CommandResult found = creatureField(r, "set-creature", l.args[0], l.args[1], c, f);
    if (found.status != CommandResult::Status::Ok) return found;
    // Cut out the same way as in expect-creature, so a value with inner spaces reaches the setter
    // complete.
    std::string value = l.restAfterFirst.substr(l.restAfterFirst.find(l.args[1]) + l.args[1].size());
    value.erase(0, value.find_first_not_of(' '));
    // A read-only field has no setter, and that is tested first because calling an empty one would
    // throw. A setter that refuses the text gives the same message.
    if (!f->set || !f->set(*c, value))
        return CommandResult::error("set-creature: cannot set " + l.args[1] + " to '" + value + "'");
    return CommandResult::ok();
}

}  // namespace

// The strings given here are the names scripts use in Type.field, so changing one breaks the
// scripts that mention it, even if the C++ member keeps its name.
void registerHuntTypes(Registry& r) {
    r.add<LocationDamage>("LocationDamage", [](TypeBuilder<LocationDamage>& t) {
        // Registered with a getter only: the link is shown as the creature's object name, or
        // "null" when empty.
        t.property<std::string>("AIComponent", [](LocationDamage& z) {
            return z.AIComponent ? z.AIComponent->gameObject().name() : std::string("null");
        });
        t.field("damageMultiplier", &LocationDamage::damageMultiplier);
        t.field("damageForce", &LocationDamage::damageForce);
        t.field("headShot", &LocationDamage::headShot);
        t.field("headShotState", &LocationDamage::headShotState);
        t.field("sloMoKillChance", &LocationDamage::sloMoKillChance);
        t.field("sloMoTime", &LocationDamage::sloMoTime);
        t.field("isHead", &LocationDamage::isHead);
        // AIComponent has no setter, so this operation is how a script empties the link.
        t.op("ClearAIComponent", 0, [](LocationDamage& z, TextArgs, std::string&) {
            z.AIComponent = nullptr;
            return true;
        });
    });
    r.add<WaveController>("WaveController", [](TypeBuilder<WaveController>& t) {
        // Two numbers in one text, x then y: "2 5" sets the interval to {2, 5}, and reading it
        // back gives them in the same order.
        t.property<std::string>(
            "timeInterval",
            [](WaveController& w) {
                return formatNumber(w.timeInterval.x) + " " + formatNumber(w.timeInterval.y);
            },
            [](WaveController& w, const std::string& s) {
                std::istringstream in(s);
                float a, b;
                // Both numbers must be readable before anything is assigned; a lone "5" leaves the
                // old interval in place.
                if (in >> a >> b) w.timeInterval = {a, b};
            });
        t.property<std::string>("enemy", [](WaveController& w) {
            std::string out;
            for (CreatureAI* ai : w.enemy) {
                if (!out.empty()) out += ' ';
                // The list may still hold a creature that is gone, so its existence is asked
                // before its name is read. Such an entry shows as "missing" and is not dropped.
                out += w.exists(ai) ? ai->gameObject().name() : std::string("missing");
            }
            return out;
        });
        // Counts the entries of the list as they are, including those that `enemy` shows as
        // missing.
        t.property<int>("enemyCount", [](WaveController& w) { return static_cast<int>(w.enemy.size()); });
        t.field("huntPicks", &WaveController::huntPicks);
        t.op("UnHideEnemyFromPlayer", 1, [](WaveController& w, TextArgs args, std::string& error) {
            // args[0] is read without a check here, relying on the argument count of 1 given at
            // registration.
            CreatureAI* ai = creatureNamed(w.app(), args[0]);
            if (!ai) {
                error = "no creature named '" + args[0] + "'";
                return false;
            }
            // Starts the routine and returns at once, so success means that it has begun, not that
            // the creature is already back in view.
            w.startRoutine(w.UnHideEnemyFromPlayer(ai));
            return true;
        });
    });
    r.add<InvisiblePlayer>("InvisiblePlayer", [](TypeBuilder<InvisiblePlayer>& t) {
        // Read-only for scripts: the name of the player's object this hiding place holds, or
        // "null" while it holds none.
        t.property<std::string>("player", [](InvisiblePlayer& h) {
            return h.player ? h.player->gameObject().name() : std::string("null");
        });
    });
    // The current wave's controller, as the path of its object.
    r.staticField("WaveController.waveController",
                  StaticFieldInfo{FieldKind::Text,
                                  [] {
                                      // Read at each query, so the path follows the current wave.
                                      // The setter beside it refuses every value, which keeps
                                      // scripts from replacing the pointer.
                                      WaveController* w = WaveController::waveController;
                                      return w ? w->gameObject().path() : std::string("null");
                                  },
                                  [](std::string_view) { return false; }});
}

// The static operation keeps a reference to the runner, so the runner must live for as long as the
// registry can call it.
void registerHuntCommands(ScriptRunner& runner) {
    // The class-wide break-offs: with a creature name, that creature; without, the current wave.
    runner.app().registry().staticOp("WaveController.HideFromPlayer",
                                     StaticOpInfo{-1, [&runner](TextArgs args, std::string& error) {
                                                      // hideFromPlayer checks the number of arguments
                                                      // itself, since it accepts either none or one.
                                                      return hideFromPlayer(runner.app(), args, error);
                                                  }});

    runner.addCommand("hit", hitCommand);
    runner.addCommand("bite", biteCommand);
    runner.addCommand("move-player", movePlayerCommand);
    runner.addCommand("move-creature", moveCreatureCommand);
    runner.addCommand("wait-near", waitNearCommand);
    runner.addCommand("look-at", lookAtCommand);
    runner.addCommand("shoot", shootCommand);
    runner.addCommand("use", useCommand);
    runner.addCommand("expect-sound", expectSoundCommand);
    runner.addCommand("expect-creature", expectCreatureCommand);
    runner.addCommand("set-creature", setCreatureCommand);
    runner.addCommand("show-creature", showCreatureCommand);
    // The hunt command lives with its hunter in its own source and is added here, so one call
    // registers the whole set.
    registerHuntBot(runner);
}

}  // namespace fh
