/*
 * Converts a text between its outside form and the one inside the editor, and copies pieces out of
 * it. Loading cuts the text first to the buffer and then to the line table, drops the old marks
 * and puts the cursor at the start. A converting export goes line by line through the table, so
 * the layout must be current. The views from the np_copy functions point into the pad, and hold
 * only until its text changes.
 */
#include "editor/exchange.h"

#include <algorithm>

#include "editor/cursor.h"
#include "editor/words.h"
#include "editor/wrap.h"

namespace helpcore::editor {
namespace {

constexpr char kSoftReturn = '\x8D';
constexpr std::string_view kHardBreak = "\r\n";
constexpr std::string_view kSoftBreak = "\x8D\n";

// The text for which an overflowed table has no entries.
std::string_view unwrapped_rest(const NotePad& pad) {
  const int start = pad.start_behind(pad.lines[pad.lines.entries_used()]);
  return pad.piece(start, pad.fill_count - start);
}

void export_line(const NotePad& pad, const np_line_entry& line, Conversion mode, ByteWriter& out) {
  std::string_view characters = pad.piece(line);
  const bool is_hard = pad.is_hard(line);
  // A tab that fits no line fills the rest of the table with empty lines, which the text lacks.
  if (!is_hard && characters.empty()) return;
  // One blank at the wrap gives way to the break; a later load with kSoft turns the 0x8D into a
  // blank again.
  if (!is_hard && characters.ends_with(' ')) characters.remove_suffix(1);
  out.bytes(bytes_of(characters));
  out.bytes(bytes_of(is_hard || mode == Conversion::kHard ? kHardBreak : kSoftBreak));
}

}  // namespace

int np_convert_in(NotePad& pad, Conversion mode, std::string_view source) {
  int written = 0;
  // A carriage return that takes the place of a blank is charged all the same.
  int room = pad.capacity();
  for (char character : source) {
    if (room == 0) break;
    if (mode != Conversion::kNone && character == '\n') continue;
    // Given "a", a blank, 0x8D, LF and "b", kSoft skips the 0x8D and yields "a b", while kHard
    // steps back onto the blank and yields "a", CR, "b". Both write 3 characters, but kHard uses
    // up 4 of the room.
    if (mode != Conversion::kNone && character == kSoftReturn) {
      const bool follows_blank = pad.at(written) == ' ';
      if (follows_blank && mode != Conversion::kHard) continue;
      if (follows_blank) --written;
      character = mode == Conversion::kHard ? '\r' : ' ';
    }
    pad.put(++written, character);
    --room;
  }
  pad.end_text_at(written + 1);
  return written;
}

int np_import_text(NotePad& pad, Conversion mode, std::string_view source) {
  const int written = np_convert_in(pad, mode, up_to_nul(source));
  pad.position_marks = {};
  if (!np_rewrap(pad)) {
    // The text now ends with the last line that the table holds. It is laid out once more because
    // the table was made for the longer text.
    pad.end_text_at(pad.lines[pad.max_lines].end());
    np_rewrap(pad);
  }
  np_cursor_text_start(pad);
  return written;
}

std::size_t export_size(const NotePad& pad, Conversion mode) {
  if (mode == Conversion::kNone) return to_size(pad.fill_count);
  // An upper bound: each line may gain two bytes, and each character of the rest may be a CR that
  // gains an LF. With 3 lines, no rest and a fill_count of 30 it is 36.
  return to_size(pad.fill_count) + kHardBreak.size() * to_size(pad.lines.entries_used()) +
         unwrapped_rest(pad).size();
}

std::string_view np_export_text(const NotePad& pad, Conversion mode, Bytes buffer) {
  ByteWriter out{buffer};
  if (mode == Conversion::kNone) {
    out.bytes(bytes_of(pad.piece(1, pad.length())));
  } else {
    for (int line = 1; line <= pad.lines.entries_used(); ++line)
      export_line(pad, pad.lines[line], mode, out);
    for (const Byte character : bytes_of(unwrapped_rest(pad))) {
      out.u8(character);
      if (character == '\r') out.u8('\n');
    }
  }
  // The NUL on the end position takes the last line's break with it.
  return up_to_nul(text_of(out.written()));
}

std::string_view np_copy_at_cursor(const NotePad& pad, int count) {
  return pad.piece(pad.cursor_index, std::min(count, pad.end_position() - pad.cursor_index));
}

std::string_view np_copy_line(const NotePad& pad) {
  return pad.piece(pad.lines[pad.cursor_line()]).substr(0, unsigned_word(pad.wrap_width));
}

std::string_view np_copy_token(NotePad& pad, std::string_view delimiters) {
  const std::optional<Token> token = np_token_bounds(pad, delimiters);
  if (!token) return {};
  // Both bounds belong to the token, so 5 and 9 give 5 characters.
  return pad.piece(token->first, token->last - token->first + 1)
      .substr(0, np_copy_line(pad).size());
}

}  // namespace helpcore::editor
