// Files the user hands the page, by drop or by the file picker: the page puts each into a folder
// of the in-memory file system, where the program opens it as anywhere else.
#pragma once

#include <optional>
#include <string>

// Lets the page take dropped files.
void AcceptDroppedFiles();
// Hands the dropped file to the main form, then removes it.
void DispatchDrop(bool readable);

// The picker's chosen file, or nothing when cancelled. It stays until the next one is chosen.
std::optional<std::string> ChooseFile(const std::string& accept);
