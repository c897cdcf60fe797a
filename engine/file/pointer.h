// The six-byte string by which the application names a value. Every byte has its high bit set, so
// that a pointer survives in a character field; the last one remembers which had it anyway.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/serial_counter.h"
#include "engine/file/format.h"

namespace helpcore::engine {

using DbvPointer = std::array<Byte, DbvRecordRef::kSize>;

// Six blanks for the empty value.
DbvPointer dbv_encode_pointer(const DbvRecordRef& ref);

// Nothing for an invalid pointer. A blank pointer, and none at all, use up a serial.
std::optional<DbvRecordRef> dbv_decode_pointer(std::optional<std::string_view> text,
                                               SerialCounter& serials);

}  // namespace helpcore::engine
