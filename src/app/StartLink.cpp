/*
 * Turns the query of a link into a start and a start back into a query. Reading cuts the text at
 * each "&" and checks the values strictly; the first part that fails ends it with a
 * TStartLinkError, so a caller gets a complete TStartLink or none. Writing takes its names from
 * the same parameters the reading looks up, so the two must be changed together.
 */
#include "StartLink.h"

#include "ShownFieldSize.h"
#include "StartSeed.h"

#include <charconv>
#include <set>

namespace {

[[noreturn]] void Refuse(std::string_view part, const std::string& reason) {
  throw TStartLinkError("Der Link ist fehlerhaft: \"" + std::string(part) + "\" " + reason);
}

std::int32_t SettingValue(std::string_view part, std::string_view text,
                          const TModelParameter& parameter) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars alone accepts "-5" and stops at the x of "12x" without an error; the digit test
  // refuses both. A number too long for 32 bits passes that test and leaves value at 0, so only
  // error tells it from a real 0.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
  if (!digits || error != std::errc() || end != text.data() + text.size() ||
      value < parameter.Min || value > parameter.Max)
    Refuse(part, "braucht eine ganze Zahl von " + std::to_string(parameter.Min) + " bis " +
                     std::to_string(parameter.Max) + ".");
  return value;
}

bool SwitchValue(std::string_view part, std::string_view text) {
  if (text.empty() || text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  Refuse(part, "ist ein Schalter: ohne Wert, 1 oder 0.");
}

} // namespace

TStartLink ReadStartLink(std::string_view query) {
  TStartLink link;
  std::set<std::string, std::less<>> named;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    // npos + 1 wraps to 0: without the test the last part would be read again and refused as named
    // twice.
    query = amp == query.npos ? std::string_view() : query.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    const std::string_view name = part.substr(0, equals);
    // The same wrap would make a bare "variant2" its own value, which SwitchValue refuses.
    const std::string_view value =
        equals == part.npos ? std::string_view() : part.substr(equals + 1);
    // Comes before the value is looked at, so "seed=1&seed=1" is refused although both agree.
    if (!named.emplace(name).second) Refuse(part, "nennt eine Angabe zum zweiten Mal.");
    if (name == "seed") {
      link.Seed = ParseStartSeed(value);
      if (!link.Seed) Refuse(part, "braucht einen Startwert von 0 bis 4294967295.");
    } else if (name == SizeParameter.Name) {
      const TSizeReading size = ReadShownFieldSize(value);
      if (size.Fault == TSizeFault::NotASize)
        Refuse(part, "braucht " + ShownFieldSizeRange() + ".");
      if (size.Fault == TSizeFault::TooLarge)
        Refuse(part, "ist zu groß: " + LargestShownFieldSizeText() + ".");
      // Kept apart from Settings->FieldSize: a link naming only a size leaves Settings empty.
      link.Size = size.Size;
    } else if (name == "variant2") {
      // The first setting named creates the whole set; those the link leaves out keep the values
      // TModelSettings starts with.
      if (!link.Settings) link.Settings.emplace();
      link.Settings->Variant2 = SwitchValue(part, value);
    } else if (const TModelParameter* parameter = FindModelParameter(name)) {
      if (!link.Settings) link.Settings.emplace();
      (*link.Settings).*(parameter->Member) = SettingValue(part, value, *parameter);
    } else {
      Refuse(part, "ist keine bekannte Angabe (seed, fish-share, shark-share, fish-breed, "
                   "shark-breed, starve, variant2, size).");
    }
  }
  return link;
}

std::string StartLinkQuery(std::uint32_t seed, const TModelSettings& settings) {
  return "seed=" + std::to_string(seed) + "&" + SettingsLinkQuery(settings);
}

std::string SettingsLinkQuery(const TModelSettings& settings) {
  std::string query;
  for (const TModelParameter& parameter : ModelParameters)
    query.append(query.empty() ? "" : "&")
        .append(parameter.Name)
        .append("=")
        .append(std::to_string(settings.*(parameter.Member)));
  // Written without a value, which SwitchValue reads as on.
  if (settings.Variant2) query += "&variant2";
  // As nerim-batch's tables name the size only where it is not the window's.
  if (settings.FieldSize != SizeParameter.Default())
    query.append("&")
        .append(SizeParameter.Name)
        .append("=")
        .append(std::to_string(settings.FieldSize));
  return query;
}
