# The Debian package that make package builds: CPack's settings. Its dependencies on libraries are
# computed from what the programs and the module link (dpkg-shlibdeps); what they load or import
# at run time the linker cannot see: the Python the module is built for, NumPy, and Qt's plugins
# for the display.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
math(EXPR nextPythonMinor "${Python3_VERSION_MINOR} + 1")
set(pythonSeries ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nerim)
set(CPACK_PACKAGE_VENDOR "The Nerim developers")
set(CPACK_PACKAGE_CONTACT "Nerim maintainers <maintainers@users.noreply.c-seed-58850234.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fish and sharks in a toroidal ocean")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Nerim simulates fish and sharks in a toroidal ocean of 72 x 72 cells,
chronon by chronon, and shows it as coloured squares in a window (pnerim).
Fish move and breed; sharks eat fish, swim, breed and starve.
.
nerim-batch runs the same model without a window, for long runs and
parameter sweeps, also split over a cluster; the Python module nerim gives
its runs as NumPy arrays.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3 (>= ${pythonSeries}), \
python3 (<< ${Python3_VERSION_MAJOR}.${nextPythonMinor}), python3-numpy, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Stripped as Debian strips its own (CPack's own stripping keeps .comment and .note).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/StripStaged.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# One package of the components that belong in it: the module goes to Debian's place for it
# (deb_python) rather than where cmake --install puts it under /usr/local (python).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL_IN_ONE_PACKAGE ON)
set(CPACK_COMPONENTS_ALL programs desktop deb deb_python)
include(CPack)
