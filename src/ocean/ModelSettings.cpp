#include "ModelSettings.h"

#include <algorithm>
#include <limits>

namespace {
constexpr std::int32_t Unbounded = std::numeric_limits<std::int32_t>::max();
} // namespace

const std::array<TModelParameter, 5> ModelParameters{{
    {"fish-share", 1, Unbounded, &TModelSettings::FishPercent},
    {"shark-share", 1, Unbounded, &TModelSettings::SharkPercent},
    {"fish-breed", 2, Unbounded, &TModelSettings::FishBreed},
    {"shark-breed", 2, Unbounded, &TModelSettings::SharkBreed},
    {"starve", 1, std::numeric_limits<std::uint8_t>::max(), &TModelSettings::SharkStarve},
}};

const TModelParameter* FindModelParameter(std::string_view name) {
  const auto found = std::ranges::find(ModelParameters, name, &TModelParameter::Name);
  return found == ModelParameters.end() ? nullptr : &*found;
}

void CopyModelParameters(const TModelSettings& from, TModelSettings& to) {
  for (const TModelParameter& parameter : ModelParameters)
    to.*parameter.Member = from.*parameter.Member;
}

const TModelParameter& ModelParameter(std::int32_t TModelSettings::*member) {
  return *std::ranges::find(ModelParameters, member, &TModelParameter::Member);
}
