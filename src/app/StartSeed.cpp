#include "StartSeed.h"

#include <charconv>

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A bijection of 32-bit values (xor-shifts and odd multipliers are each invertible).
std::uint32_t Scrambled(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x7FEB352Du;
  value ^= value >> 15;
  value *= 0x846CA68Bu;
  value ^= value >> 16;
  return value;
}

std::uint32_t Unscrambled(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x43021123u; // the inverse of 0x846CA68B modulo 2^32
  value ^= value >> 15 ^ value >> 30;
  value *= 0x1D69E2A5u; // the inverse of 0x7FEB352D
  value ^= value >> 16;
  return value;
}

} // namespace

std::optional<std::uint32_t> ParseStartSeed(std::string_view text) {
  const std::string_view digits = Trimmed(text);
  if (!AllDigits(digits)) return std::nullopt;
  std::uint32_t seed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return seed;
}

std::string StartSeedProblem(std::string_view text) {
  std::string problem = "\"";
  problem.append(text).append("\" ist kein Startwert: erlaubt ist eine ganze Zahl von 0 bis ");
  return problem.append("4294967295.");
}

// Counting by one in the unscrambled order walks all 2^32 values once each.
std::uint32_t NextStartSeed(std::uint32_t seed) { return Scrambled(Unscrambled(seed) + 1); }
