/*
 * Turns counts of finished runs into progress text, which is rewritten after a carriage return or
 * logged as whole lines, as the style says. The constructor shows 0 at once, and the destructor
 * ends a rewritten line.
 */
#include "Progress.h"

#include "StandardError.h"

TProgressStyle ProgressStyle(TProgressRequest request, bool terminal) {
  if (request == TProgressRequest::Quiet) return TProgressStyle::None;
  if (request == TProgressRequest::Shown || terminal) return TProgressStyle::Rewritten;
  return TProgressStyle::Logged;
}

// FLastLine is set by calling FClock, so FClock must stay declared before it in the class.
TProgress::TProgress(TProgressStyle style, std::string what, std::size_t total, TSink sink,
                     TClock clock)
    : FStyle(style), FWhat(std::move(what)), FTotal(total),
      FSink(sink ? std::move(sink) : TSink(WriteStandardError)),
      FClock(clock ? std::move(clock) : TClock(std::chrono::steady_clock::now)),
      FLastLine(FClock()) {
  Show(0);
}

TProgress::~TProgress() {
  if (FStyle == TProgressStyle::Rewritten) FSink("\n");
}

void TProgress::Show(std::size_t finished) {
  if (FStyle == TProgressStyle::Rewritten) FSink(Text(finished).insert(0, 1, '\r'));
  if (FStyle != TProgressStyle::Logged) return;
  const auto now = FClock();
  // The interval first counts from construction, so a sweep done within a minute logs nothing.
  if (now - FLastLine < LoggedProgressInterval) return;
  FLastLine = now;
  FSink(Text(finished) + "\n");
}

std::string TProgress::Text(std::size_t finished) const {
  return FWhat + ": " + std::to_string(finished) + " of " + std::to_string(FTotal) + " runs done";
}
