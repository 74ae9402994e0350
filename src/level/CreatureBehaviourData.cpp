// The behaviour fields of a creature kind, checked field by field.
#include "level/CreatureBehaviourData.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/json/DataFile.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {

using nlohmann::json;

// One behaviour's object in the kind: its name for the error line, and the faults it refuses.
struct Part {
    const json* obj = nullptr;  // null: the kind does not have it
    std::string name;
    // Both references point at the caller's strings, so a Part must not outlive the call that made
    // it. All six parts of a kind write to the same error line.
    const std::string& where;
    std::string& error;

    // Finds the part in the kind; false when it is there but not an object.
    bool take(const json& kind) {
        // An absent part also returns true, with `obj` still null. Callers therefore need two
        // tests: the return value for a fault, then `obj` for whether the behaviour was asked for.
        auto it = kind.find(name);
        if (it == kind.end()) return true;
        if (!it->is_object()) return refuse("", "must be an object, not " + data::echoJson(*it));
        obj = &*it;
        return true;
    }
    // Returns false in every case, so a caller can write `return refuse(...)`. An empty `field`
    // blames the part itself: "startle" alone, against "startle.fleeDistance" for a field within
    // it.
    bool refuse(const std::string& field, const std::string& what) const {
        error = where + ": \"" + name + (field.empty() ? "" : "." + field) + "\" " + what;
        return false;
    }
    // Needs `obj` set, as `number` does, so both are called only after the null test.
    bool onlyFields(std::initializer_list<const char*> known) const {
        for (auto it = obj->begin(); it != obj->end(); ++it) {
            bool ok = false;
            for (const char* k : known)
                ok = ok || it.key() == k;
            if (!ok) return refuse(quote(it.key()), "is not one of its fields");
        }
        return true;
    }
    // Leaves `out` at its default when the field is absent.
    bool number(const char* field, double min, double max, float& out) const {
        auto it = obj->find(field);
        if (it == obj->end()) return true;
        double d = 0;
        std::string what;
        // The range is checked on the double, before narrowing to float, and `out` is written only
        // once the value has passed.
        if (!data::numberIn(*it, min, max, d, what)) return refuse(field, what);
        out = static_cast<float>(d);
        return true;
    }
};

}  // namespace

bool readCreatureBehaviour(const json& kind, const std::string& where, CreatureBehaviour& out,
                           std::string& error) {
    // Everything is read into this copy, which starts with the defaults. A fault at any point
    // returns early and leaves the caller's `out` alone.
    CreatureBehaviour b;

    Part grazing{nullptr, "grazing", where, error};
    if (!grazing.take(kind)) return false;
    if (grazing.obj) {
        b.grazing.on = true;
        // Either field alone counts as a pause of its own, the other keeping its default. An empty
        // object turns grazing on but leaves `ownPause` false.
        b.grazing.ownPause = grazing.obj->contains("shortest") || grazing.obj->contains("longest");
        // The chain stops at its first fault, so the error line is about that one. Unknown names
        // are looked for before any value is read.
        if (!grazing.onlyFields({"shortest", "longest"}) ||
            !grazing.number("shortest", 0.5, 600, b.grazing.shortest) ||
            !grazing.number("longest", 0.5, 600, b.grazing.longest))
            return false;
        // Compared only after both are read, so a file that gives just one of them is held against
        // the default of the other. Equal values pass.
        if (b.grazing.longest < b.grazing.shortest)
            return grazing.refuse("longest", "must not be below \"shortest\"");
    }

    Part startle{nullptr, "startle", where, error};
    if (!startle.take(kind)) return false;
    if (startle.obj) {
        // Refers into the local copy, not into `out`, so setting `on` before the checks has no
        // effect if one of them fails.
        StartleBehaviour& s = b.startle;
        s.on = true;
        if (!startle.onlyFields({"shotRadius", "runRadius", "runningSpeed", "fleeDistance", "returnAfter"}) ||
            !startle.number("shotRadius", 0, 500, s.shotRadius) ||
            !startle.number("runRadius", 0, 500, s.runRadius) ||
            !startle.number("runningSpeed", 0.1, 100, s.runningSpeed) ||
            !startle.number("fleeDistance", 1, 1000, s.fleeDistance) ||
            !startle.number("returnAfter", 0, 3600, s.returnAfter))
            return false;
        // Out of range means out of both: a flight that ended inside one would startle it again.
        if (s.fleeDistance <= s.shotRadius || s.fleeDistance <= s.runRadius)
            return startle.refuse("fleeDistance", "must be beyond \"shotRadius\" and \"runRadius\"");
    }

    Part pack{nullptr, "pack", where, error};
    if (!pack.take(kind)) return false;
    if (pack.obj) {
        b.pack.on = true;
        if (!pack.onlyFields({"spread", "flankDistance"}) || !pack.number("spread", 0, 360, b.pack.spread) ||
            !pack.number("flankDistance", 1, 200, b.pack.flankDistance))
            return false;
    }

    Part turning{nullptr, "turning", where, error};
    if (!turning.take(kind)) return false;
    if (turning.obj) {
        // Turning has no `on` flag; its rate does that work. 90 goes in before the field is read,
        // so an empty "turning" object gives 90 degrees a second, while a kind without the object
        // keeps the rate CreatureBehaviour starts with.
        b.turning.rate = 90;
        if (!turning.onlyFields({"rate"}) || !turning.number("rate", 1, 3600, b.turning.rate)) return false;
    }

    Part toughness{nullptr, "toughness", where, error};
    if (!toughness.take(kind)) return false;
    if (toughness.obj) {
        b.toughness.on = true;
        if (!toughness.onlyFields({"bodyDamage"}) ||
            !toughness.number("bodyDamage", 0, 1, b.toughness.bodyDamage))
            return false;
    }

    Part stalking{nullptr, "stalking", where, error};
    if (!stalking.take(kind)) return false;
    if (stalking.obj) {
        StalkingBehaviour& s = b.stalking;
        s.on = true;
        if (!stalking.onlyFields({"coverRadius", "sneakSpeed", "chargeDistance"}) ||
            !stalking.number("coverRadius", 0, 100, s.coverRadius) ||
            !stalking.number("sneakSpeed", 0.05, 1, s.sneakSpeed) ||
            !stalking.number("chargeDistance", 0, 500, s.chargeDistance))
            return false;
    }

    // The only write to `out`, reached when all six parts have passed.
    out = b;
    return true;
}

}  // namespace fh
