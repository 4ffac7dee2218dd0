// The statistics cells of a sweep's line read back, for a merge that must not pass on a cell that
// no sweep writes: each in the form a sweep writes it (no sign, no leading zero, two decimals for
// a mean), within its range, and agreeing with the others (least <= mean <= greatest, a least
// count of 0 exactly when the population died out).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TCellProblem {
  std::size_t Cell; // from 0, among the statistics cells
  std::string Column;
  std::string Problem; // what is wrong, in words
};

// cells: the line's cells after its seed, with the line end; chronons: the sweep's run length;
// fieldSize: the side of the run's ocean, whose cells bound every count.
std::optional<TCellProblem> CheckRunStatsCells(std::string_view cells, std::int32_t chronons,
                                               std::int32_t fieldSize);
