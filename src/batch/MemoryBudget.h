// The memory a run takes at its peak, what the machine has for a sweep's workers, and how many
// workers fit: a sweep that would not fit is refused before it starts, with the figures, rather
// than left to the kernel's out-of-memory killer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// About what one run holds at its peak: the ocean's stores and room, each census row, and the
// fish curve its period is taken from.
std::uint64_t RunPeakBytes(std::int32_t fieldSize, std::int32_t chronons);

// "235 MB", "15.0 GB": decimal units, as free(1) -h and the kernel's messages count.
std::string MemoryText(std::uint64_t bytes);

// "not enough memory for an ocean of 4096 × 4096 cells (about 235 MB)".
std::string OceanMemoryText(std::int32_t fieldSize);

struct TAvailableMemory {
  // For all workers together: the kernel's MemAvailable, and the room left in the process's
  // memory cgroup and its ancestors (v2 or v1), whichever is least; none when nothing says.
  std::optional<std::uint64_t> Shared;
  // For each worker alone: what the limit on the address space (ulimit -v) leaves above the
  // program's own.
  std::optional<std::uint64_t> PerProcess;
};

// Read from the files under root ("/" but in tests) and from this process's limits.
TAvailableMemory AvailableMemory(const std::filesystem::path& root = "/");

// The most workers that fit, each needing perWorker; 0 when not even one does.
std::int64_t WorkersThatFit(std::uint64_t perWorker, const TAvailableMemory& available);
