// pictova-pdf-artwork: reads a PDF on standard input and writes its first
// page as SVG on standard output, exiting 0 only when the whole SVG was
// written. It bounds itself before poppler sees a byte; whatever poppler does
// then ends this process at worst.

#include <unistd.h>

#include <cstdint>
#include <vector>

#include "render/BoundedChildProcess.h"
#include "render/PDFConversionProcess.h"
#include "render/pdfhelper/PDFPageConversion.h"

namespace {

bool readAll(int fd, std::vector<std::uint8_t>& bytes) {
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) return false;
    data += written;
    size -= std::size_t(written);
  }
  return true;
}

}  // namespace

int main() {
  // Only the three standard streams are ours to use.
  ::close_range(3, ~0u, 0);
  using pictova::PDFConversionProcess;
  if (!pictova::limitThisProcess({.addressSpaceBytes = PDFConversionProcess::maximumAddressSpace,
                                  .cpuSeconds = PDFConversionProcess::maximumCPUSeconds,
                                  .fileSizeBytes = PDFConversionProcess::maximumOutputBytes,
                                  .coreDumps = false}))
    return 2;
  std::vector<std::uint8_t> pdf;
  if (!readAll(STDIN_FILENO, pdf)) return 2;
  const auto svg = pictova::PDFPageConversion::toSVG(pdf, PDFConversionProcess::maximumOutputBytes);
  // Ends at once: what poppler and fontconfig keep for the life of a process
  // is no concern of a process that is done, and a leak checker in an
  // instrumented build would otherwise turn it into a failure.
  if (!svg) ::_exit(1);
  ::_exit(writeAll(STDOUT_FILENO, svg->data(), svg->size()) ? 0 : 2);
}
