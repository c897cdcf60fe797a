// How a callable function reaches the editor object in its first parameter. That is either the
// handle of a segment, or a holder: an array of the application with the object in its strings.
#pragma once

#include <cstddef>
#include <optional>

#include "editor/note_pad.h"
#include "host/host.h"

namespace helpcore::editor {

// How much of an object is needed: header and text, also the line table, or all of it.
enum class Access { kHeader = 1, kLines = 3, kBlockBuffer = 7 };

enum HolderElement : std::size_t {
  kHeldObject = 1,
  kHeldLineTable = 2,
  kHeldBlockBuffer = 3,
  kHeldAccessCount = 5,
};

inline constexpr int kObjectParameter = 1;

// Keeps the object in place for as long as it lives. False when the parameter is no editor object,
// or one whose parts do not fit together.
class PadAccess {
 public:
  PadAccess(const host::Host& host, Access access) : host_(host) { np_lock_object(access); }
  ~PadAccess() { np_release_object(); }
  PadAccess(const PadAccess&) = delete;
  PadAccess& operator=(const PadAccess&) = delete;

  explicit operator bool() const { return pad_.has_value(); }
  NotePad& operator*() { return *pad_; }
  NotePad* operator->() { return &*pad_; }
  bool is_by_handle() const { return object_lock_.has_value(); }

  // Ends the access and frees the segments that `parts` names. A holder has none.
  void np_free_by_flags(Access parts);

 private:
  void np_lock_object(Access access);
  void np_release_object();
  bool open_segments(Access access);
  bool open_holder(Access access);
  bool open_lines(Bytes table);

  const host::Host& host_;
  std::optional<host::SegmentLock> object_lock_;
  std::optional<host::SegmentLock> line_table_lock_;
  std::optional<host::SegmentLock> block_lock_;
  std::optional<NotePad> pad_;
};

// Copies `content` to the front of a new segment. False when that is not there or cannot be locked.
bool fill_segment(host::Memory& memory, const host::Segment& segment, ByteView content);

}  // namespace helpcore::editor
