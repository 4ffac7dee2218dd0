/*
 * Names a sweep by a canonical argument text and a hash of that text with the program version, and
 * puts both into the first line of a shard's CSV. ShardCsv builds the arguments once, hashes them,
 * and places the resulting line and the column header above the rows. ParseShardLine goes the
 * other way: it checks the form of each part and returns the fingerprint as written, without
 * computing it anew.
 */
#include "ShardCsv.h"

#include "ArgumentValues.h"
#include "Csv.h"
#include "Limits.h"

#include <cstdio>

const std::string_view BatchVersion = NERIM_BATCH_VERSION;

namespace {

constexpr std::string_view LineStart = "# nerim-batch ";
constexpr std::string_view ShardWord = " shard ";
constexpr std::string_view OfSweep = " of sweep ";
constexpr std::string_view ArgumentsStart = ": ";
constexpr std::size_t FingerprintDigits = 16;

std::string RangeArgument(const TSweepRange& range) {
  const std::int64_t values = ValueCount(range);
  // The last value reached, not range.To, so that ranges with the same values read the same:
  // 10..21 in steps of 5 has 3 values and is written 10..20:5, just as 10..20 is.
  const std::int64_t last = range.From + (values - 1) * range.Step;
  // Appended piece by piece, as in SweepArguments.
  std::string argument(range.Parameter->Name);
  argument.append("=").append(std::to_string(range.From)).append("..");
  argument.append(std::to_string(last));
  // A step that changes nothing is left out: 5..7 with step 4 holds the value 5 alone and becomes
  // 5..5.
  if (values > 1 && range.Step != 1) argument.append(":").append(std::to_string(range.Step));
  return argument;
}

// Cuts what precedes the separator off text; false when it is not there.
bool TakeUntil(std::string_view& text, std::string_view separator, std::string_view& taken) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return false;
  taken = text.substr(0, at);
  text.remove_prefix(at + separator.size());
  return true;
}

bool IsFingerprint(std::string_view text) {
  return text.size() == FingerprintDigits &&
         text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

} // namespace

std::string SweepArguments(const TSweepOptions& options) {
  // Appended piece by piece: GCC 12 warns falsely about a chain of + that begins with a literal.
  std::string arguments = "--seed ";
  arguments.append(std::to_string(options.Seed)).append(" --chronons ");
  arguments.append(std::to_string(options.Chronons)).append(" --runs ");
  arguments.append(std::to_string(options.Runs));
  if (options.Base.FieldSize != SizeParameter.Default())
    arguments.append(" --size ").append(std::to_string(options.Base.FieldSize));
  if (options.Base.Variant2) arguments.append(" --variant2");
  for (const TSweepRange& range : options.Ranges)
    arguments.append(" ").append(RangeArgument(range));
  return arguments;
}

std::string SweepFingerprint(std::string_view version, std::string_view arguments) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  const auto add = [&hash](std::string_view text) {
    for (const char c : text) {
      // Through unsigned char, since a negative char would be sign-extended and change the upper
      // bits of the hash.
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001B3u;
    }
  };
  // The fixed words keep version and arguments apart, so that characters moved from one to the
  // other change what is hashed.
  add("nerim-batch ");
  add(version);
  add(" sweep ");
  add(arguments);
  char digits[FingerprintDigits + 1];
  // Padded with zeros to 16 digits, the length IsFingerprint demands; the buffer has one place
  // more for the terminating null.
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

std::string ShardLineText(const TShardLine& line) {
  return std::string(LineStart) + line.Version + std::string(ShardWord) + ShardName(line.Shard) +
         std::string(OfSweep) + line.Fingerprint + std::string(ArgumentsStart) + line.Arguments +
         "\n";
}

std::optional<TShardLine> ParseShardLine(std::string_view line) {
  if (!line.starts_with(LineStart)) return std::nullopt;
  line.remove_prefix(LineStart.size());
  std::string_view version, shard, fingerprint;
  // The cuts must follow the order of the parts in the line, as each one leaves only what comes
  // after its separator.
  if (!TakeUntil(line, ShardWord, version) || !TakeUntil(line, OfSweep, shard) ||
      !TakeUntil(line, ArgumentsStart, fingerprint) || version.empty() ||
      version.find(' ') != std::string_view::npos || !IsFingerprint(fingerprint) || line.empty())
    return std::nullopt;
  TShardLine parsed{std::string(version), {}, std::string(fingerprint), std::string(line)};
  try {
    // Neither auto nor auto/N: a shard line names its shard as K/N.
    if (shard.starts_with("auto")) return std::nullopt;
    parsed.Shard = ParseShard(shard, [](const char*) { return nullptr; });
  } catch (const TArgumentError&) {
    return std::nullopt;
  }
  return parsed;
}

std::string ShardCsvHeader(TSweepColumns columns) { return "run_index," + SweepCsvHeader(columns); }

std::string ShardCsv(const TSweepOptions& options, std::span<const TRunSummary> summaries) {
  const std::string arguments = SweepArguments(options);
  const TSweepColumns columns = SweepColumns(options);
  // Options without a shard are written as index 0 of 1, the shard that holds every run.
  std::string csv = ShardLineText({std::string(BatchVersion), options.Shard.value_or(TShard{}),
                                   SweepFingerprint(BatchVersion, arguments), arguments}) +
                    ShardCsvHeader(columns);
  for (const TRunSummary& summary : summaries)
    csv += std::to_string(summary.Job.Index) + "," + SweepCsvLine(summary, columns);
  return csv;
}
