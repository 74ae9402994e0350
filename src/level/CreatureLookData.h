// The creatures file's "models" section: each kind's build (proportions, colours, ears, antlers or
// horns, tail, idle habit and strides) for the renderer's low-poly animals.
//
//   "models" (optional): {KIND: model}, KIND one of the file's kinds; every field of a model optional:
//     fur, underside (the muzzle), crownColor [r, g, b, a] (each 0 to 1); back, belly, rump: the
//     markings (a saddle, a belly patch, a patch over the hindquarters), colours as those, each
//     drawn only when given;
//     torso [width, height, length] (each above 0.05, at most 1, of the kind's size);
//     legHeight (0.1 to 0.8 of the height; with the torso's height at most 1), legWidth (0.02 to 0.6
//     of the width), neckWidth (0.05 to 1 of the width), hunch (0 to 1), snout (0 to 1);
//     ears ("pointed", "round" or "none") and earSize (0 to 1.5 of the head zone's radius);
//     crown ("antlers", "horns" or "none") and crownSize (0 to 1 of the height);
//     tail ("short", "bushy" or "thin") and tailLength (0 to 1 of the length);
//     idle ("sniff" or "graze"); walkStride (0.5 to 3) and runStride (1 to 5), of the leg's length
//
// A kind without a model is drawn as a plain block with its side's look, and warned about.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/visual/CreatureFigure.h"

namespace fh {

struct CreatureKind;

// Reads root["models"] of the creatures file `file` into `models`. On a fault returns false with
// `error` one line naming the file, the kind and the field.
bool readCreatureModels(const nlohmann::json& root, const std::string& file,
                        const std::map<std::string, CreatureKind>& kinds,
                        std::map<std::string, FigureModel>& models, std::string& error);

// One line for each kind that has no model (drawn as a plain block).
std::vector<std::string> creatureModelWarnings(const std::map<std::string, CreatureKind>& kinds,
                                               const std::map<std::string, FigureModel>& models,
                                               const std::string& file);

}  // namespace fh
