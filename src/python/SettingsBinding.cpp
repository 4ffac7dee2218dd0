/*
 * Makes the Python class Settings out of TModelSettings and checks the values that enter it.
 * Construction, replace() and unpickling all meet in CheckedSettings, which reads a dict holding
 * every setting; for the first two, Fields supplies the starting values and Changed lays the given
 * ones over them. Settings in ModelParameters are handled by loops, while size and variant2 are
 * written out in SettingNames, Fields, CheckedSettings, Representation and BindValues, so another
 * setting of that kind must be added to all five. Other bindings take a Settings through
 * SettingsArgument.
 */
#include "SettingsBinding.h"

#include "Checks.h"
#include "Limits.h"

#include <algorithm>
#include <pybind11/operators.h>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

constexpr TModelSettings DefaultSettings;

constexpr const char* SettingsDoc = R"(The settings of the model, as the window's fields hold them.

fish_share and shark_share are percentages of the cells, used when an ocean is seeded; fish_breed
and shark_breed are the breeding times, starve the sharks' fasting time, all in chronons; size is
the side of the ocean in cells, which an Ocean takes when it is made; variant2 is the
"Spielvariante 2" box. Every value is checked against the model's ranges (shares from 1, breeding
times from 2, fasting times 1 to 255, sizes 1 to 4096): a value outside raises ValueError naming the
setting; a value of another type (a bool for a count, a float) raises TypeError. Breeding counters
hold 8 bits, as in the window: a breeding time above 255 is never reached, so no fish (or shark)
ever breeds and each is lost once its counter passes 255; such a time is taken, with a UserWarning.
A Settings never changes; replace() makes a changed copy. It pickles and copies.)";

// The settings' names as Python spells them, in the constructor's order.
std::vector<std::string> SettingNames() {
  // FromState matches pickled values to these names by position, so the order must equal the one
  // in which Fields fills its dict; changing just one of them would put values under the wrong
  // settings.
  std::vector<std::string> names;
  for (const TModelParameter& parameter : ModelParameters) names.push_back(ColumnName(parameter));
  names.push_back(ColumnName(SizeParameter));
  names.push_back("variant2");
  return names;
}

// "fish_share, …, size and variant2", for the messages that must tell them all.
std::string NameList() {
  const std::vector<std::string> names = SettingNames();
  std::string list;
  // Three names a, b and c give the pieces "a", ", b" and " and c", so "a, b and c".
  for (std::size_t k = 0; k < names.size(); ++k)
    list += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
  return list;
}

py::dict Fields(const TModelSettings& settings) {
  py::dict fields;
  for (const TModelParameter& parameter : ModelParameters)
    fields[py::str(ColumnName(parameter))] = settings.*parameter.Member;
  fields["size"] = settings.FieldSize;
  fields["variant2"] = settings.Variant2;
  return fields;
}

// fields with the changes laid over them; a name that is no setting's is a TypeError that lists
// the settings, as pybind11's own text for it names none of them.
py::dict Changed(py::dict fields, const py::dict& changes, const std::string& caller) {
  // A py::dict is a reference, so this writes into the caller's own dict; both callers pass a
  // fresh one from Fields.
  for (const auto& [name, value] : changes) {
    if (!fields.contains(name))
      throw py::type_error(caller + " got an unexpected keyword argument " +
                           py::repr(name).cast<std::string>() + "; the settings are " + NameList());
    fields[name] = value;
  }
  return fields;
}

// Taken as Python objects, so that every value goes through the module's one argument check.
TModelSettings CheckedSettings(const py::dict& fields) {
  // Every name must be present, as a missing key raises KeyError. The callers see to that: Changed
  // is given a full dict, and FromState checks the count first.
  TModelSettings settings;
  for (const TModelParameter& parameter : ModelParameters) {
    const std::string name = ColumnName(parameter);
    settings.*parameter.Member = static_cast<std::int32_t>(
        IntegerArgument(fields[py::str(name)], name, parameter.Min, parameter.Max));
  }
  settings.FieldSize = static_cast<std::int32_t>(IntegerArgument(
      fields["size"], ColumnName(SizeParameter), SizeParameter.Min, SizeParameter.Max));
  settings.Variant2 = FlagArgument(fields["variant2"], "variant2");
  return settings;
}

TModelSettings Constructed(const py::args& positional, const py::kwargs& given) {
  if (!positional.empty())
    throw py::type_error("Settings() takes keyword arguments only (" + NameList() + "), not " +
                         std::to_string(positional.size()) + " positional");
  const TModelSettings settings =
      CheckedSettings(Changed(Fields(DefaultSettings), given, "Settings()"));
  // Runs after the checks, so only accepted settings are warned about. Unpickling calls
  // CheckedSettings directly and does not warn again.
  for (const TModelParameter& parameter : ModelParameters) {
    const std::int32_t value = settings.*parameter.Member;
    // The text ends in "is" because WarnOfBreedingTime goes on with " above " and the limit:
    // "fish_breed=300 is above ...".
    WarnOfBreedingTime(parameter, value,
                       ColumnName(parameter) + "=" + std::to_string(value) + " is");
  }
  return settings;
}

std::string InitDoc() {
  // Built from DefaultSettings, so the signature that help() shows follows the defaults when they
  // change.
  std::string doc = "__init__(self, *";
  for (const auto& [name, value] : Fields(DefaultSettings))
    doc += ", " + name.cast<std::string>() + "=" + py::repr(value).cast<std::string>();
  return doc + ")\n\nThe window's defaults for every setting not given.";
}

// What pickle and copy keep: the values in the constructor's order.
py::tuple State(const TModelSettings& settings) {
  py::list values;
  for (const auto& [name, value] : Fields(settings)) values.append(value);
  return py::tuple(values);
}

TModelSettings FromState(const py::tuple& state) {
  const std::vector<std::string> names = SettingNames();
  // Without the count check, a short tuple would be read past its end. The values then pass the
  // constructor's range checks, so one out of range raises ValueError here too.
  if (state.size() != names.size())
    throw py::value_error("a pickled Settings holds " + std::to_string(names.size()) + " values");
  py::dict fields;
  for (std::size_t k = 0; k < names.size(); ++k) fields[py::str(names[k])] = state[k];
  return CheckedSettings(fields);
}

// Every protocol rebuilds a Settings as protocol 2 does, through __new__ and __setstate__: the
// older protocols' own way makes the instance as a plain object, which pybind11 cannot fill.
py::tuple Reduced(const py::object& self, const py::object& /*protocol*/) {
  // copyreg.__newobj__ makes the instance through __new__ alone, without __init__; the third item
  // then goes to __setstate__, which py::pickle binds to FromState.
  return py::make_tuple(py::module_::import("copyreg").attr("__newobj__"),
                        py::make_tuple(self.get_type()), State(self.cast<const TModelSettings&>()));
}

py::object Replaced(const py::object& self, const py::kwargs& changes) {
  // Calls the class as Python code would, so the copy is checked and warned about afresh, and an
  // instance of a Python subclass yields that subclass.
  return self.get_type()(
      **Changed(Fields(self.cast<const TModelSettings&>()), changes, "replace()"));
}

std::string Representation(const TModelSettings& settings) {
  std::string text = "Settings(";
  for (const TModelParameter& parameter : ModelParameters)
    text += ColumnName(parameter) + "=" + std::to_string(settings.*parameter.Member) + ", ";
  return text + "size=" + std::to_string(settings.FieldSize) +
         ", variant2=" + (settings.Variant2 ? "True" : "False") + ")";
}

void BindValues(py::class_<TModelSettings>& settings) {
  for (const TModelParameter& parameter : ModelParameters) {
    const auto member = parameter.Member;
    settings.def_property_readonly(ColumnName(parameter).c_str(),
                                   [member](const TModelSettings& s) { return s.*member; });
  }
  settings.def_property_readonly("size", [](const TModelSettings& s) { return s.FieldSize; });
  settings.def_property_readonly("variant2", [](const TModelSettings& s) { return s.Variant2; });
}

} // namespace

TModelSettings SettingsArgument(const py::handle& value, std::string_view name) {
  if (value.is_none()) return TModelSettings{};
  if (!py::isinstance<TModelSettings>(value))
    throw py::type_error(std::string(name) + " must be a nerim.Settings or None, not " +
                         TypeName(value));
  return value.cast<TModelSettings>();
}

void WarnOfBreedingTime(const TModelParameter& parameter, std::int64_t value,
                        const std::string& given) {
  if (!BreedingTimeWraps(parameter, value)) return;
  const std::string text = given + " above " + std::to_string(LargestReachedBreedingTime) +
                           BreedingTimeWrapEffect(parameter);
  // The result is -1 when the user's filters turn the warning into an error; the exception is then
  // already set and must reach the caller. Stack level 1 points the warning at the Python line
  // that made the call.
  if (PyErr_WarnEx(PyExc_UserWarning, text.c_str(), 1) != 0) throw py::error_already_set();
}

const TModelParameter* FindGridParameter(std::string_view name) {
  // "fish_share" is looked up as "fish-share" and accepted, since its ColumnName is "fish_share"
  // again. A name that FindSweepParameter does not find gives null.
  std::string commandLineName(name);
  std::ranges::replace(commandLineName, '_', '-');
  const TModelParameter* parameter = FindSweepParameter(commandLineName);
  // Only the Python spelling: "fish-share" is no key of a grid.
  return parameter && ColumnName(*parameter) == name ? parameter : nullptr;
}

void BindSettings(py::module_& module) {
  py::class_<TModelSettings> settings(module, "Settings", SettingsDoc);
  {
    // The signature pybind11 would show is (*args, **kwargs); the text below names the settings.
    py::options options;
    // The former options come back when this object goes out of scope, so only the constructor
    // loses its generated signature.
    options.disable_function_signatures();
    static const std::string doc = InitDoc();
    settings.def(py::init(&Constructed), doc.c_str());
  }
  BindValues(settings);
  settings.def(py::pickle(&State, &FromState));
  settings.def("__reduce_ex__", &Reduced);
  settings.def("replace", &Replaced, "A copy with the given settings changed, checked anew.");
  settings.def(py::self == py::self);
  settings.def("__repr__", &Representation);
}
