// Stand-ins for host services that pass everything on, keep count, and fail when a test says so.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "host/host.h"

namespace helpcore::test {

// Counts the operations of one kind, and lets a chosen one fail.
class Fault {
 public:
  // The n-th operation from now on fails, counted from 1.
  void arm(int n) { failing_ = count_ + n; }
  // Answers whether the chosen operation came to fail.
  bool disarm() {
    const bool struck = failing_ != 0 && failing_ <= count_;
    failing_ = 0;
    return struck;
  }

  bool strikes() { return ++count_ == failing_; }
  int count() const { return count_; }

 private:
  int count_ = 0;
  int failing_ = 0;
};

// A segment lies at a new address whenever it is locked afresh, and that address dies with the
// lock, so the sanitizer catches whoever keeps it.
class TestMemory final : public host::Memory {
 public:
  explicit TestMemory(host::Memory& real) : real_(real) {}

  Fault allocations;
  Fault locks;

  // Fixed blocks and segments that have not been freed.
  int allocated() const { return allocated_; }
  std::size_t locked() const { return moved_.size(); }

  Byte* _xalloc(std::size_t size) override;
  void _xfree(Byte* block) override;
  host::SegmentHandle _xvalloc(std::size_t size) override;
  std::optional<Bytes> _xvlock(host::SegmentHandle handle) override;
  void _xvunlock(host::SegmentHandle handle) override;
  void _xvfree(host::SegmentHandle handle) override;

 private:
  struct Moved {
    std::vector<Byte> bytes;
    int locks = 0;
  };

  host::Memory& real_;
  int allocated_ = 0;
  std::map<host::SegmentHandle, Moved> moved_;
};

class TestFiles final : public host::Files, public host::Dos {
 public:
  TestFiles(host::Files& files, host::Dos& dos) : files_(files), dos_(dos) {}

  Fault opens;   // and creations
  Fault reads;   // a failing one delivers nothing
  Fault writes;  // and cuts and commits; a failing write leaves its first half behind
  Fault locks;   // a failing one is not supported, as without file sharing
  int commits = 0;
  // Runs before each read: the moment for another process to interfere.
  std::function<void()> before_read;

  host::FileHandle _fsCreate(std::string_view name) override;
  host::FileHandle _fsOpen(std::string_view name, host::OpenMode mode) override;
  void _fsClose(host::FileHandle file) override;
  std::size_t _fsRead(host::FileHandle file, Bytes destination) override;
  std::size_t _fsWrite(host::FileHandle file, ByteView source) override;
  host::FilePosition _fsSeek(host::FileHandle file, host::FilePosition offset,
                             host::SeekFrom origin) override;
  void _fsCommit(host::FileHandle file) override { injected_ = commit(file); }
  host::DosError _fsError() override { return injected_.value_or(files_._fsError()); }
  bool _fsFindFirst(std::string_view name) override { return files_._fsFindFirst(name); }
  host::SplitName _fsSplitName(std::string_view name) override { return files_._fsSplitName(name); }

  host::DosError lock(host::FileHandle file, std::uint32_t offset, std::uint32_t length) override;
  host::DosError unlock(host::FileHandle file, std::uint32_t offset, std::uint32_t length) override;
  host::DosError commit(host::FileHandle file) override;
  Byte current_drive() override { return dos_.current_drive(); }
  void select_drive(Byte drive) override { dos_.select_drive(drive); }
  std::string current_directory() override { return dos_.current_directory(); }
  host::DosError change_directory(std::string_view name) override {
    return dos_.change_directory(name);
  }

 private:
  bool fails(Fault& fault, host::DosError error);

  host::Files& files_;
  host::Dos& dos_;
  std::optional<host::DosError> injected_;
};

// Stands still until somebody waits.
class TestClock final : public host::Timer {
 public:
  static constexpr std::uint32_t kTicksPerDay = 0x1800B0;

  std::uint32_t now = 0;
  // For a test in which waiting has to take real time.
  std::function<void()> on_idle;

  std::uint32_t ticks() override { return now; }
  void idle() override {
    if (on_idle) on_idle();
    now = (now + 1) % kTicksPerDay;
  }
};

}  // namespace helpcore::test
