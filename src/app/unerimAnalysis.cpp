// "Auswertung": the history of the current start in a companion window beside the form, its export
// as CSV and pictures, and a new start from a seed the user names. The specified window stays as
// it is; the companion draws only when its timer fires, so that a run never waits for it.
#include "AtomicFile.h"
#include "BoardGeometry.h"
#include "CensusCsv.h"
#include "Chart.h"
#include "ChartWords.h"
#include "CompanionPlace.h"
#include "Dialogs.h"
#include "OceanFile.h"
#include "Png.h"
#include "SaveProblem.h"
#include "StartSeed.h"
#include "SysUtils.h"
#include "unerim.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* CompanionCaption = "Nerim – Populationsverlauf";
// The picture and status line; the frame comes around them.
constexpr int CompanionWidth = 720;
constexpr int CompanionHeight = 380;
constexpr auto ChartFrame = std::chrono::milliseconds(33); // about 30 pictures a second at most
constexpr int ChartTimeShare = 50; // the chart takes at most a fiftieth of the run loop's time

// The spans the companion offers, the whole history first. A run's populations swing with a
// period of some tens of chronons: the last thousand show the swings, a long history only bands.
struct TChartSpan {
  const char* Caption;
  std::size_t Chronons; // 0 for the whole history
};
constexpr TChartSpan ChartSpans[] = {{"Gesamter Verlauf", 0},
                                     {"Letzte 1.000 Chrononen", 1'000},
                                     {"Letzte 10.000 Chrononen", 10'000},
                                     {"Letzte 100.000 Chrononen", 100'000}};
constexpr int DefaultChartSpan = 1;

TMenuItem* AnalysisItem(TForm* owner, const char* name, const char* caption,
                        void (Tfnerim::*click)(TObject*), TShortCut shortCut = 0) {
  auto* item = new TMenuItem(owner);
  item->Name = name;
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  item->OnClick = Bind(static_cast<Tfnerim*>(owner), click);
  return item;
}

void WriteWhole(const std::string& path, const std::string& bytes) {
  try {
    TAtomicFile file(path);
    file.Write(bytes);
    file.Commit();
  } catch (const TFileError& error) {
    throw Exception(SaveProblem(error));
  }
}

// The chosen path, or nothing when the user cancelled.
std::optional<std::string> AskWhereToSave(TComponent* owner, const std::string& title,
                                          const std::string& filter, const std::string& name) {
  TSaveDialog dialog(owner);
  dialog.Title = title;
  dialog.Filter = filter;
  dialog.FileName = name;
  if (!dialog.Execute()) return std::nullopt;
  return dialog.FileName;
}

std::string SeedFileName(std::uint32_t seed, const char* extension) {
  return "nerim-" + std::to_string(seed) + extension;
}

} // namespace

void Tfnerim::CreateAnalysisMenu() {
  M20 = new TMenuItem(this);
  M20->Name = "M20";
  M20->SetCaption("Auswertung");
  M21 = AnalysisItem(this, "M21", "Populationsverlauf", &Tfnerim::M21Click, VK_F3);
  M22 = AnalysisItem(this, "M22", "Verlauf speichern…", &Tfnerim::M22Click);
  M23 = AnalysisItem(this, "M23", "Diagramm speichern…", &Tfnerim::M23Click);
  M24 = AnalysisItem(this, "M24", "Ozean als Bild speichern…", &Tfnerim::M24Click);
  M27 = AnalysisItem(this, "M27", "Ozean speichern…", &Tfnerim::M27Click);
  M28 = AnalysisItem(this, "M28", "Ozean öffnen…", &Tfnerim::M28Click);
  M25 = AnalysisItem(this, "M25", "Neustart mit Startwert…", &Tfnerim::M25Click);
  M26 = AnalysisItem(this, "M26", "Zeichnen", &Tfnerim::M26Click, VK_F4);
  for (TMenuItem* item : {M21, M22, M23, M24, M27, M28, M25, M26}) M20->Add(item);
  MM1->Add(M20);
}

void Tfnerim::CreateCompanion() {
  Companion = new TPictureWindow(this);
  Companion->SetCaption(CompanionCaption);
  Companion->OnResize = Bind(this, &Tfnerim::CompanionResize);
  Companion->OnHide = Bind(this, &Tfnerim::CompanionHide);
  Companion->OnChoice = Bind(this, &Tfnerim::CompanionChoice);
  std::vector<std::string> spans;
  for (const TChartSpan& span : ChartSpans) spans.emplace_back(span.Caption);
  Companion->SetChoices(spans);
  Companion->SetChoice(DefaultChartSpan);
  CompanionTimer = new TTimer(this);
  CompanionTimer->OnTimer = Bind(this, &Tfnerim::CompanionTimerFire);
}

namespace {
// A wrapped status line or chart title never parts a word from its number, nor a number from its
// sign: they are joined by a space that no line breaks at.
constexpr const char* Kept = "\u00A0";

// Named only where it is not the window's 72.
std::string OceanSizeText(std::int32_t fieldSize) {
  if (fieldSize == SizeParameter.Default()) return "";
  const std::string side = std::to_string(fieldSize);
  return std::string(" · Ozean") + Kept + side + Kept + "×" + Kept + side;
}
} // namespace

std::string Tfnerim::StartDescription() const {
  const char* edited = FEdited ? " · von Hand geändert" : "";
  if (FCleared) return std::string("Spielfeld gelöscht") + edited;
  const TModelSettings& model = FStartSettings;
  const auto number = [](const char* word, auto value) {
    return std::string(word) + Kept + std::to_string(value);
  };
  return (FOpenedFrom.empty() ? "" : "Geöffnet aus „" + FOpenedFrom + "“ · ") +
         number("Startwert", FStartSeed) + number(" · Anteil Fische", model.FishPercent) + Kept +
         "%," + number(" Haie", model.SharkPercent) + Kept + "%" +
         number(" · Brutzeit", model.FishBreed) + Kept + "/" + number("", model.SharkBreed) +
         number(" · Fastenzeit", model.SharkStarve) +
         (model.Variant2 ? number(" · Spielvariante", 2) : "") + OceanSizeText(model.FieldSize) +
         edited;
}

void Tfnerim::M21Click(TObject*) {
  if (Companion->Visible())
    Companion->Close();
  else
    ShowCompanion();
}

void Tfnerim::ShowCompanion() {
  Companion->SetFrameBounds(PlaceBeside(*Companion, *DrawTool, CompanionWidth, CompanionHeight,
                                        TPictureWindow::SmallestWidth,
                                        TPictureWindow::SmallestHeight));
  Companion->Show();
  M21->SetChecked(true);
  ScheduleChart();
}

// With the other window open, beside both, so that neither covers the other where there is room.
TRect Tfnerim::PlaceBeside(const TPictureWindow& window, const TPictureWindow& other,
                           int clientWidth, int clientHeight, int smallestWidth,
                           int smallestHeight) const {
  return CompanionPlace(FrameBounds(), ScreenArea(), clientWidth, clientHeight,
                        window.FrameMargins(), smallestWidth, smallestHeight,
                        other.Visible() ? std::optional(other.FrameBounds()) : std::nullopt);
}

void Tfnerim::CompanionHide(TObject*) {
  M21->SetChecked(false);
  CompanionTimer->SetEnabled(false);
}

void Tfnerim::CompanionResize(TObject*) { ScheduleChart(); }

void Tfnerim::CompanionChoice(TObject*) { ScheduleChart(); }

// The last rows are kept one by one, so a span within them is drawn from them exactly.
const TCensusEnvelope& Tfnerim::ChartCensus() {
  const int choice = Companion->Choice();
  const std::size_t chronons = choice > 0 ? ChartSpans[choice].Chronons : 0;
  if (chronons == 0 || chronons >= FHistory.RowCount()) return FHistory.Envelope();
  *FSpanCensus = TCensusEnvelope();
  for (std::size_t k = FHistory.RowCount() - chronons; k < FHistory.RowCount(); ++k)
    FSpanCensus->Add(FHistory.Row(k));
  return *FSpanCensus;
}

// A drawing already waiting will show the newest census too.
void Tfnerim::ScheduleChart() {
  if (!Companion->Visible() || CompanionTimer->Enabled()) return;
  using namespace std::chrono;
  const auto due =
      FChartDrawn + std::max<steady_clock::duration>(ChartFrame, ChartTimeShare * FChartCost);
  const auto wait = duration_cast<milliseconds>(due - steady_clock::now());
  CompanionTimer->SetInterval(std::uint32_t(std::max<milliseconds::rep>(wait.count(), 0)));
  CompanionTimer->SetEnabled(true);
}

void Tfnerim::CompanionTimerFire(TObject*) {
  CompanionTimer->SetEnabled(false);
  if (!Companion->Visible()) return;
  const auto begin = std::chrono::steady_clock::now();
  DrawChartInto(FChartBitmap, Companion->PictureWidth(), Companion->PictureHeight(),
                Companion->PictureScale());
  Companion->Draw(FChartBitmap);
  FChartDrawn = std::chrono::steady_clock::now();
  FChartCost = FChartDrawn - begin;
}

void Tfnerim::DrawChartInto(TBitmap& bitmap, int width, int height, double scale) {
  if (bitmap.Width() != width) bitmap.SetWidth(width);
  if (bitmap.Height() != height) bitmap.SetHeight(height);
  if (FHistory.Empty() || width <= 0 || height <= 0) return;
  // The rows lie one after another, so the first row's start is the whole picture's.
  DrawChart(ChartCensus(), {StartDescription(), GermanChartWords, FHistory.EditedChronons()},
            bitmap.ScanLine(0), width, height, scale);
}

void Tfnerim::SaveHistory(const std::string& path) const {
  WriteWhole(path, HistoryCsv(FHistory, FEdited));
}

// As the companion shows it when it is open, in the screen's pixels, so that the file holds what
// the user sees.
void Tfnerim::SaveChart(const std::string& path) {
  const bool shown = Companion->Visible();
  TBitmap picture;
  DrawChartInto(picture, shown ? Companion->PictureWidth() : ChartWidth,
                shown ? Companion->PictureHeight() : ChartHeight,
                shown ? Companion->PictureScale() : 1);
  WriteWhole(path, PngOf(picture.Pixels(), picture.Width(), picture.Height()));
}

// The board alone, its cells and grid lines, without the white margins around it in the paint box.
void Tfnerim::SaveOceanPicture(const std::string& path) const {
  if (!BoardBitmap) return;
  const TBitmap& bitmap = *BoardBitmap;
  const TRect area =
      BoardGeometry(Board, Ocean.FieldSize(), PB1->Width(), PB1->Height()).BoardArea();
  const int left = std::clamp(area.Left, 0, bitmap.Width());
  const int top = std::clamp(area.Top, 0, bitmap.Height());
  const int width = std::min(area.Right, bitmap.Width()) - left;
  const int height = std::min(area.Bottom, bitmap.Height()) - top;
  std::vector<std::uint32_t> board;
  board.reserve(std::size_t(width) * std::size_t(height));
  for (int y = top; y < top + height; ++y) {
    const std::uint32_t* row = bitmap.Pixels() + std::size_t(y) * std::size_t(bitmap.Width());
    board.insert(board.end(), row + left, row + left + width);
  }
  WriteWhole(path, PngOf(board.data(), width, height));
}

void Tfnerim::M22Click(TObject*) {
  if (const auto path = AskWhereToSave(this, "Verlauf speichern", "CSV-Dateien (*.csv)",
                                       SeedFileName(FStartSeed, ".csv")))
    SaveHistory(*path);
}

void Tfnerim::M23Click(TObject*) {
  if (const auto path = AskWhereToSave(this, "Diagramm speichern", "PNG-Bilder (*.png)",
                                       SeedFileName(FStartSeed, "-diagramm.png")))
    SaveChart(*path);
}

void Tfnerim::M24Click(TObject*) {
  if (const auto path = AskWhereToSave(this, "Ozean als Bild speichern", "PNG-Bilder (*.png)",
                                       SeedFileName(FStartSeed, "-ozean.png")))
    SaveOceanPicture(*path);
}

// During a run as well: the run goes on once the file is written.
void Tfnerim::M27Click(TObject*) {
  if (const auto path = AskWhereToSave(this, "Ozean speichern", OceanFileFilter,
                                       OceanFileName(FStartSeed, Ocean.Chronon())))
    SaveOcean(*path);
}

// Like the other starting commands, during a run it only ends the run.
void Tfnerim::M25Click(TObject*) {
  if (StopGuard()) return;
  std::string text = std::to_string(FStartSeed);
  if (!InputQuery("Neustart mit Startwert", "Startwert (0 bis 4294967295):", text)) return;
  const std::optional<std::uint32_t> seed = ParseStartSeed(text);
  if (!seed) throw EConvertError(StartSeedProblem(text));
  NewStart(*seed);
}
