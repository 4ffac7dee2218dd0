/*
 * Builds a zip archive in memory and takes one apart again, its numbers little-endian. WriteZip
 * appends each entry behind a local header, keeps a TWritten for it, and afterwards repeats these
 * records in the central directory, closed by the end record. TZipReader goes the other way:
 * FindEnd searches for the end record from the back, the constructor walks the directory into two
 * parallel vectors, and Read follows one listing to its local header and content. Failed checks
 * throw a TSnapshotError with an English and a German text.
 */
#include "Zip.h"

#include "Crc32.h"
#include "Deflate.h"
#include "Inflate.h"
#include "SnapshotError.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* NoZipArchive =
    "die Datei ist kein Zip-Archiv und damit kein gespeicherter Ozean";

constexpr std::uint32_t LocalSignature = 0x04034b50;
constexpr std::uint32_t CentralSignature = 0x02014b50;
constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::size_t LocalHeaderSize = 30;
constexpr std::size_t CentralHeaderSize = 46;
constexpr std::size_t EndSize = 22;
constexpr std::uint16_t Stored = 0;
constexpr std::uint16_t Deflated = 8;
constexpr std::uint16_t NeededVersion = 20; // 2.0: deflate
// 1980-01-01 00:00 in DOS time: the same ocean gives the same file, whenever it is saved.
constexpr std::uint16_t DosTime = 0;
constexpr std::uint16_t DosDate = (0 << 9) | (1 << 5) | 1;
constexpr std::uint16_t Encrypted = 1;

class TBytesOut {
public:
  explicit TBytesOut(std::string& out) : Out(out) {}
  TBytesOut& U16(std::uint32_t value) { return Put(value, 2); }
  TBytesOut& U32(std::uint64_t value) { return Put(value, 4); }

private:
  // Writes the low count bytes of value, lowest first: LocalSignature 0x04034b50 becomes the bytes
  // 50 4b 03 04.
  TBytesOut& Put(std::uint64_t value, int count) {
    for (int k = 0; k < count; ++k) Out += static_cast<char>((value >> (8 * k)) & 0xFF);
    return *this;
  }
  // A reference, so a TBytesOut passed by value, as to Header, still appends to the caller's
  // string.
  std::string& Out;
};

class TBytesIn {
public:
  // The class checks bounds only here: needed must cover all that is read or skipped afterwards,
  // as Get and Skip check nothing. Testing at first keeps bytes.size() - at from wrapping around.
  TBytesIn(std::string_view bytes, std::size_t at, std::size_t needed) : Bytes(bytes), At(at) {
    if (at > bytes.size() || needed > bytes.size() - at)
      throw TSnapshotError("the zip archive is cut short", "das Zip-Archiv bricht vorzeitig ab");
  }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Get(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Get(4)); }
  void Skip(std::size_t count) { At += count; }

private:
  std::uint64_t Get(int count) {
    std::uint64_t value = 0;
    for (int k = 0; k < count; ++k)
      value |= std::uint64_t{static_cast<unsigned char>(Bytes[At++])} << (8 * k);
    return value;
  }
  std::string_view Bytes;
  std::size_t At;
};

struct TWritten {
  std::uint16_t Method;
  std::uint32_t Crc;
  std::uint64_t StoredSize;
  std::uint64_t Offset;
};

// The 24 bytes that local and central headers share, from the needed version to the name's length.
// The caller writes what comes before and after: 4 + 24 + 2 make LocalHeaderSize, 6 + 24 + 16 make
// CentralHeaderSize.
void Header(TBytesOut out, const TZipEntry& entry, const TWritten& written) {
  out.U16(NeededVersion).U16(0).U16(written.Method).U16(DosTime).U16(DosDate).U32(written.Crc);
  out.U32(written.StoredSize).U32(entry.Bytes.size()).U16(entry.Name.size());
}

// The end record is the last thing in the file but for a comment of up to 65535 bytes.
std::size_t FindEnd(std::string_view archive) {
  if (archive.size() < EndSize) throw TSnapshotError("the file is no zip archive", NoZipArchive);
  const std::size_t lowest =
      archive.size() > EndSize + 0xFFFF ? archive.size() - EndSize - 0xFFFF : 0;
  // at is compared first and lowered afterwards, hence the + 1. For a file of 22 bytes at starts
  // as 1, position 0 is tried, and then 0 > 0 ends the loop.
  for (std::size_t at = archive.size() - EndSize + 1; at-- > lowest;)
    if (TBytesIn(archive, at, 4).U32() == EndSignature) return at;
  throw TSnapshotError("the file is no zip archive", NoZipArchive);
}

} // namespace

std::string WriteZip(const std::vector<TZipEntry>& entries) {
  std::string out;
  std::vector<TWritten> written;
  for (const TZipEntry& entry : entries) {
    // The limit itself is refused too, because 0xFFFFFFFF in a size field marks zip64, which
    // TZipReader rejects.
    if (entry.Bytes.size() >= std::numeric_limits<std::uint32_t>::max())
      throw TSnapshotError("an entry is too large for a zip archive without zip64",
                           "ein Eintrag ist zu groß für ein Zip-Archiv");
    std::optional<std::string> deflated = DeflateRaw(entry.Bytes);
    // Without a deflated result, or with one no shorter than the content, the bytes go in as they
    // are.
    const bool smaller = deflated && deflated->size() < entry.Bytes.size();
    const std::string_view data = smaller ? std::string_view(*deflated) : entry.Bytes;
    // Made before anything of the entry is appended, so that out.size() is the offset of its local
    // header. The sum is over the content, not the deflated bytes, since Read checks it after
    // inflating.
    const TWritten record{smaller ? Deflated : Stored, Crc32(entry.Bytes), data.size(), out.size()};
    TBytesOut(out).U32(LocalSignature);
    Header(TBytesOut(out), entry, record);
    TBytesOut(out).U16(0);
    out += entry.Name;
    out += data;
    written.push_back(record);
  }
  const std::size_t directory = out.size();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    TBytesOut(out).U32(CentralSignature).U16(NeededVersion);
    Header(TBytesOut(out), entries[k], written[k]);
    TBytesOut(out).U16(0).U16(0).U16(0).U16(0).U32(0).U32(written[k].Offset);
    out += entries[k].Name;
  }
  if (out.size() >= std::numeric_limits<std::uint32_t>::max())
    throw TSnapshotError("the archive is too large for a zip archive without zip64",
                         "das Archiv ist zu groß für ein Zip-Archiv");
  TBytesOut(out).U32(EndSignature).U16(0).U16(0).U16(entries.size()).U16(entries.size());
  // The 12 bytes of the end record written just above are already in out.size() but do not belong
  // to the directory.
  TBytesOut(out).U32(out.size() - directory - 12).U32(directory).U16(0);
  return out;
}

// Keeps only a view, so the archive's bytes must outlive the reader.
TZipReader::TZipReader(std::string_view archive) : FArchive(archive) {
  const std::size_t end = FindEnd(archive);
  TBytesIn record(archive, end + 4, EndSize - 4);
  const std::uint16_t disk = record.U16(), directoryDisk = record.U16();
  const std::uint16_t onDisk = record.U16(), count = record.U16();
  record.U32();
  const std::uint32_t directory = record.U32();
  if (disk != 0 || directoryDisk != 0 || onDisk != count)
    throw TSnapshotError("the zip archive spans several disks",
                         "das Zip-Archiv ist über mehrere Datenträger verteilt");
  std::size_t at = directory;
  for (std::uint16_t k = 0; k < count; ++k) {
    TBytesIn in(archive, at, CentralHeaderSize);
    if (in.U32() != CentralSignature)
      throw TSnapshotError("the zip archive's directory is damaged",
                           "das Verzeichnis des Zip-Archivs ist beschädigt");
    in.Skip(4);
    const std::uint16_t flags = in.U16(), method = in.U16();
    in.Skip(4);
    const std::uint32_t crc = in.U32(), storedSize = in.U32(), contentSize = in.U32();
    const std::uint16_t nameLength = in.U16(), extraLength = in.U16(), commentLength = in.U16();
    in.Skip(8);
    const std::uint32_t offset = in.U32();
    // Made only for its constructor's check that the name lies within the archive; substr alone
    // would silently return a shorter one.
    TBytesIn(archive, at + CentralHeaderSize, nameLength);
    std::string name(archive.substr(at + CentralHeaderSize, nameLength));
    if (flags & Encrypted)
      throw TSnapshotError("the entry " + name + " is encrypted",
                           "der Eintrag " + name + " ist verschlüsselt");
    if (method != Stored && method != Deflated)
      throw TSnapshotError("the entry " + name + " is compressed in a way not handled here",
                           "der Eintrag " + name + " ist auf unbekannte Weise komprimiert");
    if (storedSize == 0xFFFFFFFF || contentSize == 0xFFFFFFFF || offset == 0xFFFFFFFF)
      throw TSnapshotError("the entry " + name + " is too large (zip64)",
                           "der Eintrag " + name + " ist zu groß (zip64)");
    if (Find(name) != nullptr)
      throw TSnapshotError("the entry " + name + " is there twice",
                           "der Eintrag " + name + " steht zweimal darin");
    FEntries.push_back({std::move(name), storedSize, contentSize});
    // Pushed together with the listing: Read relies on an entry having the same index in both
    // vectors.
    FLocations.push_back({method, crc, offset});
    at += CentralHeaderSize + nameLength + extraLength + commentLength;
  }
}

const TZipListing* TZipReader::Find(std::string_view name) const {
  const auto found = std::find_if(FEntries.begin(), FEntries.end(),
                                  [name](const TZipListing& entry) { return entry.Name == name; });
  return found == FEntries.end() ? nullptr : &*found;
}

std::string TZipReader::Read(const TZipListing& entry) const {
  // The index comes from the entry's address, so entry must be an element of this reader's
  // FEntries, as Find and Entries give them out, and not a copy of one.
  const TLocated& where = FLocations[static_cast<std::size_t>(&entry - FEntries.data())];
  TBytesIn local(FArchive, where.HeaderOffset, LocalHeaderSize);
  if (local.U32() != LocalSignature)
    throw TSnapshotError("the entry " + entry.Name + " is not where the directory says",
                         "der Eintrag " + entry.Name + " steht nicht, wo das Verzeichnis sagt");
  local.Skip(22);
  // The local extra field may differ in length from the directory's, so the start of the content
  // is worked out from the lengths found here.
  const std::uint16_t nameLength = local.U16(), extraLength = local.U16();
  const std::size_t start = where.HeaderOffset + LocalHeaderSize + nameLength + extraLength;
  TBytesIn(FArchive, start, entry.StoredSize);
  const std::string_view stored = FArchive.substr(start, entry.StoredSize);
  if (where.Method == Stored && entry.StoredSize != entry.ContentSize)
    throw TSnapshotError("the entry " + entry.Name + " has two different sizes",
                         "der Eintrag " + entry.Name + " hat zwei verschiedene Größen");
  std::string content =
      where.Method == Stored ? std::string(stored) : Inflate(stored, entry.ContentSize);
  if (Crc32(content) != where.Crc)
    throw TSnapshotError("the entry " + entry.Name + " fails its check sum",
                         "der Eintrag " + entry.Name + " ist beschädigt (Prüfsumme falsch)");
  return content;
}
