/*
 * Lays numbers, dates and logicals out as bytes and reads them back. The field order in
 * encode_scalar and decode_scalar must stay the same. The reader first asks scalar_size how many
 * bytes to fetch, and decode_scalar then tells the two forms of a double apart by that count.
 */
#include "engine/value/scalars.h"

namespace helpcore::engine {
namespace {

using host::ItemCell;
using host::ItemType;

constexpr std::size_t kIntegerSize = 6;
// Type, width and decimals at two bytes each and the value at eight: 3 * 2 + 8 = 14.
constexpr std::size_t kWholeCellSize = std::tuple_size_v<ScalarBuffer>;

}  // namespace

ByteView encode_scalar(const ItemCell& cell, ScalarBuffer& buffer) {
  ByteWriter out{buffer};
  switch (cell.type) {
    case ItemType::kInteger:
      out.u16(cell.width);
      out.i32(cell.as_integer());
      break;
    case ItemType::kDouble:
      out.u16(static_cast<std::uint16_t>(cell.type));
      out.u16(cell.width);
      out.u16(cell.decimals);
      out.u64(cell.value);
      break;
    case ItemType::kDate:
      out.u32(cell.as_day_number());
      break;
    case ItemType::kLogical:
      out.u32(cell.as_logical() ? 1 : 0);
      break;
    default:
      break;
  }
  return out.written();
}

std::optional<std::size_t> scalar_size(const DbvRecordHeader& header) {
  switch (header.kind()) {
    case DbvValueType::kInteger:
      return kIntegerSize;
    case DbvValueType::kNumeric:
      return header.length == kWholeCellSize ? kWholeCellSize : sizeof(double);
    case DbvValueType::kDate:
    case DbvValueType::kLogical:
      return sizeof(std::uint32_t);
    default:
      return std::nullopt;
  }
}

ItemCell decode_scalar(DbvValueType kind, ByteView data, std::uint16_t default_decimals) {
  ByteReader in{data};
  if (kind == DbvValueType::kDate) return ItemCell::date(in.u32());
  if (kind == DbvValueType::kLogical) return ItemCell::logical(in.u16() != 0);
  if (kind == DbvValueType::kInteger) {
    // Read in a statement of its own, because the order in which function arguments are evaluated
    // is not fixed.
    const std::uint16_t width = in.u16();
    return ItemCell::integer(in.i32(), width);
  }
  if (data.size() != kWholeCellSize)
    return {ItemType::kDouble, ItemCell::kDefaultWidth, default_decimals, in.u64()};

  // Whatever type the stored cell claims, only a number comes of it.
  const bool is_integer = ItemType{in.u16()} == ItemType::kInteger;
  // Inside braces the reads run from left to right, as the fields were written; as arguments in
  // parentheses they need not.
  const ItemCell cell{ItemType::kDouble, in.u16(), in.u16(), in.u64()};
  return is_integer ? ItemCell::integer(cell.as_integer(), cell.width) : cell;
}

}  // namespace helpcore::engine
