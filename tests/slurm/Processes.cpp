/*
 * Starts programs with fork and exec, polls them with waitpid and ends them with signals. TChild
 * holds one process: the constructor starts it with its output going to a file, Running reaps it
 * once it has ended, and Wait and Stop are built on Running. FPid goes back to -1 when the process
 * is reaped, so a pid the kernel may have given to another process is not signalled. RunCommand
 * wraps a TChild around a temporary output file.
 */
#include "Processes.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The pointers lead into the given strings, which must stay alive and unchanged until exec; the
// null at the end closes the list, as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& added) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    const std::string text = *variable;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    // The "=" keeps a name from matching a longer one: an added PATHS=x does not replace PATH.
    for (const std::string& other : added) replaced = replaced || other.starts_with(name + "=");
    if (!replaced) variables.push_back(text);
  }
  variables.insert(variables.end(), added.begin(), added.end());
  return variables;
}

// Between fork and exec only async-signal-safe calls.
[[noreturn]] void StartChild(pid_t parent, const char* directory, int log, char** argv,
                             char** envp) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // If the parent died before prctl took effect, no death signal will come; the changed parent pid
  // shows it.
  if (getppid() != parent) _exit(126);
  if (directory[0] != '\0' && chdir(directory) != 0) _exit(126);
  const int input = open("/dev/null", O_RDONLY);
  if (input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(log, STDOUT_FILENO) < 0 ||
      dup2(log, STDERR_FILENO) < 0)
    _exit(126);
  // The signals this program blocks or ignores are no business of the child's.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execvpe(argv[0], argv, envp);
  _exit(127);
}

} // namespace

TChild::TChild(const TCommand& command, std::string log) : FLog(std::move(log)) {
  std::vector<std::string> arguments = command.Arguments;
  std::vector<std::string> environment = EnvironmentWith(command.Environment);
  // The lists are made before fork, because allocating memory in the child is not
  // async-signal-safe.
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  // Close-on-exec drops this descriptor in the child at exec; the copies made by dup2 stay open as
  // its output.
  const int out = open(FLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) throw std::runtime_error("cannot write " + FLog);
  const pid_t parent = getpid();
  FPid = fork();
  if (FPid == 0) StartChild(parent, command.Directory.c_str(), out, argv.data(), envp.data());
  close(out);
  if (FPid < 0) throw std::runtime_error("cannot start " + command.Arguments.front());
}

TChild::~TChild() { Stop(); }

bool TChild::Running() {
  if (FPid <= 0) return false;
  if (waitpid(FPid, &FStatus, WNOHANG) == 0) return true;
  FPid = -1;
  return false;
}

TCommandResult TChild::Wait(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool timedOut = false;
  while (Running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      timedOut = true;
      Stop(0ms);
      break;
    }
    std::this_thread::sleep_for(20ms);
  }
  TCommandResult result;
  result.TimedOut = timedOut;
  // A child stopped at the limit reports -1 even if it managed to exit normally.
  result.ExitCode = !timedOut && WIFEXITED(FStatus) ? WEXITSTATUS(FStatus) : -1;
  result.Out = ReadFile(FLog);
  return result;
}

void TChild::Stop(std::chrono::milliseconds grace) {
  if (!Running()) return;
  kill(FPid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  while (Running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  if (!Running()) return;
  kill(FPid, SIGKILL);
  // A signal handled by this program can interrupt the wait; without the repeat the child would
  // stay unreaped.
  while (waitpid(FPid, &FStatus, 0) < 0 && errno == EINTR) {
  }
  FPid = -1;
}

TCommandResult RunCommand(const TCommand& command, std::chrono::milliseconds limit) {
  char pattern[] = "/tmp/nerim-slurm-command.XXXXXX";
  const int file = mkstemp(pattern);
  if (file < 0) throw std::runtime_error("cannot make a file for a command's output");
  close(file);
  TCommandResult result;
  {
    // The inner scope ends the child before its output file is removed.
    TChild child(command, pattern);
    result = child.Wait(limit);
  }
  unlink(pattern);
  return result;
}

// Directories are tried in order, so a program on PATH wins over one in the added folders; empty
// PATH entries are passed over.
std::string FindProgram(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "/usr/bin:/bin";
  directories += ":/usr/sbin:/sbin";
  std::istringstream list(directories);
  for (std::string directory; std::getline(list, directory, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(directory) / program;
    if (!directory.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}
