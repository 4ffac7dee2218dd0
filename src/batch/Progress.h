// A sweep's progress on standard error, as the common Unix tools show theirs: on a terminal one
// line, rewritten in place as runs finish; in a file or a pipe (a Slurm log) a plain line now and
// then, at most one a minute, so that logs do not fill with carriage returns; none when asked to
// be quiet.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// What the command line asks for: --progress, --quiet, or neither.
enum class TProgressRequest { Automatic, Shown, Quiet };

enum class TProgressStyle { Rewritten, Logged, None };

// terminal: whether standard error is one.
TProgressStyle ProgressStyle(TProgressRequest request, bool terminal);

constexpr std::chrono::seconds LoggedProgressInterval{60};

class TProgress {
public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  using TSink = std::function<void(std::string_view)>;

  // what names the work ("sweep"); total is the number of runs. The sink and the clock are the
  // process's standard error and steady clock unless given.
  TProgress(TProgressStyle style, std::string what, std::size_t total, TSink sink = {},
            TClock clock = {});
  // Ends a rewritten line, so that whatever follows on standard error has a line of its own.
  ~TProgress();
  TProgress(const TProgress&) = delete; // one line, ended once
  TProgress& operator=(const TProgress&) = delete;

  void Show(std::size_t finished);

private:
  std::string Text(std::size_t finished) const;

  TProgressStyle FStyle;
  std::string FWhat;
  std::size_t FTotal;
  TSink FSink;
  TClock FClock;
  std::chrono::steady_clock::time_point FLastLine;
};
