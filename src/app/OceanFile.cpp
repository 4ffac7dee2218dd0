/*
 * Words the window's German texts about snapshot files. WindowRefusal yields a bare reason, which
 * OpenProblem wraps into a full sentence with the file's name, so reasons carry neither a capital
 * nor a full stop.
 */
#include "OceanFile.h"

#include "ShownFieldSize.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

namespace {

std::string Unreadable(int error) {
  switch (error) {
  case ENOENT:
    return "es gibt sie nicht";
  case EACCES:
  case EPERM:
    return "keine Berechtigung, sie zu lesen";
  case EISDIR:
    return "unter diesem Namen steht ein Ordner";
  default:
    return "Systemfehler " + std::to_string(error) + " (" + std::strerror(error) + ")";
  }
}

} // namespace

std::string OceanFileName(std::uint64_t seed, std::int32_t chronon) {
  return "nerim-startwert-" + std::to_string(seed) + "-chronon-" + std::to_string(chronon) + ".npz";
}

std::optional<std::string> WindowRefusal(const TSnapshot& snapshot, double deviceScale) {
  const std::string side = std::to_string(snapshot.Side());
  // Size comes before seed, so a snapshot that fails both tests reports its size alone.
  if (snapshot.Side() > LargestShownFieldSize(deviceScale))
    return "ihr Ozean hat " + side + " × " + side + " Felder, " +
           LargestShownFieldSizeText(deviceScale);
  if (snapshot.StartSeed > std::numeric_limits<std::uint32_t>::max())
    return "ihr Startwert " + std::to_string(snapshot.StartSeed) +
           " ist größer als 4294967295, der größte, den das Fenster kennt";
  return std::nullopt;
}

std::string OpenProblem(const std::string& path, const std::string& reason) {
  // Keeps the last part of the path: "a/b.npz" is shown as "b.npz".
  return "Die Datei „" + std::filesystem::path(path).filename().string() +
         "“ lässt sich nicht öffnen: " + reason + ".";
}

std::string OpenProblem(const std::string& path, const TSnapshotError& error) {
  // A non-zero Error is a system error number and is put into words here; 0 leaves the error's own
  // German text.
  return OpenProblem(path, error.Error != 0 ? Unreadable(error.Error) : error.German);
}
