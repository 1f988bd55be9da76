// The ICO directory reader of package verification: every frame it hands out
// lies inside the file.

#include "FuzzInput.h"
#include "export/ICOReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  const auto bytes = fuzz::bytesOf(data, size);
  const auto directory = ICOReader::readDirectory(bytes);
  for (const auto& entry : directory.entries) {
    const auto frame = ICOReader::frameData(bytes, entry);
    if (!frame) continue;
    fuzz::check(frame->data() >= bytes.data() &&
                    frame->data() + frame->size() <= bytes.data() + bytes.size(),
                "frames lie inside the file");
  }
  return 0;
}
