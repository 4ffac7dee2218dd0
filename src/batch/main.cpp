// nerim-batch: the ocean without a window, for runs too long or too many to watch.
#include "Commands.h"
#include "SignalCleanup.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <thread>

namespace {

constexpr int OutputFailed = 1;
constexpr int BadArguments = 2;

// hardware_concurrency may not know, and answers 0.
std::int32_t DefaultJobs() {
  const auto threads = static_cast<std::int32_t>(std::thread::hardware_concurrency());
  return std::clamp(threads, 1, MaxJobs);
}

bool Dispatch(const TCommandLine& commandLine) {
  if (const auto* run = std::get_if<TRunOptions>(&commandLine)) return RunCommand(*run);
  if (const auto* sweep = std::get_if<TSweepOptions>(&commandLine)) return SweepCommand(*sweep);
  ShowText(std::get<TShowText>(commandLine));
  return true;
}

} // namespace

int main(int argc, char** argv) {
  InstallSignalCleanup();
  try {
    return Dispatch(ParseCommandLine(argc, argv, DefaultJobs())) ? 0 : OutputFailed;
  } catch (const TArgumentError& error) {
    ReportError(error.what());
    std::cerr << Usage;
    return BadArguments;
  } catch (const std::exception& error) {
    ReportError(error.what());
    return OutputFailed;
  }
}
