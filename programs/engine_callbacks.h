// The application functions that the engine calls by name.
#pragma once

#include "platform/runtime.h"

namespace helpcore::programs {

// V_ERRDESC and _V__FUNCNA, which word the engine's errors.
void define_error_texts(platform::Runtime& runtime);

// V_ARRAY_RE, which puts a stored array or object together again.
void define_array_rebuilder(platform::Runtime& runtime);

inline void define_engine_callbacks(platform::Runtime& runtime) {
  define_error_texts(runtime);
  define_array_rebuilder(runtime);
}

}  // namespace helpcore::programs
