// The callable functions that make, recognise and end an editor object.
#pragma once

#include <cstdint>

#include "editor/default_attributes.h"
#include "host/host.h"

namespace helpcore::editor {

// NPCREATE: the handle, or 1 for a holder that took the object; 0 on failure.
std::uint16_t create_object(const host::Host& host, DefaultAttributes& defaults);
// NPFREE.
void free_object(const host::Host& host);
// OBJTYPE: the first word of a segment, of a string, or of the string that an array begins with.
std::int16_t object_type(const host::Host& host);

}  // namespace helpcore::editor
