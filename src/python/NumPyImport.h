// NumPy, which the module's arrays are made of, imported before anything needs it: a Python
// without it gets an ImportError that says so and names the Python the module was built for,
// rather than pybind11's bare "initialization failed".
#pragma once

void ImportNumPy();
