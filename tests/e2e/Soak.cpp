// The real program at full speed for a long while, measured rather than tested: at Delay 0 and a
// drawing interval of 1, its resident memory, sampled every few seconds, must not grow once the
// first minute is over, and the window must answer F2 within a second throughout. Prints every
// figure; the exit code says whether both held. The first argument is the duration in seconds.
#include "RunLooks.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;
using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr long GrowthToleranceKib = 2048;
constexpr milliseconds SlowestAnswer = 1s;
constexpr seconds SampleEvery = 5s;
constexpr seconds KeyEvery = 10s;

long ResidentKib(pid_t program) {
  std::ifstream status("/proc/" + std::to_string(program) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  throw std::runtime_error("the program has ended");
}

double Mib(long kib) { return double(kib) / 1024; }

// From the key press until the run button shows the other state.
milliseconds Answer(TDesktopSession& session, const TRunScreen& screen, const TLook& expected) {
  const auto start = TClock::now();
  session.PressKey("F2");
  WaitUntil([&] { return screen.Look(RunButton(screen.ClientTop())) == expected; }, 10s);
  return duration_cast<milliseconds>(TClock::now() - start);
}

class TSoak {
public:
  explicit TSoak(seconds duration)
      : FDuration(duration), FSettled(std::min<seconds>(60s, duration / 2)) {}
  bool Run();

private:
  void Sample(seconds at);
  void AnswerTwice(seconds at);
  bool Report() const;

  seconds FDuration, FSettled;
  TDesktopSession FSession;
  std::unique_ptr<TRunScreen> FScreen;
  TRunLooks FLooks;
  std::map<seconds, long> FResident;
  milliseconds FSlowest{0};
};

bool TSoak::Run() {
  FSession.StartProgram(NERIM_PROGRAM, "Nerim-Simulation");
  FScreen = std::make_unique<TRunScreen>(FSession);
  FLooks = LearnRunLooks(FSession, *FScreen);
  FSession.PressKey("F2");
  const auto start = TClock::now();
  seconds nextSample{0}, nextKey = KeyEvery;
  for (seconds at{0}; at < FDuration; at = duration_cast<seconds>(TClock::now() - start)) {
    if (at >= nextSample) {
      Sample(nextSample);
      nextSample += SampleEvery;
    }
    if (at >= nextKey) {
      AnswerTwice(nextKey);
      nextKey += KeyEvery;
    }
    std::this_thread::sleep_for(100ms);
  }
  FSession.PressKey("Escape");
  const std::optional<int> exitCode = FSession.WaitForExit(10s);
  std::cout << "exit code " << (exitCode ? std::to_string(*exitCode) : "none") << "\n";
  return Report() && exitCode == 0;
}

void TSoak::Sample(seconds at) {
  const long kib = ResidentKib(FSession.ProgramId());
  FResident[at] = kib;
  std::cout << at.count() << " s: resident " << Mib(kib) << " MiB" << std::endl;
}

// Stops the run and starts it again, each measured.
void TSoak::AnswerTwice(seconds at) {
  const milliseconds stop = Answer(FSession, *FScreen, FLooks.IdleButton);
  const milliseconds start = Answer(FSession, *FScreen, FLooks.RunningButton);
  FSlowest = std::max({FSlowest, stop, start});
  std::cout << at.count() << " s: F2 answered in " << stop.count() << " ms (stop) and "
            << start.count() << " ms (start)" << std::endl;
}

bool TSoak::Report() const {
  const auto settled = FResident.lower_bound(FSettled);
  if (settled == FResident.end()) throw std::runtime_error("too short to sample");
  long highest = settled->second;
  for (auto sample = settled; sample != FResident.end(); ++sample)
    highest = std::max(highest, sample->second);
  const long growth = highest - settled->second;
  std::cout << "resident at " << settled->first.count() << " s: " << Mib(settled->second)
            << " MiB, highest after: " << Mib(highest) << " MiB, growth " << Mib(growth)
            << " MiB (allowed " << Mib(GrowthToleranceKib) << ")\n"
            << "slowest answer to F2: " << FSlowest.count() << " ms (allowed "
            << SlowestAnswer.count() << ")\n";
  return growth <= GrowthToleranceKib && FSlowest <= SlowestAnswer;
}

} // namespace

int main(int argc, char** argv) {
  const seconds duration{argc > 1 ? std::stoi(argv[1]) : 600};
  std::cout << std::fixed << std::setprecision(1);
  TSoak soak(duration);
  const bool held = soak.Run();
  std::cout << (held ? "soak held" : "soak FAILED") << "\n";
  return held ? 0 : 1;
}
