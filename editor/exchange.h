// Loading a text, and taking it or pieces of it out again. Inside the editor a hard line end is a
// lone CR and a soft one is nothing at all; outside they may be CR LF and 0x8D LF.
#pragma once

#include <cstddef>
#include <string_view>

#include "editor/note_pad.h"

namespace helpcore::editor {

// Every other number means the same as `kSoft`.
enum class Conversion {
  kNone = 0,  // the bytes as they are
  kHard = 1,  // soft line ends become hard ones
  kSoft = 2,  // soft line ends stay soft
};

// Writes `source` as the text, as far as there is room, and answers the number of bytes written.
int np_convert_in(NotePad& pad, Conversion mode, std::string_view source);
// Loads `source` up to its first NUL. The answer still counts what is then cut for lack of lines.
int np_import_text(NotePad& pad, Conversion mode, std::string_view source);

// Answers the converted text, which it builds in a `buffer` of the size given by `export_size`.
std::size_t export_size(const NotePad& pad, Conversion mode);
std::string_view np_export_text(const NotePad& pad, Conversion mode, Bytes buffer);

std::string_view np_copy_at_cursor(const NotePad& pad, int count);
// Neither is longer than the wrap width, nor than the cursor's line.
std::string_view np_copy_line(const NotePad& pad);
std::string_view np_copy_token(NotePad& pad, std::string_view delimiters);

}  // namespace helpcore::editor
