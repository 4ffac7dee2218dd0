/*
 * Joins a run's seed and settings into one line, fish before sharks in each pair; the variant is
 * named only when it is on.
 */
#include "ChartTitle.h"

#include "Limits.h"

namespace {

std::string SizeTitle(const TModelSettings& model) {
  if (model.FieldSize == SizeParameter.Default()) return "";
  const std::string side = std::to_string(model.FieldSize);
  // The ocean is square, so one number serves for both sides: 50, if not the default, gives ",
  // ocean 50 x 50".
  return ", ocean " + side + " x " + side;
}

} // namespace

std::string ChartTitle(const TRunRequest& request) {
  const TModelSettings& model = request.Model;
  return "seed " + std::to_string(request.Seed) + ", shares " + std::to_string(model.FishPercent) +
         " % / " + std::to_string(model.SharkPercent) + " %, breeding " +
         std::to_string(model.FishBreed) + " / " + std::to_string(model.SharkBreed) + ", fasting " +
         std::to_string(model.SharkStarve) + (model.Variant2 ? ", variant 2" : "") +
         SizeTitle(model);
}
