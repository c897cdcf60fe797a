/*
 * Makes the engine's functions callable by name through the host's evaluator. Each table entry
 * binds a function to the one shared set of components, so what one call leaves there is seen by
 * the next. The entry also settles how the call treats the pending error: bare, framed, or framed
 * with an outcome.
 */
#include "engine/engine.h"

#include <functional>
#include <vector>

#include "engine/functions.h"

namespace helpcore::engine {
namespace {

// The callables refer to `engine` and do not own it, so it must outlive them. Names may share a
// function, as V_REP does with V_REPLACE.
std::vector<host::Export> function_table(Components& engine) {
  // A bare function neither clears nor raises the pending error.
  const auto bare = [&](auto* function) { return std::bind_front(function, std::ref(engine)); };
  const auto framed = [&](auto* function) { return engine.frame.framed(bare(function)); };
  const auto deciding = [&](auto* function) {
    return engine.frame.framed_with_outcome(bare(function));
  };

  // clang-format off
  return {
      {"V_CREATE",    framed(v_create)},
      {"V_USE",       deciding(v_use)},
      {"V_CLOSE",     deciding(v_close)},
      {"V_CLOSEALL",  bare(v_closeall)},
      {"V_COMMIT",    framed(v_commit)},
      {"V_SELECT",    framed(v_select)},
      {"V_ISOPEN",    framed(v_isopen)},
      {"V_HANDLE",    framed(v_handle)},

      {"V_REPLACE",   deciding(v_replace)},
      {"V_REP",       deciding(v_replace)},
      {"V_REP2",      deciding(v_replace)},
      {"V_REP3",      deciding(v_replace)},
      {"V_RETRIEVE",  framed(v_retrieve)},
      {"V_RET",       framed(v_retrieve)},
      {"V_RET2",      framed(v_retrieve)},
      {"V_RET3",      framed(v_retrieve)},
      {"V_DELETE",    deciding(v_delete)},
      {"V_TOPPTR",    framed(v_topptr)},
      {"V_ARR_INIT",  bare(v_arr_init)},
      {"V_ARR_NEXT",  bare(v_arr_next)},
      {"V_ARR_EXIT",  bare(v_arr_exit)},

      {"V_ERRNO",     bare(v_errno)},
      {"V_ERRFUNC",   bare(v_errfunc)},
      {"V_SETEXT",    bare(v_setext)},
      {"V_SETCOMMIT", bare(v_setcommit)},
      {"V_SETCMP",    framed(v_setcmp)},
      {"V_SETTABLE",  bare(v_settable)},
      {"V_SETARRREF", bare(v_setarrref)},
      {"V_SETBUFSZ",  bare(v_setbufsz)},
  };
  // clang-format on
}

}  // namespace

// `components_` has to stay declared before `exports_`: the table binds to it here, and on
// destruction the exports must go first.
Engine::Engine(const host::Host& host, host::Names left_out)
    : components_(host), exports_(host.evaluator, function_table(components_), left_out) {}

}  // namespace helpcore::engine
