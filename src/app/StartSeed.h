// The seed a start gives the random generator, so that every start can be made again: read from
// the command line or the "Neustart mit Startwert…" dialog, and drawn for "Ausgangssituation" from
// the seed before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decimal digits only, 0 to 4294967295; blanks around them are allowed.
std::optional<std::uint32_t> ParseStartSeed(std::string_view text);

// Why the text is no seed, naming it and the range.
std::string StartSeedProblem(std::string_view text);

// The seed after this one. A full-period step through all 2^32 values, so that no seed follows
// itself and the sequence repeats only after every seed was used; scrambled, so that successive
// starts do not begin from neighbouring seeds.
std::uint32_t NextStartSeed(std::uint32_t seed);
