/*
 * Runs a program under test on a private X server and drives it from outside through command-line
 * X tools. The constructor starts Xvfb and learns its display number, which then goes into the
 * environment of the processes and commands started for the session. StartProgram has to come
 * before the calls that act on the main window, since it finds the window id they use; a window
 * manager, where one is wanted, is started ahead of it. Input and queries pass through Run, which
 * returns a tool's text for parsing. WaitForExit or the destructor collects the child processes.
 */
#include "DesktopSession.h"

#include <X11/Xlib.h>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Starts argv[0], looked up in PATH, as a child and returns its pid at once. Input comes from
// /dev/null, and so does output unless keepFd is given; error output stays the test's own.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            int keepFd = -1) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid > 0) return pid;
  // putenv keeps the pointer instead of copying, which works because extraEnv outlives the exec. A
  // later assignment replaces an earlier one of the same name.
  for (const std::string& assignment : extraEnv) putenv(const_cast<char*>(assignment.c_str()));
  const int devNull = open("/dev/null", O_RDWR);
  dup2(devNull, STDIN_FILENO);
  if (keepFd < 0) dup2(devNull, STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached when execvp fails. _exit ends the child without running the exit handlers or flushing
  // the stdio buffers it copied from the test process.
  _exit(127);
}

// The guard matters because kill treats 0 and -1 as whole groups of processes. Setting pid to -1
// at the end makes a second call harmless.
void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  if (!WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 3s)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  pid = -1;
}

} // namespace

TScreenshot::TScreenshot(int width, int height, std::vector<std::uint8_t> rgb)
    : FWidth(width), FHeight(height), FRgb(std::move(rgb)) {}

TRgb TScreenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) throw std::out_of_range("pixel outside");
  // Rows follow one another, three bytes a pixel: at width 1280, pixel (2, 1) starts at (1280 + 2)
  // * 3 = 3846.
  const std::size_t index = (std::size_t(y) * FWidth + x) * 3;
  return {FRgb[index], FRgb[index + 1], FRgb[index + 2]};
}

void TScreenshot::SavePng(const std::string& path) const {
  const std::string command = "convert ppm:- '" + path + "'";
  FILE* pipe = popen(command.c_str(), "w");
  if (!pipe) throw std::runtime_error("convert failed");
  std::fprintf(pipe, "P6\n%d %d\n255\n", FWidth, FHeight);
  std::fwrite(FRgb.data(), 1, FRgb.size(), pipe);
  // Waits for convert to end.
  pclose(pipe);
}

TDesktopSession::TDesktopSession(int screenWidth, int screenHeight) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  // Xvfb picks a free display itself and writes its number to the pipe once it accepts clients.
  // Without -noreset it starts afresh whenever its last client leaves, and a client that comes in
  // that moment (the program after a probe of the screen) is refused.
  FServer = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                   std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24",
                   "-nolisten", "tcp", "-noreset"},
                  {}, fds[1]);
  // The parent has to give up its copy of the write end: if Xvfb dies before writing, the read
  // below then meets the end of the pipe instead of blocking for ever.
  close(fds[1]);
  std::string number;
  char digit;
  while (read(fds[0], &digit, 1) == 1 && digit != '\n') number += digit;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  FDisplay = std::string(1, ':') + number;
}

// The clients go before the server they are connected to. A program already collected by
// WaitForExit has pid -1 and is skipped.
TDesktopSession::~TDesktopSession() {
  Stop(FProgram);
  Stop(FWindowManager);
  Stop(FServer);
}

std::string CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  std::array<char, 4096> buffer{};
  std::size_t count;
  // Appending by count keeps zero bytes, which the binary image read by Screenshot contains.
  while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), count);
  pclose(pipe);
  return output;
}

// Error output is dropped, so a failing tool shows itself to the callers through empty or
// unparsable text.
std::string TDesktopSession::Run(const std::string& command) const {
  return CommandOutput("DISPLAY=" + FDisplay + " " + command + " 2>/dev/null");
}

void TDesktopSession::StartProgram(const std::string& path, const std::string& caption,
                                   const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& environment) {
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // The caller's assignments follow these and so can override them.
  std::vector<std::string> assignments{"DISPLAY=" + FDisplay, "QT_QPA_PLATFORM=xcb"};
  assignments.insert(assignments.end(), environment.begin(), environment.end());
  FProgram = Spawn(argv, assignments);
  const bool found = WaitUntil(
      [&] {
        FWindow = Trim(Run("xdotool search --onlyvisible --name '^" + caption + "$'"));
        // A line break left after trimming means several windows match; the search goes on until
        // exactly one does.
        return !FWindow.empty() && FWindow.find('\n') == std::string::npos;
      },
      20s);
  if (!found) throw std::runtime_error("window '" + caption + "' did not appear");
  Run("xdotool windowfocus --sync " + FWindow);
}

// Openbox names its theme on the root window once it has set itself up.
void TDesktopSession::StartWindowManager() {
  FWindowManager = Spawn({"openbox"}, {"DISPLAY=" + FDisplay});
  const bool managing =
      WaitUntil([&] { return Run("xprop -root _OB_THEME").find(" = ") != std::string::npos; }, 10s);
  if (!managing) throw std::runtime_error("openbox did not start");
}

// xwininfo reports the client area, to which the frame's borders are added: a client at 101, 124
// of 500 x 400 with extents 1, 1, 24, 4 gives 100, 100 and 502 x 428. Without the extents property
// the borders stay 0.
TWindowGeometry TDesktopSession::FrameGeometry(const std::string& window) const {
  const std::string info = Run("xwininfo -id " + window);
  TWindowGeometry frame{-1, -1, 0, 0};
  const auto read = [&](const char* field, int& value) {
    const std::size_t at = info.find(field);
    if (at != std::string::npos) std::sscanf(info.c_str() + at + std::strlen(field), "%d", &value);
  };
  read("Absolute upper-left X:", frame.X);
  read("Absolute upper-left Y:", frame.Y);
  read("Width:", frame.Width);
  read("Height:", frame.Height);
  int left = 0, right = 0, top = 0, bottom = 0;
  const std::string extents = Run("xprop -id " + window + " _NET_FRAME_EXTENTS");
  std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left, &right, &top,
              &bottom);
  return {frame.X - left, frame.Y - top, frame.Width + left + right, frame.Height + top + bottom};
}

std::string TDesktopSession::Property(const std::string& name) const {
  return Trim(Run("xprop -id " + FWindow + " " + name));
}

TWindowGeometry TDesktopSession::Geometry(const std::string& window) const {
  TWindowGeometry geometry{};
  const std::string shell = Run("xdotool getwindowgeometry --shell " + window);
  std::sscanf(shell.c_str(), "WINDOW=%*d\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &geometry.X,
              &geometry.Y, &geometry.Width, &geometry.Height);
  return geometry;
}

// Focus and key go in one xdotool call, and --sync holds the key back until the window has the
// focus.
void TDesktopSession::PressKey(const std::string& keyName) {
  Run("xdotool windowfocus --sync " + FWindow + " key " + keyName);
}

void TDesktopSession::PressKeyIn(const std::string& window, const std::string& keyName) {
  Run("xdotool windowfocus --sync " + window + " key " + keyName);
}

void TDesktopSession::PressFocusedKey(const std::string& keyName) { Run("xdotool key " + keyName); }

// The text goes to the shell in single quotes; the tests type paths without any.
void TDesktopSession::TypeText(const std::string& text) {
  if (text.find('\'') != std::string::npos) throw std::invalid_argument("quote in " + text);
  Run("xdotool type --delay 10 '" + text + "'");
}

void TDesktopSession::HoldKey(const std::string& keyName, std::chrono::milliseconds duration) {
  Run("xdotool windowfocus --sync " + FWindow + " keydown " + keyName);
  std::this_thread::sleep_for(duration);
  Run("xdotool keyup " + keyName);
}

// xdotool's windowclose destroys the window under the program's feet instead of asking it.
void TDesktopSession::CloseWindow() {
  Display* display = XOpenDisplay(FDisplay.c_str());
  if (!display) throw std::runtime_error("cannot open " + FDisplay);
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = std::stoul(FWindow);
  message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  message.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, message.xclient.window, False, NoEventMask, &message);
  // Closing the connection also flushes the event still waiting in Xlib's buffer.
  XCloseDisplay(display);
}

// Waits until the child has really stopped, so that input sent afterwards piles up unread and is
// met as one batch on resuming. A child that ended instead makes this throw.
TStoppedProgram::TStoppedProgram(pid_t program) : FProgram(program) {
  int status = 0;
  if (kill(program, SIGSTOP) != 0 || waitpid(program, &status, WUNTRACED) != program ||
      !WIFSTOPPED(status))
    throw std::runtime_error("cannot stop the program");
}

TStoppedProgram::~TStoppedProgram() { kill(FProgram, SIGCONT); }

void TDesktopSession::DestroyWindow() { Run("xdotool windowclose " + FWindow); }

// Empty if no window but the main one matches; the last listed if several do.
std::string TDesktopSession::FindOtherWindow(const std::string& caption) const {
  std::string found;
  std::istringstream windows(Run("xdotool search --onlyvisible --name '^" + caption + "$'"));
  for (std::string window; std::getline(windows, window);)
    if (window != FWindow) found = window;
  return found;
}

void TDesktopSession::ClickAt(int windowX, int windowY) {
  Run("xdotool mousemove --window " + FWindow + " " + std::to_string(windowX) + " " +
      std::to_string(windowY) + " click 1");
}

// Cropped from the root window, so it shows what the screen shows there, including anything lying
// over the window.
TScreenshot TDesktopSession::Screenshot(const std::string& window) const {
  const TWindowGeometry geometry = Geometry(window);
  const std::string ppm =
      Run("import -silent -window root -crop " + std::to_string(geometry.Width) + "x" +
          std::to_string(geometry.Height) + "+" + std::to_string(geometry.X) + "+" +
          std::to_string(geometry.Y) + " +repage -depth 8 ppm:-");
  int width = 0, height = 0, maxValue = 0, headerLength = 0;
  // %n stores the header's length but does not count as a conversion, hence 3.
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &maxValue, &headerLength) != 3)
    throw std::runtime_error("no screenshot");
  const std::size_t start = std::size_t(headerLength) + 1; // one white-space byte ends the header
  std::vector<std::uint8_t> rgb(ppm.begin() + long(start), ppm.end());
  if (rgb.size() != std::size_t(width) * height * 3) throw std::runtime_error("short screenshot");
  return TScreenshot(width, height, std::move(rgb));
}

std::optional<int> TDesktopSession::WaitForExit(std::chrono::milliseconds timeout) {
  int status = 0;
  if (!WaitUntil([&] { return waitpid(FProgram, &status, WNOHANG) == FProgram; }, timeout))
    return std::nullopt;
  // The pid is collected and may be reused, so the destructor must not signal it.
  FProgram = -1;
  // Death by a signal is told apart as the shell does it: SIGABRT, 6, gives 134.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
