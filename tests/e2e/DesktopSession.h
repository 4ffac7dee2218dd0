// The real program on a virtual X display: an Xvfb server of its own, the built program started on
// it, its window found by caption, keys pressed through the X test extension, screenshots taken
// with ImageMagick's import, and the program's exit code.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <utility>
#include <vector>

struct TRgb {
  int Red, Green, Blue;
  bool operator==(const TRgb&) const = default;
};

// A screenshot of one window, its pixels addressed relative to the window's top-left corner.
class TScreenshot {
public:
  TScreenshot(int width, int height, std::vector<std::uint8_t> rgb);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  TRgb At(int x, int y) const;
  void SavePng(const std::string& path) const;

private:
  int FWidth, FHeight;
  std::vector<std::uint8_t> FRgb;
};

struct TWindowGeometry {
  int X, Y, Width, Height;
};

inline bool Overlap(const TWindowGeometry& a, const TWindowGeometry& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

class TDesktopSession {
public:
  // A screen of this size, 1280 x 1024 unless told.
  explicit TDesktopSession(int screenWidth = 1280, int screenHeight = 1024);
  ~TDesktopSession();
  TDesktopSession(const TDesktopSession&) = delete; // owns two child processes
  TDesktopSession& operator=(const TDesktopSession&) = delete;

  // Starts the program with these arguments, and these environment variables besides the display,
  // and waits until its window with this caption is mapped.
  void StartProgram(const std::string& path, const std::string& caption,
                    const std::vector<std::string>& arguments = {},
                    const std::vector<std::string>& environment = {});
  // Starts a window manager, openbox, and waits until it manages the screen.
  void StartWindowManager();
  TWindowGeometry Geometry() const { return Geometry(FWindow); }
  // Of another window of the program, e.g. one found by FindOtherWindow.
  TWindowGeometry Geometry(const std::string& window) const;
  // The window with the frame its window manager draws around it, as the X server has them: the
  // window itself without one.
  TWindowGeometry FrameGeometry() const { return FrameGeometry(FWindow); }
  TWindowGeometry FrameGeometry(const std::string& window) const;
  // What xprop tells of a property of the window, e.g. "_NET_WM_ICON_NAME(UTF8_STRING) = ...".
  std::string Property(const std::string& name) const;
  // xdotool key names, e.g. "F2", "space", "Escape"; one X press and release each.
  void PressKey(const std::string& keyName);
  // The same in another window of the program, found by its caption.
  void PressKeyIn(const std::string& window, const std::string& keyName);
  // Into whichever window has the input focus now, e.g. a modal dialog the program opened.
  void PressFocusedKey(const std::string& keyName);
  void TypeText(const std::string& text);
  // Holds the key down; the X server repeats it meanwhile at its own rate.
  void HoldKey(const std::string& keyName, std::chrono::milliseconds duration);
  // Sends what a window manager sends for the close box: the WM_DELETE_WINDOW message.
  void CloseWindow();
  // Destroys the window from outside, as a misbehaving client can.
  void DestroyWindow();
  // A visible window with exactly this caption other than the program's main window, or empty.
  std::string FindOtherWindow(const std::string& caption) const;
  pid_t ProgramId() const { return FProgram; }
  void ClickAt(int windowX, int windowY);
  TScreenshot Screenshot() const { return Screenshot(FWindow); }
  TScreenshot Screenshot(const std::string& window) const;
  // Waits for the program to end; its exit code, or nothing when it did not end in time.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

private:
  std::string Run(const std::string& command) const;

  std::string FDisplay;
  pid_t FServer = -1;
  pid_t FProgram = -1;
  pid_t FWindowManager = -1;
  std::string FWindow;
};

// Holds a process stopped for its lifetime, so that whatever reaches it meanwhile arrives as one
// batch when it goes on.
class TStoppedProgram {
public:
  explicit TStoppedProgram(pid_t program);
  ~TStoppedProgram();
  TStoppedProgram(const TStoppedProgram&) = delete;
  TStoppedProgram& operator=(const TStoppedProgram&) = delete;

private:
  pid_t FProgram;
};

// What a shell command writes to its standard output.
std::string CommandOutput(const std::string& command);

// Polls until the condition holds or the timeout passes; returns the condition's last result.
template <class TCondition>
bool WaitUntil(TCondition condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}
