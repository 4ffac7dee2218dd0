/*
 * Runs oceans for the snapshot tests and rewrites snapshot files entry by entry. The constructor
 * unpacks the archive into named byte strings, Change and Remove edit these in place and return
 * the object for chaining, and File packs what is left in the same order. Offsets are found by
 * parsing the array's header each time, so they hold for the bytes as they are at that moment.
 */
#include "SnapshotParts.h"

#include "Npy.h"
#include "Zip.h"

#include <algorithm>
#include <stdexcept>

TOcean OceanAfter(const TModelSettings& settings, std::uint64_t seed, int updates,
                  std::vector<TOceanCensus>* rows) {
  TOcean ocean;
  ocean.Start(seed, settings);
  ocean.Step(updates, [rows](const TOceanCensus& census) {
    // Rows are appended; a vector that already holds some keeps them.
    if (rows != nullptr) rows->push_back(census);
    return true;
  });
  return ocean;
}

TSnapshotParts::TSnapshotParts(const std::string& file) {
  const TZipReader zip(file);
  for (const TZipListing& entry : zip.Entries()) Entries.emplace_back(entry.Name, zip.Read(entry));
}

TSnapshotParts& TSnapshotParts::Change(const std::string& name,
                                       const std::function<void(std::string&)>& change) {
  // A name that matches no entry changes nothing and raises no error.
  for (auto& [entryName, bytes] : Entries)
    if (entryName == name) change(bytes);
  return *this;
}

TSnapshotParts& TSnapshotParts::Remove(const std::string& name) {
  std::erase_if(Entries, [&](const auto& entry) { return entry.first == name; });
  return *this;
}

std::size_t TSnapshotParts::ElementOffset(const std::string& bytes, std::size_t index,
                                          std::size_t size) {
  const TNpyArray array = ReadNpy(bytes);
  // Elements points into bytes, so the difference is the header's length. Index 9 of size 4 lies
  // 36 bytes after it.
  return static_cast<std::size_t>(array.Elements.data() - bytes.data()) + index * size;
}

std::size_t TSnapshotParts::MetaOffset(const std::string& bytes, const std::string& field) {
  const TNpyArray array = ReadNpy(bytes);
  std::size_t offset = static_cast<std::size_t>(array.Elements.data() - bytes.data());
  for (const TNpyField& each : array.Type) {
    if (each.Name == field) return offset;
    // Fields lie packed in the order the header lists them, so the sizes of those before add up to
    // the offset.
    offset += NpyTypeSize(each.Type);
  }
  throw std::logic_error("no metadata field " + field);
}

std::string TSnapshotParts::File() const {
  std::vector<TZipEntry> entries;
  for (const auto& [name, bytes] : Entries) entries.push_back({name, bytes});
  return WriteZip(entries);
}
