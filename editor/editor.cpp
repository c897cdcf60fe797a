/*
 * Binds the names that an application calls to the editor's operations. An entry made by the frame
 * opens the editor object with the stated access, runs one operation on it and converts the result
 * to the stated answer type. NPCREATE, NPFREE, OBJTYPE and NPGETTEXT get no opened object and
 * start from the host instead. The video layer and the default colours come from the Editor, while
 * text and settings live in the object of the call.
 */
#include "editor/editor.h"

#include <functional>

#include "editor/blocks.h"
#include "editor/cursor.h"
#include "editor/display.h"
#include "editor/edits.h"
#include "editor/frame.h"
#include "editor/lifetime.h"
#include "editor/transfer.h"
#include "editor/window.h"
#include "editor/words.h"
#include "editor/wrap.h"

namespace helpcore::editor {

// Runs while exports_ is being initialised, which works because host_, defaults_ and video_ are
// declared before it and so exist already. The closures keep references into this Editor, so it
// must stay where it is for as long as the functions are callable.
std::vector<host::Export> Editor::functions() {
  using enum Access;
  const Frame frame{host_};
  // Binds the host as the first argument. The result then takes no argument, as for free_object,
  // or the NotePad that the frame passes, as for insert_text. std::cref keeps bind_front from
  // copying the host.
  const auto hosted = [this](auto function) { return std::bind_front(function, std::cref(host_)); };
  // np_display also needs the Video, which the frame does not pass.
  const auto display = [this](NotePad& pad) { np_display(pad, video_); };

  // No name is longer than ten characters, so np_word_right is called as NPWORDRIGH. An Unsigned
  // answer promotes to int and leaves through _retnl, so an index of 40000 stays positive, where a
  // Signed one would arrive as -25536; NPCREATE calls _retnl itself to the same effect. The number
  // after an operation stands in for a missing parameter 2: np_insert_char then gets 0, while
  // np_text_attr gets kNotGiven and leaves the colour alone.
  return {
      {"NPCREATE", [this] { host_.results._retnl(create_object(host_, defaults_)); }},
      {"NPFREE", hosted(free_object)},
      {"OBJTYPE", [this] { host_.results._retni(object_type(host_)); }},
      {"NPDISPLAY", frame.with_pad<Nothing>(kLines, display)},

      {"NPCSRINDEX", frame.with_number<Unsigned>(kLines, np_cursor_index, 0)},
      {"NPCSRLEFT", frame.with_number<Unsigned>(kLines, np_cursor_left)},
      {"NPCSRRIGHT", frame.with_number<Unsigned>(kLines, np_cursor_right)},
      {"NPCSRDOWN", frame.with_number<Unsigned>(kLines, np_cursor_down)},
      {"NPCSRHOME", frame.with_pad<Unsigned>(kLines, np_cursor_line_home)},
      {"NPWORDRIGH", frame.with_pad<Unsigned>(kLines, np_word_right)},

      {"NPCSRCOL", frame.with_pad<Signed>(kHeader, np_get_cursor_column)},
      {"NPCSRROW", frame.with_pad<Signed>(kHeader, np_get_cursor_line)},
      {"NPSCRCOL", frame.with_pad<Signed>(kHeader, np_get_screen_column)},
      {"NPSCRROW", frame.with_pad<Signed>(kHeader, np_get_screen_row)},
      {"NPWINCSRCO", frame.with_pad<Signed>(kLines, np_get_window_cursor_col)},
      {"NPWINCSRRO", frame.with_pad<Signed>(kLines, np_get_window_cursor_row)},
      {"NPCOL", frame.with_pad<Signed>(kHeader, np_get_window_left)},
      {"NPROW", frame.with_pad<Signed>(kHeader, np_get_row)},
      {"NPWIDTH", frame.with_pad<Signed>(kHeader, np_get_width)},
      {"NPHEIGHT", frame.with_pad<Signed>(kHeader, np_get_height)},
      {"NPBUFFSIZE", frame.with_pad<Unsigned>(kHeader, &NotePad::length)},
      {"NPMAXBUFFS", frame.with_pad<Unsigned>(kHeader, np_get_capacity)},
      {"NPMAXLINES", frame.with_pad<Signed>(kHeader, np_get_max_lines)},
      {"NPSIZE", frame.with_pad<Unsigned>(kHeader, np_get_object_size)},
      {"NPLINECOUN", frame.with_pad<Unsigned>(kLines, np_line_count)},
      {"NPGETCHAR", frame.with_pad<Signed>(kLines, np_char_at_cursor)},

      {"NPWINTOP", frame.with_number<Signed>(kLines, np_window_top)},
      {"NPWINBOTTO", frame.with_number<Signed>(kLines, np_window_bottom)},
      {"NPWINLEFT", frame.with_number<Signed>(kLines, np_window_left)},
      {"NPWINRIGHT", frame.with_number<Signed>(kLines, np_window_right)},
      {"NPPANCOUNT", frame.with_number<Signed>(kHeader, np_pan_step)},
      {"NPLINELENG", frame.with_number<Unsigned>(kLines, np_line_length, 0)},
      {"NPTABSIZE", frame.with_number<Signed>(kLines, np_tab_size)},
      {"NPCOLOR", frame.with_number<Signed>(kHeader, np_text_attr)},
      {"NPBLOCKCOL", frame.with_number<Signed>(kHeader, np_block_attr)},
      {"NPTABCHAR", frame.with_number<Signed>(kHeader, np_tab_char)},
      {"NPEOLCHAR", frame.with_number<Signed>(kLines, np_eol_char)},
      {"NPEOFCHAR", frame.with_number<Signed>(kLines, np_eof_char)},

      {"NPINSERT", frame.with_number<Signed>(kLines, np_insert_char, 0)},
      {"NPINSERTTE", frame.with_pad<Signed>(kLines, hosted(insert_text))},
      {"NPDELETE", frame.with_pad<Signed>(kLines, np_delete_char)},
      {"NPDELETELI", frame.with_pad<Signed>(kLines, np_delete_line)},

      {"NPBEGINMAR", frame.with_pad<Nothing>(kHeader, np_begin_mark)},
      {"NPENDMARK", frame.with_pad<Nothing>(kLines, np_end_mark)},
      {"NPUNMARK", frame.with_pad<Nothing>(kLines, np_unmark)},
      {"NPBLOCKSTA", frame.with_pad<Unsigned>(kHeader, np_block_start)},
      {"NPBLOCKEND", frame.with_pad<Unsigned>(kLines, np_block_end)},
      {"NPBLOCKSIZ", frame.with_pad<Unsigned>(kHeader, np_block_size)},
      {"NPDELETEBL", frame.with_pad<Unsigned>(kLines, np_delete_block)},
      {"NPCOPYBLOC", frame.with_pad<Signed>(kLines, hosted(copy_block))},
      {"NPGETBLOCK", frame.with_pad<Nothing>(kLines, hosted(get_block))},
      {"NPINSERTBL", frame.with_pad<Signed>(kBlockBuffer, hosted(insert_block))},

      {"NPSTORE", frame.with_pad<Unsigned>(kLines, hosted(store_text))},
      {"NPRETRIEVE", frame.with_pad<Nothing>(kLines, hosted(retrieve_text))},
      {"NPGETTEXT", hosted(get_text)},
      {"NPGETLINE", frame.with_pad<Nothing>(kLines, hosted(get_line))},
      {"NPGETTOKEN", frame.with_pad<Nothing>(kLines, hosted(get_token))},
      {"NPISTOKEN", frame.with_pad<Logical>(kLines, hosted(is_token))},
  };
}

}  // namespace helpcore::editor
