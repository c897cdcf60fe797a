/*
 * Connects the tests to a running engine and lets them change its file from outside. The
 * constructor installs the callbacks and an error handler that turns each error into a line of
 * text, which `raised` hands out and clears. `patch`, `cut` and `append_record` read the whole
 * file, change the copy and pass it to `rewrite`, which closes the file, writes it and opens it
 * again.
 */
#include "tests/support/engine_fixture.h"

#include <sstream>

#include "engine/file/pointer.h"
#include "programs/engine_callbacks.h"

namespace helpcore::test {
namespace {

engine::DbvRecordRef ref_of(const Value& pointer) {
  engine::SerialCounter serials;
  return engine::dbv_decode_pointer(pointer.text(), serials).value();
}

}  // namespace

std::size_t offset_of(const Value& pointer) { return ref_of(pointer).offset; }

int serial_of(const Value& pointer) { return ref_of(pointer).serial; }

Value pointer_to(std::size_t offset, int serial) {
  return text_of(
      engine::dbv_encode_pointer({static_cast<std::uint32_t>(offset), static_cast<Byte>(serial),
                                  engine::DbvValueType::kDate}));
}

EngineFixture::EngineFixture() {
  programs::define_engine_callbacks(runtime);
  // The site and the position come from the engine, since `error` carries only the codes for the
  // application. An error answered with retry is noted too, and each one uses up one of `retries`.
  runtime.set_error_handler([this](const platform::Error& error) {
    last_error = error;
    const engine::ErrorCode& code = engine.components().errors.code();
    std::ostringstream text;
    text << (raised_.empty() ? "" : "; ") << error.generic << ", " << error.subcode << ", "
         << static_cast<int>(code.site) << '.' << code.position
         << (error.severity == host::Severity::kWarning ? " warning" : "");
    raised_ += text.str();
    if (retries == 0) return host::ErrorAnswer::kDefault;
    --retries;
    return host::ErrorAnswer::kRetry;
  });
}

// Closes first, so that the file can be created anew while an older one is in use. A failed
// assertion ends only this function, not the test that called it.
void EngineFixture::open_new(const Value& mode) {
  call("V_CLOSE");
  ASSERT_EQ(call("V_CREATE", kFile), true);
  ASSERT_EQ(call("V_USE", kFile, nil, nil, mode), call("V_SELECT"));
}

void EngineFixture::patch(std::size_t offset, std::string_view bytes) {
  rewrite(read_file(kFile).replace(offset, bytes.size(), bytes));
}

void EngineFixture::cut(std::size_t size) { rewrite(read_file(kFile).substr(0, size)); }

Value EngineFixture::append_record(int type, std::string_view data) {
  const engine::DbvRecordHeader header{static_cast<std::uint32_t>(data.size()), 1,
                                       static_cast<engine::DbvValueType>(type)};
  std::string content = read_file(kFile);
  // The record will start at the old end of the file, so the pointer is made before anything is
  // appended. The padding of `x` fills the data up to the size the header works out.
  Value pointer = pointer_to(content.size(), header.serial);
  content.append(text_of(encoded(header)))
      .append(data)
      .append(header.data_size() - data.size(), 'x');
  rewrite(content);
  return pointer;
}

void EngineFixture::rewrite(const std::string& content) {
  call("V_CLOSE");
  write_file(kFile, content);
  call("V_USE", kFile);
}

std::string EngineFixture::raised() { return std::exchange(raised_, {}); }

}  // namespace helpcore::test
