#include "CensusArray.h"

#include "OwnedArray.h"

namespace py = pybind11;

void RegisterCensusDtype() {
  PYBIND11_NUMPY_DTYPE_EX(TOceanCensus, Chronon, "chronon", Fish, "fish", Sharks, "sharks");
}

// Not copied: a long run has a row for each of up to a hundred million chronons.
py::array CensusArray(std::vector<TCensusRow> rows) {
  const auto size = static_cast<py::ssize_t>(rows.size());
  return OwnedArray(std::move(rows), {size});
}
