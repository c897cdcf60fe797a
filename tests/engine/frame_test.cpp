/*
 * Calls registered functions by name through the fixture and checks what surrounds such a call:
 * raising an error, running again on retry, and selecting a work area for one call. `raised()`
 * answers the errors since it was last asked, while `last_error` holds the details of the latest
 * one, so the order of calls within a test matters. Some tests redefine V_ERRDESC or the error
 * handler, and later calls in the same test meet the replacement. The closing test exercises byte
 * and shift primitives without an engine.
 */
#include "host/primitives.h"
#include "tests/support/engine_fixture.h"

namespace helpcore::test {
namespace {

using Frame = EngineFixture;

TEST_F(Frame, HandsTheHandlerTheErrorWithItsTexts) {
  EXPECT_EQ(call("V_USE", "missing"), false);
  EXPECT_EQ(raised(), "21, 83, 2.2");
  EXPECT_EQ(last_error.subsystem, "ZARNFILE");
  EXPECT_EQ(last_error.file_name, "MISSING.DBV");
  EXPECT_EQ(last_error.os_code, 2);
  EXPECT_TRUE(last_error.can_retry && last_error.can_default);

  // This file exists but has the wrong content, so file_name must go back to empty and the offer
  // to retry must be gone. Values left from the first error would show here.
  write_file("OTHER.DBV", std::string(2000, 'x'));
  call("V_USE", "other");
  EXPECT_EQ(last_error.operation, "Not A ZarnFile (use)");
  EXPECT_EQ(last_error.file_name, "");
  EXPECT_FALSE(last_error.can_retry);
}

TEST_F(Frame, RaisesWithNumbersWhenTheApplicationHasNoTexts) {
  runtime.define("V_ERRDESC", nullptr);
  runtime.define("_V__FUNCNA", [](Arguments) { return 7; });
  call("V_SELECT", 11);
  // With V_ERRDESC taken away, the operation text is made from the subcode and the site: 26 and
  // 9.0 give "Error 26 at 9.0".
  EXPECT_EQ(raised(), "2, 26, 9.0");
  EXPECT_EQ(last_error.operation, "Error 26 at 9.0");
}

TEST_F(Frame, RunsAgainOnRetryEvenIfTheHandlerHasCalledTheEngine) {
  int launches = 0;
  // Asking for the error's text enters the engine again while V_USE is still failing. V_USE must
  // keep its own arguments and error through that nested call, or the next attempt would not look
  // for the same file.
  runtime.define("V_ERRDESC", [&](Arguments) { return call("V_SELECT"); });
  runtime.set_error_handler([&](const platform::Error& error) {
    EXPECT_EQ(error.subcode, 83);
    // Two launches leave the file missing, and the third creates it under the name in the error.
    // The fourth attempt therefore succeeds, which gives three launches and the answer 1.
    if (++launches == 3) call("V_CREATE", error.file_name);
    return host::ErrorAnswer::kRetry;
  });
  EXPECT_EQ(call("V_USE", "late"), 1);
  EXPECT_EQ(launches, 3);
}

TEST_F(Frame, KeepsTheErrorUntilTheNextFramedCallAndItsSiteForGood) {
  retries = 5;  // not offered, so not taken
  call("V_SELECT", "nobody");
  EXPECT_EQ(raised(), "2, 26, 77.0");
  // V_CLOSEALL, V_SETEXT and V_ERRNO itself leave the number at 26, while V_SELECT resets it to 0.
  // V_ERRFUNC still answers 77 afterwards, from site 77.0.
  call("V_CLOSEALL");
  call("V_SETEXT");
  EXPECT_EQ(call("V_ERRNO"), 26);
  call("V_SELECT");
  EXPECT_EQ(call("V_ERRNO"), 0);
  EXPECT_EQ(call("V_ERRFUNC"), 77);
}

TEST_F(Frame, ReportsLackOfMemoryForTheErrorItself) {
  // The armed failure hits the first allocation from here on, so the lack of memory is reported in
  // place of the trouble with the path.
  memory.allocations.arm(1);
  call("V_CREATE", "no\\where");
  EXPECT_EQ(raised(), "11, 6, 113.1");
  EXPECT_FALSE(last_error.can_retry);
}

TEST_F(Frame, RecordsMisuseOfTheAllocator) {
  engine::Allocator& allocator = engine.components().allocator;
  // A block kind of 3 records error 36, and freeing the block that came back records 67. Both are
  // read through V_ERRNO.
  engine::Block none = allocator.dbv_alloc(1, engine::BlockKind{3});
  EXPECT_EQ(call("V_ERRNO"), 36);
  allocator.dbv_free(none);
  EXPECT_EQ(call("V_ERRNO"), 67);
}

TEST_F(Frame, SelectsByNumberAliasOrFirstFreeArea) {
  EXPECT_EQ(call("V_ISOPEN"), false);
  EXPECT_EQ(call("V_SELECT", ""), false);
  EXPECT_EQ(raised(), "2, 26, 77.0");

  call("V_CREATE", "a");
  call("V_USE", "a", "LongAliasName");
  // The cases run in order, each from the area that the one before it selected. Aliases match on
  // ten characters in either case, so "longaliasn-more" finds area 1. Zero takes the first free
  // area, which is 2 because area 1 is in use.
  const struct {
    Value argument;
    int current;
  } cases[] = {{10, 10}, {nil, 10}, {"", 10}, {"longaliasn-more", 1}, {0, 2}, {"LONGALIASN x", 1}};
  for (const auto& [argument, current] : cases) {
    const Value previous = call("V_SELECT");
    EXPECT_EQ(call("V_SELECT", argument), previous);
    EXPECT_EQ(call("V_SELECT"), current) << describe(argument);
    EXPECT_EQ(call("V_ISOPEN"), current == 1);
  }
  // DOS reserves handles 0 to 4 for its standard devices, so the first file gets 5. A free area, a
  // number out of range and a shortened alias answer -1 without an error.
  EXPECT_EQ(call("V_HANDLE", "longaliasn"), 5);
  for (const Value& area : {Value{2}, Value{11}, Value{"LONG"}})
    EXPECT_EQ(call("V_HANDLE", area), -1);
  EXPECT_EQ(raised(), "");
}

TEST_F(Frame, SelectsTheAreaArgumentForOneCallOnly) {
  call("V_SELECT", 3);
  open_new();
  call("V_SELECT", 1);
  const Value pointer = call("V_REP", "there", nil, "test");
  EXPECT_EQ(call("V_RET", pointer, 3), "there");
  EXPECT_EQ(call("V_SELECT"), 1);

  Value by_reference = 3;  // counts as no argument
  call("V_RET", pointer, Reference{by_reference});
  // Zero means a free area to V_SELECT, but as an area argument it is refused, like 11, -1 and an
  // unknown alias.
  call("V_REP", "x", nil, 0);
  call("V_RET", pointer, 11);
  call("V_DELETE", pointer, "nobody");
  call("V_TOPPTR", nil, -1);
  EXPECT_EQ(raised(), "35, 1, 28.1; 15, 5, 11.1; 15, 5, 28.0; 15, 5, 94.0; 15, 5, 98.0");
}

TEST_F(Frame, LeavesNothingBehindWhenTheApplicationThrows) {
  open_new();
  const Value pointer = store(runtime.array({}));
  call("V_SELECT", 2);
  // Without this function the array cannot be rebuilt, so V_RET throws while area 1 is selected
  // for the call. Area 2 must be current again afterwards.
  runtime.define("V_ARRAY_RE", nullptr);
  EXPECT_THROW(call("V_RET", pointer, 1), platform::UndefinedFunction);
  EXPECT_EQ(call("V_SELECT"), 2);

  runtime.set_error_handler([](const platform::Error&) -> host::ErrorAnswer { throw 1; });
  EXPECT_THROW(call("V_USE", "missing"), int);
}

TEST_F(Frame, LetsAProgramLeaveTheSettingFunctionsOut) {
  platform::Runtime other;
  const engine::Engine plain{other, engine::kSettingFunctions};
  EXPECT_EQ(other.call("V_SETEXT"), ".DBV");
  EXPECT_THROW(other.call("V_SETCOMMIT"), platform::UndefinedFunction);
}

TEST(Primitives, TakeBytesAsUnsignedAndShiftByTheLowByte) {
  // As unsigned bytes, 0xFF minus 0x01 is 254; signed bytes would give -2.
  EXPECT_EQ(far_memcmp(bytes_of("a\xFF"), bytes_of("a\x01"), 2), 254);
  EXPECT_EQ(far_memcmp(bytes_of("abc"), bytes_of("abd"), 2), 0);
  EXPECT_EQ(upper_copy("`az{\xE1"), "`AZ{\xE1");
  // C++ leaves a built-in shift by 32 or more undefined for these types, so the results are fixed
  // here: the sign fills the value, or zeros do. A count of 256 has a low byte of 0 and shifts
  // nothing.
  EXPECT_EQ(dbv_sar32(INT32_MIN, 32), -1);
  EXPECT_EQ(dbv_shr32(0x8000'0000, 31), 1U);
  EXPECT_EQ(dbv_shr32(0x8000'0000, 32), 0U);
  EXPECT_EQ(dbv_shl32(1, 32), 0U);
  EXPECT_EQ(dbv_shl32(1, 256), 1U);
}

}  // namespace
}  // namespace helpcore::test
