// Keeping an ocean: "Ozean speichern…" writes the ocean with the history as a snapshot, and
// "Ozean öffnen…", a file dropped on the window or one named on the command line put one back, so
// that the run goes on from where it was saved, draw for draw.
#include "Dialogs.h"
#include "OceanFile.h"
#include "SaveProblem.h"
#include "SnapshotFile.h"
#include "SysUtils.h"
#include "unerim.h"

#include <filesystem>

namespace {

// The whole file is read and checked before anything of the window changes.
TSnapshot ReadOceanFile(const std::string& path, double deviceScale) {
  TSnapshot snapshot;
  try {
    snapshot = OpenSnapshot(path);
  } catch (const TSnapshotError& error) {
    throw Exception(OpenProblem(path, error));
  }
  if (const std::optional<std::string> refusal = WindowRefusal(snapshot, deviceScale))
    throw Exception(OpenProblem(path, *refusal));
  return snapshot;
}

} // namespace

// A snapshot is taken between two board updates, where the ocean is whole. The update before it
// shows the chronon it keeps, which the last step computed and the board has not shown yet.
void Tfnerim::SaveOcean(const std::string& path) {
  UpdateBoard();
  std::vector<TOceanCensus> rows;
  rows.reserve(FHistory.RowCount());
  // The snapshot's chronon itself is the next update's row, as it is in every front end's file.
  for (std::size_t k = 0; k < FHistory.RowCount(); ++k)
    if (FHistory.Row(k).Chronon < Ocean.Chronon()) rows.push_back(FHistory.Row(k));
  TSnapshot snapshot = CaptureSnapshot(Ocean, FStartSeed, FCleared || FEdited, std::move(rows));
  // The next chronon reads the check box, which the ocean's settings follow only after it.
  snapshot.Settings.Variant2 = C2->Checked();
  try {
    SaveSnapshot(path, snapshot);
  } catch (const TFileError& error) {
    throw Exception(SaveProblem(error));
  }
}

void Tfnerim::OpenOcean(const std::string& path) {
  const TSnapshot snapshot = ReadOceanFile(path, DeviceScaleInView());
  if (!Board.Stopped) {
    Board.Stopped = true;
    ShowIdle();
  }
  Board.StepPending = false;
  RestoreSnapshot(snapshot, Ocean);
  FitBoard();
  ShowStartupSettings(snapshot.Settings);
  BeginStart(static_cast<std::uint32_t>(snapshot.StartSeed));
  FOpenedFrom = std::filesystem::path(path).filename().string();
  FEdited = snapshot.Edited;
  for (const TOceanCensus& row : snapshot.History) FHistory.Record(row);
  Companion->SetStatus(StartDescription());
  ClearBoard();
  UpdateBoard();
}

// Like the other starting commands, during a run it only ends the run.
void Tfnerim::M28Click(TObject*) {
  if (StopGuard()) return;
  TOpenDialog dialog(this);
  dialog.Title = "Ozean öffnen";
  dialog.Filter = OceanFileFilter;
  if (dialog.Execute()) OpenOcean(dialog.FileName);
}

// The file in hand says what is wanted: a run is ended and the file opened.
void Tfnerim::FormDropFile(TObject*, const std::string& path) { OpenOcean(path); }
