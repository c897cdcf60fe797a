// Numbers, dates and logicals as the data of a record.
#pragma once

#include <array>
#include <optional>

#include "engine/file/format.h"
#include "host/items.h"

namespace helpcore::engine {

// The longest string that can be stored, and the most of one that can be read at once.
inline constexpr std::size_t kLongestString = 65535;
inline constexpr std::size_t kLongestRead = 65518;

using ScalarBuffer = std::array<Byte, 14>;

// The data for a cell of one of these types, in `buffer`; none for any other cell.
ByteView encode_scalar(const host::ItemCell& cell, ScalarBuffer& buffer);

// How many bytes of the record make up its value; nothing for a record of another type.
std::optional<std::size_t> scalar_size(const DbvRecordHeader& header);
// From that many bytes. The older form of a double has no decimals of its own.
host::ItemCell decode_scalar(DbvValueType kind, ByteView data, std::uint16_t default_decimals);

}  // namespace helpcore::engine
