// The pointer rule, fed as a backend feeds it: a table of raw inputs and what the program sees.
#include "Pointer.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Raw input, one word each: press|move|release|cancel:pointer:kind:x:y (kind m, p or t; press
// with a trailing ! is not the primary button), leave, hold.
struct TPointerCase {
  const char* Name;
  const char* Input;
  const char* Seen; // action@x,y per event: down, move, up, hover, leave
};

// A finger's press is reported late, once a move, a release or a hold decides what it is. From 5,6
// a move to 9,10 is still a tap, with its down and up both at 5,6; a move to 14,6, 9 units away,
// starts a stroke, whose down is still at 5,6 and is followed by the move.
const TPointerCase PointerCases[] = {
    {"MouseStroke", "press:1:m:5:6 move:1:m:7:8 move:1:m:-3:900 release:1:m:-3:900",
     "down@5,6 move@7,8 move@-3,900 up@-3,900"},
    {"MouseHoversAndLeaves", "move:1:m:5:6 move:1:m:6:6 leave", "hover@5,6 hover@6,6 leave@6,6"},
    {"OtherButtonsDoNotPress", "press:1:m:5:6! move:1:m:7:8", "hover@7,8"},
    {"ASecondPointerIsIgnoredWhileOneIsCaptured",
     "press:1:m:5:6 press:2:t:9:9 move:2:t:20:20 release:2:t:20:20 release:1:m:5:6",
     "down@5,6 up@5,6"},
    {"LeavingWhileCapturedKeepsTheStroke", "press:1:p:5:6 leave move:1:p:50:60 release:1:p:50:60",
     "down@5,6 move@50,60 up@50,60"},
    {"ATapPressesWhereTheFingerCameDown", "press:3:t:5:6 move:3:t:9:10 release:3:t:9:10",
     "down@5,6 up@5,6"},
    {"AFingerMovedBeyondTheSlopStrokes",
     "press:3:t:5:6 move:3:t:14:6 move:3:t:20:6 release:3:t:20:6",
     "down@5,6 move@14,6 move@20,6 up@20,6"},
    {"AFingerHeldStillPoints", "press:3:t:5:6 hold move:3:t:30:40 release:3:t:30:40",
     "hover@5,6 hover@30,40 leave@30,40"},
    {"AHoldAfterTheStrokeBeganChangesNothing", "press:3:t:5:6 move:3:t:40:6 hold release:3:t:40:6",
     "down@5,6 move@40,6 up@40,6"},
    {"ACancelledStrokeEndsWhereItWas", "press:1:m:5:6 move:1:m:7:8 cancel:1:m:0:0 move:1:m:9:9",
     "down@5,6 move@7,8 up@7,8 hover@9,9"},
    {"AFingerDoesNotHover", "move:3:t:5:6", ""},
    {"ARepeatedPositionIsNoMove", "press:1:m:5:6 move:1:m:5:6 release:1:m:5:6", "down@5,6 up@5,6"},
};

// The switch has no default, so a compiler can warn when an enumerator is added; the question mark
// is left for a value that no case names.
std::string ActionName(TPointerAction action) {
  switch (action) {
  case TPointerAction::Down:
    return "down";
  case TPointerAction::Move:
    return "move";
  case TPointerAction::Up:
    return "up";
  case TPointerAction::Hover:
    return "hover";
  case TPointerAction::Leave:
    return "leave";
  }
  return "?";
}

// Every letter other than m and p counts as touch.
TPointerKind KindOf(char letter) {
  return letter == 'm'   ? TPointerKind::Mouse
         : letter == 'p' ? TPointerKind::Pen
                         : TPointerKind::Touch;
}

// Each call makes its own tracker, so no capture or last position carries over from one case to
// the next. The callback appends to seen, which is therefore declared first and outlives the
// tracker.
std::string RunPointer(const char* input) {
  std::string seen;
  TPointerTracker tracker([&](const TPointerEvent& event) {
    seen += (seen.empty() ? "" : " ") + ActionName(event.Action) + "@" + std::to_string(event.X) +
            "," + std::to_string(event.Y);
  });
  std::istringstream words(input);
  for (std::string word; words >> word;) {
    // These two words have no fields, so they must be handled before the split: std::stoi would
    // throw on their empty numbers.
    if (word == "leave") {
      tracker.Leave();
      continue;
    }
    if (word == "hold") {
      // The script itself says when the hold time is over, so no clock is involved.
      tracker.Hold();
      continue;
    }
    std::istringstream fields(word);
    std::string what, pointer, kind, x, y;
    std::getline(fields, what, ':');
    std::getline(fields, pointer, ':');
    std::getline(fields, kind, ':');
    std::getline(fields, x, ':');
    // Reads to the end of the word, so a trailing ! stays in y. For 6! primary becomes false, and
    // std::stoi stops at the mark and still gives 6.
    std::getline(fields, y);
    const bool primary = y.back() != '!';
    const int p = std::stoi(pointer), px = std::stoi(x), py = std::stoi(y);
    if (what == "press") tracker.Press(p, KindOf(kind[0]), primary, px, py);
    if (what == "move") tracker.Move(p, KindOf(kind[0]), px, py);
    if (what == "release") tracker.Release(p, px, py);
    // Cancel takes no position, so the 0:0 in the table only fills the fields; the up comes at the
    // last position seen, 7,8.
    if (what == "cancel") tracker.Cancel(p);
  }
  return seen;
}

TEST(Pointer, FollowsTheRule) {
  for (const TPointerCase& c : PointerCases) EXPECT_EQ(RunPointer(c.Input), c.Seen) << c.Name;
}

// Press returns whether the caller should time a hold. Each release frees the tracker first, since
// a second pointer is ignored while one is captured and its false would prove nothing.
TEST(Pointer, OnlyAFingerAsksForTheHold) {
  TPointerTracker tracker([](const TPointerEvent&) {});
  EXPECT_FALSE(tracker.Press(1, TPointerKind::Mouse, true, 0, 0));
  tracker.Release(1, 0, 0);
  EXPECT_FALSE(tracker.Press(1, TPointerKind::Pen, true, 0, 0));
  tracker.Release(1, 0, 0);
  EXPECT_TRUE(tracker.Press(2, TPointerKind::Touch, true, 0, 0));
  // The finger is captured from its press on, although its down has not been reported yet.
  EXPECT_TRUE(tracker.Captured());
}

TEST(Pointer, EventsCarryTheirPointersKind) {
  std::vector<TPointerEvent> seen;
  TPointerTracker tracker([&](const TPointerEvent& event) { seen.push_back(event); });
  tracker.Move(1, TPointerKind::Pen, 1, 2);
  tracker.Press(4, TPointerKind::Touch, true, 3, 4);
  // Release is given no kind, so the tracker has to remember it from the press. This tap yields
  // both the down and the up.
  tracker.Release(4, 3, 4);
  const std::vector<TPointerEvent> expected = {{TPointerAction::Hover, TPointerKind::Pen, 1, 2},
                                               {TPointerAction::Down, TPointerKind::Touch, 3, 4},
                                               {TPointerAction::Up, TPointerKind::Touch, 3, 4}};
  EXPECT_EQ(seen, expected);
}

} // namespace
