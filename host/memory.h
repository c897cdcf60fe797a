// The run time's memory: fixed blocks, and segments that may move while they are not locked.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "host/bytes.h"

namespace helpcore::host {

using SegmentHandle = std::int16_t;
inline constexpr SegmentHandle kNoSegment = 0;

// New memory is filled with zeros and aligned for any type.
class Memory {
 public:
  virtual ~Memory() = default;

  // Null when memory is short.
  virtual Byte* _xalloc(std::size_t size) = 0;
  virtual void _xfree(Byte* block) = 0;

  // `kNoSegment` when memory is short.
  virtual SegmentHandle _xvalloc(std::size_t size) = 0;
  // The whole segment, or nothing for a handle that is not in use. Locks nest.
  virtual std::optional<Bytes> _xvlock(SegmentHandle handle) = 0;
  virtual void _xvunlock(SegmentHandle handle) = 0;
  virtual void _xvfree(SegmentHandle handle) = 0;
};

// Fixed memory for as long as this object lives. False when memory was short.
class FixedBlock {
 public:
  FixedBlock(Memory& memory, std::size_t size)
      : memory_(memory), data_(memory._xalloc(size)), size_(data_ != nullptr ? size : 0) {}
  ~FixedBlock() {
    if (data_ != nullptr) memory_._xfree(data_);
  }
  FixedBlock(const FixedBlock&) = delete;
  FixedBlock& operator=(const FixedBlock&) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  Bytes bytes() const { return {data_, size_}; }

 private:
  Memory& memory_;
  Byte* data_;
  std::size_t size_;
};

// A segment that is freed with this object, unless it is released first. False when memory was
// short.
class Segment {
 public:
  Segment(Memory& memory, std::size_t size) : memory_(memory), handle_(memory._xvalloc(size)) {}
  ~Segment() {
    if (handle_ != kNoSegment) memory_._xvfree(handle_);
  }
  Segment(const Segment&) = delete;
  Segment& operator=(const Segment&) = delete;

  explicit operator bool() const { return handle_ != kNoSegment; }
  SegmentHandle handle() const { return handle_; }
  SegmentHandle release() { return std::exchange(handle_, kNoSegment); }

 private:
  Memory& memory_;
  SegmentHandle handle_;
};

// Holds a segment in place for as long as this object lives. False when it could not be locked.
class SegmentLock {
 public:
  SegmentLock(Memory& memory, SegmentHandle handle)
      : memory_(memory), handle_(handle), bytes_(memory._xvlock(handle)) {}
  ~SegmentLock() {
    if (bytes_) memory_._xvunlock(handle_);
  }
  SegmentLock(const SegmentLock&) = delete;
  SegmentLock& operator=(const SegmentLock&) = delete;

  explicit operator bool() const { return bytes_.has_value(); }
  Bytes bytes() const { return bytes_.value_or(Bytes{}); }

 private:
  Memory& memory_;
  SegmentHandle handle_;
  std::optional<Bytes> bytes_;
};

}  // namespace helpcore::host
