/*
 * Gathers a file piece by piece until its end, an error or the size limit; failed opens and reads
 * come back as errno in the result.
 */
#include "ReadWhole.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TWholeFile ReadWholeFile(const std::string& path, std::size_t largest) {
  TWholeFile file;
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    file.Error = errno;
    return file;
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // Bytes keeps what was read before the failure.
    if (count < 0) file.Error = errno;
    if (count <= 0) break;
    file.Bytes.append(buffer, static_cast<std::size_t>(count));
    // Tested after appending, so Bytes can exceed largest by up to 65536; exactly largest bytes
    // still pass.
    if (file.Bytes.size() > largest) {
      file.TooLarge = true;
      break;
    }
  }
  close(descriptor);
  return file;
}
