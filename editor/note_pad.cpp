/*
 * Turns the stored bytes of an editor object into a working pad and back. `open` decodes a copy of
 * the header and checks it before anything reads the text by its indices. From then on the two
 * halves differ: `put` and `end_text_at` write text straight into the stored bytes, while changes
 * to header fields stay in the copy until `save_header` encodes them.
 */
#include "editor/note_pad.h"

#include "host/primitives.h"

namespace helpcore::editor {
namespace {

// Trailing blanks can make a line as long as the text, so the pan is stored in 32 bits. No line is
// nearly this wide.
constexpr int kWidestPan = 1 << 20;

bool within(int number, int low, int high) { return number >= low && number <= high; }

// The order matters, as each check gives the bound for a later one: capacity limits length, and
// length limits the cursor. A capacity of 100 allows a fill count of 2 to 102, and with 102 a
// cursor of 1 to 101. The tab size is a divisor in `column_behind`, so it must not be 0.
bool is_sound(const NotePadHeader& header) {
  return header.type_code == kNotePadType && within(header.capacity(), 1, kMostCharacters) &&
         within(header.length(), 0, header.capacity()) &&
         within(header.cursor_index, 1, header.end_position()) &&
         within(header.max_lines, 1, kMostLines) && within(header.pan_offset, 0, kWidestPan) &&
         header.pan_step >= 1 && header.tab_size >= kSmallestTab;
}

}  // namespace

// The order and width of these reads are the stored layout, and `encode` must match them field by
// field. Together they take 81 of the header's 512 bytes.
NotePadHeader NotePadHeader::decode(ByteReader& in) {
  NotePadHeader header;
  header.type_code = in.u16();
  header.fill_count = in.u16();
  header.cursor_index = in.u16();
  header.top_line = in.u16();
  header.win_col = in.i16();
  header.win_row = in.i16();
  header.redraw_all = in.u8() != 0;
  header.win_left = in.i16();
  header.win_top_m1 = in.i16();
  header.pan_offset = in.i32();
  header.wrap_width = in.i16();
  header.win_width = in.i16();
  header.win_height = in.i16();
  header.tab_size = in.i16();
  header.capacity_plus_3 = in.u16();
  header.max_lines = in.u16();
  for (int& mark : header.position_marks) mark = in.u16();
  header.mark_state = MarkState{in.u8()};
  header.eol_char = in.u8();
  header.tab_char = in.u8();
  header.eof_char = in.u8();
  header.pan_step = in.i16();
  header.text_attr = in.u16();
  header.block_attr = in.u16();
  header.alt_attr = in.u16();
  header.use_alt = in.u16() != 0;
  header.self_handle = in.i16();
  header.line_table_handle = in.i16();
  header.block_handle = in.i16();
  return header;
}

void NotePadHeader::encode(ByteWriter& out) const {
  // The fold runs from left to right, so the order of the arguments is the order in storage. A
  // negative field wraps: a `win_top_m1` of -1 is stored as 0xFFFF, and `i16` reads it as -1
  // again.
  const auto words = [&out](auto... fields) { (out.u16(unsigned_word(fields)), ...); };
  const auto bytes = [&out](auto... fields) { (out.u8(static_cast<Byte>(fields)), ...); };
  words(type_code, fill_count, cursor_index, top_line, win_col, win_row);
  bytes(redraw_all);
  words(win_left, win_top_m1);
  out.i32(pan_offset);
  words(wrap_width, win_width, win_height, tab_size, capacity_plus_3, max_lines);
  for (const int mark : position_marks) words(mark);
  bytes(mark_state, eol_char, tab_char, eof_char);
  words(pan_step, text_attr, block_attr, alt_attr, use_alt);
  words(self_handle, line_table_handle, block_handle);
}

std::optional<NotePad> NotePad::open(Bytes stored) {
  if (stored.size() < kSize) return std::nullopt;
  const NotePad pad{decoded<NotePadHeader>(stored), stored};
  // Must come before the two reads below, which rely on an end position inside `stored`. A
  // capacity of 100 needs 512 + 103 + 3 = 618 bytes.
  if (!is_sound(pad) || stored.size() < pad.stored_size()) return std::nullopt;
  if (pad.at(0) != '\r' || pad.at(pad.end_position()) != '\0') return std::nullopt;
  return pad;
}

void NotePad::save_header() const {
  ByteWriter out{stored_};
  encode(out);
}

void NotePad::put(int index, std::string_view characters) {
  far_memmove(text_.subspan(to_size(index)), bytes_of(characters));
}

void NotePad::end_text_at(int index) {
  // An index of 1 leaves the empty text, with a fill count of 2. The capacity is not checked here,
  // so the caller must keep `index` inside the text area.
  put(index, '\0');
  fill_count = index + 1;
}

}  // namespace helpcore::editor
