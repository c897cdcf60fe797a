#include "platform/value.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/calendar.h"
#include "platform/referents.h"

namespace helpcore::platform {
namespace {

using host::ItemCell;
using host::ItemType;

constexpr std::uint16_t kDefaultDecimals = 2;

ItemCell& element_of(const ItemCell& array, std::size_t index) {
  ArrayData* data = array_of(array);
  if (data == nullptr) throw std::out_of_range("the value is no array");
  return data->elements.at(index);
}

}  // namespace

Value::Value(double number)
    : cell_(ItemCell::real(number, ItemCell::kDefaultWidth, kDefaultDecimals)) {}

Value::Value(std::string text) : cell_(string_cell(std::move(text))) {}

Value Value::whole(std::int64_t number) {
  if (std::in_range<std::int32_t>(number))
    return ItemCell::integer(static_cast<std::int32_t>(number));
  return ItemCell::real(static_cast<double>(number), ItemCell::kDefaultWidth, 0);
}

Value Value::memo(std::string text) {
  Value value{std::move(text)};
  value.cell_.type = ItemType::kMemo;
  return value;
}

Value Value::date(std::string_view text) { return ItemCell::date(day_number_of(text)); }

Value Value::block(Function body) {
  return ItemCell{.type = ItemType::kBlock,
                  .referent = std::make_shared<Function>(std::move(body))};
}

double Value::number() const {
  if (type() == ItemType::kInteger) return cell_.as_integer();
  return type() == ItemType::kDouble ? cell_.as_real() : 0;
}

std::int32_t Value::integer() const {
  if (type() == ItemType::kInteger) return cell_.as_integer();
  if (!std::isfinite(number())) return 0;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(number(), 0x1p32)));
}

std::string_view Value::text() const { return text_in(cell_); }

std::size_t Value::size() const { return elements_of(cell_).size(); }

Value Value::at(std::size_t index) const { return element_of(cell_, index); }

void Value::set(std::size_t index, Value element) const {
  element_of(cell_, index) = std::move(element.cell_);
}

bool operator==(const Value& a, const Value& b) {
  if (a.is_number() && b.is_number()) return a.number() == b.number();
  if (a.is_string() && b.is_string()) return a.text() == b.text();
  return a.type() == b.type() && a.cell_.value == b.cell_.value &&
         a.cell_.identity() == b.cell_.identity();
}

}  // namespace helpcore::platform
