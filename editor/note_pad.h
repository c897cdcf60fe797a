// The editor object: a header with the text right behind it, a line table and a block buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/line_table.h"
#include "editor/numbers.h"
#include "host/bytes.h"
#include "host/memory.h"

namespace helpcore::editor {

inline constexpr int kNotePadType = 1;
inline constexpr int kMostCharacters = 65000;
inline constexpr int kMostLines = 13000;
inline constexpr int kSmallestTab = 2;

enum class MarkState : Byte { kNone = 0, kMarking = 1, kFixed = 3 };

// The position marks that have a meaning. Both ends of the block belong to it.
enum Mark : std::size_t { kBlockStart, kBlockEnd, kAnchor, kSavedCursor };

// Text indices, lines, and the rows and columns of the window count from 1; the screen's from 0.
struct NotePadHeader {
  static constexpr std::size_t kSize = 512;

  int type_code = kNotePadType;
  // The text's length, plus the carriage return in front of it and the NUL behind it.
  int fill_count = 2;
  int cursor_index = 1;
  int top_line = 1;
  int win_col = 1;
  int win_row = 1;
  bool redraw_all = true;
  int win_left = 0;
  int win_top_m1 = -1;
  // The columns hidden left of the window.
  int pan_offset = 0;
  int wrap_width = 1;
  int win_width = 1;
  int win_height = 1;
  int tab_size = kSmallestTab;
  int capacity_plus_3 = 4;
  int max_lines = 1;
  // Text indices that move with the text.
  std::array<int, 14> position_marks{};
  MarkState mark_state = MarkState::kNone;
  int eol_char = 0x14;
  int tab_char = 0x1A;
  int eof_char = 0x04;
  int pan_step = 1;
  int text_attr = 0;
  int block_attr = 0;
  int alt_attr = 0;
  bool use_alt = false;
  // Unused in a holder.
  host::SegmentHandle self_handle = host::kNoSegment;
  host::SegmentHandle line_table_handle = host::kNoSegment;
  host::SegmentHandle block_handle = host::kNoSegment;

  static NotePadHeader decode(ByteReader& in);
  void encode(ByteWriter& out) const;

  int capacity() const { return capacity_plus_3 - 3; }
  int length() const { return fill_count - 2; }
  // The index of the NUL behind the text. The cursor may stand there.
  int end_position() const { return fill_count - 1; }
  bool is_cursor_at_end() const { return cursor_index == end_position(); }
  // Of the header, the text area and three bytes to spare.
  std::size_t stored_size() const { return kSize + to_size(capacity_plus_3) + 3; }
};

// An editor object while a function works on it. Which of `lines` and `block_buffer` are there
// depends on the access that the function asked for.
struct NotePad : NotePadHeader {
  // Nothing unless `stored` holds an editor object whose sizes and indices fit it.
  static std::optional<NotePad> open(Bytes stored);
  // The text stays in `stored`; the header goes back there with `save_header`.
  NotePad(const NotePadHeader& header, Bytes stored)
      : NotePadHeader(header), stored_(stored), text_(stored.subspan(kSize)) {}
  void save_header() const;

  LineTable lines;
  std::optional<std::string_view> block_buffer;

  char at(int index) const { return static_cast<char>(text_[to_size(index)]); }
  std::string_view piece(int start, int count) const {
    return text_of(text_.subspan(to_size(start), to_size(count)));
  }
  std::string_view piece(const np_line_entry& line) const { return piece(line.start, line.length); }
  void put(int index, int character) { text_[to_size(index)] = low_byte(character); }
  // `characters` may be a piece of this text.
  void put(int index, std::string_view characters);
  // Makes `index` the end position.
  void end_text_at(int index);

  // The window's idea of this line can lag behind a rewrap; the cursor index cannot.
  int cursor_line() const { return lines.line_at(cursor_index); }
  // A table can overflow by the end position alone.
  bool hides_text() const { return lines.has_overflowed() && lines.hidden_from() < end_position(); }
  bool is_hard(const np_line_entry& line) const {
    return line.end() < end_position() && at(line.end()) == '\r';
  }
  int start_behind(const np_line_entry& line) const { return line.end() + (is_hard(line) ? 1 : 0); }
  // On the screen, the column that follows `character` in `column`.
  int column_behind(char character, int column) const {
    return character == '\t' ? tab_size * (column / tab_size + 1) : column + 1;
  }

 private:
  Bytes stored_;
  Bytes text_;
};

inline int np_get_capacity(const NotePad& pad) { return pad.capacity(); }
inline int np_get_max_lines(const NotePad& pad) { return pad.max_lines; }
// One more than is stored.
inline int np_get_object_size(const NotePad& pad) {
  return static_cast<int>(pad.stored_size()) + 1;
}
inline int np_char_at_cursor(const NotePad& pad) { return signed_byte(pad.at(pad.cursor_index)); }

}  // namespace helpcore::editor
