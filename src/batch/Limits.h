// What nerim-batch and the Python module agree on: how long a run and how big a sweep may be, how
// many workers a sweep has by default, the sweep's settings by name, and the names of the columns
// of a sweep's table. Plain C++ on the model's settings; no command line, no Python.
#pragma once

#include "ModelSettings.h"
#include "SweepGrid.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::int32_t MaxChronons = 100'000'000;
constexpr std::int32_t MaxJobs = 1024;
constexpr std::int32_t MaxSweepRuns = 1'000'000;

// The processors this process may run on (a Slurm task's or a container's share, not the whole
// machine's), at least 1.
std::int32_t UsableProcessors();

// One worker per usable processor, within 1..MaxJobs.
std::int32_t DefaultJobs();

// A setting that a sweep's range may name: the model's parameters and the size; nullptr when none
// has that name.
const TModelParameter* FindSweepParameter(std::string_view name);
// The names FindSweepParameter knows, in the order of the table's columns.
std::vector<std::string_view> SweepParameterNames();

// The runs of a sweep with runs runs per combination, the ranges taken in their order. Counting
// stops at the first range that takes it beyond MaxSweepRuns (the count returned is then above
// MaxSweepRuns), so that no product of ranges overflows.
std::int64_t SweepRunCount(std::int32_t runs, std::span<const TSweepRange> ranges);

// The greatest breeding time that the breeding counters, 8 bits as in the window, reach.
constexpr std::int32_t LargestReachedBreedingTime = 255;

// Whether a value of the parameter is a breeding time above LargestReachedBreedingTime, which is
// taken as the window takes it.
bool BreedingTimeWraps(const TModelParameter& parameter, std::int64_t value);

// What such a breeding time does, to follow "fish-breed 257 is above 255" in a warning.
std::string BreedingTimeWrapEffect(const TModelParameter& parameter);

// The column of a setting: its name with underscores ("fish_share").
std::string ColumnName(const TModelParameter& parameter);

// The columns of a run's statistics, after its settings, run and seed.
constexpr std::array<std::string_view, 9> StatisticsColumns{
    "fish_extinct", "sharks_extinct", "fish_min",   "fish_mean",  "fish_max",
    "sharks_min",   "sharks_mean",    "sharks_max", "fish_period"};
