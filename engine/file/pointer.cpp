/*
 * Turns a record reference into six characters that can pass through a character field, and back.
 * Encoding forces the high bit on in the first five bytes and notes in the sixth which of them had
 * it already; decoding checks both marks before it undoes them.
 */
#include "engine/file/pointer.h"

#include "host/primitives.h"

namespace helpcore::engine {
namespace {

constexpr Byte kHighBit = 0x80;
constexpr Byte kFlagBase = 0xE0;
constexpr std::size_t kFlagIndex = 5;

Byte flag_of(std::size_t index) { return static_cast<Byte>(1U << index); }

}  // namespace

DbvPointer dbv_encode_pointer(const DbvRecordRef& ref) {
  DbvPointer pointer = encoded(ref);
  if (ref.is_empty() || (ref.offset == 0 && ref.type == DbvValueType::kString)) {
    far_memset(pointer, ' ');
    return pointer;
  }
  pointer[kFlagIndex] = kFlagBase;
  for (std::size_t index = 0; index < kFlagIndex; ++index) {
    // With 0x41 at index 0 and 0x90 at index 1, the first is stored as 0xC1 without a flag, the
    // second stays as it is and sets flag 0x02.
    if (pointer[index] >= kHighBit) pointer[kFlagIndex] |= flag_of(index);
    pointer[index] |= kHighBit;
  }
  return pointer;
}

std::optional<DbvRecordRef> dbv_decode_pointer(std::optional<std::string_view> text,
                                               SerialCounter& serials) {
  if (!text) return DbvRecordRef{0, serials.advance(), DbvValueType::kBadPointer};
  DbvPointer pointer{};
  // Shorter text leaves zeros behind it, so its flag byte fails the check below, unless the text
  // counts as blank first.
  far_memmove(pointer, bytes_of(text->substr(0, pointer.size())));
  if (pointer[0] == '\0' || pointer[0] == ' ')
    return DbvRecordRef{0, serials.advance(), DbvValueType::kEmpty};

  if (pointer[kFlagIndex] < kFlagBase) return std::nullopt;
  for (std::size_t index = 0; index < kFlagIndex; ++index) {
    if (pointer[index] < kHighBit) return std::nullopt;
    if ((pointer[kFlagIndex] & flag_of(index)) == 0) pointer[index] ^= kHighBit;
  }
  return decoded<DbvRecordRef>(pointer);
}

}  // namespace helpcore::engine
