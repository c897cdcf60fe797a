/*
 * Runs the DOS-style file layer on real files and checks contents, error codes, name lookup,
 * sharing and byte locks. Each test starts with a file "data" of ten digits. Helpers open, read
 * and close through the layer, while read_file() and write_file() go round it, so that the two
 * views can be compared. Where a rule has to hold between processes, a child process opens the
 * same file while the parent keeps its own handle.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/fixture.h"

namespace helpcore::test {
namespace {

namespace fs = std::filesystem;
using host::DosError;
using host::FileHandle;

class Files : public Fixture {
 protected:
  Files() { write_file("data", "0123456789"); }

  // The error is fetched before the close, so that it is still the one from the open.
  DosError try_open(std::string_view name, host::OpenMode mode) {
    const FileHandle file = files._fsOpen(name, mode);
    const DosError error = files._fsError();
    files._fsClose(file);
    return error;
  }

  std::string read(FileHandle file, host::FilePosition position, std::size_t count) {
    std::vector<Byte> bytes(count);
    // A read that meets the end of the file returns fewer bytes, and the string shrinks to match.
    bytes.resize(files.read_at(file, position, bytes));
    return std::string{text_of(bytes)};
  }

  std::string content(std::string_view name) {
    const FileHandle file = files._fsOpen(name, 0x40);
    std::string text = read(file, 0, 100);
    files._fsClose(file);
    return text;
  }
};

// A std::string serves as the model: every write is done to both, then a random stretch and the
// size are compared.
TEST_F(Files, ReadWriteAndCutAsAStringDoes) {
  for (const host::OpenMode mode : std::initializer_list<host::OpenMode>{0x12, 0x42}) {
    std::string model = read_file("data");
    const FileHandle file = files._fsOpen("data", mode);
    // The second round gets handle 5 again, which shows that the close gave it back.
    ASSERT_EQ(file, 5);
    for (int step = 0; step < 3000; ++step) {
      const auto at = static_cast<std::size_t>(random(0, 30'000));
      const int length = random(1, step % 10 == 0 ? 20'000 : 300);
      // Every fiftieth write is empty, which sets the length of the file to the position, shorter
      // or longer.
      const std::string text = step % 50 == 0 ? "" : random_text(length, "abc");
      ASSERT_TRUE(files.write_at(file, static_cast<host::FilePosition>(at), bytes_of(text)));
      // A write beyond the end fills the gap with zero bytes. With ten bytes in the file, three
      // written at 20 make it 23 long, and bytes 10 to 19 are zero.
      model.resize(text.empty() ? at : std::max(model.size(), at + text.size()));
      model.replace(at, text.size(), text);

      // The start may equal the size, where a read yields nothing. substr() would throw for a
      // start beyond it.
      const std::size_t from = random_index(model.size() + 1);
      const auto count = static_cast<std::size_t>(random(0, 12'000));
      ASSERT_EQ(read(file, static_cast<host::FilePosition>(from), count),
                model.substr(from, count));
      ASSERT_EQ(files.size_of(file), std::ssize(model));
    }
    // The handle is still open here, so the writes must have reached the file without waiting for
    // the close.
    EXPECT_EQ(read_file("data"), model);
    files._fsClose(file);
  }
}

TEST_F(Files, FailWithDosErrors) {
  ::mkfifo("pipe", 0600);
  // The pipe must be refused without waiting for a writer. Access 3 and sharing 5 do not exist,
  // hence error 12, while 0x8012 opens because the bits above the low byte are ignored.
  const struct {
    const char* name;
    host::OpenMode mode;
    int error;
  } cases[] = {{"none", 0, 2}, {"no\\data", 0, 3}, {"A:data", 0, 3},   {".", 0, 5},
               {"pipe", 0, 5}, {"data", 0x03, 12}, {"data", 0x50, 12}, {"data", 0x8012, 0}};
  for (const auto& [name, mode, error] : cases)
    EXPECT_EQ(static_cast<int>(try_open(name, mode)), error) << name;

  const FileHandle reader = files._fsOpen("data", 0x40);
  EXPECT_FALSE(files.cut_at(reader, 0));
  EXPECT_EQ(files._fsError(), DosError::kAccessDenied);
  files._fsClose(reader);
  // A closed handle reads nothing and leaves its own error behind.
  EXPECT_EQ(read(reader, 0, 1), "");
  EXPECT_EQ(files._fsError(), DosError::kInvalidHandle);
}

TEST_F(Files, AreFoundWhateverTheirCaseAnExactMatchFirst) {
  fs::create_directories("Sub/d\xC3\xA9j\xC3\xA0");
  write_file("Sub/d\xC3\xA9j\xC3\xA0/note", "lower");
  write_file("Sub/d\xC3\xA9j\xC3\xA0/NOTE", "upper");
  EXPECT_EQ(content("sub/d\xC3\xA9j\xC3\xA0/note"), "lower");
  // The capitals match NOTE exactly, so this file wins over note.
  EXPECT_EQ(content(host.settings._natUpperCopy("sub\\d\xC3\xA9j\xC3\xA0\\note")), "upper");
  // A drive letter, an absolute path and the dot of an empty extension all lead to "data".
  EXPECT_EQ(content("c:\\" + files.current_directory() + "\\DATA."), "0123456789");

  ASSERT_EQ(files.change_directory("SUB"), DosError::kNone);
  EXPECT_EQ(fs::current_path(), directory.path() / "Sub");
  EXPECT_TRUE(files._fsFindFirst("..\\Data"));
  EXPECT_FALSE(files._fsFindFirst("data"));
}

TEST_F(Files, SharingModesHoldBetweenHandlesAndBetweenProcesses) {
  // The low digit of a mode is the access: 0 reads, 1 writes, 2 does both. The high digit says
  // what others are denied: 1 everything, 2 writing, 3 reading, 4 nothing. Mode 0x02 names no
  // sharing and is the one row where a second handle is admitted in the same process but not in
  // another.
  const struct {
    host::OpenMode first, second;
    bool same_process, other_process;
  } cases[] = {{0x12, 0x40, false, false}, {0x40, 0x12, false, false}, {0x42, 0x42, true, true},
               {0x20, 0x20, true, true},   {0x20, 0x42, false, false}, {0x42, 0x20, false, false},
               {0x31, 0x41, true, true},   {0x31, 0x40, false, false}, {0x02, 0x02, true, false},
               {0x02, 0x42, false, false}, {0x42, 0x02, false, false}};
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << row.first << " then " << row.second);
    const auto expect = [&](bool admitted) {
      EXPECT_EQ(try_open("data", row.second),
                admitted ? DosError::kNone : DosError::kSharingViolation);
    };
    const FileHandle file = files._fsOpen("data", row.first);
    expect(row.same_process);
    // The child tries the same open while the parent holds the first handle, and wait() brings
    // back its result.
    EXPECT_TRUE(ChildProcess{[&] { expect(row.other_process); }}.wait());

    // Creating would empty the file, so it has to be refused before the content is touched.
    EXPECT_EQ(files._fsCreate("DATA"), host::kNoFile);
    EXPECT_EQ(read_file("data"), "0123456789");
    files._fsClose(file);
  }
}

TEST_F(Files, ByteLocksExcludeEveryHandle) {
  const FileHandle handles[] = {files._fsOpen("data", 0x42), files._fsOpen("data", 0x42),
                                files._fsOpen("data", 0x40), files._fsOpen("data", 0x40)};
  for (const FileHandle owner : handles) {
    ASSERT_EQ(files.lock(owner, 0, 2), DosError::kNone);
    // Byte 1 lies inside the locked bytes 0 and 1. The owner itself is among the refused,
    // read-only handles included.
    for (const FileHandle other : handles)
      EXPECT_EQ(files.lock(other, 1, 1), DosError::kLockViolation);
    // An unlock must name the same range as the lock; a part of it is refused.
    EXPECT_EQ(files.unlock(owner, 0, 1), DosError::kLockViolation);
    EXPECT_EQ(files.unlock(owner, 0, 2), DosError::kNone);
  }
}

TEST_F(Files, LocksAndSharingEndWithAKilledProcess) {
  ChildProcess holder{[&] {
    files.lock(files._fsOpen("data", 0x42), 0, 1);
    // The file "ready" appears after the lock is held, so the parent cannot run ahead of it.
    write_file("ready", "");
    ::pause();
  }};
  while (!fs::exists("ready")) ::usleep(1000);

  const FileHandle file = files._fsOpen("data", 0x42);
  EXPECT_EQ(files.lock(file, 0, 1), DosError::kLockViolation);
  holder.kill();
  // The lock must be free as soon as kill() returns; nothing waits in between.
  EXPECT_EQ(files.lock(file, 0, 1), DosError::kNone);
  files._fsClose(file);
  // Mode 0x12 tolerates no other handle, so its success shows that the child's open is gone too.
  EXPECT_EQ(try_open("data", 0x12), DosError::kNone);
}

}  // namespace
}  // namespace helpcore::test
