// One input played through the session: the calls it decodes to, made by a front end that may
// call back from inside its callbacks, with every rule checked on the way.
#pragma once

#include "session_invariants.h"

#include <cstdint>
#include <span>

namespace tidora::fuzz {

// Plays the input; a broken rule aborts with a message. What the input reached adds to the tally.
void playInput(std::span<const std::uint8_t> input, Tally& tally);

} // namespace tidora::fuzz
