/*
 * Makes the items, arrays and classes that native code works with, and reads and changes array
 * elements. Strings and arrays are shared through a cell's referent, so a copied cell shows later
 * changes to the same array's elements. The store watches its arrays through weak entries, which
 * let an array die with its last cell.
 */
#include "platform/item_store.h"

#include "platform/calendar.h"

namespace helpcore::platform {
namespace {

using host::ItemCell;

// Elements count from 1; 0 and numbers past the end give null.
ItemCell* find_element(const ItemCell& array, std::size_t element) {
  const std::span<ItemCell> elements = elements_of(array);
  return element >= 1 && element <= elements.size() ? &elements[element - 1] : nullptr;
}

}  // namespace

ItemStore::~ItemStore() {
  // Arrays that hold each other would keep themselves alive for good; emptying those that are left
  // breaks such rings.
  for (const auto& entry : arrays_)
    if (const auto array = entry.lock()) array->elements.clear();
}

ItemCell ItemStore::new_array(std::size_t length) {
  // Sweeps only when the push below would have to grow the list.
  if (arrays_.size() == arrays_.capacity()) forget_dead_arrays();
  auto array = std::make_shared<ArrayData>();
  array->elements.resize(length);
  arrays_.push_back(array);
  return {.type = host::ItemType::kArray, .referent = std::move(array)};
}

// Leaves room for as many arrays as survive, so that the cost of a new one stays constant.
void ItemStore::forget_dead_arrays() {
  std::erase_if(arrays_, [](const auto& entry) { return entry.expired(); });
  arrays_.reserve(2 * arrays_.size());
}

host::ClassHandle ItemStore::new_class(std::string_view name) {
  class_names_.emplace_back(name);
  // The handle is the class's place counted from 1, and a repeated name gets a handle of its own.
  return static_cast<host::ClassHandle>(class_names_.size());
}

std::string_view ItemStore::class_name(host::ClassHandle handle) const {
  if (handle == host::kNoClass || handle > class_names_.size()) return {};
  return class_names_[handle - 1U];
}

// The caller owns the new item and gives it back through _itemFree or _itemRelease, which do the
// same.
ItemCell* ItemStore::_itemAlloc() { return new ItemCell; }

void ItemStore::_itemFree(ItemCell* item) { delete item; }

ItemCell* ItemStore::_itemPutC(std::string_view text) {
  return new ItemCell{string_cell(std::string{text})};
}

ItemCell* ItemStore::_itemPutNL(std::int32_t number) {
  return new ItemCell{ItemCell::integer(number)};
}

void ItemStore::_itemRelease(ItemCell* item) { _itemFree(item); }

std::size_t ItemStore::_itemSize(const ItemCell& string) { return text_in(string).size(); }

std::size_t ItemStore::_itemCopyC(const ItemCell& string, std::span<char> destination) {
  // Copies what fits and adds no nul; the result is the number of characters copied.
  return text_in(string).copy(destination.data(), destination.size());
}

std::string_view ItemStore::_itemStringPtr(const ItemCell& string) { return text_in(string); }

std::size_t ItemStore::_arrayLen(const ItemCell& array) { return elements_of(array).size(); }

ItemCell ItemStore::_arrayGetItem(const ItemCell& array, std::size_t element) {
  const ItemCell* cell = find_element(array, element);
  return cell != nullptr ? *cell : ItemCell{};
}

bool ItemStore::_arrayPutItem(const ItemCell& array, std::size_t element, const ItemCell& item) {
  ItemCell* cell = find_element(array, element);
  if (cell == nullptr) return false;
  *cell = item;
  return true;
}

bool ItemStore::_arrayPutString(const ItemCell& array, std::size_t element, std::string_view text) {
  return _arrayPutItem(array, element, string_cell(std::string{text}));
}

std::span<const ItemCell> ItemStore::_arrayElemBase(const ItemCell& array) {
  return elements_of(array);
}

std::optional<Bytes> ItemStore::own_string(const ItemCell& array, std::size_t element) {
  ItemCell* cell = find_element(array, element);
  if (cell == nullptr || !cell->is_string()) return std::nullopt;
  // Other cells may hold the same string, so it is copied before its bytes are opened for writing;
  // otherwise their text would change too.
  if (cell->referent.use_count() > 1) *cell = string_cell(std::string{text_in(*cell)});
  return writable_text_in(*cell);
}

host::ClassHandle ItemStore::_objClassGet(const ItemCell& array) {
  const ArrayData* data = array_of(array);
  return data != nullptr ? data->class_handle : host::kNoClass;
}

void ItemStore::_objClassSet(const ItemCell& array, host::ClassHandle handle) {
  // The class belongs to the array and not to the cell, so every cell of that array sees the
  // change.
  if (ArrayData* data = array_of(array)) data->class_handle = handle;
}

std::string ItemStore::_dateToStr(std::uint32_t day_number) { return date_text_of(day_number); }

}  // namespace helpcore::platform
