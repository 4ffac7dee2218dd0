// nerim.Settings: the model's settings record as Python sees it, checked against the model's own
// ranges when it is made and never changed afterwards, so that an ocean's settings cannot change
// behind its back.
#pragma once

#include "ModelSettings.h"

#include <cstdint>
#include <pybind11/pybind11.h>
#include <string>
#include <string_view>

// None: the defaults. Anything but a Settings or None is a TypeError naming the argument.
TModelSettings SettingsArgument(const pybind11::handle& value, std::string_view name);

// A setting that a sweep's grid may name, by its name in Python (the column's: "fish_share",
// "size"); nullptr when none has that name.
const TModelParameter* FindGridParameter(std::string_view name);

// A UserWarning when value is a breeding time above 255, which the 8-bit counters never reach;
// given names it ("fish_breed=257 is"). Raises when warnings are errors.
void WarnOfBreedingTime(const TModelParameter& parameter, std::int64_t value,
                        const std::string& given);

void BindSettings(pybind11::module_& module);
