// Finding, walking and removing the links of a help text inside an editor object. Where a marker
// that one of these looks for is missing, it changes nothing.
#pragma once

#include "editor/note_pad.h"

namespace helpcore::helpers {

using editor::NotePad;

inline int vh_text_length(const NotePad& pad) { return pad.length(); }

bool vh_on_link_start(const NotePad& pad);
bool vh_on_link_end(const NotePad& pad);
bool vh_on_link_marker(const NotePad& pad);
// On a marker, or at most LINK_TEXT_MAX characters in front of a link's end.
bool vh_in_link(const NotePad& pad);
// The number of links that start at or before the cursor.
int vh_link_ordinal(const NotePad& pad);
// The length of the link text around the cursor, or -1.
int vh_link_width(const NotePad& pad);

// The code of the character beside the cursor, or -1.
int vh_prev_char(const NotePad& pad);
int vh_next_char(const NotePad& pad);

// To the text of the next link; after the last comes the first.
void vh_next_link(NotePad& pad);
// To the nearest such marker in that direction, be it under the cursor or of another link.
void vh_goto_link_start(NotePad& pad);
void vh_goto_link_end(NotePad& pad);

// Turns both markers of the link around the cursor into blanks, or neither.
void vh_delete_link(NotePad& pad);

}  // namespace helpcore::helpers
