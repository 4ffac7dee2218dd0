/*
 * Builds one NumPy array per column from the summaries, then copies them all into a single
 * structured array. SweepTable adds the columns in the order they are to appear, and Table makes
 * the fields in that same order. TColumns only views the summaries, so they must outlive it, and
 * the GIL must be held throughout.
 */
#include "SweepTable.h"

#include "Limits.h"
#include "OwnedArray.h"
#include "SettingsBinding.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

class TColumns {
public:
  explicit TColumns(std::span<const TRunSummary> summaries) : Summaries(summaries) {}

  // TValue fixes the column's element type, whatever get returns; each summary gives one value, in
  // the order of the rows.
  template <class TValue, class TGet> void Add(const std::string& name, TGet get) {
    std::vector<TValue> values;
    values.reserve(Summaries.size());
    for (const TRunSummary& summary : Summaries) values.push_back(get(summary));
    // Taken before the vector is moved from, when its size still counts.
    const auto size = static_cast<py::ssize_t>(values.size());
    Columns.emplace_back(name, OwnedArray(std::move(values), {size}));
  }

  // std::vector<bool> has no array of its own to hand over.
  template <class TGet> void AddFlag(const std::string& name, TGet get) {
    Add<std::uint8_t>(name, get);
    py::array& column = Columns.back().second;
    // astype makes a new array of real booleans, which takes the place of the bytes just added,
    // under the same name.
    column = py::array::ensure(column.attr("astype")(py::dtype::of<bool>()));
  }

  void AddOptional(std::string_view name, std::optional<std::int32_t> TRunStats::*member) {
    // A double holds every 32-bit integer exactly, so only the missing values change, to NaN.
    Add<double>(std::string(name), [member](const TRunSummary& s) {
      const std::optional<std::int32_t>& value = s.Stats.*member;
      return value ? double(*value) : std::numeric_limits<double>::quiet_NaN();
    });
  }

  // The least, mean and greatest, under the three names in that order.
  void AddPopulation(std::span<const std::string_view, 3> names,
                     TPopulationStats TRunStats::*member) {
    Add<std::int32_t>(std::string(names[0]),
                      [member](const TRunSummary& s) { return (s.Stats.*member).Min; });
    Add<double>(std::string(names[1]),
                [member](const TRunSummary& s) { return (s.Stats.*member).Mean; });
    Add<std::int32_t>(std::string(names[2]),
                      [member](const TRunSummary& s) { return (s.Stats.*member).Max; });
  }

  py::object Table() const {
    const py::module_ numpy = py::module_::import("numpy");
    py::list fields;
    for (const auto& [name, column] : Columns) fields.append(py::make_tuple(name, column.dtype()));
    // numpy.empty leaves the cells unset; the loop below fills every field. Without summaries the
    // table has no rows but still all its columns.
    py::object table = numpy.attr("empty")(Summaries.size(), numpy.attr("dtype")(fields));
    for (const auto& [name, column] : Columns) table[py::str(name)] = column;
    return table;
  }

private:
  std::span<const TRunSummary> Summaries;
  std::vector<std::pair<std::string, py::array>> Columns;
};

} // namespace

py::object SweepTable(std::span<const TRunSummary> summaries, TSweepColumns shown) {
  TColumns columns(summaries);
  const auto addSetting = [&columns](const TModelParameter& parameter) {
    const auto member = parameter.Member;
    columns.Add<std::int32_t>(ColumnName(parameter),
                              [member](const TRunSummary& s) { return s.Job.Model.*member; });
  };
  for (const TModelParameter& parameter : ModelParameters) addSetting(parameter);
  if (shown.Size) addSetting(SizeParameter);
  columns.AddFlag("variant2", [](const TRunSummary& s) { return s.Job.Model.Variant2; });
  columns.Add<std::int32_t>("run", [](const TRunSummary& s) { return s.Job.Run; });
  columns.Add<std::uint64_t>("seed", [](const TRunSummary& s) { return s.Job.Seed; });
  // The positions below rely on the order of StatisticsColumns: 0 and 1 the extinctions, 2 to 4
  // the fish, 5 to 7 the sharks, 8 the period.
  const std::span<const std::string_view> names(StatisticsColumns);
  columns.AddOptional(names[0], &TRunStats::FishExtinct);
  columns.AddOptional(names[1], &TRunStats::SharksExtinct);
  columns.AddPopulation(names.subspan<2, 3>(), &TRunStats::Fish);
  columns.AddPopulation(names.subspan<5, 3>(), &TRunStats::Sharks);
  columns.AddOptional(names[8], &TRunStats::FishPeriod);
  return columns.Table();
}
