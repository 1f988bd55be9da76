// A crash-recovery snapshot file: one that decodes must encode and decode
// back to the same snapshot.

#include "FuzzInput.h"
#include "model/Error.h"
#include "model/ProjectJson.h"
#include "model/ProjectRecoverySnapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  try {
    const auto snapshot = decodeJsonDocument<ProjectRecoverySnapshot>(fuzz::textOf(data, size));
    const auto text = jsonText(encodeJson(snapshot), JsonStyle::compact);
    fuzz::check(decodeJsonDocument<ProjectRecoverySnapshot>(text) == snapshot,
                "recovery snapshot reads back equal");
  } catch (const Error&) {
  }
  return 0;
}
