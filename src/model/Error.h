#pragma once

#include <exception>
#include <string>

namespace pictova {

// Base of every error Pictova reports to the user. description() is the
// localized, user-facing sentence; what() returns the same text.
class Error : public std::exception {
 public:
  virtual std::string description() const = 0;
  const char* what() const noexcept override;

 private:
  mutable std::string whatCache_;
};

}  // namespace pictova
