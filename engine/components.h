// The engine's state, each component after those that it uses. Only the callable functions see
// them all.
#pragma once

#include "engine/compress/compression.h"
#include "engine/core/allocator.h"
#include "engine/core/areas.h"
#include "engine/core/call_frame.h"
#include "engine/core/pending_error.h"
#include "engine/core/serial_counter.h"
#include "engine/file/names.h"
#include "engine/file/open_files.h"
#include "engine/file/update.h"
#include "engine/value/array_reader.h"
#include "engine/value/array_writer.h"
#include "engine/value/classes.h"
#include "engine/value/value_reader.h"
#include "engine/value/value_store.h"
#include "host/host.h"

namespace helpcore::engine {

// Members are built in the order of their declaration and destroyed in reverse, so a component can
// rely on those above it in its constructor and its destructor. The object has to stay where it
// was made: in a copy, `compression` would still refer to the allocator of the first.
struct Components {
  explicit Components(const host::Host& services) : host(services) {}

  const host::Host host;
  host::Parameters& parameters = host.parameters;
  host::Results& results = host.results;

  PendingError errors{host};
  Allocator allocator{host.memory, errors};
  SerialCounter serials;
  Classes classes{host};
  // The hook captures this object. As `classes` is declared above `areas`, it is built before the
  // hook can run and outlives it.
  Areas areas{host, errors, allocator, serials, [this] { classes.arr_install_class_hooks(); }};
  CallFrame frame{results, errors, areas};

  FileNames names{host.files, host.settings};
  OpenFiles files{host, errors, allocator, areas};
  Updates updates{host, errors, allocator};

  Compression compression{allocator};
  ArrayWriter array_writer{host.items, errors, allocator, classes};
  ArrayReader array_reader{host, errors, classes};
  ValueStore store{
      {host.items, errors, allocator, serials, files, updates, compression, classes, array_writer}};
  ValueReader reader{host, errors, allocator, compression, array_reader};
};

}  // namespace helpcore::engine
