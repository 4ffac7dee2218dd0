# The Debian packages that make package builds, CPack's settings: nerim (the programs, their menu
# entry, icons, metainfo, manual pages and documentation) and python3-nerim (the module), as
# Debian splits a program from its Python module. Their dependencies on libraries are computed
# from what the programs and the module link (dpkg-shlibdeps); what they load or import at run
# time the linker cannot see: Qt's plugins for the display, the Python the module is built for,
# and NumPy.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
math(EXPR nextPythonMinor "${Python3_VERSION_MINOR} + 1")
set(pythonSeries ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nerim)
set(CPACK_PACKAGE_VENDOR "The Nerim developers")
set(CPACK_PACKAGE_CONTACT "Nerim maintainers <maintainers@users.noreply.c-seed-58850234.example>")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Stripped as Debian strips its own (CPack's own stripping keeps .comment and .note).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/StripStaged.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The module goes to Debian's place for it (deb_python) rather than where cmake --install puts
# it under /usr/local (python); each package has its copyright file and changelog (deb and
# deb_python).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs desktop deb deb_python)
set(CPACK_DEBIAN_NERIM_PACKAGE_NAME nerim)
set(CPACK_DEBIAN_NERIM_PACKAGE_SECTION science)
set(CPACK_DEBIAN_NERIM_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_NERIM_PACKAGE_SUGGESTS python3-nerim)
set(CPACK_DEBIAN_NERIM_DESCRIPTION "\
fish and sharks in a toroidal ocean
Nerim simulates fish and sharks in a toroidal ocean of 72 x 72 cells,
chronon by chronon, and shows it as coloured squares in a window (pnerim).
Fish move and breed; sharks eat fish, swim, breed and starve.
.
nerim-batch runs the same model without a window, for long runs and
parameter sweeps, also split over a cluster.")
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-nerim)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3 (>= ${pythonSeries}), \
python3 (<< ${Python3_VERSION_MAJOR}.${nextPythonMinor}), python3-numpy")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "\
fish and sharks in a toroidal ocean (Python 3 module)
The Python module nerim runs the model of Nerim, fish and sharks in a
toroidal ocean, from scripts and notebooks: single runs as NumPy arrays,
oceans stepped chronon by chronon, and parameter sweeps.")
# Byte-compiled for the installed Pythons once installed and cleaned before removal, as
# dh_python3 has Debian's Python packages do.
set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/python3-nerim/postinst
    ${CMAKE_CURRENT_SOURCE_DIR}/python3-nerim/prerm)
include(CPack)
cpack_add_component_group(nerim)
cpack_add_component_group(python)
foreach(component programs desktop deb)
  cpack_add_component(${component} GROUP nerim)
endforeach()
cpack_add_component(deb_python GROUP python)
