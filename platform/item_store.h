// Strings, arrays and classes. A value lives as long as a cell refers to it; arrays that only hold
// one another go when the store does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/items.h"
#include "platform/referents.h"

namespace helpcore::platform {

// Gives out the cells through which strings, arrays and objects are passed around. A cell owns its
// text or elements through a shared pointer, while the store keeps only weak pointers to arrays
// and so does not prolong their lives. An object is an array with a class handle: `new_class`
// yields the handle, `_objClassSet` puts it on an array, and `_objClassGet` with `class_name`
// leads back from the object to its name.
class ItemStore final : public host::Items {
 public:
  ItemStore() = default;
  ~ItemStore() override;
  ItemStore(const ItemStore&) = delete;
  ItemStore& operator=(const ItemStore&) = delete;

  // Whoever receives this cell must keep it or a copy, because the store's own pointer does not
  // hold the array.
  host::ItemCell new_array(std::size_t length);
  host::ClassHandle new_class(std::string_view name);
  // Empty for a handle that names no class.
  std::string_view class_name(host::ClassHandle handle) const;

  host::ItemCell* _itemAlloc() override;
  void _itemFree(host::ItemCell* item) override;
  host::ItemCell* _itemPutC(std::string_view text) override;
  host::ItemCell* _itemPutNL(std::int32_t number) override;
  void _itemRelease(host::ItemCell* item) override;
  std::size_t _itemSize(const host::ItemCell& string) override;
  std::size_t _itemCopyC(const host::ItemCell& string, std::span<char> destination) override;
  std::string_view _itemStringPtr(const host::ItemCell& string) override;
  std::size_t _arrayLen(const host::ItemCell& array) override;
  host::ItemCell _arrayGetItem(const host::ItemCell& array, std::size_t element) override;
  bool _arrayPutItem(const host::ItemCell& array, std::size_t element,
                     const host::ItemCell& item) override;
  bool _arrayPutString(const host::ItemCell& array, std::size_t element,
                       std::string_view text) override;
  std::span<const host::ItemCell> _arrayElemBase(const host::ItemCell& array) override;
  std::optional<Bytes> own_string(const host::ItemCell& array, std::size_t element) override;
  host::ClassHandle _objClassGet(const host::ItemCell& array) override;
  void _objClassSet(const host::ItemCell& array, host::ClassHandle handle) override;
  std::string _dateToStr(std::uint32_t day_number) override;

 private:
  void forget_dead_arrays();

  // Weak, so that being listed here does not count as a use. Two arrays that hold one another keep
  // their counts above zero even when no other cell refers to them.
  std::vector<std::weak_ptr<ArrayData>> arrays_;
  std::vector<std::string> class_names_;
};

}  // namespace helpcore::platform
