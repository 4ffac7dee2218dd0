/*
 * Runs the nerim-batch program as a child process and returns its output, the way it ended and its
 * peak memory. The constructor prepares the arguments, the environment and the capture files and
 * then forks; the child applies the launch settings and becomes the program. Wait collects the
 * child and reads the capture files. FPid is positive as long as a child remains to be collected,
 * so Wait is called once at most, and the destructor kills a child nobody waited for. The scratch
 * directory and the text helpers serve the tests around such runs.
 */
#include "BatchProcess.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::filesystem::path MakeTemporaryDirectory() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "nerim-batch-test.XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch directory");
  return pattern;
}

bool Named(const std::string& variable, const std::vector<std::string>& names) {
  // The "=" makes the whole name count: unsetting "LANG" leaves "LANGUAGE=de" in place.
  return std::ranges::any_of(
      names, [&variable](const std::string& name) { return variable.starts_with(name + "="); });
}

std::vector<std::string> Environment(const TLaunch& launch) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable)
    if (!Named(*variable, launch.UnsetVariables)) variables.emplace_back(*variable);
  variables.insert(variables.end(), launch.SetVariables.begin(), launch.SetVariables.end());
  return variables;
}

// The pointers lead into strings, which must outlive them unchanged. execve needs the null at the
// end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Between fork and exec only async-signal-safe calls: the test program has threads.
[[noreturn]] void StartChild(int out, int err, const TLaunch& launch, char** argv, char** envp) {
  // The copies made by dup2 stay open across execve, while the capture files' own descriptors
  // close there.
  if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(126);
  const rlimit limit{launch.AddressSpace, launch.AddressSpace};
  if (launch.AddressSpace != RLIM_INFINITY && setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
  // Groups go first: once the user is changed, the right to change them is gone.
  if (launch.User != 0 &&
      (setgroups(0, nullptr) != 0 || setresgid(launch.User, launch.User, launch.User) != 0 ||
       setresuid(launch.User, launch.User, launch.User) != 0))
    _exit(126);
  // This has to follow dup2, which would open 1 and 2 again.
  for (const int descriptor : launch.ClosedDescriptors) close(descriptor);
  if (!launch.WorkingDirectory.empty() && chdir(launch.WorkingDirectory.c_str()) != 0) _exit(126);
  execve(NERIM_BATCH, argv, envp);
  _exit(127);
}

} // namespace

TBatchProcess::TBatchProcess(const TLaunch& launch) : FCapture(MakeTemporaryDirectory()) {
  std::vector<std::string> arguments{NERIM_BATCH};
  arguments.insert(arguments.end(), launch.Arguments.begin(), launch.Arguments.end());
  // Everything that allocates memory is done before the fork, because the child may not.
  std::vector<std::string> environment = Environment(launch);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  const int out = launch.StandardOutput >= 0
                      ? launch.StandardOutput
                      : open((FCapture / "out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const int err = launch.StandardError >= 0
                      ? launch.StandardError
                      : open((FCapture / "err").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (out < 0 || err < 0) throw std::runtime_error("cannot capture the output of " NERIM_BATCH);
  FPid = fork();
  if (FPid == 0) StartChild(out, err, launch, argv.data(), envp.data());
  // Only descriptors opened here are closed; those passed in remain the caller's.
  if (launch.StandardOutput < 0) close(out);
  if (launch.StandardError < 0) close(err);
  if (FPid < 0) throw std::runtime_error("cannot start " NERIM_BATCH);
}

TBatchProcess::~TBatchProcess() {
  // The test also keeps -1 away from kill, where it would mean every process this user may signal.
  if (FPid > 0) {
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
  }
  std::filesystem::remove_all(FCapture);
}

TBatchResult TBatchProcess::Wait() {
  int status = 0;
  rusage usage{};
  // A signal arriving in this process can interrupt the wait, which then starts again.
  while (wait4(FPid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  // The child is collected and its number may be reused, so the destructor must not signal it.
  FPid = -1;
  TBatchResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(FCapture / "out"),
                      ReadFile(FCapture / "err")};
  result.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.PeakKilobytes = usage.ru_maxrss;
  return result;
}

TBatchResult RunBatch(const TLaunch& launch) { return TBatchProcess(launch).Wait(); }

TBatchResult RunBatch(const std::vector<std::string>& arguments) {
  return RunBatch(TLaunch{.Arguments = arguments});
}

TScratchDirectory::TScratchDirectory() : FPath(MakeTemporaryDirectory()) {}

TScratchDirectory::~TScratchDirectory() { std::filesystem::remove_all(FPath); }

std::vector<std::string> TScratchDirectory::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FPath))
    names.push_back(entry.path().filename().string());
  // The directory is listed in no particular order; sorting lets tests compare whole lists.
  std::ranges::sort(names);
  return names;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // A line end at the close of the text adds no empty line.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> InDirectory(std::vector<std::string> arguments, const std::string& dir) {
  for (std::string& argument : arguments)
    if (argument.starts_with("DIR")) argument.replace(0, 3, dir);
  return arguments;
}

std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}
