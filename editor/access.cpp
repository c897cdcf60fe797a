/*
 * Opens the editor object behind a parameter, keeps it open, and writes its header back at the
 * end. The type of the parameter chooses between segments and a holder array. On either way the
 * object is opened first, because its header says how to read the line table and where the other
 * segments are. A failure at any step leaves no pad, which is how callers see that the access
 * failed.
 */
#include "editor/access.h"

#include "host/primitives.h"

namespace helpcore::editor {
namespace {

using host::ItemCell;

// Works because each value of Access contains the bits of the smaller ones: 1, 3, 7. A value
// outside that chain would need a test of bits.
bool includes(Access access, Access part) { return access >= part; }

// Anything but a number counts as 0.
ItemCell one_more(const ItemCell& count) {
  if (count.type == host::ItemType::kDouble)
    return ItemCell::real(count.as_real() + 1, count.width, count.decimals);
  const std::int64_t previous = count.is_number() ? count.as_integer() : 0;
  return ItemCell::integer(static_cast<std::int32_t>(previous + 1));
}

}  // namespace

void PadAccess::np_lock_object(Access access) {
  host::Parameters& parameters = host_.parameters;
  const bool opened = parameters.is(kObjectParameter, host::kNumeric)
                          ? open_segments(access)
                          : parameters.is(kObjectParameter, host::kArray) && open_holder(access);
  // With the pad gone, the release does not write back a header that was only partly accepted.
  // Locks taken so far stay until then.
  if (!opened) pad_.reset();
}

void PadAccess::np_release_object() {
  // The header is saved while the memory is still locked. A second call does nothing, so the
  // destructor may follow np_free_by_flags().
  if (pad_) pad_->save_header();
  pad_.reset();
  block_lock_.reset();
  line_table_lock_.reset();
  object_lock_.reset();
}

void PadAccess::np_free_by_flags(Access parts) {
  if (!pad_ || !is_by_handle()) return;
  // The release drops the pad, so the handles are copied out first and freed once their locks are
  // gone.
  const NotePadHeader header = *pad_;
  np_release_object();
  if (includes(parts, Access::kBlockBuffer) && header.block_handle != host::kNoSegment)
    host_.memory._xvfree(header.block_handle);
  if (includes(parts, Access::kLines)) host_.memory._xvfree(header.line_table_handle);
  host_.memory._xvfree(header.self_handle);
}

bool PadAccess::open_segments(Access access) {
  const host::SegmentHandle handle = host_.parameters._parni(kObjectParameter);
  if (handle == host::kNoSegment) return false;
  pad_ = NotePad::open(object_lock_.emplace(host_.memory, handle).bytes());
  // An object records its own handle, so a segment that holds something else is refused.
  if (!pad_ || pad_->self_handle != handle) return false;

  if (includes(access, Access::kLines) &&
      !open_lines(line_table_lock_.emplace(host_.memory, pad_->line_table_handle).bytes()))
    return false;
  // A segment object may have no block buffer, and still opens. A holder without one fails when it
  // is asked for.
  if (includes(access, Access::kBlockBuffer) && pad_->block_handle != host::kNoSegment) {
    if (!block_lock_.emplace(host_.memory, pad_->block_handle)) return false;
    pad_->block_buffer = text_of(block_lock_->bytes());
  }
  return true;
}

bool PadAccess::open_holder(Access access) {
  host::Items& items = host_.items;
  const ItemCell& holder = host_.parameters._parItem(kObjectParameter);
  pad_ = NotePad::open(items.own_string(holder, kHeldObject).value_or(Bytes{}));
  if (!pad_) return false;
  // Counted as soon as the object itself opens, even if its line table or block buffer then fails.
  items._arrayPutItem(holder, kHeldAccessCount,
                      one_more(items._arrayGetItem(holder, kHeldAccessCount)));

  if (includes(access, Access::kLines) &&
      !open_lines(items.own_string(holder, kHeldLineTable).value_or(Bytes{})))
    return false;
  if (includes(access, Access::kBlockBuffer)) {
    const std::optional<Bytes> buffer = items.own_string(holder, kHeldBlockBuffer);
    if (!buffer) return false;
    pad_->block_buffer = text_of(*buffer);
  }
  return true;
}

bool PadAccess::open_lines(Bytes table) {
  const std::optional<LineTable> lines = LineTable::open(table, pad_->max_lines, pad_->fill_count);
  if (lines) pad_->lines = *lines;
  return lines.has_value();
}

bool fill_segment(host::Memory& memory, const host::Segment& segment, ByteView content) {
  if (!segment) return false;
  const host::SegmentLock lock{memory, segment.handle()};
  if (!lock) return false;
  far_memmove(lock.bytes(), content);
  return true;
}

}  // namespace helpcore::editor
