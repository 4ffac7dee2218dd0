// nerim-batch: the ocean without a window, for runs too long or too many to watch.
#include "Commands.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <thread>
#include <vector>

namespace {

constexpr int BadArguments = 2;

constexpr const char* Usage =
    "usage: nerim-batch run --seed S --chronons N [--fish-share P] [--shark-share P]\n"
    "                       [--fish-breed T] [--shark-breed T] [--starve T] [--variant2]\n"
    "                       [--stop-on-extinction] [--csv FILE] [--plot FILE.png]\n"
    "       nerim-batch sweep --seed S --chronons N --runs R [PARAM=FROM..TO[:STEP] ...]\n"
    "                       [--variant2] [--csv FILE] [--jobs J]\n"
    "       PARAM is one of fish-share, shark-share, fish-breed, shark-breed, starve\n";

// hardware_concurrency may not know, and answers 0.
std::int32_t DefaultJobs() {
  const auto threads = static_cast<std::int32_t>(std::thread::hardware_concurrency());
  return std::clamp(threads, 1, MaxJobs);
}

void Dispatch(const std::vector<std::string_view>& arguments) {
  if (arguments.empty()) throw TArgumentError("a command is needed: run or sweep");
  const std::span<const std::string_view> rest(arguments.begin() + 1, arguments.end());
  if (arguments.front() == "run")
    RunCommand(ParseRunArguments(rest));
  else if (arguments.front() == "sweep")
    SweepCommand(ParseSweepArguments(rest, DefaultJobs()));
  else
    Reject(arguments.front(), "unknown command; the commands are run and sweep");
}

} // namespace

int main(int argc, char** argv) {
  try {
    Dispatch(std::vector<std::string_view>(argv + 1, argv + argc));
    return 0;
  } catch (const TArgumentError& error) {
    std::cerr << "nerim-batch: " << error.what() << '\n' << Usage;
    return BadArguments;
  } catch (const std::exception& error) {
    std::cerr << "nerim-batch: " << error.what() << '\n';
    return 1;
  }
}
