/*
 * Points XDG_RUNTIME_DIR at a fresh private directory if it is unset or empty, and undoes this on
 * destruction.
 */
#include "RuntimeDirectory.h"

#include <cstdlib>
#include <filesystem>

TRuntimeDirectory::TRuntimeDirectory() {
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (given && *given) return;
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "nerim-batch-runtime.XXXXXX").string();
  if (error) return;
  // Held from before the directory exists until its cleanup is registered.
  const TCleanupSignalsHeld held;
  // Without one, Qt only warns: not worth failing the chart for.
  if (!mkdtemp(pattern.data())) return;
  FPath = pattern;
  FCleanup.emplace(FPath);
  setenv("XDG_RUNTIME_DIR", FPath.c_str(), 1);
}

TRuntimeDirectory::~TRuntimeDirectory() {
  // An empty path means the constructor set nothing, so the environment stays untouched.
  if (FPath.empty()) return;
  unsetenv("XDG_RUNTIME_DIR");
  std::error_code error;
  std::filesystem::remove_all(FPath, error);
  FCleanup.reset();
}
