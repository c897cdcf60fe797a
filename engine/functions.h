// The callable functions. Each reads its parameters, asks a component, and sets its result; the
// table in engine.cpp gives it a name and a frame. See docs/engine.md.
#pragma once

#include "engine/components.h"

namespace helpcore::engine {

// area_functions.cpp
void v_create(Components& engine);
Outcome v_use(Components& engine);
Outcome v_close(Components& engine);
void v_closeall(Components& engine);
void v_commit(Components& engine);
void v_select(Components& engine);
void v_isopen(Components& engine);
void v_handle(Components& engine);

// value_functions.cpp
Outcome v_replace(Components& engine);
void v_retrieve(Components& engine);
Outcome v_delete(Components& engine);
void v_topptr(Components& engine);
void v_arr_init(Components& engine);
void v_arr_next(Components& engine);
void v_arr_exit(Components& engine);

// state_functions.cpp
void v_errno(Components& engine);
void v_errfunc(Components& engine);
void v_setext(Components& engine);
void v_setcommit(Components& engine);
void v_setcmp(Components& engine);
void v_settable(Components& engine);
void v_setarrref(Components& engine);
void v_setbufsz(Components& engine);

}  // namespace helpcore::engine
