/*
 * Supplies the helpers below the engine: values as readable text, whole files as strings, child
 * processes and a scratch directory. `describe` walks a value recursively for use in comparisons.
 * `ChildProcess` runs a body in a forked copy of the test and reports through its exit status. A
 * `ScratchDirectory` becomes the current directory, so tests can use bare file names, and
 * `Fixture` checks at its end that no memory is left over.
 */
#include "tests/support/fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/referents.h"

namespace helpcore::platform {
namespace {

class Describer {
 public:
  std::string operator()(const Value& value) {
    const host::ItemCell& cell = value.cell();
    // The width is shown as a signed number, so 0xFFFF reads as `:-1`.
    const std::string width = ":" + std::to_string(static_cast<std::int16_t>(cell.width));
    switch (cell.type) {
      case host::ItemType::kNil:
        return "NIL";
      case host::ItemType::kInteger:
        return std::to_string(cell.as_integer()) + width;
      case host::ItemType::kDouble:
        return testing::PrintToString(cell.as_real()) + width + "." + std::to_string(cell.decimals);
      case host::ItemType::kDate:
        return "day " + std::to_string(cell.as_day_number());
      case host::ItemType::kLogical:
        return value.is_true() ? ".T." : ".F.";
      case host::ItemType::kBlock:
        return "block";
      case host::ItemType::kArray:
        return array(value);
      default:
        return testing::PrintToString(std::string{value.text()});
    }
  }

 private:
  std::string array(const Value& value) {
    // Numbers an array from 1 when it is first met, before its elements are visited. An array that
    // holds itself thus ends as `{@1}` instead of recursing forever.
    const auto [entry, first] = seen_.try_emplace(value.cell().identity(), seen_.size() + 1);
    std::ostringstream text;
    if (!first) {
      text << '@' << entry->second;
      return text.str();
    }
    if (const auto handle = array_of(value.cell())->class_handle) text << "class " << handle;
    text << '{';
    for (std::size_t index = 0; index < value.size(); ++index)
      text << (index == 0 ? "" : ", ") << (*this)(value.at(index));
    text << '}';
    return text.str();
  }

  std::map<const void*, std::size_t> seen_;
};

}  // namespace

std::string describe(const Value& value) { return Describer{}(value); }

}  // namespace helpcore::platform

namespace helpcore::test {

namespace fs = std::filesystem;

std::string hex(std::string_view digits) {
  std::string compact{digits};
  std::erase(compact, ' ');
  std::string bytes;
  for (std::size_t at = 0; at < compact.size(); at += 2)
    bytes += static_cast<char>(std::stoi(compact.substr(at, 2), nullptr, 16));
  return bytes;
}

std::string read_file(const fs::path& path) {
  std::ostringstream content;
  content << std::ifstream{path, std::ios::binary}.rdbuf();
  return content.str();
}

void write_file(const fs::path& path, std::string_view content) {
  // The temporary stream closes at the end of the statement, so the content can be read by whoever
  // opens the file next.
  std::ofstream{path, std::ios::binary} << content;
}

ChildProcess::ChildProcess(const std::function<void()>& body) {
  // Output still buffered at the fork would be written by both processes.
  std::fflush(nullptr);
  id_ = ::fork();
  if (id_ != 0) return;
  body();
  // `_exit` runs no destructors or exit handlers, so the child does not remove the scratch
  // directory of its parent. It also flushes nothing, hence this call.
  std::fflush(nullptr);
  ::_exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
}

bool ChildProcess::wait() {
  int status = 0;
  // Clearing `id_` makes a second call return false instead of waiting for a process already
  // collected. A child ended by a signal has a nonzero status.
  return id_ > 0 && ::waitpid(std::exchange(id_, 0), &status, 0) > 0 && status == 0;
}

void ChildProcess::kill() {
  // The check matters: `kill` with 0 or -1 would signal a whole group of processes. The wait
  // afterwards collects the child.
  if (id_ > 0) ::kill(id_, SIGKILL);
  wait();
}

ScratchDirectory::ScratchDirectory() {
  std::string name = fs::temp_directory_path() / "helpcore-XXXXXX";
  // `mkdtemp` replaces the X's within `name` itself.
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + name);
  path_ = fs::canonical(name);
  fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  // Leaves the directory before removing it.
  fs::current_path(previous_);
  fs::remove_all(path_);
}

// Runs after the members of derived fixtures are gone, so whatever their engine held must have
// been given back by now.
Fixture::~Fixture() {
  EXPECT_EQ(memory.allocated(), 0) << "memory is left allocated";
  EXPECT_EQ(memory.locked(), 0U) << "a segment is left locked";
}

std::string Fixture::random_text(int length, std::string_view alphabet) {
  std::string text;
  for (int i = 0; i < length; ++i) text += alphabet[random_index(alphabet.size())];
  return text;
}

}  // namespace helpcore::test
