/*
 * Builds and expands compressed values. dbv_compress_value settles the method, lets code() try a
 * coder on the room behind the prefix, and falls back to the stored form when that gains nothing.
 * The prefix is written last, because only then is the method certain. dbv_expand_value gets
 * method and body separately and goes the way back. Both use the default table, while the default
 * method is merely kept for whoever asks.
 */
#include "engine/compress/compression.h"

#include <algorithm>
#include <utility>

#include "engine/compress/lzss.h"
#include "host/primitives.h"

namespace helpcore::engine {
namespace {

using Method = CompressionMethod;

constexpr std::size_t kShortestCodedValue = 11;
// Counts only when kChoose leaves the method open. A caller that names kLzss has it tried from 11
// bytes on.
constexpr std::size_t kShortestForLzss = 50;

bool uses_table(Method method) {
  return method == Method::kTable || method == Method::kTableAlias ||
         method == Method::kSecondTableAlias;
}

}  // namespace

Method dbv_pick_method(std::size_t length) {
  return length < kShortestForLzss ? Method::kTable : Method::kLzss;
}

ByteView Compression::dbv_compress_value(Bytes work_area, ByteView value, Method method,
                                         std::optional<std::string_view> table) {
  if (value.empty()) return {};
  if (method == Method::kChoose) method = dbv_pick_method(value.size());

  const Bytes body = work_area.subspan(CompressedValue::kSize);
  std::size_t body_size = code(body, value, method, table);
  // Coding has to save at least one byte, prefix included: for 100 bytes a body of 94 is kept, 99
  // in all, and one of 95 is not. The stored form then overwrites the attempt and takes 105.
  if (body_size == 0 || CompressedValue::kSize + body_size >= value.size()) {
    method = Method::kPlain;
    body_size = value.size();
    far_memmove(body, value);
  }
  ByteWriter prefix{work_area};
  CompressedValue{method, static_cast<std::uint16_t>(value.size())}.encode(prefix);
  return work_area.first(CompressedValue::kSize + body_size);
}

// Answers the length of the body, or 0 when there is none to use.
std::size_t Compression::code(Bytes body, ByteView value, Method method,
                              std::optional<std::string_view> table) {
  if (value.size() < kShortestCodedValue) return 0;
  if (method == Method::kLzss) return lzss_compress(body, value, allocator_);
  if (!uses_table(method)) return 0;

  const auto given = CompressionTable::parse(bytes_of(table.value_or("")));
  const CompressionTable* resolved = given ? &*given : default_table();
  const std::size_t size =
      table_coder_.tbl_compress(far_memset(body.first(value.size()), 0), value, resolved);
  return table_coder_.is_true_to(resolved) ? size : 0;
}

bool Compression::dbv_expand_value(Bytes value, ByteView body, Method method) {
  // Zeroed first, so that a short body leaves zeros behind what it filled: 3 stored bytes for a
  // value of 5 give those three, two zeros and false.
  far_memset(value, 0);
  if (uses_table(method)) return table_coder_.tbl_expand(value, body, default_table());
  if (method == Method::kLzss || method == Method::kLzssAlias)
    return lzss_expand(value, body, allocator_);
  if (method != Method::kPlain) return false;
  far_memmove(value, body.first(std::min(body.size(), value.size())));
  return body.size() >= value.size();
}

bool Compression::set_default_method(Method method) {
  // The numbers 0 to 6 and 55 pass, kChoose among them. 52 does not, as code() has no coder for
  // it.
  const bool known = (method >= Method::kUncoded && method <= Method::kSecondTableAlias) ||
                     method == Method::kUncodedAlias;
  if (known) default_method_ = method;
  return known;
}

std::string Compression::set_default_table(std::string_view text) {
  // A string that does not parse leaves no default table, yet its text is kept and is what the
  // next call answers.
  table_ = CompressionTable::parse(bytes_of(text));
  return std::exchange(table_text_, std::string{text});
}

}  // namespace helpcore::engine
