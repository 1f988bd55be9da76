#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pictova {

// Where a value sits inside a JSON document, kept as a chain of stack frames
// so the text is only built when a read or write fails.
class JsonPath {
 public:
  JsonPath() = default;  // the document itself
  JsonPath(const JsonPath& parent, std::string_view key) : parent_(&parent), key_(key) {}
  JsonPath(const JsonPath& parent, std::size_t index)
      : parent_(&parent), index_(index), isIndex_(true) {}

  // "layers[2].transform.x"; empty for the document itself.
  std::string text() const;

 private:
  const JsonPath* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
  bool isIndex_ = false;
};

}  // namespace pictova
