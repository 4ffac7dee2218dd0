// Qt wants a runtime directory and warns on standard error when XDG_RUNTIME_DIR names none, as
// for a batch job started by cron or a bare container. While this object lives, such a process
// has a private one of its own, which is removed afterwards, by a signal too.
#pragma once

#include "SignalCleanup.h"

#include <optional>
#include <string>

class TRuntimeDirectory {
public:
  TRuntimeDirectory();
  ~TRuntimeDirectory();
  TRuntimeDirectory(const TRuntimeDirectory&) = delete; // one owner removes it
  TRuntimeDirectory& operator=(const TRuntimeDirectory&) = delete;

private:
  std::string FPath; // empty when the environment named one already
  std::optional<TSignalCleanup> FCleanup;
};
