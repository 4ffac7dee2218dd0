// nerim-batch: the ocean without a window, for runs too long or too many to watch.
#include "Commands.h"
#include "Limits.h"
#include "SignalCleanup.h"
#include "StandardDescriptors.h"
#include "StandardError.h"

#include <exception>

namespace {

constexpr int OutputFailed = 1;
constexpr int BadArguments = 2;

// The result becomes the exit status: run and sweep turn false into 1, while a merge hands on its
// own value.
int Dispatch(const TCommandLine& commandLine) {
  if (const auto* run = std::get_if<TRunOptions>(&commandLine))
    return RunCommand(*run) ? 0 : OutputFailed;
  if (const auto* sweep = std::get_if<TSweepOptions>(&commandLine))
    return SweepCommand(*sweep) ? 0 : OutputFailed;
  if (const auto* merge = std::get_if<TMergeOptions>(&commandLine)) return MergeCommand(*merge);
  ShowText(std::get<TShowText>(commandLine));
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  // Comes before anything opens a file: one opened while descriptor 2 is closed could be given
  // that number, and error messages would end up in it.
  OpenClosedStandardDescriptors();
  InstallSignalCleanup();
  try {
    return Dispatch(ParseCommandLine(argc, argv, DefaultJobs()));
  } catch (const TArgumentError& error) {
    // Argument errors alone add the usage text and exit with 2.
    ReportError(error.what());
    WriteStandardError(Usage);
    return BadArguments;
  } catch (const std::exception& error) {
    ReportError(error.what());
    return OutputFailed;
  }
}
