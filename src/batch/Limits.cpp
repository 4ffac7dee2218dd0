/*
 * Answers what a sweep needs to know about its bounds: its workers, the settings its ranges may
 * name, its run count and the breeding times out of reach. SizeParameter stands apart from
 * ModelParameters, so the lookup and the list of names each add it themselves and must stay in
 * step.
 */
#include "Limits.h"

#include <algorithm>
#include <sched.h>
#include <thread>

// The affinity mask is the share a Slurm task or a container was given; hardware_concurrency, the
// whole machine's, may not know and answers 0.
std::int32_t UsableProcessors() {
  cpu_set_t usable;
  if (sched_getaffinity(0, sizeof usable, &usable) == 0) return std::max(CPU_COUNT(&usable), 1);
  // Reached when the mask cannot be read, for instance because the kernel's is larger than
  // cpu_set_t.
  return std::max(static_cast<std::int32_t>(std::thread::hardware_concurrency()), 1);
}

std::int32_t DefaultJobs() { return std::clamp(UsableProcessors(), 1, MaxJobs); }

const TModelParameter* FindSweepParameter(std::string_view name) {
  return name == SizeParameter.Name ? &SizeParameter : FindModelParameter(name);
}

std::vector<std::string_view> SweepParameterNames() {
  std::vector<std::string_view> names;
  for (const TModelParameter& parameter : ModelParameters) names.push_back(parameter.Name);
  names.push_back(SizeParameter.Name);
  return names;
}

std::int64_t SweepRunCount(std::int32_t runs, std::span<const TSweepRange> ranges) {
  std::int64_t count = runs;
  for (const TSweepRange& range : ranges) {
    count *= ValueCount(range);
    // Tested after each product, so a later range multiplies at most 1,000,000: 1000 runs with
    // ranges of 2000 and 500 values stop at 2,000,000.
    if (count > MaxSweepRuns) break;
  }
  return count;
}

std::string ColumnName(const TModelParameter& parameter) {
  std::string column(parameter.Name);
  std::ranges::replace(column, '-', '_');
  return column;
}

bool BreedingTimeWraps(const TModelParameter& parameter, std::int64_t value) {
  const bool breeding = parameter.Member == &TModelSettings::FishBreed ||
                        parameter.Member == &TModelSettings::SharkBreed;
  return breeding && value > LargestReachedBreedingTime;
}

std::string BreedingTimeWrapEffect(const TModelParameter& parameter) {
  // Whatever is not FishBreed counts as shark, so call this only for a parameter that
  // BreedingTimeWraps accepted.
  const std::string kind = parameter.Member == &TModelSettings::FishBreed ? "fish" : "shark";
  return ", which the window's 8-bit breeding counters never reach: no " + kind +
         " ever breeds, and each " + kind + " is lost once its counter passes 255";
}
