// The board view and the window's run loop, on the real window Tfnerim on Qt's offscreen
// platform: a painted board update against a plain fill of the bitmap it paints, the chronons per
// second of a run at drawing intervals 1 and 100 with no delay, with the companion's chart hidden
// and shown, the heap allocations of one pass of the run loop, and the history's memory after a
// long run.
#include "HeapCount.h"
#include "Parameters.h"
#include "PopulationHistory.h"
#include "Summary.h"
#include "unerim.h"

#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

namespace {

constexpr std::uint32_t Seed = 4711;
constexpr const char* RateCounter = "chronons_per_second";
constexpr const char* AllocationsCounter = "allocations_per_pass";

using TClock = std::chrono::steady_clock;

// Shows the window and dispatches until its first picture is painted.
void ShowWindow() {
  Application->CreateForm(fnerim);
  fnerim->Show();
  while (fnerim->Label7->Caption() == "Chrononen") Application->ProcessMessages();
}

// A new random population from the benchmark's seed, at chronon 1.
void NewStart() { fnerim->StartWithSeed(Seed); }

void BM_BitmapFill(benchmark::State& state) {
  TBitmap& bitmap = *fnerim->BoardBitmap;
  TPixel pixel = 0;
  for (auto _ : state) {
    for (int y = 0; y < bitmap.Height(); ++y)
      std::fill_n(bitmap.ScanLine(y), bitmap.Width(), pixel);
    ++pixel;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BitmapFill)->Unit(benchmark::kMicrosecond);

// No step is pending, so every update paints the same chronon and puts it on the screen. With
// the argument 0 the paint box is hidden, which leaves Qt's copy to the screen out.
void BM_PaintedUpdate(benchmark::State& state) {
  NewStart();
  StepWidth = 1;
  const bool onScreen = state.range(0) != 0;
  fnerim->PB1->Handle()->setVisible(onScreen);
  const TBoardSurface surface{fnerim->PB1,    fnerim->Label7, fnerim->Label5, fnerim->Label1,
                              fnerim->Label2, fnerim->C2,     fnerim->C3,     fnerim->M15};
  for (auto _ : state) UpdateBoard(fnerim->Ocean, fnerim->BoardBitmap.get(), surface);
  fnerim->PB1->Handle()->setVisible(true);
}
BENCHMARK(BM_PaintedUpdate)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Measures a stretch of passes of one run, after a few passes to settle in. A zero-interval timer
// fires once in every pass's dispatch, counts the passes and ends the run by the run command.
class TPassWindow {
public:
  TPassWindow(int settlingPasses, int measuredPasses)
      : First(settlingPasses), Last(settlingPasses + measuredPasses) {
    QObject::connect(&Ticker, &QTimer::timeout, [this] { Tick(); });
    Ticker.setInterval(0);
  }

  void Run() {
    Ticker.start();
    fnerim->button1click(nullptr);
  }

  double Seconds() const { return std::chrono::duration<double>(EndTime - StartTime).count(); }
  int Chronons() const { return EndChronon - StartChronon; }
  std::uint64_t Allocations() const { return EndAllocations - StartAllocations; }

private:
  void Tick() {
    ++Passes;
    if (Passes == First) {
      StartAllocations = HeapAllocations();
      StartChronon = fnerim->Ocean.Chronon;
      StartTime = TClock::now();
    } else if (Passes == Last) {
      EndTime = TClock::now();
      EndChronon = fnerim->Ocean.Chronon;
      EndAllocations = HeapAllocations();
      Ticker.stop();
      fnerim->button1click(nullptr);
    }
  }

  QTimer Ticker;
  const int First;
  const int Last;
  int Passes = 0;
  TClock::time_point StartTime, EndTime;
  int StartChronon = 0, EndChronon = 0;
  std::uint64_t StartAllocations = 0, EndAllocations = 0;
};

// Arguments: the drawing interval, the number of passes measured, and whether the companion's
// chart is shown.
void BM_RunLoop(benchmark::State& state) {
  if ((state.range(2) != 0) != fnerim->Companion->Visible()) fnerim->M21Click(nullptr);
  Delay = 0;
  StepWidth = static_cast<std::int32_t>(state.range(0));
  fnerim->C3->SetChecked(false); // a run that ends on extinction would end the measurement early
  double seconds = 0;
  double chronons = 0;
  double allocations = 0;
  double passes = 0;
  for (auto _ : state) {
    NewStart();
    TPassWindow window(10, static_cast<int>(state.range(1)));
    window.Run();
    state.SetIterationTime(window.Seconds());
    seconds += window.Seconds();
    chronons += window.Chronons();
    allocations += static_cast<double>(window.Allocations());
    passes += static_cast<double>(state.range(1));
  }
  state.counters[RateCounter] = chronons / seconds;
  state.counters[AllocationsCounter] = allocations / passes;
}
BENCHMARK(BM_RunLoop)
    ->Args({1, 1000, 0})
    ->Args({1, 1000, 1})
    ->Args({100, 10000, 0})
    ->Args({100, 10000, 1})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The history's memory after a run of this many chronons, its counts rising and falling.
std::size_t HistoryBytes(std::int32_t chronons) {
  TPopulationHistory history;
  for (std::int32_t chronon = 1; chronon <= chronons; ++chronon)
    history.Record({chronon, chronon % 3001, chronon % 257});
  return history.Bytes();
}

} // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Application->Initialize();
  Application->SetTitle("Nerim");
  ShowWindow();
  const TSummaryReporter results = RunBenchmarks(argc, argv);
  const double fill = results.Nanoseconds("BM_BitmapFill");
  std::cout << "painted update vs bitmap fill: " << results.Nanoseconds("BM_PaintedUpdate/1") / fill
            << "x\n";
  std::cout << "painted update without Qt's copy to the screen vs bitmap fill: "
            << results.Nanoseconds("BM_PaintedUpdate/0") / fill << "x\n";
  for (const char* interval : {"1", "100"}) {
    const std::string run = std::string("BM_RunLoop/") + interval + "/" +
                            (interval == std::string("1") ? "1000" : "10000");
    const auto rate = [&](const char* chart) {
      return results.Counter(run + chart + "/iterations:3/manual_time", RateCounter);
    };
    std::cout << "run-loop chronons per second, drawing interval " << interval << ": "
              << static_cast<long long>(rate("/0")) << '\n';
    std::cout << "heap allocations per run-loop pass, drawing interval " << interval << ": "
              << results.Counter(run + "/0/iterations:3/manual_time", AllocationsCounter) << '\n';
    std::cout << "run-loop chronons per second with the chart shown vs hidden, drawing interval "
              << interval << ": " << rate("/1") / rate("/0") << '\n';
  }
  std::cout << "history bytes after 10,000,000 chronons: " << HistoryBytes(10'000'000) << '\n';
  Application->Terminate();
  Application->Run();
}
