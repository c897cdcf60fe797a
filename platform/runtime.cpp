/*
 * Registers the built-in classes and turns each class into a callable creation function.
 * `define_class` gets a handle from the item store and defines a function in the dispatcher that
 * makes an array and marks it with that handle. `class_name` goes the opposite way, from object to
 * handle to name.
 */
#include "platform/runtime.h"

#include <string>

namespace helpcore::platform {
namespace {

// Nothing here gives the variables a meaning: objects of these classes exist to be stored.
constexpr std::size_t kBuiltInVariables = 12;

}  // namespace

Runtime::Runtime() {
  for (const std::string_view name : {"GET", "TBCOLUMN", "TBROWSE", "ERROR"})
    define_class(name, kBuiltInVariables);
}

void Runtime::define_class(std::string_view name, std::size_t variable_count) {
  const host::ClassHandle handle = items_.new_class(name);
  // The function outlives this call, so it copies the handle and the count.
  define(std::string{name} + "NEW", [this, handle, variable_count](Arguments) {
    Value object = items_.new_array(variable_count);
    items_._objClassSet(object.cell(), handle);
    return object;
  });
}

Value Runtime::array(const std::vector<Value>& elements) {
  Value result = items_.new_array(elements.size());
  for (std::size_t index = 0; index < elements.size(); ++index) result.set(index, elements[index]);
  return result;
}

std::string_view Runtime::class_name(const Value& object) {
  return items_.class_name(items_._objClassGet(object.cell()));
}

}  // namespace helpcore::platform
