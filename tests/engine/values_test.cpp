/*
 * Checks the stored form of each kind of value, the six-character pointers that name records, and
 * the refusal of pointers that no longer fit. `store` answers a pointer made of a record's
 * position and serial; reading or deleting compares it with the header found there, so a pointer
 * kept from before a replacement is recognised. Expected bytes show the header as a four-byte
 * length, the serial and the type, with low bytes first. Errors gather until `raised()` is asked,
 * so one expectation can cover several calls.
 */
#include "tests/support/engine_fixture.h"

namespace helpcore::test {
namespace {

using host::ItemCell;

class Values : public EngineFixture {
 protected:
  Values() {
    clock.now = 0x183;  // seeds the serial counter with 3
    open_new();
  }
};

TEST_F(Values, AreStoredInTheirFormsAndComeBackWithTheirWidths) {
  // Data shorter than six bytes is filled up with 0x78, which the length does not count. The date
  // is a Julian day number: 0x256858 is 2451544, the last day of 1999. Numbers keep their width
  // beside the value.
  const struct {
    Value value;
    const char* record;
  } cases[] = {{"A", "01000000 05 03 41 7878787878"},
               {Value::memo("Seven!!"), "07000000 06 03 536576656E2121"},
               {ItemCell::integer(-123, 7), "06000000 07 09 0700 85FFFFFF"},
               {ItemCell::real(1.5, 12, 3), "0E000000 08 0E 0800 0C00 0300 000000000000F83F"},
               {Value::date("19991231"), "04000000 09 04 58682500 7878"},
               {true, "04000000 0A 0C 01000000 7878"}};
  for (const auto& [value, record] : cases) {
    const Value pointer = store(value);
    // The new record is the last in the file, so comparing to the end covers the filling too.
    EXPECT_EQ(read_file(kFile).substr(offset_of(pointer)), hex(record));
    EXPECT_EQ(describe(retrieve(pointer)), describe(value));
  }
}

TEST_F(Values, AreNamedByPointersWithEveryHighBitSet) {
  EXPECT_EQ(store("first"), hex("D4 84 80 80 85 E0"));
  // Each byte gets its high bit set, and the sixth gathers the bits this hides. Position 0x80
  // loses the bit of its lowest byte, giving 0x01, and serial 0x90 loses its own, giving 0x10;
  // with 0xE0 that makes F1.
  EXPECT_EQ(pointer_to(0x80, 0x90), hex("80 80 80 80 90 F1"));
  EXPECT_EQ(retrieve(hex("D4 84 80 80 85 E0") + "and more"), "first");
  // One pointer is a character short, one has a byte without its high bit, and the last lacks a
  // fixed bit in its sixth byte.
  for (const char* invalid : {"D4 84 80 80 85", "D4 84 00 80 85 E0", "D4 84 80 80 85 C0"}) {
    retrieve(hex(invalid));
    call("V_DELETE", hex(invalid));
    EXPECT_EQ(raised(), "32, 41, 28.2; 32, 41, 119.0 warning") << invalid;
  }
}

TEST_F(Values, TakeNoSpaceWhenEmptyOrNil) {
  const Value block = Value::block([](Arguments) { return nil; });
  // The block is stored as nil, whose pointer has the position 0xFFFFFFFF and refers to no record.
  // The old record is released all the same.
  const Value nil_pointer = store(block, store("old"));
  EXPECT_EQ(nil_pointer, hex("FF FF FF FF 85 EF"));
  EXPECT_EQ(retrieve(nil_pointer), nil);
  EXPECT_EQ(store("", store("old", nil_pointer)), "      ");
  for (const Value& pointer : {Value{""}, Value{" x"}}) EXPECT_EQ(retrieve(pointer), "");
  for (const Value& pointer : {Value{""}, nil_pointer}) EXPECT_EQ(call("V_DELETE", pointer), "");
  // This is the size of a new file, so the two old texts have left nothing behind.
  EXPECT_EQ(read_file(kFile).size(), 1108U);
  EXPECT_EQ(raised(), "");
}

TEST_F(Values, TakeTheirSerialsFromTheOldRecordOrTheCounter) {
  clock.now = 126;
  open_new();
  EXPECT_EQ(serial_of(store("restarts the counter")), 128);
  EXPECT_EQ(serial_of(store("x")), 3);
  // The serial goes from 3 to 5: an explicit blank pointer takes one more than an omitted one.
  EXPECT_EQ(serial_of(store("a blank pointer uses one up", "")), 5);

  open_new();
  EXPECT_EQ(serial_of(store(runtime.array({}))), 128);
  Value pointer = store("carried past the top");
  EXPECT_EQ(serial_of(pointer), 129);
  // A replacement takes the old record's serial plus one. From 129, 127 replacements reach 256,
  // which is 0 in a byte.
  for (int serial = 130; serial <= 256; ++serial) pointer = store("again", pointer);
  EXPECT_EQ(serial_of(pointer), 0);
}

TEST_F(Values, DeliverTheStretchAskedFor) {
  const Value pointer = store("ABCDEFGHIJ");
  const struct {
    int start, length;
    const char* stretch;
  } cases[] = {{0, 0, "ABCDEFGHIJ"}, {3, 2, "CD"},   {-1, 1, "J"},
               {11, 0, ""},          {9, 100, "IJ"}, {12, 0, "ABCDEFGHIJ"},
               {-99, 2, "AB"},       {2, -1, ""},    {INT32_MIN, INT32_MAX, "ABCDEFGHIJ"}};
  for (const auto& [start, length, stretch] : cases)
    EXPECT_EQ(call("V_RET", pointer, nil, start, length), stretch) << start << ", " << length;
}

TEST_F(Values, HaveALongestStringAndALongestRead) {
  const std::string text = random_text(65535, "abc");
  const Value pointer = store(text);
  EXPECT_EQ(store(text + "!", pointer), false);
  // From position 18, 65,518 characters remain, and that can still be read at once. Starting at 17
  // asks for one more and is refused, so a text of full length has to be fetched in stretches.
  EXPECT_EQ(call("V_RET", pointer, nil, 18), text.substr(17));
  call("V_RET", pointer, nil, 17);
  EXPECT_EQ(raised(), "3, 35, 11.2; 3, 35, 29.6");
}

TEST_F(Values, AreReadInOlderFormsAndRefusedInBrokenOnes) {
  // The first case stores no width or decimals, so its 5 decimals come from this setting.
  runtime.settings().set_decimals(5);
  const struct {
    int type;
    const char* data;
    const char* value;
    const char* error;
  } cases[] = {{14, "000000000000F83F", "1.5:10.5", ""},
               {14, "0004 0C00 0300 000000000000F83F", "1.5:12.3", ""},
               {12, "0000 FFFF", ".F.", ""},
               {9, "0A00 01", ".F.", "32, 4, 28.8"},
               {11, "", ".F.", "32, 4, 28.8"},
               {0x80, "", ".F.", "32, 4, 28.8"},
               {33, "", ".F.", "32, 32, 28.3"}};
  for (const auto& [type, data, value, error] : cases) {
    // A refused record also reads as .F., so the error column is what separates it from a stored
    // false.
    EXPECT_EQ(describe(retrieve(append_record(type, hex(data)))), value) << type;
    EXPECT_EQ(raised(), error) << type;
  }
  const Value pointer = store("cut short");
  // Keeps the six bytes of the header and four of the nine characters.
  cut(offset_of(pointer) + 10);
  retrieve(pointer);
  EXPECT_EQ(raised(), "23, 81, 29.5");
}

TEST_F(Values, AreNotReleasedThroughAStaleOrForgedPointer) {
  const Value replaced = store("replaced");
  const Value deleted = store("deleted!");
  const Value node = append_record(11, "a node");
  store("current!", replaced);
  call("V_DELETE", deleted);
  const std::string before = read_file(kFile);
  // Serial 0xFF matches the mark of the deleted extent, and serial 1 that of the index node at 86,
  // so these two must be refused for what they point at. The positions 5 and 99,999 and the number
  // 42 name no place that can hold a record.
  const struct {
    Value pointer;
    const char* error;
  } cases[] = {{replaced, "32, 31, 46.1 warning"},
               {pointer_to(offset_of(deleted), 0xFF), "32, 32, 46.2 warning"},
               {node, "32, 32, 46.0 warning"},
               {pointer_to(86, 1), "32, 32, 46.0 warning"},
               {pointer_to(8, 0), "32, 32, 46.0 warning"},
               {pointer_to(5, 0), "23, 81, 45.1"},
               {pointer_to(99'999, 0), "23, 81, 45.1"},
               {42, "23, 81, 45.1"}};
  for (const auto& [pointer, error] : cases) {
    EXPECT_EQ(call("V_DELETE", pointer), false);
    EXPECT_EQ(raised(), error);
  }
  retrieve(replaced);
  retrieve(deleted);
  EXPECT_EQ(raised(), "32, 32, 28.3; 32, 32, 28.3");
  EXPECT_EQ(read_file(kFile), before);
}

TEST_F(Values, StayReachableWhenTheStoreRaisesAnError) {
  const Value stale = store("old");
  const Value current = store("current", stale);
  retries = 9;
  // The new value is stored and its pointer answered even if the old record cannot be released, be
  // it for a malformed pointer, a stale one or a failing read. The caller would otherwise lose the
  // value.
  EXPECT_EQ(retrieve(store("one", "bad")), "one");
  EXPECT_EQ(retrieve(store("two", stale)), "two");
  files.reads.arm(1);
  EXPECT_EQ(retrieve(store("three", current)), "three");
  EXPECT_EQ(raised(), "32, 41, 11.1 warning; 32, 31, 46.1 warning; 23, 81, 45.1");

  EXPECT_EQ(store(runtime.array({}), stale), false) << "an array store stops here";
}

TEST_F(Values, NeedTwoArgumentsAndAFile) {
  call("V_REP", "alone");
  EXPECT_EQ(raised(), "7, 34, 11.0");
  const auto try_all = [&] {
    store("x");
    store(runtime.array({}));
    retrieve("");
    call("V_DELETE", "");
    call("V_TOPPTR");
    return raised();
  };
  // Area 2 is empty while area 1 still has a file, and most errors then carry 25. With no file
  // open at all they carry 1.
  call("V_SELECT", 2);
  EXPECT_EQ(try_all(), "35, 25, 22.1; 35, 25, 63.0; 35, 1, 28.1; 35, 25, 45.0; 35, 25, 43.2");
  call("V_CLOSEALL");
  EXPECT_EQ(try_all(), "35, 1, 22.0; 35, 1, 63.1; 35, 1, 28.1; 35, 1, 45.0; 35, 1, 43.3");
}

TEST_F(Values, HaveATopPointerInTheHeader) {
  const Value pointer = store("top");
  EXPECT_EQ(call("V_TOPPTR", pointer), "      ");
  // The header keeps the position in plain form, 0x0454 or 1108, without the high bits of the
  // pointer.
  EXPECT_EQ(read_file(kFile).substr(8, 6), hex("54040000 05 E0"));
  EXPECT_EQ(call("V_TOPPTR", "wrong!"), false);
  EXPECT_EQ(raised(), "32, 41, 43.1 warning");
  // The refused pointer changed nothing, so the earlier one is still answered as it is cleared.
  EXPECT_EQ(call("V_TOPPTR", ""), pointer);
  EXPECT_EQ(read_file(kFile).substr(8, 6), hex("00000000 05 02"));
}

}  // namespace
}  // namespace helpcore::test
