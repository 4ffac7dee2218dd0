// What the window makes of a snapshot file: the name it suggests, whether it can show the ocean,
// and why a file cannot be opened, in the window's German.
#pragma once

#include "Snapshot.h"
#include "SnapshotError.h"

#include <cstdint>
#include <optional>
#include <string>

// The file types the window's dialogs offer.
constexpr const char* OceanFileFilter = "Nerim-Ozeane (*.npz)";

// "nerim-startwert-42-chronon-1234.npz": the seed the run began with and its chronon.
std::string OceanFileName(std::uint64_t seed, std::int32_t chronon);

// Why the window cannot show the snapshot's ocean, though the file is sound; nothing when it can.
// The window shows oceans as far as every cell keeps a pixel at the screen's device pixels to each
// of its own (ShownFieldSize.h), and names starts by seeds of 32 bits.
std::optional<std::string> WindowRefusal(const TSnapshot& snapshot, double deviceScale = 1);

// "Die Datei „x.npz“ lässt sich nicht öffnen: " and the reason, for a file the reader refused or
// the window cannot show.
std::string OpenProblem(const std::string& path, const std::string& reason);
std::string OpenProblem(const std::string& path, const TSnapshotError& error);
