// The paint box: a real paint event calls its handler, a bitmap drawn from outside a paint event
// shows at once without it, and a paint event that draws nothing shows the parent's colour.
#include "WidgetProbe.h"

#include <QByteArray>
#include <QPaintEvent>
#include <QPalette>

namespace {

constexpr TColor Fish = 0xFF4040;
constexpr TColor Shark = 0x0000D0;
constexpr TColor Grid = 0x808080;
constexpr TColor Mixed = 0x123456; // a different value in each channel

// All fish colour, with a framed shark cell at (10, 10)-(20, 20) and one mixed pixel at (30, 5).
std::unique_ptr<TBitmap> Picture(int width, int height) {
  auto picture = std::make_unique<TBitmap>();
  picture->SetWidth(width);
  picture->SetHeight(height);
  TCanvas& canvas = picture->Canvas;
  canvas.Pen.Style = TPenStyle::psClear;
  canvas.Brush.Color = Fish;
  canvas.Rectangle(-1, -1, width + 1, height + 1);
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Color = Grid;
  canvas.Brush.Color = Shark;
  canvas.Rectangle(10, 10, 20, 20);
  picture->ScanLine(5)[30] = PixelOf(Mixed);
  return picture;
}

// Pixels of the screen area that differ from the picture, or from the background beyond it.
int Mismatches(const QImage& screen, const TBitmap& picture, TColor background) {
  int mismatches = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      bool inside = x < picture.Width() && y < picture.Height();
      QColor expected = ScreenColor(inside ? picture.Pixel(x, y) : background);
      mismatches += screen.pixelColor(x, y) != expected;
    }
  return mismatches;
}

// Collects Qt's warnings while it lives.
class TWarnings {
public:
  TWarnings() : FPrevious(qInstallMessageHandler(Collect)) { Seen().clear(); }
  ~TWarnings() { qInstallMessageHandler(FPrevious); }
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }

private:
  static void Collect(QtMsgType, const QMessageLogContext&, const QString& text) {
    Seen().push_back(text.toStdString());
  }
  QtMessageHandler FPrevious;
};

// The areas of the box's paint events while it lives.
class TPaintedAreas : public QObject {
public:
  explicit TPaintedAreas(TPaintBox& box) : Box(box) { box.Handle()->installEventFilter(this); }
  ~TPaintedAreas() override { Box.Handle()->removeEventFilter(this); }
  std::vector<QRect> Areas;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) Areas.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }

private:
  TPaintBox& Box;
};

void PaintShark(TBitmap& picture, int x, int y) {
  picture.Canvas.Pen.Style = TPenStyle::psClear;
  picture.Canvas.Brush.Color = Shark;
  picture.Canvas.Rectangle(x, y, x + 4, y + 3);
}

TEST_F(FormTest, ADrawAfterADrawCopiesOnlyWhatChangedInBetween) {
  auto picture = Picture(Form->Box->Width(), Form->Box->Height());
  Form->Box->Draw(*picture);
  TPaintedAreas painted(*Form->Box);
  PaintShark(*picture, 40, 30);
  Form->Box->Draw(*picture);
  Form->Box->Draw(*picture);
  EXPECT_EQ(painted.Areas, std::vector<QRect>{QRect(40, 30, 3, 2)}) << "nothing new, no copy";
  EXPECT_EQ(Mismatches(OnScreen(*Form->Box), *picture, BoardColor), 0);
}

// After a paint event of the box's own, the screen may show anything the handler drew.
TEST_F(FormTest, ADrawAfterThePaintHandlerCopiesEverything) {
  auto picture = Picture(Form->Box->Width(), Form->Box->Height());
  Form->Box->Draw(*picture);
  Form->Box->Handle()->repaint(); // the handler draws nothing: the parent shows
  TPaintedAreas painted(*Form->Box);
  PaintShark(*picture, 40, 30);
  Form->Box->Draw(*picture);
  EXPECT_EQ(painted.Areas, std::vector<QRect>{Form->Box->Handle()->rect()});
  EXPECT_EQ(Mismatches(OnScreen(*Form->Box), *picture, BoardColor), 0);
}

// Each box knows only what it showed itself; the changes another box took are not on this one.
TEST_F(FormTest, TwoBoxesShowingOneBitmapMissNoChange) {
  auto* other = new TPaintBox(Form.get());
  other->SetParent(Form->Column);
  other->SetBounds(0, 160, 100, 40);
  Dispatch();
  auto picture = Picture(Form->Box->Width(), Form->Box->Height());
  Form->Box->Draw(*picture);
  PaintShark(*picture, 40, 30);
  other->Draw(*picture);
  PaintShark(*picture, 60, 10);
  Form->Box->Draw(*picture);
  EXPECT_EQ(Mismatches(OnScreen(*Form->Box), *picture, BoardColor), 0);
}

TEST_F(FormTest, TheFirstShowingPaintsTheBox) {
  EXPECT_EQ(std::count(ShowLog.begin(), ShowLog.end(), "Paint"), 1);
}

TEST_F(FormTest, DrawOutsideAPaintEventShowsAtOnceWithoutThePaintHandler) {
  auto picture = Picture(Form->Box->Width(), Form->Box->Height());
  Form->Box->Draw(*picture);
  QImage screen = OnScreen(*Form->Box);
  EXPECT_EQ(screen.pixelColor(15, 15), QColor(208, 0, 0));
  EXPECT_EQ(screen.pixelColor(30, 5), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(Mismatches(screen, *picture, BoardColor), 0);
  EXPECT_EQ(Form->Log, TLog{});
}

TEST_F(FormTest, ASmallerBitmapLeavesTheRestTransparent) {
  auto picture = Picture(50, 40);
  Form->Box->Draw(*picture);
  EXPECT_EQ(Mismatches(OnScreen(*Form->Box), *picture, BoardColor), 0);
}

TEST_F(FormTest, APaintEventThatDrawsNothingShowsTheParentsColour) {
  // A box that filled its background would show this colour instead of the parent's.
  QPalette own = Form->Box->Handle()->palette();
  own.setColor(QPalette::Window, Qt::magenta);
  Form->Box->Handle()->setPalette(own);
  auto picture = Picture(Form->Box->Width(), Form->Box->Height());
  Form->Box->Draw(*picture);
  Form->Box->Handle()->repaint();
  EXPECT_EQ(Form->Log, (TLog{"Paint"}));
  TBitmap nothing;
  EXPECT_EQ(Mismatches(OnScreen(*Form->Box), nothing, BoardColor), 0);
}

TEST_F(FormTest, DrawInsideThePaintHandlerPaintsThatEvent) {
  auto picture = Picture(Form->Box->Width(), Form->Box->Height());
  Form->Box->OnPaint = [&](TObject*) {
    Form->Log.push_back("Paint");
    Form->Box->Draw(*picture);
  };
  Form->Box->Handle()->repaint();
  EXPECT_EQ(Form->Log, (TLog{"Paint"}));
  EXPECT_EQ(Mismatches(OnScreen(*Form->Box), *picture, BoardColor), 0);
}

TEST_F(FormTest, DrawWhileAnotherWidgetPaintsWaitsForTheBoxesOwnPaintEvent) {
  auto picture = Picture(Form->Box->Width(), Form->Box->Height());
  auto* other = new TPaintBox(Form.get());
  other->SetParent(Form->Column);
  other->SetBounds(0, 160, 100, 40);
  other->OnPaint = [&](TObject*) { Form->Box->Draw(*picture); };
  Form->Box->OnPaint = [&](TObject*) {
    Form->Log.push_back("Paint");
    Form->Box->Draw(*picture);
  };
  TWarnings warnings;
  other->Handle()->repaint();
  EXPECT_EQ(Form->Log, TLog{});
  Dispatch();
  // The box's own paint events follow; a dispatch may deliver more than one of them.
  EXPECT_FALSE(Form->Log.empty());
  EXPECT_EQ(Form->Log, TLog(Form->Log.size(), "Paint"));
  EXPECT_EQ(Mismatches(OnScreen(*Form->Box), *picture, BoardColor), 0);
  EXPECT_EQ(TWarnings::Seen(), std::vector<std::string>{});
}

} // namespace
