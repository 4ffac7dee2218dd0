/*
 * Estimates a run's peak memory and divides what the machine has left by it. AvailableMemory
 * gathers the kernel's figure, the cgroup limits and the address space limit from text files and
 * getrlimit; WorkersThatFit then sets a worker's need against them. Throughout, an empty optional
 * means that no limit is known, while 0 means that nothing is left, so the two must not be
 * exchanged.
 */
#include "MemoryBudget.h"

#include "RunChronons.h"
#include "Store.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/resource.h>

namespace {

// The cells' two layers, the hunger's two and the chronon's room, per entry of a store: measured
// 14 bytes at every side.
constexpr std::uint64_t BytesPerStoreEntry = 14;
// A census row, the fish curve and its deviations.
constexpr std::uint64_t BytesPerChronon =
    sizeof(TCensusRow) + sizeof(std::int32_t) + sizeof(double);
// The program itself, as a worker shares it.
constexpr std::uint64_t BytesPerProcess = 4'000'000;

// A file that cannot be opened gives an empty text, which the callers read as no figure.
std::string Text(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The whole text must be a number once the trailing line end is off: "4096\n" gives 4096, while
// "max" and an empty text give none.
std::optional<std::uint64_t> Number(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A missing figure does not take part, so one known limit is enough to give a result.
std::optional<std::uint64_t> Least(std::optional<std::uint64_t> a, std::optional<std::uint64_t> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// "MemAvailable:   23962660 kB".
std::optional<std::uint64_t> MemAvailable(const std::filesystem::path& root) {
  std::istringstream lines(Text(root / "proc/meminfo"));
  // Reads a name, a number and a unit at a time. Lines of meminfo without a unit would break this
  // rhythm, but they come after MemAvailable, where the search has already ended.
  for (std::string name, unit; lines >> name;) {
    std::uint64_t kilobytes = 0;
    if (!(lines >> kilobytes >> unit)) return std::nullopt;
    if (name == "MemAvailable:") return kilobytes * 1024;
  }
  return std::nullopt;
}

// The room below the limit in a cgroup's folder and every folder above it up to the hierarchy's
// root; "max" (v2) or a limit near 2^63 (v1) is no limit.
std::optional<std::uint64_t> CgroupRoom(const std::filesystem::path& hierarchy,
                                        std::filesystem::path group, const char* limitFile,
                                        const char* usageFile) {
  std::optional<std::uint64_t> room;
  for (;;) {
    // Joining a path that begins with a slash would replace the hierarchy, so the slash is taken
    // off first.
    const std::filesystem::path folder = hierarchy / group.relative_path();
    const std::optional<std::uint64_t> limit = Number(Text(folder / limitFile));
    const std::optional<std::uint64_t> usage = Number(Text(folder / usageFile));
    // A folder without both figures sets no limit. Usage can exceed the limit, and the unsigned
    // difference would then wrap to a huge number, so the room is 0 instead.
    if (limit && usage && *limit < (std::uint64_t{1} << 62))
      room = Least(room, *limit > *usage ? *limit - *usage : 0);
    // Tested after the folder was read, so that the hierarchy's root counts too: /a/b reads a/b,
    // then a, then the root.
    if (!group.has_relative_path()) return room;
    group = group.parent_path();
  }
}

// From /proc/self/cgroup: "0::/path" (v2) and "N:...memory...:/path" (v1).
std::optional<std::uint64_t> CgroupAvailable(const std::filesystem::path& root) {
  std::istringstream lines(Text(root / "proc/self/cgroup"));
  std::optional<std::uint64_t> room;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    // Everything after the second colon belongs to the path, even further colons.
    const std::filesystem::path group = line.substr(second + 1);
    // No controllers marks the v2 line. In a v1 list the added commas make "memory" match as a
    // whole name, first, last or alone. Where both kinds of line are present, the smaller room
    // counts.
    if (controllers.empty())
      room = Least(room, CgroupRoom(root / "sys/fs/cgroup", group, "memory.max", "memory.current"));
    else if (("," + controllers + ",").find(",memory,") != std::string::npos)
      room = Least(room, CgroupRoom(root / "sys/fs/cgroup/memory", group, "memory.limit_in_bytes",
                                    "memory.usage_in_bytes"));
  }
  return room;
}

// "VmSize:   123456 kB" of this process, which a forked worker starts from.
std::optional<std::uint64_t> AddressSpaceLeft(const std::filesystem::path& root) {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  std::istringstream lines(Text(root / "proc/self/status"));
  std::uint64_t used = 0;
  // Goes word by word, since the lines of this file differ in shape. Without a VmSize, used stays
  // 0 and the full limit is returned.
  for (std::string name; lines >> name;)
    if (name == "VmSize:" && lines >> used) break;
  used *= 1024;
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

} // namespace

std::uint64_t RunPeakBytes(std::int32_t fieldSize, std::int32_t chronons) {
  const auto side = static_cast<std::uint64_t>(StoreSide(fieldSize));
  return side * side * BytesPerStoreEntry + static_cast<std::uint64_t>(chronons) * BytesPerChronon +
         BytesPerProcess;
}

std::string MemoryText(std::uint64_t bytes) {
  // Rounds to the nearest unit: 234,881,024 bytes give 235 MB. From 10,000,000,000 bytes on, whole
  // tenths of a GB are counted, so 14,960,000,000 gives 150 tenths, written 15.0 GB.
  if (bytes < 10'000'000'000) return std::to_string((bytes + 500'000) / 1'000'000) + " MB";
  const std::uint64_t tenths = (bytes + 50'000'000) / 100'000'000;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " GB";
}

std::string OceanMemoryText(std::int32_t fieldSize) {
  // Counts the ocean's stores alone, so the figure is lower than RunPeakBytes, which adds the
  // chronons and the process.
  const auto side = static_cast<std::uint64_t>(StoreSide(fieldSize));
  return "not enough memory for an ocean of " + std::to_string(fieldSize) + " × " +
         std::to_string(fieldSize) + " cells (about " +
         MemoryText(side * side * BytesPerStoreEntry) + ")";
}

TAvailableMemory AvailableMemory(const std::filesystem::path& root) {
  return {Least(MemAvailable(root), CgroupAvailable(root)), AddressSpaceLeft(root)};
}

std::int64_t WorkersThatFit(std::uint64_t perWorker, const TAvailableMemory& available) {
  // The limit per process comes first: when one worker cannot fit under it, shared memory does not
  // help.
  if (available.PerProcess && *available.PerProcess < perWorker) return 0;
  if (!available.Shared) return std::numeric_limits<std::int64_t>::max();
  // Rounds down, so 1000 MB shared at 235 MB a worker gives 4. A need of 0 is taken as 1 to avoid
  // dividing by zero.
  return static_cast<std::int64_t>(*available.Shared / std::max<std::uint64_t>(perWorker, 1));
}
