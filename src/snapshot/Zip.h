// The zip archive around a snapshot's arrays, as NumPy's savez writes one: entries one after the
// other, each deflated or stored, and the central directory that lists them at the end. Neither
// zip64 nor encryption: a snapshot's entries stay far below 4 GiB.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TZipEntry {
  std::string Name;
  std::string Bytes;
};

// The archive of the entries, in their order, each deflated where that makes it smaller.
std::string WriteZip(const std::vector<TZipEntry>& entries);

// One entry as the central directory describes it.
struct TZipListing {
  std::string Name;
  std::uint64_t StoredSize;  // bytes in the archive
  std::uint64_t ContentSize; // bytes once inflated
};

// The entries of an archive by name. Read checks an entry's content against its size and sum,
// inflating no more than its content size, which the caller bounds before asking (so that a
// small file cannot claim gigabytes). Throws TSnapshotError for anything that is no such archive.
class TZipReader {
public:
  explicit TZipReader(std::string_view archive);

  const std::vector<TZipListing>& Entries() const { return FEntries; }
  // nullptr when there is no such entry.
  const TZipListing* Find(std::string_view name) const;
  std::string Read(const TZipListing& entry) const;

private:
  struct TLocated {
    std::uint16_t Method;
    std::uint32_t Crc;
    std::uint64_t HeaderOffset;
  };
  std::string_view FArchive;
  std::vector<TZipListing> FEntries;
  std::vector<TLocated> FLocations;
};
