// A snapshot file taken apart into its entries, so that a test can spoil one thing in an otherwise
// valid file and put it together again.
#pragma once

#include "Ocean.h"
#include "Snapshot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// An ocean started from seed with the settings, after `updates` board updates with a step.
TOcean OceanAfter(const TModelSettings& settings, std::uint64_t seed, int updates,
                  std::vector<TOceanCensus>* rows = nullptr);

class TSnapshotParts {
public:
  explicit TSnapshotParts(const std::string& file);

  // The bytes of the entry, for change to rewrite.
  TSnapshotParts& Change(const std::string& name, const std::function<void(std::string&)>& change);
  TSnapshotParts& Remove(const std::string& name);
  // Overwrites the metadata field's bytes with the value's.
  template <class T> TSnapshotParts& SetMeta(const std::string& field, T value) {
    return Change("meta.npy", [&](std::string& bytes) {
      bytes.replace(MetaOffset(bytes, field), sizeof value,
                    std::string(reinterpret_cast<const char*>(&value), sizeof value));
    });
  }
  // The offset in an array entry's bytes of its index-th element, of size bytes each.
  static std::size_t ElementOffset(const std::string& bytes, std::size_t index, std::size_t size);
  std::string File() const;

private:
  static std::size_t MetaOffset(const std::string& bytes, const std::string& field);
  std::vector<std::pair<std::string, std::string>> Entries;
};
