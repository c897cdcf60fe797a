/*
 * Translates between a class's name and the handle that the run time gives it, and makes the
 * evaluator calls that this takes. Installing the hooks lets an outside library fill them first;
 * the built-in pair takes the gaps and works from table_. A handle enters that table when its
 * class is first asked for successfully, and stays there.
 */
#include "engine/value/classes.h"

#include <algorithm>

namespace helpcore::engine {
namespace {

using host::ItemCell;

constexpr std::string_view kOutsideLibraryMark = "CSY_P073";

}  // namespace

void Classes::arr_install_class_hooks() {
  if (host_.evaluator._symFind(kOutsideLibraryMark)) {
    // CLASS runs only while set_class is empty, so installing again leaves a hook that is already
    // there alone.
    if (!hooks_.set_class) call_if_bound("CLASS");
  } else {
    hooks_ = {};
  }
  // Both built-in hooks hold this object's address, so it must not move: a copy would carry hooks
  // that still call into the first one.
  if (!hooks_.set_class) hooks_.set_class = std::bind_front(&Classes::arr_class_from_name, this);
  if (!hooks_.class_name) hooks_.class_name = std::bind_front(&Classes::arr_class_name, this);
  arr_class_table_init();
}

void Classes::arr_class_table_init() {
  for (BuiltInClass& entry : table_) entry.symbol = host_.evaluator._symFindOrAdd(entry.name);
}

bool Classes::dbv_is_object(const ItemCell& array) const {
  return host_.items._objClassGet(array) != host::kNoClass;
}

bool Classes::set_class(const ItemCell& array, std::string_view name) const {
  return hooks_.set_class && hooks_.set_class(array, name);
}

std::string Classes::class_name(const ItemCell& object) const {
  return hooks_.class_name ? hooks_.class_name(object) : "";
}

// The run time tells a class's handle only through an object, so one is made and dropped.
host::ClassHandle Classes::arr_class_handle(std::string_view name) {
  const std::optional<host::Symbol> symbol = host_.evaluator._symFind(name);
  const auto entry = std::ranges::find(table_, symbol, &BuiltInClass::symbol);
  // The test for an empty symbol is needed because a table entry without a symbol would compare
  // equal to it and be found.
  if (!symbol || entry == table_.end()) return host::kNoClass;
  // For GET this calls GETNEW. If that is not bound, the handle stays kNoClass and the next
  // request tries again.
  if (entry->handle == host::kNoClass && call_if_bound(std::string{entry->name} + "NEW"))
    entry->handle = host_.items._objClassGet(host_.results.return_item());
  return entry->handle;
}

bool Classes::arr_class_from_name(const ItemCell& array, std::string_view name) {
  const host::ClassHandle handle = arr_class_handle(name);
  if (handle != host::kNoClass) host_.items._objClassSet(array, handle);
  return handle != host::kNoClass;
}

std::string Classes::arr_class_name(const ItemCell& object) {
  host::Evaluator& evaluator = host_.evaluator;
  const std::optional<host::Symbol> symbol = evaluator._symFindOrAdd("__CLASSNAM");
  if (!symbol) return "";
  if (!evaluator.is_bound(*symbol)) evaluator.bind(*symbol, evaluator.class_name_function());

  evaluator._stackPushSymbol(*symbol);
  evaluator._stackPushItem({});
  evaluator._stackPushInt(static_cast<std::int16_t>(host_.items._objClassGet(object)));
  evaluator._stackCall(1);
  return std::string{host_.items._itemStringPtr(host_.results.return_item())};
}

bool Classes::call_if_bound(std::string_view function) const {
  host::Evaluator& evaluator = host_.evaluator;
  const std::optional<host::Symbol> symbol = evaluator._symFind(function);
  if (!symbol || !evaluator.is_bound(*symbol)) return false;
  evaluator._stackPushSymbol(*symbol);
  evaluator._stackPushItem({});
  evaluator._stackCall(0);
  return true;
}

}  // namespace helpcore::engine
