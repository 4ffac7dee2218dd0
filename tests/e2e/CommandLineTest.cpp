// pnerim's command line: a seed that is no whole number from 0 to 4294967295 ends the program with
// exit code 2 and a message naming it, before any window opens.
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct TOutcome {
  int ExitCode;
  std::string Error;
};

TOutcome RunProgram(const std::string& seed) {
  const std::string command = std::string(NERIM_PROGRAM) + " --seed '" + seed + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 512> buffer{};
  while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), count);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class BadSeedOnCommandLine : public testing::TestWithParam<const char*> {};

TEST_P(BadSeedOnCommandLine, EndsWithExitCodeTwoAndAClearMessage) {
  const TOutcome outcome = RunProgram(GetParam());
  EXPECT_EQ(outcome.ExitCode, 2);
  std::string named = "\"";
  named.append(GetParam()).append("\" ist kein Startwert");
  EXPECT_NE(outcome.Error.find(named), std::string::npos) << outcome.Error;
  EXPECT_NE(outcome.Error.find("usage: pnerim [--seed S]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BadSeedOnCommandLine,
                         testing::Values("-1", "x", "12345678901234567890", "4294967296", ""));

} // namespace
