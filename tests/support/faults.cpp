/*
 * Wraps memory, files and DOS calls so that a test can make the n-th operation of a kind fail.
 * Each wrapper asks its `Fault` first and then passes the call on or reports an error of its own.
 * `TestMemory` also hands out copies of locked segments and counts what is still allocated, and
 * `TestFiles` keeps an injected error until the next file operation.
 */
#include "tests/support/faults.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace helpcore::test {

using host::DosError;
using host::FileHandle;
using host::SegmentHandle;

Byte* TestMemory::_xalloc(std::size_t size) {
  if (allocations.strikes()) return nullptr;
  ++allocated_;
  return real_._xalloc(size);
}

void TestMemory::_xfree(Byte* block) {
  --allocated_;
  real_._xfree(block);
}

SegmentHandle TestMemory::_xvalloc(std::size_t size) {
  if (allocations.strikes()) return host::kNoSegment;
  ++allocated_;
  return real_._xvalloc(size);
}

// The first lock copies the segment and nested locks share that copy, whose address holds until
// the last unlock. The lock on the real segment ends with this call.
std::optional<Bytes> TestMemory::_xvlock(SegmentHandle handle) {
  const host::SegmentLock home{real_, handle};
  if (!home || locks.strikes()) return std::nullopt;
  Moved& moved = moved_[handle];
  if (moved.locks++ == 0) moved.bytes.assign(home.bytes().begin(), home.bytes().end());
  return moved.bytes;
}

void TestMemory::_xvunlock(SegmentHandle handle) {
  const auto found = moved_.find(handle);
  ASSERT_NE(found, moved_.end()) << "segment " << handle << " is unlocked without a lock";
  // Only the last unlock writes the bytes back and drops the copy: after two locks, the first
  // unlock changes nothing but the count.
  if (--found->second.locks > 0) return;
  const host::SegmentLock home{real_, handle};
  std::ranges::copy(found->second.bytes, home.bytes().begin());
  moved_.erase(found);
}

void TestMemory::_xvfree(SegmentHandle handle) {
  ASSERT_TRUE(host::SegmentLock(real_, handle)) << "segment " << handle << " is freed twice";
  ASSERT_FALSE(moved_.contains(handle)) << "segment " << handle << " is freed while locked";
  --allocated_;
  real_._xvfree(handle);
}

bool TestFiles::fails(Fault& fault, DosError error) {
  // Clears the error of the operation before, or `_fsError` would go on reporting it after a
  // success.
  injected_.reset();
  if (fault.strikes()) injected_ = error;
  return injected_.has_value();
}

FileHandle TestFiles::_fsCreate(std::string_view name) {
  return fails(opens, DosError::kTooManyOpenFiles) ? host::kNoFile : files_._fsCreate(name);
}

FileHandle TestFiles::_fsOpen(std::string_view name, host::OpenMode mode) {
  return fails(opens, DosError::kTooManyOpenFiles) ? host::kNoFile : files_._fsOpen(name, mode);
}

void TestFiles::_fsClose(FileHandle file) {
  injected_.reset();
  files_._fsClose(file);
}

std::size_t TestFiles::_fsRead(FileHandle file, Bytes destination) {
  if (before_read) before_read();
  return fails(reads, DosError::kReadFault) ? 0 : files_._fsRead(file, destination);
}

std::size_t TestFiles::_fsWrite(FileHandle file, ByteView source) {
  if (!fails(writes, DosError::kDiskFull)) return files_._fsWrite(file, source);
  // A failing write of 10 bytes leaves 5. One byte would halve to an empty write, which under DOS
  // cuts the file, so nothing is passed on.
  return source.size() < 2 ? 0 : files_._fsWrite(file, source.first(source.size() / 2));
}

host::FilePosition TestFiles::_fsSeek(FileHandle file, host::FilePosition offset,
                                      host::SeekFrom origin) {
  injected_.reset();
  return files_._fsSeek(file, offset, origin);
}

DosError TestFiles::lock(FileHandle file, std::uint32_t offset, std::uint32_t length) {
  return locks.strikes() ? DosError::kInvalidFunction : dos_.lock(file, offset, length);
}

DosError TestFiles::unlock(FileHandle file, std::uint32_t offset, std::uint32_t length) {
  return dos_.unlock(file, offset, length);
}

DosError TestFiles::commit(FileHandle file) {
  // Counts the attempt even if it fails. Commits share the `writes` fault, so they move its count
  // forward too.
  ++commits;
  return writes.strikes() ? DosError::kDiskFull : dos_.commit(file);
}

}  // namespace helpcore::test
