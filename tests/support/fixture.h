// The fixture of all tests: a run time of its own in an empty working directory, with a host whose
// memory, files and clock the test controls.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime.h"
#include "tests/support/faults.h"

namespace helpcore::platform {

// Shows all that can be told about a value: {1:10, 2.5:10.2, "a", .T., NIL, @1}, with the widths
// of numbers, and @n for the n-th array when it is met again.
std::string describe(const Value& value);
inline void PrintTo(const Value& value, std::ostream* out) { *out << describe(value); }

}  // namespace helpcore::platform

namespace helpcore::test {

using platform::Arguments;
using platform::nil;
using platform::Reference;
using platform::Value;

// The bytes that pairs of hexadecimal digits stand for; blanks between them do not count.
std::string hex(std::string_view digits);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::string_view content);

// Runs `body` in a copy of this process, and ends it there without any clean-up.
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<void()>& body);
  ~ChildProcess() { kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Answers whether the body ended without a failed expectation.
  bool wait();
  void kill();

 private:
  int id_ = 0;
};

// The working directory for as long as this object lives.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
  std::filesystem::path path_;
};

class Fixture : public testing::Test {
 protected:
  // Whatever a subsystem took must be back once it is gone.
  ~Fixture() override;

  template <class... Passed>
  Value call(std::string_view name, Passed&&... passed) {
    return runtime.call(name, std::forward<Passed>(passed)...);
  }

  // The same sequence in every run; both ends count.
  int random(int low, int high) { return std::uniform_int_distribution{low, high}(generator_); }
  std::size_t random_index(std::size_t size) {
    return static_cast<std::size_t>(random(0, static_cast<int>(size) - 1));
  }
  std::string random_text(int length, std::string_view alphabet);

  ScratchDirectory directory;
  platform::Runtime runtime;
  TestMemory memory{runtime.host().memory};
  TestFiles files{runtime.host().files, runtime.host().dos};
  TestClock clock;
  const host::Host host{.parameters = runtime.host().parameters,
                        .results = runtime.host().results,
                        .evaluator = runtime.host().evaluator,
                        .items = runtime.host().items,
                        .memory = memory,
                        .errors = runtime.host().errors,
                        .files = files,
                        .dos = files,
                        .settings = runtime.host().settings,
                        .timer = clock,
                        .screen = runtime.host().screen,
                        .bios = runtime.host().bios};

 private:
  std::mt19937 generator_;
};

}  // namespace helpcore::test
