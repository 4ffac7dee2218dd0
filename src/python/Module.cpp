// The module nerim: the exact, compiled model for Python, with the runs and sweeps of nerim-batch.
#include "CensusArray.h"
#include "NumPyImport.h"
#include "OceanBinding.h"
#include "RunBinding.h"
#include "SettingsBinding.h"
#include "SweepBinding.h"

PYBIND11_MODULE(nerim, module) {
  module.doc() = "Fish and sharks in a toroidal ocean (72 x 72 cells unless a Settings says "
                 "otherwise): the model of the Nerim window, its runs and sweeps as NumPy arrays.";
  module.attr("__version__") = NERIM_VERSION;
  ImportNumPy();
  RegisterCensusDtype();
  BindSettings(module);
  BindRun(module);
  BindOcean(module);
  BindSweep(module);
}
