// The picture window on a screen scaled by 1.5: it asks for a picture in the screen's own pixels
// and shows it one bitmap pixel to one device pixel, so that a chart drawn for the scale is as
// sharp as on a plain screen, not enlarged and blurred.
#include "PictureWindow.h"
#include "WidgetProbe.h"

#include <cmath>

namespace {

TPixel PatternAt(int x, int y) {
  return PixelOf(TColor(0x103050 + 0x0B0700 * (x % 7) + 0x13 * (y % 5)));
}

TEST_F(FormTest, APictureWindowOnAScaledScreenShowsItsPicturePixelForPixel) {
  auto* window = new TPictureWindow(Form.get());
  window->Show();
  window->SetFrameBounds({0, 0, 481, 321});
  Dispatch();
  ASSERT_EQ(window->PictureScale(), 1.5);
  TBitmap picture;
  picture.SetWidth(window->PictureWidth());
  picture.SetHeight(window->PictureHeight());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.ScanLine(y)[x] = PatternAt(x, y);
  window->Draw(picture);
  Dispatch();
  QWidget* frame = window->Handle();
  // Painted as for the screen, at its device pixel ratio.
  const QImage screen = frame->grab().toImage();
  ASSERT_EQ(screen.devicePixelRatio(), 1.5);
  ASSERT_GE(screen.width(), picture.Width());
  ASSERT_GE(screen.height(), picture.Height());
  // The picture fills the area: one device pixel less would leave its last column bare.
  EXPECT_EQ(picture.Width(), int(std::ceil(frame->width() * 1.5)));
  int mismatches = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) mismatches += screen.pixel(x, y) != PatternAt(x, y);
  EXPECT_EQ(mismatches, 0);
}

} // namespace
