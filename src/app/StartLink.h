// A start as a link: the query of the page's address names the seed, the settings and the size
// under nerim-batch's names ("seed=42&fish-share=50&...&variant2&size=100"), so that opening it
// makes the same start as `nerim-batch run` with the same arguments.
#pragma once

#include "ModelSettings.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct TStartLink {
  std::optional<std::uint32_t> Seed;      // none: the clock's
  std::optional<TModelSettings> Settings; // none: the fields' defaults
  std::optional<std::int32_t> Size;       // none: the window's 72; else one the board shows
};

// A query the link reading refuses; the message names the part at fault and what it should be.
class TStartLinkError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

TStartLink ReadStartLink(std::string_view query);

// The query that makes this start again, every setting named, and the size where it is not 72.
std::string StartLinkQuery(std::uint32_t seed, const TModelSettings& settings);
// The settings alone, for an ocean changed by hand: no seed makes it again, so the link names
// none and opens a new start with these settings.
std::string SettingsLinkQuery(const TModelSettings& settings);
