// Compressed values: a prefix that names a method and the string's length, then a coder's output,
// or the string itself where coding does not pay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/compress/compression_table.h"
#include "engine/compress/table_coder.h"
#include "engine/core/allocator.h"
#include "host/bytes.h"

namespace helpcore::engine {

// A caller may pass any other number too, and gets the stored form.
enum class CompressionMethod : std::int16_t {
  kUncoded = 0,
  kPlain = 1,  // asked for: no compressed value at all; in a prefix: the stored form
  kTable = 2,
  kChoose = 3,
  kTableAlias = 4,
  kLzss = 5,
  kSecondTableAlias = 6,
  kLzssAlias = 52,  // only read
  kUncodedAlias = 55,
};

// The prefix.
struct CompressedValue {
  static constexpr std::size_t kSize = 5;

  CompressionMethod method = CompressionMethod::kPlain;
  std::uint16_t length = 0;

  static CompressedValue decode(ByteReader& in) {
    const CompressedValue prefix{CompressionMethod{in.u8()}, in.u16()};
    in.skip(2);
    return prefix;
  }
  void encode(ByteWriter& out) const {
    out.u8(static_cast<Byte>(method));
    out.u16(length);
    out.fill(2, 0);
  }
};

CompressionMethod dbv_pick_method(std::size_t length);

class Compression {
 public:
  explicit Compression(Allocator& allocator) : allocator_(allocator) {}

  static std::size_t work_area_size(std::size_t length) {
    return CompressedValue::kSize + length + 1;
  }

  // Builds the compressed value at the front of `work_area` and answers it; an empty string has
  // none. A `table` that is absent or unsound means the default table.
  ByteView dbv_compress_value(Bytes work_area, ByteView value, CompressionMethod method,
                              std::optional<std::string_view> table);
  // Always with the default table. False when `value` could not be filled; the rest is zero then.
  bool dbv_expand_value(Bytes value, ByteView body, CompressionMethod method);

  CompressionMethod default_method() const { return default_method_; }
  // False for a method that cannot be the default.
  bool set_default_method(CompressionMethod method);
  // Answers the previous string.
  std::string set_default_table(std::string_view text);

 private:
  std::size_t code(Bytes body, ByteView value, CompressionMethod method,
                   std::optional<std::string_view> table);
  const CompressionTable* default_table() const { return table_ ? &*table_ : nullptr; }

  Allocator& allocator_;
  TableCoder table_coder_;
  CompressionMethod default_method_ = CompressionMethod::kPlain;
  std::string table_text_;
  std::optional<CompressionTable> table_;
};

}  // namespace helpcore::engine
