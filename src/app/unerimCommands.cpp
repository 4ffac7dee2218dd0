// The commands and the run loop. A run is a loop inside button1click that dispatches the window's
// messages after every pass, so every other handler runs nested inside it; Stopped is the only way
// to end it.
#include "StartSeed.h"
#include "SysUtils.h"
#include "unerim.h"

namespace {
constexpr const char* RunCaption = "Simulation (F2)";
constexpr const char* StopCaption = "Stop (F2)";

// A start dispatched while a run is stopping nests a new run loop inside the old one's dispatch.
// A burst of starts (a held or queued F2) would nest without end, so past this depth a start lets
// the innermost loop run on instead.
constexpr int DeepestRunNesting = 8;

struct TNestingCount {
  explicit TNestingCount(int& nesting) : Nesting(++nesting) {}
  ~TNestingCount() { --Nesting; }
  int& Nesting;
};
} // namespace

// A command that would disturb a run only ends it.
bool Tfnerim::StopGuard() {
  if (Board.Stopped) return false;
  Board.Stopped = true;
  return true;
}

void Tfnerim::ShowIdle() {
  M15->SetChecked(false);
  Button1->SetCaption(RunCaption);
}

void Tfnerim::button1click(TObject*) {
  if (!Board.Stopped) {
    Board.Stopped = true;
    ShowIdle();
    return;
  }
  Board.Stopped = false;
  Button1->SetCaption(StopCaption);
  M15->SetChecked(true);
  if (FRunNesting >= DeepestRunNesting) return;
  RunLoop();
  ShowIdle();
}

// Stopped is tested only at the end of a pass: a stop from inside the pass lets it finish.
void Tfnerim::RunLoop() {
  const TNestingCount nesting(FRunNesting);
  do {
    Board.StepPending = true;
    UpdateBoard();
    if (Delay > 0) Sleep(std::uint32_t(Delay) * std::uint32_t(Delay));
    Application->ProcessMessages();
  } while (!Board.Stopped);
}

void Tfnerim::button2click(TObject*) {
  if (StopGuard()) return;
  Board.StepPending = true;
  UpdateBoard();
}

void Tfnerim::button3click(TObject*) { StartWithSeed(NextStartSeed(FStartSeed)); }

void Tfnerim::S8Click(TObject*) {
  if (StopGuard()) return;
  ClearOcean();
}

// The companion no longer names a start: nothing of it is left.
void Tfnerim::ClearOcean() {
  Ocean.Clear();
  Board.StepPending = false;
  FCleared = true;
  FEdited = false;
  Companion->SetStatus(StartDescription());
  FHistory.Clear();
  ClearBoard();
  UpdateBoard();
}

// No stop guard: the lines switch during a run and the run goes on.
void Tfnerim::S2C(TObject*) {
  Board.GridLines = !Board.GridLines;
  M18->SetChecked(Board.GridLines);
  ClearBoard();
  UpdateBoard();
}

void Tfnerim::S7Click(TObject*) { Close(); }
