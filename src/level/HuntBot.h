// The level bot's hunter: a script command that plays the level to its end as a player of a given
// skill would, so the difficulty of every level can be measured in one headless run per skill and seed.
#pragma once

namespace fh {
class ScriptRunner;

// hunt AIM REACTION SEED SECONDS: from the next frame on, the player shoots the nearest living hostile
// of the wave within reach and in sight, REACTION seconds after it came into view, each shot off the
// head by a random error (AIM degrees, one standard deviation each way, drawn from SEED); it holds fire
// while a friendly stands in the line. The command ends when the level is won or lost, or after
// SECONDS of game time, with one line: "hunt: won|lost|gave up after T s, S shots".
void registerHuntBot(ScriptRunner& runner);

}  // namespace fh
