// The record of edge cells written since a halo refresh: a refresh copies exactly the halo entries
// of the noted edge cells, once each, and nothing for a cell away from every edge.
#include "StaleEdges.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

// A halo entry and the edge cell it copies.
using TCopy = std::tuple<int, int, int, int>;
using TCopies = std::vector<TCopy>;

struct TStaleCase {
  const char* Name;
  int FieldSize;
  std::vector<std::pair<int, int>> Noted;
  TCopies Copies;
};

void PrintTo(const TStaleCase& stale, std::ostream* out) { *out << stale.Name; }

class StaleEdges : public testing::TestWithParam<TStaleCase> {};

TEST_P(StaleEdges, ARefreshCopiesTheHaloEntriesOfTheNotedEdgeCellsOnce) {
  TStaleEdges edges(GetParam().FieldSize);
  for (const auto& [i, j] : GetParam().Noted) edges.Note(i, j);
  EXPECT_EQ(edges.Pending(), !GetParam().Copies.empty());
  TCopies copies;
  const auto collect = [&copies](int haloI, int haloJ, int edgeI, int edgeJ) {
    copies.emplace_back(haloI, haloJ, edgeI, edgeJ);
  };
  edges.Refresh(collect);
  std::ranges::sort(copies);
  EXPECT_EQ(copies, GetParam().Copies);
  EXPECT_FALSE(edges.Pending());
  copies.clear();
  edges.Refresh(collect);
  EXPECT_TRUE(copies.empty()) << "a refresh forgets what it copied";
}

INSTANTIATE_TEST_SUITE_P(
    Cells, StaleEdges,
    testing::Values(
        TStaleCase{"Inside", 72, {{5, 5}, {2, 71}, {71, 2}}, {}},
        TStaleCase{"FirstColumn", 72, {{1, 5}}, {{73, 5, 1, 5}}},
        TStaleCase{"LastColumn", 72, {{72, 5}}, {{0, 5, 72, 5}}},
        TStaleCase{"FirstRow", 72, {{5, 1}}, {{5, 73, 5, 1}}},
        TStaleCase{"LastRow", 72, {{5, 72}}, {{5, 0, 5, 72}}},
        TStaleCase{"Corners",
                   72,
                   {{1, 1}, {72, 72}},
                   {{0, 72, 72, 72}, {1, 73, 1, 1}, {72, 0, 72, 72}, {73, 1, 1, 1}}},
        TStaleCase{"NotedTwice", 72, {{1, 5}, {1, 5}}, {{73, 5, 1, 5}}},
        TStaleCase{
            "BeyondTheFirstWord", 73, {{1, 70}, {73, 64}}, {{0, 64, 73, 64}, {74, 70, 1, 70}}},
        TStaleCase{"ThreeCells", 3, {{2, 2}, {2, 1}}, {{2, 4, 2, 1}}},
        TStaleCase{
            "OneCell", 1, {{1, 1}}, {{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 2, 1, 1}, {2, 1, 1, 1}}}));

} // namespace
