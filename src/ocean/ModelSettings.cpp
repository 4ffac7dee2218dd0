/*
 * One table ties each setting's name and range to a pointer to its member, and the lookups by name
 * and by member and the copying all walk its rows.
 */
#include "ModelSettings.h"

#include "Store.h"

#include <algorithm>
#include <limits>

namespace {
constexpr std::int32_t Unbounded = std::numeric_limits<std::int32_t>::max();
} // namespace

// OrDefault tests Min alone: for fish-breed, 1 is below 2 and gives the default 6, while 2 stays.
const std::array<TModelParameter, 5> ModelParameters{{
    {"fish-share", 1, Unbounded, &TModelSettings::FishPercent},
    {"shark-share", 1, Unbounded, &TModelSettings::SharkPercent},
    {"fish-breed", 2, Unbounded, &TModelSettings::FishBreed},
    {"shark-breed", 2, Unbounded, &TModelSettings::SharkBreed},
    {"starve", 1, std::numeric_limits<std::uint8_t>::max(), &TModelSettings::SharkStarve},
}};

// Outside the table, so FindModelParameter gives nullptr for "size" and CopyModelParameters passes
// over FieldSize.
const TModelParameter SizeParameter{"size", 1, LargestFieldSize, &TModelSettings::FieldSize};

const TModelParameter* FindModelParameter(std::string_view name) {
  const auto found = std::find_if(ModelParameters.begin(), ModelParameters.end(),
                                  [name](const TModelParameter& p) { return p.Name == name; });
  return found == ModelParameters.end() ? nullptr : &*found;
}

void CopyModelParameters(const TModelSettings& from, TModelSettings& to) {
  for (const TModelParameter& parameter : ModelParameters)
    to.*parameter.Member = from.*parameter.Member;
}

// The member must have a row in ModelParameters, as the search result is dereferenced directly;
// FieldSize has none.
const TModelParameter& ModelParameter(std::int32_t TModelSettings::*member) {
  return *std::find_if(ModelParameters.begin(), ModelParameters.end(),
                       [member](const TModelParameter& p) { return p.Member == member; });
}
