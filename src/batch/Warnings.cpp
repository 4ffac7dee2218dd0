/*
 * Builds one warning line for each model parameter, and for a sweep also for each range, whose
 * breeding time wraps; when none does, the vector is empty.
 */
#include "Warnings.h"

#include "Limits.h"

namespace {

std::string Warning(std::string given, const TModelParameter& parameter) {
  return "warning: " + given + " above " + std::to_string(LargestReachedBreedingTime) +
         BreedingTimeWrapEffect(parameter);
}

} // namespace

std::vector<std::string> RunWarnings(const TModelSettings& model) {
  std::vector<std::string> warnings;
  for (const TModelParameter& parameter : ModelParameters)
    if (BreedingTimeWraps(parameter, model.*parameter.Member))
      warnings.push_back(Warning("--" + std::string(parameter.Name) + " " +
                                     std::to_string(model.*parameter.Member) + " is",
                                 parameter));
  return warnings;
}

std::vector<std::string> SweepWarnings(const TSweepOptions& options) {
  std::vector<std::string> warnings = RunWarnings(options.Base);
  // Tests the last value the range takes, not To, which the steps may miss: three values from 250
  // in steps of 4 end at 258, even if To is 260.
  for (const TSweepRange& range : options.Ranges)
    if (BreedingTimeWraps(*range.Parameter, range.From + (ValueCount(range) - 1) * range.Step)) {
      std::string given(range.Parameter->Name);
      given.append("=").append(std::to_string(range.From)).append("..");
      given.append(std::to_string(range.To));
      // A step of 1 goes unmentioned: 250..260, but 250..260:4.
      if (range.Step != 1) given.append(":").append(std::to_string(range.Step));
      warnings.push_back(Warning(given + " goes", *range.Parameter));
    }
  return warnings;
}
