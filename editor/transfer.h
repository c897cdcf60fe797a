// The callable functions that carry text between an editor object and the run time's strings and
// segments. Those without an answer here return a string, which is empty when memory is short.
#pragma once

#include "editor/edits.h"
#include "editor/note_pad.h"
#include "host/host.h"

namespace helpcore::editor {

int store_text(const host::Host& host, NotePad& pad);           // NPSTORE
EditResult insert_text(const host::Host& host, NotePad& pad);   // NPINSERTTE
EditResult insert_block(const host::Host& host, NotePad& pad);  // NPINSERTBL
int copy_block(const host::Host& host, NotePad& pad);           // NPCOPYBLOC
bool is_token(const host::Host& host, NotePad& pad);            // NPISTOKEN

void retrieve_text(const host::Host& host, NotePad& pad);  // NPRETRIEVE
void get_line(const host::Host& host, NotePad& pad);       // NPGETLINE
void get_token(const host::Host& host, NotePad& pad);      // NPGETTOKEN
void get_block(const host::Host& host, NotePad& pad);      // NPGETBLOCK
// NPGETTEXT. Asked for no characters, it does not look at the object.
void get_text(const host::Host& host);

}  // namespace helpcore::editor
