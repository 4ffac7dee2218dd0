#include "CompanionPlace.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int Gap = 8;
// Room for the main window's title bar, which window managers draw at most this tall.
constexpr int MainTitleRoom = 40;

// The free parts of the screen beside the main window, with the gap kept.
std::array<TRect, 4> Sides(const TRect& main, const TRect& screen) {
  return {{{main.Right + Gap, screen.Top, screen.Right, screen.Bottom},
           {screen.Left, screen.Top, main.Left - Gap, screen.Bottom},
           {screen.Left, main.Bottom + Gap, screen.Right, screen.Bottom},
           {screen.Left, screen.Top, screen.Right, main.Top - Gap}}};
}

TRect Union(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

int Width(const TRect& r) { return r.Right - r.Left; }
int Height(const TRect& r) { return r.Bottom - r.Top; }

// Within the side, as near the main window's top (or left) edge as there is room.
TRect PlaceIn(const TRect& side, const TRect& main, int width, int height, bool beside) {
  const int left = beside ? (side.Left == main.Right + Gap ? side.Left : side.Right - width)
                          : std::clamp(main.Left, side.Left, side.Right - width);
  const int top = beside ? std::clamp(main.Top, side.Top, side.Bottom - height)
                         : (side.Top == main.Bottom + Gap ? side.Top : side.Bottom - height);
  return {left, top, left + width, top + height};
}

// The parts of a side that the other window leaves free, with the gap kept: the side itself where
// the other window is elsewhere.
std::vector<TRect> FreeParts(const TRect& side, const TRect& other) {
  if (!Overlap(side, other)) return {side};
  return {{other.Right + Gap, side.Top, side.Right, side.Bottom},
          {side.Left, side.Top, other.Left - Gap, side.Bottom},
          {side.Left, other.Bottom + Gap, side.Right, side.Bottom},
          {side.Left, side.Top, side.Right, other.Top - Gap}};
}

} // namespace

TRect CompanionPlace(const TRect& mainAlone, const TRect& screen, int clientWidth, int clientHeight,
                     const TFrameMargins& frame, int smallestWidth, int smallestHeight,
                     const std::optional<TRect>& other) {
  const TRect main = other ? Union(mainAlone, *other) : mainAlone;
  const int frameWidth = frame.Left + frame.Right;
  const int frameHeight = frame.Top + frame.Bottom;
  const int width = clientWidth + frameWidth;
  const int height = clientHeight + frameHeight;
  const std::array<TRect, 4> sides = Sides(main, screen);
  for (std::size_t k = 0; k < sides.size(); ++k)
    if (Width(sides[k]) >= width && Height(sides[k]) >= height)
      return PlaceIn(sides[k], main, width, height, k < 2);
  const auto area = [](const TRect& r) { return std::max(Width(r), 0) * std::max(Height(r), 0); };
  const auto roomiest =
      std::max_element(sides.begin(), sides.end(),
                       [&](const TRect& a, const TRect& b) { return area(a) < area(b); });
  const int fitWidth = std::min(width, Width(*roomiest));
  const int fitHeight = std::min(height, Height(*roomiest));
  if (fitWidth >= smallestWidth + frameWidth && fitHeight >= smallestHeight + frameHeight)
    return PlaceIn(*roomiest, main, fitWidth, fitHeight, roomiest - sides.begin() < 2);
  // Beside the main window alone then, where the other window leaves room: on a tablet, below the
  // main window and right of the other one.
  if (other) {
    const std::array<TRect, 4> mainSides = Sides(mainAlone, screen);
    std::optional<TRect> roomiestPart;
    bool partBeside = false;
    for (std::size_t k = 0; k < mainSides.size(); ++k)
      for (const TRect& part : FreeParts(mainSides[k], *other)) {
        if (Width(part) >= width && Height(part) >= height)
          return PlaceIn(part, mainAlone, width, height, k < 2);
        if (!roomiestPart || area(part) > area(*roomiestPart)) {
          roomiestPart = part;
          partBeside = k < 2;
        }
      }
    const int partWidth = std::min(width, Width(*roomiestPart));
    const int partHeight = std::min(height, Height(*roomiestPart));
    if (partWidth >= smallestWidth + frameWidth && partHeight >= smallestHeight + frameHeight)
      return PlaceIn(*roomiestPart, mainAlone, partWidth, partHeight, partBeside);
  }
  // Over the main window then, but below its title bar, so that it can still be taken and moved.
  const int top = mainAlone.Top + MainTitleRoom;
  const TRect over{screen.Right - width, top, screen.Right, top + height};
  if (!other || !Overlap(Inside(over, screen), *other)) return Inside(over, screen);
  // Shrunk as on a side, but not below its smallest size.
  const int belowTop = other->Bottom + Gap;
  const int belowHeight = std::min(height, screen.Bottom - belowTop);
  if (belowHeight >= smallestHeight + frameHeight)
    return Inside({over.Left, belowTop, over.Right, belowTop + belowHeight}, screen);
  const int leftRight = other->Left - Gap;
  const int leftWidth = std::min(width, leftRight - screen.Left);
  if (leftWidth >= smallestWidth + frameWidth)
    return Inside({leftRight - leftWidth, top, leftRight, top + height}, screen);
  return Inside(over, screen);
}
