// What nerim-batch and the Python module share: the settings a sweep may name, the number of runs
// a sweep counts up to its limit, and the default number of workers.
#include "Limits.h"

#include <gtest/gtest.h>
#include <sched.h>

namespace {

// Found is nullptr for a name that must be refused.
struct TNameCase {
  const char* Name;
  const TModelParameter* Found;
};

class SweepParameterByName : public testing::TestWithParam<TNameCase> {};

// The pointers themselves are compared, so the lookup has to return the very object that
// SizeParameter or FindModelParameter gives; an equal copy would fail.
TEST_P(SweepParameterByName, IsTheModelsParameterOrTheSize) {
  EXPECT_EQ(FindSweepParameter(GetParam().Name), GetParam().Found);
}

// A name counts only as spelled: "Size" with a capital finds nothing, nor does "field-size",
// although the member behind "size" is FieldSize.
INSTANTIATE_TEST_SUITE_P(Table, SweepParameterByName,
                         testing::Values(TNameCase{"size", &SizeParameter},
                                         TNameCase{"starve", FindModelParameter("starve")},
                                         TNameCase{"fish-share", FindModelParameter("fish-share")},
                                         TNameCase{"field-size", nullptr},
                                         TNameCase{"Size", nullptr}, TNameCase{"", nullptr}));

// Member is a pointer to a member, so writing 300 through it must show up in FieldSize. ColumnName
// turns the hyphen of an option's name into an underscore.
TEST(SizeParameter, SpansTheOceansSidesWithTheWindowsAsDefault) {
  EXPECT_EQ(SizeParameter.Min, 1);
  EXPECT_EQ(SizeParameter.Max, 4096);
  EXPECT_EQ(SizeParameter.Default(), 72);
  TModelSettings settings;
  settings.*SizeParameter.Member = 300;
  EXPECT_EQ(settings.FieldSize, 300);
  EXPECT_EQ(ColumnName(SizeParameter), "size");
  EXPECT_EQ(ColumnName(*FindModelParameter("shark-breed")), "shark_breed");
}

// Count is Runs times the number of values in each range, up to and including the first range that
// takes the product above MaxSweepRuns.
struct TCountCase {
  const char* Name;
  std::int32_t Runs;
  std::vector<TSweepRange> Ranges;
  std::int64_t Count;
};

void PrintTo(const TCountCase& count, std::ostream* out) { *out << count.Name; }

class SweepRuns : public testing::TestWithParam<TCountCase> {};

TEST_P(SweepRuns, AreCountedUpToTheFirstRangeBeyondTheLimit) {
  EXPECT_EQ(SweepRunCount(GetParam().Runs, GetParam().Ranges), GetParam().Count);
}

const TModelParameter* const Starve = FindModelParameter("starve");
const TModelParameter* const FishShare = FindModelParameter("fish-share");

// In TwoRanges, 1 to 5 by 2 gives 3 values and 16 to 256 by 16 gives 16, so 3 runs each make 144.
// OneBeyond has 1000 * 1001 = 1,001,000 runs, one combination of 1000 runs over the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, SweepRuns,
    testing::Values(
        TCountCase{"NoRange", 7, {}, 7},
        TCountCase{"TwoRanges", 3, {{Starve, 1, 5, 2}, {&SizeParameter, 16, 256, 16}}, 3 * 3 * 16},
        TCountCase{"JustTheLimit", 1000, {{&SizeParameter, 1, 1000, 1}}, MaxSweepRuns},
        TCountCase{"OneBeyond", 1000, {{&SizeParameter, 1, 1001, 1}}, MaxSweepRuns + 1000},
        // Counting on would overflow: 1001 * 2^31 * 2^31 does not fit in 64 bits.
        TCountCase{
            "StopsAtTheFirstRangeBeyond",
            1001,
            {{FishShare, 1, 1000, 1}, {FishShare, 1, 2147483647, 1}, {FishShare, 1, 2147483647, 1}},
            1001 * 1000}),
    [](const testing::TestParamInfo<TCountCase>& info) { return std::string(info.param.Name); });

// One per processor the process may run on, which is what a Slurm task or taskset gives it, not
// the whole machine's count; the test narrows its own share to one processor and back.
TEST(DefaultJobs, AreOnePerProcessorThisProcessMayUse) {
  cpu_set_t usable;
  ASSERT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
  EXPECT_EQ(DefaultJobs(), std::min(CPU_COUNT(&usable), MaxJobs));
  int first = 0;
  while (!CPU_ISSET(first, &usable)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const std::int32_t narrowed = DefaultJobs();
  ASSERT_EQ(sched_setaffinity(0, sizeof usable, &usable), 0);
  EXPECT_EQ(narrowed, 1);
}

} // namespace
