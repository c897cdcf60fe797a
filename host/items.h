// The run time's values, and its services for strings, arrays and objects.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/bytes.h"

namespace helpcore::host {

enum class ItemType : std::uint16_t {
  kNil = 0,
  kInteger = 0x0002,
  kDouble = 0x0008,
  kDate = 0x0020,
  kLogical = 0x0080,
  kCharacter = 0x0400,
  kMemo = 0x0C00,
  kBlock = 0x1000,
  kArray = 0x8000,  // an object is an array with a class
};

// One value. A copy of a cell shares its string, array or code block and keeps it alive; only the
// run time can look inside those.
struct ItemCell {
  static constexpr std::uint16_t kDefaultWidth = 10;

  ItemType type = ItemType::kNil;
  std::uint16_t width = 0;
  std::uint16_t decimals = 0;
  std::uint64_t value = 0;
  std::shared_ptr<void> referent = nullptr;

  static ItemCell integer(std::int32_t number, std::uint16_t display_width = kDefaultWidth) {
    return {ItemType::kInteger, display_width, 0, static_cast<std::uint32_t>(number)};
  }
  static ItemCell real(double number, std::uint16_t display_width, std::uint16_t places) {
    return {ItemType::kDouble, display_width, places, std::bit_cast<std::uint64_t>(number)};
  }
  static ItemCell date(std::uint32_t day_number) { return {ItemType::kDate, 0, 0, day_number}; }
  static ItemCell logical(bool truth) { return {ItemType::kLogical, 0, 0, truth ? 1U : 0U}; }

  bool is_string() const { return type == ItemType::kCharacter || type == ItemType::kMemo; }
  bool is_number() const { return type == ItemType::kInteger || type == ItemType::kDouble; }

  std::int32_t as_integer() const { return static_cast<std::int32_t>(value); }
  double as_real() const { return std::bit_cast<double>(value); }
  std::uint32_t as_day_number() const { return static_cast<std::uint32_t>(value); }
  bool as_logical() const { return static_cast<std::uint16_t>(value) != 0; }

  // Equal for two cells exactly when they hold the very same array.
  const void* identity() const { return referent.get(); }
};

// Valid for one run only.
using ClassHandle = std::uint16_t;
inline constexpr ClassHandle kNoClass = 0;

class Items {
 public:
  virtual ~Items() = default;

  // A new NIL item, which `_itemFree` gives back.
  virtual ItemCell* _itemAlloc() = 0;
  virtual void _itemFree(ItemCell* item) = 0;

  // New items with a value, which `_itemRelease` gives back.
  virtual ItemCell* _itemPutC(std::string_view text) = 0;
  virtual ItemCell* _itemPutNL(std::int32_t number) = 0;
  virtual void _itemRelease(ItemCell* item) = 0;

  // A cell that is no string reads as the empty one.
  virtual std::size_t _itemSize(const ItemCell& string) = 0;
  virtual std::size_t _itemCopyC(const ItemCell& string, std::span<char> destination) = 0;
  virtual std::string_view _itemStringPtr(const ItemCell& string) = 0;

  // Elements count from 1. One that does not exist reads as NIL and refuses a store; a cell that
  // is no array has no elements.
  virtual std::size_t _arrayLen(const ItemCell& array) = 0;
  virtual ItemCell _arrayGetItem(const ItemCell& array, std::size_t element) = 0;
  virtual bool _arrayPutItem(const ItemCell& array, std::size_t element, const ItemCell& item) = 0;
  virtual bool _arrayPutString(const ItemCell& array, std::size_t element,
                               std::string_view text) = 0;
  // All elements, valid until application code runs.
  virtual std::span<const ItemCell> _arrayElemBase(const ItemCell& array) = 0;

  // The bytes of a string element, to be changed in place until application code runs. No other
  // copy of the string sees the change. Nothing when the element is no string.
  virtual std::optional<Bytes> own_string(const ItemCell& array, std::size_t element) = 0;

  virtual ClassHandle _objClassGet(const ItemCell& array) = 0;
  virtual void _objClassSet(const ItemCell& array, ClassHandle handle) = 0;

  // "YYYYMMDD"; eight blanks for the empty date.
  virtual std::string _dateToStr(std::uint32_t day_number) = 0;
};

// An item that goes back to the run time with its holder.
struct ItemReturner {
  Items* items = nullptr;
  void (Items::*give_back)(ItemCell*) = nullptr;

  void operator()(ItemCell* item) const { (items->*give_back)(item); }
};
using HeldItem = std::unique_ptr<ItemCell, ItemReturner>;

}  // namespace helpcore::host
