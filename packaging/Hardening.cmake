# Every program and the module are built as Debian builds its own: with the hardening flags of
# dpkg-buildflags with every feature on (stack protector, _FORTIFY_SOURCE, format checks, RELRO,
# BIND_NOW). The tests and the benchmarks then see the code the package ships. The optimisation
# and debugging levels stay the build type's; the comparison with an unhardened build is in
# make bench.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags (package dpkg-dev) gives the hardening flags; install it "
                      "(scripts/install-deps) or configure with -DNERIM_HARDENING=OFF")
endif()
function(nerim_debian_flags kind result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  # A prefix map names the folder cmake runs in, which is no hardening and differs between trees.
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
  set(${result} ${flags} PARENT_SCOPE)
endfunction()
nerim_debian_flags(CPPFLAGS preprocessorFlags)
nerim_debian_flags(CXXFLAGS compilerFlags)
nerim_debian_flags(LDFLAGS linkerFlags)
# Debian 13's dpkg-buildflags adds these on amd64 (its features stackclash and branch); Debian
# 12's leaves them to the compiler's defaults, which do not have them.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  foreach(flag -fstack-clash-protection -fcf-protection)
    if(NOT flag IN_LIST compilerFlags)
      list(APPEND compilerFlags ${flag})
    endif()
  endforeach()
endif()
add_compile_options(${preprocessorFlags} ${compilerFlags})
add_link_options(${linkerFlags})
