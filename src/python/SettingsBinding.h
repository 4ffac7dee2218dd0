// nerim.Settings: the model's settings record as Python sees it, checked against the model's own
// ranges when it is made and never changed afterwards, so that an ocean's settings cannot change
// behind its back.
#pragma once

#include "ModelSettings.h"

#include <pybind11/pybind11.h>
#include <string>
#include <string_view>

// A setting's name in Python: the command line's name with underscores.
std::string PythonName(const TModelParameter& parameter);

// None: the defaults. Anything but a Settings or None is a TypeError naming the argument.
TModelSettings SettingsArgument(const pybind11::handle& value, std::string_view name);

// nullptr when no setting has that name.
const TModelParameter* FindPythonParameter(std::string_view name);

void BindSettings(pybind11::module_& module);
