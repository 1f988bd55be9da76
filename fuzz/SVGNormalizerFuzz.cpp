// The viewBox normaliser on any text: it may change only the numbers inside
// one quoted attribute value, so the bytes it replaced hold no quote.

#include <algorithm>
#include <vector>

#include "FuzzInput.h"
#include "render/SVGNormalizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  const Bytes source(std::vector<std::uint8_t>(data, data + size));
  const Bytes normalized = normalizeSVGViewBox(source, 0.05);
  if (normalized.data() == source.data()) return 0;
  const auto before = source.span();
  const auto after = normalized.span();
  const std::size_t common = std::min(before.size(), after.size());
  std::size_t head = 0;
  while (head < common && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < common - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const auto replaced = before.subspan(head, before.size() - head - tail);
  fuzz::check(std::none_of(replaced.begin(), replaced.end(),
                           [](std::uint8_t c) { return c == '"' || c == '\''; }),
              "only the inside of one attribute value changes");
  return 0;
}
