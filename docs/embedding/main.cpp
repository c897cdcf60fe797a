#include <iostream>

#include "engine/engine.h"
#include "platform/runtime.h"

using helpcore::platform::nil;
using helpcore::platform::Value;

int main() {
  helpcore::platform::Runtime runtime;
  helpcore::engine::Engine engine{runtime};  // makes the V_* functions callable

  runtime.call("V_CREATE", "notes");  // NOTES.DBV
  runtime.call("V_USE", "notes");
  const Value pointer = runtime.call("V_REP", "Press F1 for help.", nil);  // six bytes to keep
  std::cout << runtime.call("V_RET", pointer).text() << '\n';
}
