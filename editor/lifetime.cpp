/*
 * Makes, frees and recognises editor objects. Creation checks the parameter count, turns the
 * parameters into a header, builds the object and its line table in temporary blocks and copies
 * both to where they will live: strings in an array, or memory segments reached by handle. The
 * blocks last no longer than the call, so whatever the header must say has to be saved before that
 * copy.
 */
#include "editor/lifetime.h"

#include <algorithm>
#include <array>

#include "editor/access.h"
#include "editor/cursor.h"
#include "editor/video.h"
#include "editor/wrap.h"
#include "host/primitives.h"

namespace helpcore::editor {
namespace {

// These are parameter positions, so their order is part of the interface. create_object also
// compares the parameter count with kTabSize, which is 9, and kHolder, which is 10.
enum CreationParameter {
  kTop = 1,
  kLeft,
  kBottom,
  kRight,
  kAttribute,
  kCapacity,
  kMaxLines,
  kWrapWidth,
  kTabSize,
  kHolder,
};

constexpr int kDefaultTabSize = 4;
constexpr int kIntensity = 0x08;

NotePadHeader requested_header(const host::Host& host, DefaultAttributes& defaults) {
  const auto number = [&](CreationParameter n) -> int { return host.parameters._parni(n); };
  NotePadHeader header;
  // The row above the window is kept, because RowPainter adds rows that count from 1. Top 5 and
  // bottom 20 give a win_top_m1 of 4 and a height of 16.
  header.win_top_m1 = signed_word(number(kTop) - 1);
  header.win_left = number(kLeft);
  header.win_height = signed_word(number(kBottom) - number(kTop) + 1);
  header.win_width = signed_word(number(kRight) - number(kLeft) + 1);

  // The three extra bytes are for the carriage return at index 0, the end position and the NUL
  // behind it. A requested 0 becomes 1, and so 4 is stored.
  header.capacity_plus_3 =
      std::clamp<int>(unsigned_word(number(kCapacity)), 1, kMostCharacters) + 3;
  // The window's height and width serve as fallbacks here, so they have to be set first; the tab
  // size in turn depends on the wrap width.
  header.max_lines = std::clamp(given_or(number(kMaxLines), header.win_height), 1, kMostLines);
  header.wrap_width = std::max(given_or(number(kWrapWidth), header.win_width), 1);
  header.tab_size =
      fitting_tab_size(given_or(number(kTabSize), kDefaultTabSize), header.wrap_width);

  header.text_attr = number(kAttribute) < 0 ? defaults.np_default_text_attr() : number(kAttribute);
  header.alt_attr = defaults.np_default_block_attr();
  header.block_attr = signed_byte(np_reverse_attr(host.bios, header.alt_attr) | kIntensity);
  return header;
}

// Builds an object with the empty text.
NotePad np_create(const NotePadHeader& header, Bytes object, Bytes table) {
  NotePad pad{header, object};
  pad.put(0, '\r');
  pad.end_text_at(1);
  pad.lines = LineTable::create(table, pad.max_lines);
  np_place_cursor_at_row_col(pad, 1, 1);
  pad.save_header();
  return pad;
}

bool store_in_holder(host::Parameters& parameters, ByteView object, ByteView table) {
  return parameters._storclen(text_of(object), kHolder, kHeldObject) &&
         parameters._storclen(text_of(table), kHolder, kHeldLineTable) &&
         parameters._storclen("", kHolder, kHeldBlockBuffer);
}

host::SegmentHandle store_in_segments(host::Memory& memory, NotePad& pad, ByteView object,
                                      ByteView table) {
  host::Segment object_segment{memory, object.size()};
  host::Segment table_segment{memory, table.size()};
  // Both segments must exist before the header is saved, because it carries their handles, and it
  // must be saved before `object` is copied into its segment.
  pad.self_handle = object_segment.handle();
  pad.line_table_handle = table_segment.handle();
  pad.save_header();
  if (!fill_segment(memory, object_segment, object) || !fill_segment(memory, table_segment, table))
    return host::kNoSegment;
  table_segment.release();
  return object_segment.release();
}

std::int16_t first_word(ByteView bytes) {
  // The zeros make up for input shorter than two bytes, so an empty string answers 0.
  std::array<Byte, 2> word{};
  far_memmove(word, bytes.first(std::min(bytes.size(), word.size())));
  return ByteReader{word}.i16();
}

}  // namespace

std::uint16_t create_object(const host::Host& host, DefaultAttributes& defaults) {
  const int count = host.parameters.count();
  const bool into_holder = count == kHolder && host.parameters.is(kHolder, host::kArray);
  if (count != kTabSize && !into_holder) return 0;

  const NotePadHeader header = requested_header(host, defaults);
  const host::FixedBlock object{host.memory, header.stored_size()};
  const host::FixedBlock table{host.memory, LineTable::size_for(header.max_lines)};
  if (!object || !table) return 0;

  NotePad pad = np_create(header, object.bytes(), table.bytes());
  if (into_holder) return store_in_holder(host.parameters, object.bytes(), table.bytes()) ? 1 : 0;
  return unsigned_word(store_in_segments(host.memory, pad, object.bytes(), table.bytes()));
}

void free_object(const host::Host& host) {
  PadAccess{host, Access::kHeader}.np_free_by_flags(Access::kBlockBuffer);
}

std::int16_t object_type(const host::Host& host) {
  const host::ItemCell& value = host.parameters._parItem(kObjectParameter);
  if (value.is_number()) {
    const host::SegmentHandle handle = host.parameters._parni(kObjectParameter);
    if (handle == host::kNoSegment) return 0;
    // The lock is a temporary that lasts to the end of the statement, so it still holds while
    // first_word reads the bytes.
    return first_word(host::SegmentLock{host.memory, handle}.bytes());
  }
  const host::ItemCell string =
      value.is_string() ? value : host.items._arrayGetItem(value, kHeldObject);
  return first_word(bytes_of(host.items._itemStringPtr(string)));
}

}  // namespace helpcore::editor
