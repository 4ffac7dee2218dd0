// A snapshot as a file: a NumPy .npz archive (docs/snapshot.md describes every entry), which
// numpy.load opens without this program. Every front end reads and writes it through these.
#pragma once

#include "Snapshot.h"

#include <string>
#include <string_view>

// The version this program writes and the newest it reads.
constexpr std::uint32_t SnapshotFormat = 1;
// The file ending that marks a snapshot.
constexpr std::string_view SnapshotExtension = ".npz";

std::string EncodeSnapshot(const TSnapshot& snapshot);
// Throws TSnapshotError saying what is wrong, when the bytes are no valid snapshot.
TSnapshot DecodeSnapshot(std::string_view bytes);

// Written atomically: the file appears complete or not at all. Throws TFileError.
void SaveSnapshot(const std::string& path, const TSnapshot& snapshot);
// Throws TSnapshotError naming the file and what is wrong with it.
TSnapshot OpenSnapshot(const std::string& path);
