#include "SettingsBinding.h"

#include "Checks.h"
#include "Limits.h"

#include <algorithm>
#include <pybind11/operators.h>

namespace py = pybind11;

namespace {

constexpr TModelSettings DefaultSettings;

constexpr const char* SettingsDoc = R"(The settings of the model, as the window's fields hold them.

fish_share and shark_share are percentages of the cells, used when an ocean is seeded; fish_breed
and shark_breed are the breeding times, starve the sharks' fasting time, all in chronons; size is
the side of the ocean in cells, which an Ocean takes when it is made; variant2 is the
"Spielvariante 2" box. Every value is checked against the model's ranges (shares from 1, breeding
times from 2, fasting times 1 to 255, sizes 1 to 4096): a value outside raises ValueError naming the
setting; a value of another type (a bool for a count, a float) raises TypeError. A Settings never
changes; replace() makes a changed copy. It pickles and copies.)";

// Taken as Python objects, so that every value goes through the module's one argument check.
TModelSettings CheckedSettings(const py::object& fishShare, const py::object& sharkShare,
                               const py::object& fishBreed, const py::object& sharkBreed,
                               const py::object& starve, const py::object& size,
                               const py::object& variant2) {
  const py::object values[] = {fishShare, sharkShare, fishBreed, sharkBreed, starve};
  TModelSettings settings;
  for (std::size_t k = 0; k < ModelParameters.size(); ++k) {
    const TModelParameter& parameter = ModelParameters[k];
    settings.*parameter.Member = static_cast<std::int32_t>(
        IntegerArgument(values[k], ColumnName(parameter), parameter.Min, parameter.Max));
  }
  settings.FieldSize = static_cast<std::int32_t>(
      IntegerArgument(size, ColumnName(SizeParameter), SizeParameter.Min, SizeParameter.Max));
  settings.Variant2 = FlagArgument(variant2, "variant2");
  return settings;
}

// What pickle and copy keep: the values in the constructor's order.
py::tuple State(const TModelSettings& settings) {
  py::list values;
  for (const TModelParameter& parameter : ModelParameters)
    values.append(settings.*parameter.Member);
  values.append(settings.FieldSize);
  values.append(settings.Variant2);
  return py::tuple(values);
}

TModelSettings FromState(const py::tuple& state) {
  if (state.size() != ModelParameters.size() + 2)
    throw py::value_error("a pickled Settings holds " + std::to_string(ModelParameters.size() + 2) +
                          " values");
  return CheckedSettings(state[0], state[1], state[2], state[3], state[4], state[5], state[6]);
}

// Every protocol rebuilds a Settings as protocol 2 does, through __new__ and __setstate__: the
// older protocols' own way makes the instance as a plain object, which pybind11 cannot fill.
py::tuple Reduced(const py::object& self, const py::object& /*protocol*/) {
  return py::make_tuple(py::module_::import("copyreg").attr("__newobj__"),
                        py::make_tuple(self.get_type()), State(self.cast<const TModelSettings&>()));
}

py::dict Fields(const TModelSettings& settings) {
  py::dict fields;
  for (const TModelParameter& parameter : ModelParameters)
    fields[py::str(ColumnName(parameter))] = settings.*parameter.Member;
  fields["size"] = settings.FieldSize;
  fields["variant2"] = settings.Variant2;
  return fields;
}

py::object Replaced(const py::object& self, const py::kwargs& changes) {
  py::dict fields = Fields(self.cast<const TModelSettings&>());
  for (const auto& [name, value] : changes) {
    if (!fields.contains(name))
      throw py::type_error("replace() got an unexpected keyword argument '" +
                           py::cast<std::string>(name) + "'");
    fields[name] = value;
  }
  return self.get_type()(**fields);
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

const TModelParameter* FindGridParameter(std::string_view name) {
  std::string commandLineName(name);
  std::ranges::replace(commandLineName, '_', '-');
  const TModelParameter* parameter = FindSweepParameter(commandLineName);
  // Only the Python spelling: "fish-share" is no key of a grid.
  return parameter && ColumnName(*parameter) == name ? parameter : nullptr;
}

void BindSettings(py::module_& module) {
  py::class_<TModelSettings> settings(module, "Settings", SettingsDoc);
  settings.def(py::init(&CheckedSettings), py::kw_only(),
               py::arg("fish_share") = DefaultSettings.FishPercent,
               py::arg("shark_share") = DefaultSettings.SharkPercent,
               py::arg("fish_breed") = DefaultSettings.FishBreed,
               py::arg("shark_breed") = DefaultSettings.SharkBreed,
               py::arg("starve") = DefaultSettings.SharkStarve,
               py::arg("size") = DefaultSettings.FieldSize,
               py::arg("variant2") = DefaultSettings.Variant2);
  BindValues(settings);
  settings.def(py::pickle(&State, &FromState));
  settings.def("__reduce_ex__", &Reduced);
  settings.def("replace", &Replaced, "A copy with the given settings changed, checked anew.");
  settings.def(py::self == py::self);
  settings.def("__repr__", &Representation);
}
