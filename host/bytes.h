// Byte ranges, and the one way in which stored numbers are read and written: little-endian, in
// order, through a cursor.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace helpcore {

using Byte = std::uint8_t;
using Bytes = std::span<Byte>;
using ByteView = std::span<const Byte>;

inline ByteView bytes_of(std::string_view text) {
  return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

inline std::string_view text_of(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What a function that takes a NUL-terminated string sees of `text`.
constexpr std::string_view up_to_nul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// Reads a range from its front. The caller makes sure that the range is long enough.
class ByteReader {
 public:
  explicit ByteReader(ByteView input) : rest_(input) {}

  Byte u8() { return bytes(1)[0]; }
  std::uint16_t u16() { return number<std::uint16_t>(); }
  std::uint32_t u32() { return number<std::uint32_t>(); }
  std::uint64_t u64() { return number<std::uint64_t>(); }
  std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

  ByteView bytes(std::size_t count) {
    const ByteView front = rest_.first(count);
    rest_ = rest_.subspan(count);
    return front;
  }
  void skip(std::size_t count) { bytes(count); }
  std::size_t remaining() const { return rest_.size(); }

 private:
  template <class Number>
  Number number() {
    const ByteView digits = bytes(sizeof(Number));
    std::uint64_t value = 0;
    for (std::size_t place = 0; place < sizeof(Number); ++place)
      value |= std::uint64_t{digits[place]} << 8 * place;
    return static_cast<Number>(value);
  }

  ByteView rest_;
};

// Fills a range from its front. The caller makes sure that the range is long enough.
class ByteWriter {
 public:
  explicit ByteWriter(Bytes output) : output_(output) {}

  void u8(Byte value) { take(1)[0] = value; }
  void u16(std::uint16_t value) { number(value); }
  void u32(std::uint32_t value) { number(value); }
  void u64(std::uint64_t value) { number(value); }
  void i16(std::int16_t value) { number(static_cast<std::uint16_t>(value)); }
  void i32(std::int32_t value) { number(static_cast<std::uint32_t>(value)); }

  void bytes(ByteView source) {
    std::copy_n(source.data(), source.size(), take(source.size()).data());
  }
  void fill(std::size_t count, Byte value) { std::ranges::fill(take(count), value); }

  ByteView written() const { return output_.first(used_); }
  std::size_t remaining() const { return output_.size() - used_; }

 private:
  Bytes take(std::size_t count) {
    used_ += count;
    return output_.subspan(used_ - count, count);
  }

  template <class Number>
  void number(Number value) {
    const Bytes digits = take(sizeof(Number));
    for (std::size_t place = 0; place < sizeof(Number); ++place)
      digits[place] = static_cast<Byte>(value >> 8 * place);
  }

  Bytes output_;
  std::size_t used_ = 0;
};

// A stored structure has a constant `kSize`, a static `decode` and an `encode`.
template <class Stored>
using Image = std::array<Byte, Stored::kSize>;

template <class Stored>
Stored decoded(ByteView image) {
  ByteReader in{image};
  return Stored::decode(in);
}

template <class Stored>
Image<Stored> encoded(const Stored& stored) {
  Image<Stored> image{};
  ByteWriter out{image};
  stored.encode(out);
  return image;
}

}  // namespace helpcore
