// The main window Tfnerim: the board on the left, the counters, settings, check boxes and buttons
// in the control column on the right, and the main menu. The form owns the ocean and the board
// bitmap; its event handlers are the program's only entry points once it runs.
#pragma once

#include "BoardPainting.h"
#include "BoardUpdate.h"
#include "CellStroke.h"
#include "ComCtrls.h"
#include "DrawPalette.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "ModelSettings.h"
#include "Ocean.h"
#include "PictureWindow.h"
#include "PopulationHistory.h"
#include "StdCtrls.h"
#include "Timers.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Tfnerim : public TForm {
public:
  Tfnerim();

  TPanel* Panel3;
  TPanel* Panel2;
  TPanel* Panel1;
  TPaintBox* PB1;
  TMainMenu* MM1;
  TMenuItem* M2;
  TMenuItem* M3;
  TMenuItem* M4;
  TMenuItem* N3;
  TMenuItem* M11;
  TMenuItem* M14;
  TMenuItem* M15;
  TMenuItem* M18;
  TPanel* nerim;
  TLabel* Label8;
  TLabel* Label6;
  TLabel* L10;
  TLabel* L11;
  TLabel* L12;
  TEdit* Edit3;
  TEdit* Edit4;
  TEdit* Edit5;
  TEdit* Edit6;
  TEdit* Edit7;
  TCheckBox* C2;
  TCheckBox* C3;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label7;
  TLabel* Label1;
  TLabel* Label2;
  TEdit* Edit1;
  TUpDown* UpDown1;
  TLabel* Label3;
  TEdit* Edit2;
  TUpDown* UpDown2;
  TButton* Button1;
  TButton* Button2;
  TButton* Button3;

  // "Auswertung": the history of the current start, beside the window.
  TMenuItem* M20;
  TMenuItem* M21; // "Populationsverlauf"
  TMenuItem* M22; // "Verlauf speichern…"
  TMenuItem* M23; // "Diagramm speichern…"
  TMenuItem* M24; // "Ozean als Bild speichern…"
  TMenuItem* M27; // "Ozean speichern…"
  TMenuItem* M28; // "Ozean öffnen…"
  TMenuItem* M25; // "Neustart mit Startwert…"
  TPictureWindow* Companion;
  TTimer* CompanionTimer;
  // "Zeichnen": while its tool window is open, strokes on the board put creatures or water down,
  // and the tool window tells what the cell pointed at holds.
  TMenuItem* M26;
  TPictureWindow* DrawTool;

  void S7Click(TObject* sender);
  void init();
  void PB1P(TObject* sender);
  void FormCreate(TObject* sender);
  void button2click(TObject* sender);
  void button1click(TObject* sender);
  void button3click(TObject* sender);
  void S8Click(TObject* sender);
  void S2C(TObject* sender);
  void E10C(TObject* sender);
  void FormActivate(TObject* sender);
  void T2Change(TObject* sender);
  void Panel1Resize(TObject* sender);
  void FormDestroy(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void M21Click(TObject* sender);
  void M22Click(TObject* sender);
  void M23Click(TObject* sender);
  void M24Click(TObject* sender);
  void M25Click(TObject* sender);
  void M27Click(TObject* sender);
  void M28Click(TObject* sender);
  void FormDropFile(TObject* sender, const std::string& path);
  void CompanionResize(TObject* sender);
  void CompanionHide(TObject* sender);
  void CompanionTimerFire(TObject* sender);
  void CompanionChoice(TObject* sender);
  void M26Click(TObject* sender);
  void DrawToolHide(TObject* sender);
  void DrawToolResize(TObject* sender);
  void DrawToolPointer(TObject* sender, const TPointerEvent& event);
  void DrawToolKey(TObject* sender, TShortCut key);
  void PB1Pointer(TObject* sender, const TPointerEvent& event);

  // The seed of the first start, when the command line names one; else the clock's.
  static inline std::optional<std::uint32_t> StartupSeed;
  // The settings of the first start, written into the fields and the check box before it; else
  // the fields' defaults.
  static inline std::optional<TModelSettings> StartupSettings;
  // A snapshot to open once the window is there (pnerim FILE), in place of the first start.
  static inline std::optional<std::string> StartupFile;
  // The side of the ocean from the first start on, one the board shows (ShownFieldSize.h); else
  // the window's 72.
  static inline std::optional<std::int32_t> StartupFieldSize;
  // Fired after every start has taken its seed and settings, the first one excepted (it comes
  // before anybody could bind this).
  TNotifyEvent OnStart;
  // Fired when a hand first changes the ocean after a start (or a clearing).
  TNotifyEvent OnEdit;

  // A new start from this seed, as "Ausgangssituation" makes one from the next seed.
  void StartWithSeed(std::uint32_t seed);
  std::uint32_t StartSeed() const { return FStartSeed; }
  const TModelSettings& StartSettings() const { return FStartSettings; }
  // "Startwert S" and the settings the start began with.
  std::string StartDescription() const;
  const TPopulationHistory& History() const { return FHistory; }
  // Whether a hand changed the ocean since the start: no seed makes it again.
  bool Edited() const { return FEdited; }
  const TDrawChoice& DrawChoice() const { return FPalette.Choice; }
  // What the chart shows: the chronons of the span chosen in the companion, at most the whole
  // history.
  const TCensusEnvelope& ChartCensus();
  // Each replaces the file only by a complete new one; a failure throws, naming file and reason.
  void SaveHistory(const std::string& path) const;
  void SaveChart(const std::string& path);
  void SaveOceanPicture(const std::string& path) const;
  // The ocean as the board shows it, with the history rows, as a snapshot (docs/snapshot.md).
  void SaveOcean(const std::string& path);
  // Replaces the ocean by the snapshot's: the fields and the check box take its settings, the
  // board shows its chronon and census, the history its rows, and a run or a step goes on from
  // there as from where it was saved. A file that is no sound snapshot, or one the window cannot
  // show, is refused with a message naming it and what is wrong, and nothing changes.
  void OpenOcean(const std::string& path);

  TOcean Ocean;
  std::unique_ptr<TBitmap> BoardBitmap;
  TPaintedBoard PaintedBoard; // what BoardBitmap shows, so that a board update paints only changes
  // The board's drawing settings and the run flag, and the run loop's delay: the window's own.
  TBoardSettings Board;
  std::int32_t Delay = 0; // the run loop sleeps Delay * Delay ms per pass when above 0

  // Run loops active on the stack; only the innermost computes chronons.
  int RunNesting() const { return FRunNesting; }

private:
  void CreatePanels();
  void CreateMenu();
  void CreateCounters();
  void CreateSettings();
  void CreateCheckBoxes();
  void CreateButtons();
  void BindFormEvents();
  void CreateAnalysisMenu();
  void CreateCompanion();

  void UpdateBoard();
  void ClearBoard();
  void FitBoard();
  // Whether the board shows an ocean of this side on this screen; says why not when it does not.
  bool ShowsFieldSize(std::int32_t side);
  void ClearOcean();
  bool StopGuard();
  void RunLoop();
  void ShowIdle();
  TBoardSurface BoardSurface();
  void BeginStart(std::uint32_t seed);
  void ShowStartupSettings(const TModelSettings& settings);
  void NewStart(std::uint32_t seed);
  void ScheduleChart();
  void DrawChartInto(TBitmap& bitmap, int width, int height, double scale);
  void ShowCompanion();
  // Where a window of the analysis goes: beside the main window and the other analysis window.
  TRect PlaceBeside(const TPictureWindow& window, const TPictureWindow& other, int clientWidth,
                    int clientHeight, int smallestWidth, int smallestHeight) const;
  void CreateDrawTool();
  void ShowDrawTool();
  void DrawPaletteNow();
  void Stroke(TBoardPoint from, TBoardPoint to);
  void NoteEdit();
  void ShowPointedCell();
  TBoardGeometry Geometry() const;

  int FRunNesting = 0;
  std::uint32_t FStartSeed = 0;
  TModelSettings FStartSettings;
  bool FCleared = false; // the ocean was cleared since the last start
  // The file the ocean was opened from since the last start, by name, or empty.
  std::string FOpenedFrom;
  bool FEdited = false; // a hand changed the ocean since the last start
  TPalette FPalette;
  TBitmap FPaletteBitmap;
  std::optional<TBoardPoint> FStrokeAt; // where the stroke on the board got to
  std::optional<TCellIndex> FPointed;   // the cell the pointer is on
  TPopulationHistory FHistory;
  std::unique_ptr<TCensusEnvelope> FSpanCensus = std::make_unique<TCensusEnvelope>();
  TBitmap FChartBitmap;
  // The chart takes at most a share of the run loop's time: after a drawing that took d, the next
  // waits at least ChartTimeShare times d, and at least a frame of a 30 Hz display.
  std::chrono::steady_clock::time_point FChartDrawn{};
  std::chrono::steady_clock::duration FChartCost{};
};

extern Tfnerim* fnerim;
