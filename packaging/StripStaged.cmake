# Run by CPack on the staged files before it packs them: strips the programs and the module as
# Debian's dh_strip does, also of the sections .comment (the compiler's version) and .note, which
# nothing reads at run time. The module, a shared object, keeps only the symbols it exports.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file ${staged})
  if(IS_SYMLINK ${file})
    continue()
  endif()
  file(READ ${file} magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  set(options --remove-section=.comment --remove-section=.note)
  if(file MATCHES "\\.so(\\.|$)")
    list(APPEND options --strip-unneeded)
  endif()
  execute_process(COMMAND strip ${options} ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
