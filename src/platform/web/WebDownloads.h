// Saving in the page: the program writes the file as anywhere else, into a folder of the
// in-memory file system, and the page offers every file that appeared there as a download.
#pragma once

#include <string>

// Where the program writes a file that is to be downloaded under this name.
std::string DownloadPath(const std::string& name);

// Offers the written files as downloads and removes them.
void OfferDownloads();
