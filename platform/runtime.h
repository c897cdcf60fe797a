// The run time on Linux. An application makes one, hands it to each subsystem that it wants, and
// calls their functions by name.
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host.h"
#include "platform/clock.h"
#include "platform/dispatcher.h"
#include "platform/error_system.h"
#include "platform/file_system.h"
#include "platform/heap.h"
#include "platform/item_store.h"
#include "platform/pc.h"
#include "platform/settings.h"
#include "platform/value.h"

namespace helpcore::platform {

class Runtime {
 public:
  Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  const host::Host& host() const { return host_; }
  operator const host::Host&() const { return host_; }

  // Each argument is a Reference or converts to a Value. Throws UndefinedFunction when no function
  // has that name.
  template <class... Passed>
  Value call(std::string_view name, Passed&&... passed) {
    const std::array<Argument, sizeof...(Passed)> arguments{
        Argument(std::forward<Passed>(passed))...};
    return dispatcher_.call(name, arguments);
  }

  // Makes an application function callable; an empty function takes the name away.
  void define(std::string_view name, Function function) {
    dispatcher_.define(name, std::move(function));
  }
  // Makes a class, and its creation function: the class's name followed by NEW.
  void define_class(std::string_view name, std::size_t variable_count);

  Value array(const std::vector<Value>& elements);
  // Empty for anything but an object.
  std::string_view class_name(const Value& object);

  ErrorHandler set_error_handler(ErrorHandler handler) {
    return errors_.set_handler(std::move(handler));
  }
  Settings& settings() { return settings_; }
  const FileSystem& files() const { return files_; }
  Pc& pc() { return pc_; }

 private:
  ItemStore items_;
  Dispatcher dispatcher_{items_};
  Heap heap_;
  ErrorSystem errors_{dispatcher_};
  FileSystem files_;
  Settings settings_;
  Clock clock_;
  Pc pc_;
  host::Host host_{.parameters = dispatcher_,
                   .results = dispatcher_,
                   .evaluator = dispatcher_,
                   .items = items_,
                   .memory = heap_,
                   .errors = errors_,
                   .files = files_,
                   .dos = files_,
                   .settings = settings_,
                   .timer = clock_,
                   .screen = pc_,
                   .bios = pc_};
};

}  // namespace helpcore::platform
