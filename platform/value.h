// A run-time value as application code written in C++ holds it.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "host/items.h"

namespace helpcore::platform {

class Value;

using Arguments = std::span<const Value>;
using Function = std::function<Value(Arguments)>;

// Copies of an array are the same array. Asking a value for another type than its own gives 0,
// false or nothing.
class Value {
 public:
  Value() = default;
  Value(host::ItemCell cell) : cell_(std::move(cell)) {}
  Value(bool truth) : cell_(host::ItemCell::logical(truth)) {}
  template <std::integral Integer>
  Value(Integer number) : Value(whole(static_cast<std::int64_t>(number))) {}
  Value(double number);
  Value(std::string text);
  Value(std::string_view text) : Value(std::string{text}) {}
  Value(const char* text) : Value(std::string{text}) {}

  static Value memo(std::string text);
  // From "YYYYMMDD"; any other text gives the empty date.
  static Value date(std::string_view text);
  static Value block(Function body);

  const host::ItemCell& cell() const { return cell_; }
  host::ItemType type() const { return cell_.type; }
  bool is_nil() const { return type() == host::ItemType::kNil; }
  bool is_logical() const { return type() == host::ItemType::kLogical; }
  bool is_array() const { return type() == host::ItemType::kArray; }
  bool is_number() const { return cell_.is_number(); }
  bool is_string() const { return cell_.is_string(); }

  bool is_true() const { return is_logical() && cell_.as_logical(); }
  double number() const;
  // The low 32 bits of the number, cut towards zero.
  std::int32_t integer() const;
  // Valid as long as this value is.
  std::string_view text() const;

  // Elements count from 0; one that does not exist throws std::out_of_range.
  std::size_t size() const;
  Value at(std::size_t index) const;
  void set(std::size_t index, Value element) const;

  // Numbers are equal whatever their width, strings whether memo or not, and an array or a code
  // block only to itself.
  friend bool operator==(const Value& a, const Value& b);

 private:
  friend class Reference;

  static Value whole(std::int64_t number);

  host::ItemCell cell_;
};

inline const Value nil;

// Passes a variable to a call so that the function can store into it.
class Reference {
 public:
  explicit Reference(Value& variable) : cell_(&variable.cell_) {}

  host::ItemCell* cell() const { return cell_; }

 private:
  host::ItemCell* cell_;
};

}  // namespace helpcore::platform
