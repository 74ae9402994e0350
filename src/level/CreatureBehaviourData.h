// Reads the behaviour fields of one kind in data/creatures.json: each an optional object that turns
// its behaviour on, with optional fields of its own (the defaults of CreatureBehaviour):
//   "grazing":   {shortest, longest}  seconds it grazes after a patrol leg, 0.5 to 600, in order;
//                without either, the common watch pause
//   "startle":   {shotRadius, runRadius 0 to 500, runningSpeed 0.1 to 100, fleeDistance beyond both
//                 radii and at most 1000, returnAfter 0 to 3600}
//   "pack":      {spread 0 to 360 degrees, flankDistance 1 to 200}
//   "turning":   {rate 1 to 3600 degrees a second}
//   "toughness": {bodyDamage 0 to 1}
//   "stalking":  {coverRadius 0 to 100, sneakSpeed 0.05 to 1, chargeDistance 0 to 500}
// Any other field inside one of them is refused, so a misspelt field does not pass unnoticed.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/kit/CreatureBehaviour.h"

namespace fh {

// `kind` is the kind's object; `where` names the file and the kind ("data/creatures.json: kind
// \"deer\""). On a fault returns false with `error` one line naming where and the field
// ("startle.fleeDistance"), and `out` untouched.
bool readCreatureBehaviour(const nlohmann::json& kind, const std::string& where, CreatureBehaviour& out,
                           std::string& error);

}  // namespace fh
