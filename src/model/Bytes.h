#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pictova {

// An immutable, shared byte buffer (imported artwork). Copying a project for
// undo copies the pointer, not the megabytes; equality checks the pointer first.
class Bytes {
 public:
  Bytes() = default;
  explicit Bytes(std::vector<std::uint8_t> data)
      : buffer_(std::make_shared<const std::vector<std::uint8_t>>(std::move(data))) {}

  std::span<const std::uint8_t> span() const {
    return buffer_ ? std::span<const std::uint8_t>(*buffer_) : std::span<const std::uint8_t>();
  }
  const std::uint8_t* data() const { return buffer_ ? buffer_->data() : nullptr; }
  std::size_t size() const { return buffer_ ? buffer_->size() : 0; }
  bool empty() const { return size() == 0; }

  friend bool operator==(const Bytes& a, const Bytes& b) {
    if (a.buffer_ == b.buffer_) return true;
    auto x = a.span(), y = b.span();
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
  }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> buffer_;
};

}  // namespace pictova
