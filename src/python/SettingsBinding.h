// nerim.Settings: the model's settings record as Python sees it, checked against the model's own
// ranges when it is made and never changed afterwards, so that an ocean's settings cannot change
// behind its back.
#pragma once

#include "ModelSettings.h"

#include <pybind11/pybind11.h>
#include <string>
#include <string_view>

// None: the defaults. Anything but a Settings or None is a TypeError naming the argument.
TModelSettings SettingsArgument(const pybind11::handle& value, std::string_view name);

// A setting that a sweep's grid may name, by its name in Python (the column's: "fish_share",
// "size"); nullptr when none has that name.
const TModelParameter* FindGridParameter(std::string_view name);

void BindSettings(pybind11::module_& module);
