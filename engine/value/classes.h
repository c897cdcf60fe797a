// A class handle holds for one run only, so a stored object carries its class's name. Two hooks
// translate between the two: the built-in ones know the run time's own four classes, and an outside
// class library can bring its own.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/host.h"

namespace helpcore::engine {

struct ClassHooks {
  // Gives the array the class of that name; false when there is none.
  std::function<bool(const host::ItemCell& array, std::string_view name)> set_class;
  std::function<std::string(const host::ItemCell& object)> class_name;
};

class Classes {
 public:
  explicit Classes(const host::Host& host) : host_(host) {}

  // Calls the outside library's CLASS, if there is one, and fills the slots that it leaves empty.
  void arr_install_class_hooks();
  ClassHooks& hooks() { return hooks_; }

  bool dbv_is_object(const host::ItemCell& array) const;
  // Until the hooks are installed, no class is known.
  bool set_class(const host::ItemCell& array, std::string_view name) const;
  std::string class_name(const host::ItemCell& object) const;

 private:
  struct BuiltInClass {
    std::string_view name;
    std::optional<host::Symbol> symbol = std::nullopt;
    host::ClassHandle handle = host::kNoClass;  // until an object of it is read
  };

  void arr_class_table_init();
  host::ClassHandle arr_class_handle(std::string_view name);
  bool arr_class_from_name(const host::ItemCell& array, std::string_view name);
  std::string arr_class_name(const host::ItemCell& object);
  bool call_if_bound(std::string_view function) const;

  const host::Host& host_;
  ClassHooks hooks_;
  std::array<BuiltInClass, 4> table_{{{"GET"}, {"TBCOLUMN"}, {"TBROWSE"}, {"ERROR"}}};
};

}  // namespace helpcore::engine
