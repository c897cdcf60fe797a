// Calls of engine functions whose failures come back as exceptions, worded for a user.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime.h"

namespace helpcore::programs {

// What is wrong with a file, in a few words that leave out its name.
class FileError : public std::runtime_error {
 public:
  static constexpr const char* kDamaged = "the file is damaged";
  static constexpr const char* kForeign = "not a help file";

  explicit FileError(const std::string& reason) : std::runtime_error(reason) {}
  explicit FileError(const platform::Error& cause);

  // Without a cause in the engine, all its codes are 0.
  const platform::Error& cause() const { return cause_; }

 private:
  platform::Error cause_;
};

// The run time's error handler for as long as it lives. It notes the error and takes the default.
class ErrorTrap {
 public:
  explicit ErrorTrap(platform::Runtime& runtime);
  ~ErrorTrap() { runtime_.set_error_handler(std::move(previous_)); }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  const std::optional<platform::Error>& caught() const { return caught_; }

 private:
  platform::Runtime& runtime_;
  std::optional<platform::Error> caught_;
  platform::ErrorHandler previous_;
};

// Throws FileError. A function that raises an error and still answers more than .F. has done its
// work.
template <class... Passed>
platform::Value call_engine(platform::Runtime& runtime, std::string_view name, Passed&&... passed) {
  const ErrorTrap trap{runtime};
  platform::Value result = runtime.call(name, std::forward<Passed>(passed)...);
  if (trap.caught() && result.is_logical()) throw FileError{*trap.caught()};
  return result;
}

}  // namespace helpcore::programs
