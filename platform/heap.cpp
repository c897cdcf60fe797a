/*
 * Hands out zeroed memory, either as bare blocks or as segments that are known by a handle and
 * recorded with their size in slots_.
 */
#include "platform/heap.h"

#include <algorithm>
#include <limits>

namespace helpcore::platform {

using host::SegmentHandle;

Byte* Heap::_xalloc(std::size_t size) {
  // At least one byte is asked for, so that null means failure and not a size of 0.
  return static_cast<Byte*>(std::calloc(std::max<std::size_t>(size, 1), 1));
}

void Heap::_xfree(Byte* block) { std::free(block); }

SegmentHandle Heap::_xvalloc(std::size_t size) {
  Slot slot{std::unique_ptr<Byte, Free>{_xalloc(size)}, size};
  const SegmentHandle handle = slot.data ? unused_handle() : host::kNoSegment;
  if (handle == host::kNoSegment) return handle;

  const auto index = static_cast<std::size_t>(handle - 1);
  // Handles go up one at a time, so a new one is at most one past the end.
  if (index == slots_.size()) slots_.emplace_back();
  slots_[index] = std::move(slot);
  return handle;
}

// Handles are given out in turn, so that a freed one stays invalid for as long as possible.
SegmentHandle Heap::unused_handle() {
  constexpr int kHandles = std::numeric_limits<SegmentHandle>::max();
  for (int tries = 0; tries < kHandles; ++tries) {
    // After the highest handle the count goes back to 1, so 0 is not given out.
    last_handle_ = static_cast<SegmentHandle>(last_handle_ % kHandles + 1);
    if (find(last_handle_) == nullptr) return last_handle_;
  }
  return host::kNoSegment;
}

std::optional<Bytes> Heap::_xvlock(SegmentHandle handle) {
  const Slot* slot = find(handle);
  if (slot == nullptr) return std::nullopt;
  // A segment of size 0 gives an empty span, though its block has one byte.
  return Bytes{slot->data.get(), slot->size};
}

void Heap::_xvfree(SegmentHandle handle) {
  if (Slot* slot = find(handle)) *slot = {};
}

Heap::Slot* Heap::find(SegmentHandle handle) {
  if (handle < 1 || handle > std::ssize(slots_)) return nullptr;
  Slot& slot = slots_[static_cast<std::size_t>(handle - 1)];
  return slot.data ? &slot : nullptr;
}

}  // namespace helpcore::platform
