// The fixture with an engine, the application's callbacks, and a handler that takes notes.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/fixture.h"

namespace helpcore::test {

// The position of the record that a pointer names, and its serial.
std::size_t offset_of(const Value& pointer);
int serial_of(const Value& pointer);
Value pointer_to(std::size_t offset, int serial);

class EngineFixture : public Fixture {
 protected:
  static constexpr const char* kFile = "TEST.DBV";
  static constexpr int kShared = 0x42;

  EngineFixture();

  // Creates `kFile` and opens it in the current area; NIL is the default mode.
  void open_new(const Value& mode = nil);
  Value store(const Value& value, const Value& old = nil) { return call("V_REP", value, old); }
  Value retrieve(const Value& pointer) { return call("V_RET", pointer); }

  // Overwrites bytes of `kFile`, or cuts it, behind the back of the engine, and opens it again.
  void patch(std::size_t offset, std::string_view bytes);
  void cut(std::size_t size);
  // The pointer of a record that is added to the end of `kFile` in the same way.
  Value append_record(int type, std::string_view data);

  // The errors raised since the last look, such as "21, 83, 2.2" or "32, 41, 11.1 warning", with
  // "; " between them.
  std::string raised();

  engine::Engine engine{host};
  platform::Error last_error;
  // How many more errors the handler answers with retry.
  int retries = 0;

 private:
  void rewrite(const std::string& content);

  std::string raised_;
};

}  // namespace helpcore::test
