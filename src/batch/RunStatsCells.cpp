/*
 * Splits a line's statistics cells at the commas and checks their form, their range and their
 * agreement with each other. The helpers throw TBadCell at the first fault, and CheckRunStatsCells
 * turns it into a TCellProblem with the column's name. The period comes last, because its bound is
 * worked out from extinction cells that have already passed.
 */
#include "RunStatsCells.h"

#include "Csv.h"
#include "Limits.h"
#include "Period.h"
#include "Quoted.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace {

// Where the statistics' cells stand among them.
constexpr std::size_t FishExtinctCell = 0;
// Cells 0 and 1 hold the extinctions of fish and sharks, 2 to 4 and 5 to 7 their least, mean and
// greatest counts, and 8 the fish period.
constexpr std::size_t FishMinCell = 2;
constexpr std::size_t SharksMinCell = 5;
constexpr std::size_t FishPeriodCell = 8;

// Carries a fault out of the nested checks. Cell must be an index into StatisticsColumns, where
// the column's name is looked up.
struct TBadCell {
  std::size_t Cell;
  std::string Problem;
};

// A whole number in min..max, written as std::to_string writes it.
std::int64_t Count(std::string_view text, std::size_t cell, std::int64_t min, std::int64_t max) {
  std::int64_t value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads "007" as 7 and "-0" as 0; writing the value back and comparing turns both
  // away.
  if (error != std::errc{} || stop != text.data() + text.size() || std::to_string(value) != text ||
      value < min || value > max)
    throw TBadCell{cell, Quoted(text) + " is not a whole number from " + std::to_string(min) +
                             " to " + std::to_string(max)};
  return value;
}

std::optional<std::int64_t> OptionalCount(std::string_view text, std::size_t cell, std::int64_t min,
                                          std::int64_t max) {
  if (text.empty()) return std::nullopt;
  return Count(text, cell, min, max);
}

// Between the population's least and greatest count, with two decimals.
void CheckMean(std::string_view text, std::size_t cell, std::int64_t min, std::int64_t max) {
  double value = 0;
  const auto [stop, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc{} || stop != text.data() + text.size() || MeanCell(value) != text)
    throw TBadCell{cell, Quoted(text) + " is not a mean with two decimals"};
  // Written as a negation so that a NaN, which from_chars can read, fails too. Rounding to two
  // decimals cannot carry a mean past a whole-number bound, so no tolerance is needed.
  if (!(value >= static_cast<double>(min) && value <= static_cast<double>(max)))
    throw TBadCell{cell, Quoted(text) + " is not between the least and the greatest count"};
}

// One population: when it died out, then its least, mean and greatest count.
void CheckPopulation(const std::vector<std::string_view>& cells, std::size_t extinctCell,
                     std::size_t minCell, std::int32_t chronons, std::int64_t most) {
  const std::optional<std::int64_t> extinct =
      OptionalCount(cells[extinctCell], extinctCell, 1, chronons);
  const std::int64_t min = Count(cells[minCell], minCell, 0, most);
  const std::int64_t max = Count(cells[minCell + 2], minCell + 2, 0, most);
  // Tested before the mean, which could not lie between bounds that are the wrong way round.
  if (min > max) throw TBadCell{minCell, "the least count is above the greatest"};
  CheckMean(cells[minCell + 1], minCell + 1, min, max);
  if ((min == 0) != extinct.has_value())
    throw TBadCell{minCell, extinct ? "not 0, although the population died out"
                                    : "0, although the population never died out"};
}

// The fish curve that a period is taken from ends before the first extinction of either kind.
std::int64_t CurveLength(const std::vector<std::string_view>& cells, std::int32_t chronons) {
  std::int64_t length = chronons;
  // The chronon of extinction is not part of the curve: with fish gone at 41 and sharks at 60 in a
  // run of 100, the length is 40.
  for (const std::size_t cell : {FishExtinctCell, FishExtinctCell + 1})
    if (!cells[cell].empty()) length = std::min(length, Count(cells[cell], cell, 1, chronons) - 1);
  return length;
}

// The peak of a lobe that follows a zero crossing, so never at lag 1, and before the lobe's end,
// which lies within half the curve and within MaxPeriodLag.
void CheckPeriod(std::string_view text, std::int64_t curveLength) {
  if (text.empty()) return;
  // A curve of 40 chronons is searched up to lag 20, where the lobe must have ended at the latest,
  // so its peak lies at 19 or before.
  const std::int64_t longest = std::min<std::int64_t>(curveLength / 2, MaxPeriodLag) - 1;
  // The shortest curve that can have a period has 6 chronons: 6 / 2 - 1 = 2.
  if (longest < 2)
    throw TBadCell{FishPeriodCell, Quoted(text) + " is no period: the fish curve of " +
                                       std::to_string(curveLength) +
                                       " chronons before the first extinction is too short to "
                                       "have one"};
  Count(text, FishPeriodCell, 2, longest);
}

} // namespace

std::optional<TCellProblem> CheckRunStatsCells(std::string_view cells, std::int32_t chronons,
                                               std::int32_t fieldSize) {
  if (cells.ends_with('\n')) cells.remove_suffix(1);
  std::vector<std::string_view> split;
  // The last pass finds no comma, and substr cuts the oversized length at the end of the text. An
  // empty last cell is therefore kept as a cell, as a run without a period needs.
  for (std::size_t start = 0, comma = 0; comma != std::string_view::npos; start = comma + 1) {
    comma = cells.find(',', start);
    split.push_back(cells.substr(start, comma - start));
  }
  if (split.size() != StatisticsColumns.size())
    return TCellProblem{0, std::string(StatisticsColumns[0]),
                        "the line has not 9 statistics cells"};
  // Widened before multiplying: a side of 50000 gives 2500000000 cells, more than 32 bits hold.
  const std::int64_t cellCount = std::int64_t{fieldSize} * fieldSize;
  try {
    CheckPopulation(split, FishExtinctCell, FishMinCell, chronons, cellCount);
    CheckPopulation(split, FishExtinctCell + 1, SharksMinCell, chronons, cellCount);
    CheckPeriod(split[FishPeriodCell], CurveLength(split, chronons));
  } catch (const TBadCell& bad) {
    return TCellProblem{bad.Cell, std::string(StatisticsColumns[bad.Cell]), bad.Problem};
  }
  return std::nullopt;
}
