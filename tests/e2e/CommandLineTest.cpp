// pnerim's command line: a seed that is no whole number from 0 to 4294967295, a size the board
// cannot show, an unknown option or one given twice ends the program with exit code 2 and a German
// message naming it, before any window opens; --help prints the German usage with exit code 0.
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

// arguments as the shell reads them; the environment as env takes it.
TOutcome RunProgram(const std::string& arguments, const std::string& environment = "") {
  const std::string command =
      "env " + environment + " " + std::string(NERIM_PROGRAM) + " " + arguments + " 2>&1";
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
  const TOutcome outcome = RunProgram("--seed '" + std::string(GetParam()) + "'");
  EXPECT_EQ(outcome.ExitCode, 2);
  std::string named = "\"";
  named.append(GetParam()).append("\" ist kein Startwert");
  EXPECT_NE(outcome.Error.find(named), std::string::npos) << outcome.Error;
  EXPECT_NE(outcome.Error.find("Aufruf: pnerim [--seed S]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BadSeedOnCommandLine,
                         testing::Values("-1", "x", "12345678901234567890", "4294967296", ""));

struct TLineCase {
  const char* Arguments;
  int ExitCode;
  const char* Said; // a part of what the program writes
};

void PrintTo(const TLineCase& c, std::ostream* out) { *out << c.Arguments; }

class CommandLineCase : public testing::TestWithParam<TLineCase> {};

TEST_P(CommandLineCase, EndsAtOnceSayingWhy) {
  const TOutcome outcome = RunProgram(GetParam().Arguments);
  EXPECT_EQ(outcome.ExitCode, GetParam().ExitCode) << outcome.Error;
  EXPECT_NE(outcome.Error.find(GetParam().Said), std::string::npos) << outcome.Error;
  EXPECT_NE(outcome.Error.find("Aufruf: pnerim [--seed S]"), std::string::npos) << outcome.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineCase,
    testing::Values(TLineCase{"--help", 0, "erster Start mit dem Startwert S"},
                    TLineCase{"-h", 0, "diese Hilfe zeigen und beenden"},
                    TLineCase{"--seed 5 --help", 0, "Optionen:"},
                    TLineCase{"--bogus", 2, "pnerim: unbekannte Option \"--bogus\""},
                    TLineCase{"-5", 2, "pnerim: unbekannte Option \"-5\""},
                    TLineCase{"a.npz b.npz", 2, "pnerim: nur eine Datei darf stehen"},
                    TLineCase{"--seed 5 a.npz", 2, "pnerim: --seed und eine Datei"},
                    TLineCase{"--seed", 2, "pnerim: --seed braucht einen Wert S"},
                    TLineCase{"--seed 1 --seed 2", 2, "pnerim: --seed darf nur einmal stehen"},
                    TLineCase{"--help", 0, "--size N      ein Ozean von N × N Feldern statt 72"},
                    TLineCase{"--size 521", 2,
                              "pnerim: --size 521 ist zu groß: das Spielfeld zeigt höchstens "
                              "520 × 520 Felder"},
                    TLineCase{"--size 4097", 2, "das Spielfeld zeigt höchstens 520 × 520 Felder"},
                    TLineCase{"--size 0", 2,
                              "pnerim: --size braucht eine ganze Zahl von 1 bis 520, nicht \"0\""},
                    TLineCase{"--size zwei", 2,
                              "--size braucht eine ganze Zahl von 1 bis 520, "
                              "nicht \"zwei\""},
                    TLineCase{"--size", 2, "pnerim: --size braucht einen Wert N"},
                    TLineCase{"--size 100 a.npz", 2, "pnerim: --size und eine Datei"}));

} // namespace

namespace {

// Started where there is no display to open the window on, the program says so in German, names
// the display it looked for, and ends with exit code 1 instead of Qt's English abort (a signal).
struct TNoDisplayCase {
  const char* Environment;
  const char* Said;
};

void PrintTo(const TNoDisplayCase& c, std::ostream* out) { *out << c.Environment; }

class NoDisplay : public testing::TestWithParam<TNoDisplayCase> {};

TEST_P(NoDisplay, EndsWithExitCodeOneAndAGermanMessage) {
  const TOutcome outcome =
      RunProgram("", std::string("-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
                         GetParam().Environment);
  EXPECT_EQ(outcome.ExitCode, 1) << outcome.Error;
  EXPECT_NE(outcome.Error.find(GetParam().Said), std::string::npos) << outcome.Error;
  EXPECT_EQ(outcome.Error.find("Reinstalling"), std::string::npos) << outcome.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplay,
    testing::Values(TNoDisplayCase{"", "keine Anzeige: DISPLAY ist nicht gesetzt"},
                    TNoDisplayCase{"DISPLAY=:97",
                                   "keine Anzeige: DISPLAY=:97 ist nicht erreichbar"}));

} // namespace
