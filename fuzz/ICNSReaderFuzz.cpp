// The ICNS element walk of package verification.

#include "FuzzInput.h"
#include "export/ICNSReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  const auto bytes = fuzz::bytesOf(data, size);
  ICNSReader::declaredLength(bytes);
  ICNSReader::elementSizes(bytes);
  return 0;
}
