/*
 * Turns a TFileError into German sentences: first the quoted path, then one reason. A Trouble of
 * NotRegularFile or WriteProtected decides the reason by itself; otherwise the errno value does,
 * and causes that call for the same words share a case.
 */
#include "SaveProblem.h"

#include <cerrno>
#include <cstring>

namespace {

std::string Quoted(const std::string& text) { return "„" + text + "“"; }

std::string Reason(const TFileError& error) {
  if (error.Trouble == TFileTrouble::NotRegularFile)
    return "Unter diesem Namen steht ein Gerät oder eine andere besondere Datei, die nicht "
           "ersetzt werden kann.";
  if (error.Trouble == TFileTrouble::WriteProtected)
    return "Die Datei ist gegen Ändern geschützt und wird daher nicht ersetzt.";
  // Carries its own leading blank, so that the sentences below read right without a folder too:
  // "im Ordner zu schreiben".
  std::string folder;
  if (!error.Folder.empty()) folder.append(" ").append(Quoted(error.Folder));
  switch (error.Error) {
  case ENOSPC:
  case EDQUOT:
    return "Auf dem Datenträger ist nicht genug Platz frei.";
  case EACCES:
  case EPERM:
    return "Keine Berechtigung, im Ordner" + folder + " zu schreiben.";
  case EROFS:
    return "Das Dateisystem ist schreibgeschützt.";
  case ENOENT:
    return "Den Ordner" + folder + " gibt es nicht.";
  case ENOTDIR:
    return "Ein Teil des Pfades ist kein Ordner.";
  case EISDIR:
    return "Unter diesem Namen steht ein Ordner.";
  case ENAMETOOLONG:
    return "Der Name ist zu lang.";
  case ENXIO:
  case ENODEV:
  case EIO:
    return "Das Gerät meldet einen Ein-/Ausgabefehler.";
  // Other codes show their number beside strerror's text, which follows the C locale and so may
  // not be German.
  default:
    return std::string("Systemfehler ") + std::to_string(error.Error) + " (" +
           std::strerror(error.Error) + ").";
  }
}

} // namespace

std::string SaveProblem(const TFileError& error) {
  return "Die Datei " + Quoted(error.Path) + " konnte nicht gespeichert werden. " + Reason(error);
}
