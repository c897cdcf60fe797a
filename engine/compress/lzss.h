// The LZSS coder: groups of a flag byte and eight items, each a literal or a copy from a ring of
// the last 4096 bytes. See docs/formats.md.
#pragma once

#include "engine/core/allocator.h"
#include "host/bytes.h"

namespace helpcore::engine {

// Answers the length of the body, or 0 when coding does not pay or there is no memory for it.
// `body` has room for one byte more than `value`.
std::size_t lzss_compress(Bytes body, ByteView value, Allocator& allocator);

// False when the body ends before `value` is full, or there is no memory; the rest of `value` is
// left as it was.
bool lzss_expand(Bytes value, ByteView body, Allocator& allocator);

}  // namespace helpcore::engine
