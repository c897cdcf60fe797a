// What the cell of a string or an array refers to in this run time.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/items.h"

namespace helpcore::platform {

inline host::ItemCell string_cell(std::string text) {
  return {.type = host::ItemType::kCharacter,
          .referent = std::make_shared<std::string>(std::move(text))};
}

inline std::string_view text_in(const host::ItemCell& cell) {
  if (!cell.is_string()) return {};
  return *static_cast<const std::string*>(cell.referent.get());
}

// For a string cell that shares its text with no other.
inline Bytes writable_text_in(const host::ItemCell& cell) {
  auto& text = *static_cast<std::string*>(cell.referent.get());
  return {reinterpret_cast<Byte*>(text.data()), text.size()};
}

struct ArrayData {
  std::vector<host::ItemCell> elements;
  host::ClassHandle class_handle = host::kNoClass;

  ~ArrayData();
};

inline ArrayData* array_of(const host::ItemCell& cell) {
  if (cell.type != host::ItemType::kArray) return nullptr;
  return static_cast<ArrayData*>(cell.referent.get());
}

inline std::span<host::ItemCell> elements_of(const host::ItemCell& cell) {
  ArrayData* array = array_of(cell);
  if (array == nullptr) return {};
  return array->elements;
}

// Takes nested arrays apart in a loop: a file can describe a chain of them that is longer than
// the stack is deep.
inline ArrayData::~ArrayData() {
  while (!elements.empty()) {
    const host::ItemCell last = std::move(elements.back());
    elements.pop_back();
    if (last.referent.use_count() != 1) continue;
    for (host::ItemCell& inner : elements_of(last)) elements.push_back(std::exchange(inner, {}));
  }
}

}  // namespace helpcore::platform
