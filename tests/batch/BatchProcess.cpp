#include "BatchProcess.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::filesystem::path MakeTemporaryDirectory() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "nerim-batch-test.XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch directory");
  return pattern;
}

} // namespace

TScratchDirectory::TScratchDirectory() : FPath(MakeTemporaryDirectory()) {}

TScratchDirectory::~TScratchDirectory() { std::filesystem::remove_all(FPath); }

std::vector<std::string> TScratchDirectory::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FPath))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TBatchResult RunBatch(const std::vector<std::string>& arguments) {
  const TScratchDirectory capture;
  const std::string outPath = capture.File("out");
  const std::string errPath = capture.File("err");
  std::vector<char*> argv{const_cast<char*>(NERIM_BATCH)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, NERIM_BATCH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start " NERIM_BATCH);
  int status = 0;
  waitpid(pid, &status, 0);
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return {exitCode, ReadFile(outPath), ReadFile(errPath)};
}
