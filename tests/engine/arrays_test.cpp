/*
 * Tests how arrays and class objects are written to a file as streams of tagged items and read
 * back. Most tests go through store() and retrieve() of the fixture. Others look at the raw bytes
 * behind the record header, or append records made by hand that no store would write. Arrays are
 * numbered in the order in which they are met, the outermost being 1, and a repeated one is
 * written as a reference to its number. That keeps shared and cyclic members intact, and sets some
 * of the limits tested here.
 */
#include "tests/support/engine_fixture.h"

namespace helpcore::test {
namespace {

using host::ItemCell;

class Arrays : public EngineFixture {
 protected:
  Arrays() {
    open_new();
    call("V_SETCOMMIT", false);
  }

  Value array(const std::vector<Value>& elements) { return runtime.array(elements); }
  std::string stream(const Value& value) {
    const std::size_t offset = offset_of(store(value));
    // Skips the six bytes of the record's header. The result runs to the end of the file, so the
    // record has to be the last one.
    return read_file(kFile).substr(offset + 6);
  }
  // Gives levels + 1 arrays inside one another, the innermost empty.
  Value nested(int levels) { return levels == 0 ? array({}) : array({nested(levels - 1)}); }

  Value random_element(std::vector<Value>& arrays) {
    switch (random(0, 9)) {
      case 0:
        return nil;
      case 1:
        return random(0, 1) == 1;
      case 2:
        // The shift spreads the sizes, so that numbers of one, two and four bytes all come up.
        return random(INT32_MIN, INT32_MAX) >> random(0, 31);
      case 3:
        return ItemCell::real(random(-999, 999) / 8.0, 12, 3);
      case 4:
        return ItemCell::date(static_cast<std::uint32_t>(random(0, INT32_MAX)));
      case 5:
        return random_text(random(0, 9) == 0 ? random(2000, 12'000) : random(0, 20), "ab");
      // One string in ten is thousands of characters long.
      case 6:
        // May pick an array that is still being filled, which is how cycles arise.
        return arrays[random_index(arrays.size())];
      default:
        // The limit of 40 arrays brings the recursion to an end.
        return arrays.size() < 40 ? random_array(arrays) : 0;
    }
  }

  Value random_array(std::vector<Value>& arrays) {
    const char* const classes[] = {"GETNEW", "TBCOLUMNNEW", "TBROWSENEW", "ERRORNEW"};
    Value result = random(0, 4) == 0 ? call(classes[random_index(4)])
                                     : array(std::vector<Value>(random_index(9)));
    // Listed before it is filled, so its own members can refer to it and the list is never empty
    // when one is picked.
    arrays.push_back(result);
    for (std::size_t index = 0; index < result.size(); ++index)
      result.set(index, random_element(arrays));
    return result;
  }
};

TEST_F(Arrays, AreWrittenAsTaggedStreams) {
  const Value block = Value::block([](Arguments) { return nil; });
  const Value shared = array({});
  const Value cyclic = array({shared, shared, nil});
  cyclic.set(2, cyclic);
  runtime.define_class("LongClassName", 0);
  // A stream starts with the number of elements as a word, low byte first. Whole numbers take the
  // narrowest of several tags, with the display width behind: 127 is 11 7F 0A. The block is
  // written as NIL and the memo like a string. In the cyclic array the shared one is number 2 and
  // the outer one number 1, hence 10 0200 and 10 0100. A class name is cut to ten characters and
  // padded with NULs to eleven.
  const struct {
    Value value;
    const char* stream;
  } cases[] = {
      {array({}), "0000 00000000"},
      {array({127, -128, 128, -32768, 32768}), "0500 117F0A 12800A 1480000A 1300800A 15008000000A"},
      {array({true, false, nil, "", block, Value::memo("m")}), "0600 19 1A 00 18 00 0701006D"},
      {array({Value::date("19991231"), 1.5}), "0200 0E58682500 0F0A02000000000000F83F"},
      {cyclic, "0300 0C0000 100200 100100"},
      {array({call("LongClassName")}), "0100 17 0000 4C6F6E67436C6173734E00"}};
  for (const auto& [value, bytes] : cases) EXPECT_EQ(stream(value), hex(bytes));
  EXPECT_EQ(stream(call("ERRORNEW")).substr(2, 11), hex("4552524F52 000000000000"));

  // Without references the shared array is written twice, and the cyclic one would never end, so
  // it is refused.
  EXPECT_EQ(call("V_SETARRREF", false), true);
  EXPECT_EQ(stream(array({shared, shared})), hex("0200 0C0000 0C0000"));
  EXPECT_EQ(store(cyclic), false);
  EXPECT_EQ(raised(), "31, 76, 63.2");
}

TEST_F(Arrays, ComeBackWithTheirSharedAndCyclicMembers) {
  // Each call answers the earlier setting: first the 10 it began with, then 5 for the 0 asked for,
  // and at last 50 for the 99.
  EXPECT_EQ(call("V_SETBUFSZ", 0), 10);
  EXPECT_EQ(call("V_SETBUFSZ", 99), 5);
  EXPECT_EQ(call("V_SETBUFSZ"), 50);
  Value pointer;
  for (int round = 0; round < 200; ++round) {
    call("V_SETBUFSZ", round % 20 == 0 ? 50 : 5);
    std::vector<Value> arrays;
    const Value value = random_array(arrays);
    // Passing the last pointer replaces that record, so values of very different sizes follow one
    // another in its place.
    pointer = store(value, pointer);
    ASSERT_EQ(describe(retrieve(pointer)), describe(value));
  }
}

TEST_F(Arrays, AreStoredUpToTheLimitsOfTheReaderAndRefusedBeyond) {
  // 17 rows of 4096 arrays, and a second mention of the one with that ordinal.
  const auto mentioning = [&](std::size_t ordinal) {
    std::vector<Value> rows;
    for (int row = 0; row < 17; ++row) {
      std::vector<Value> cells(4096);
      for (Value& cell : cells) cell = array({});
      rows.push_back(array(cells));
    }
    // Number 1 is the outer array, and each row takes 4097 numbers, one for itself and 4096 for
    // its cells. For 65535 that gives 65533 / 4097 = row 15 with 4078 left over, so the cell at
    // index 4077. A reference has two bytes for the number, so 65536 cannot be written.
    const std::size_t row = (ordinal - 2) / 4097;
    const std::size_t place = (ordinal - 2) % 4097;
    rows.push_back(place == 0 ? rows[row] : rows[row].at(place - 1));
    return array(rows);
  };
  const struct {
    Value largest, too_large;
    const char* error;
  } cases[] = {
      {array(std::vector<Value>(4096, 1)), array(std::vector<Value>(4097)), "31, 76, 63.2"},
      {nested(256), nested(257), "31, 76, 63.2"},
      {mentioning(65535), mentioning(65536), "31, 76, 63.2"},
      {array({std::string(65518, 's')}), array({std::string(65519, 's')}), "3, 75, 63.2"}};
  call("V_SETBUFSZ", 5);
  for (const auto& [largest, too_large, error] : cases) {
    const Value pointer = store(largest);
    // The refused store names the record of the largest value, which must still read back
    // unchanged afterwards.
    EXPECT_EQ(store(too_large, pointer), false);
    EXPECT_EQ(raised(), error);
    // A plain truth check, as EXPECT_EQ would print both huge descriptions on failure.
    EXPECT_TRUE(describe(retrieve(pointer)) == describe(largest));
  }
}

TEST_F(Arrays, AreReadWithOlderTagsAndRefusedWhenDamaged) {
  // An older real number carries no decimals of its own and takes them from this setting, hence
  // 1.5:0.4.
  runtime.settings().set_decimals(4);
  std::string bottomless = "0100";
  // Each level opens an array of 4096 elements whose first is the next level. The reader has to
  // give up on the depth before its stack does.
  for (int level = 0; level < 5000; ++level) bottomless += "0C0010";
  // The first three rows are valid streams with tags that the writer did not use above, or a class
  // name in lower case. The others are refused: an unknown class or tag, 4097 elements, a string
  // that is too long, a record that ends too soon, and references to the numbers 2 and 0, which no
  // array has.
  const struct {
    int type;
    std::string stream;
    const char* outcome;
  } cases[] = {
      {1, "0600 01FF 02FF 03FFFF 04FFFF 05FFFFFFFF 06FEFFFFFF",
       "{255:10, -1:10, -1:10, 65535:10, -1:10, -2:10}"},
      {7, "0400 09000000000000F83F 0A3139393931323331 0B02 11FFC8",
       "{1.5:0.4, day 2451544, .T., 255:-56}"},
      {15, "0000 676574 0000000000000000", "class 1{}"},
      {15, "0000 464F4F 0000000000000000", "33, 66, 28.5"},
      {7, "0100 08", "32, 48, 91.2"},
      {7, "0100 1B", "32, 48, 91.2"},
      {7, "0110", "31, 76, 91.0"},
      {7, "0100 07EFFF", "3, 75, 91.1"},
      {7, "0100 070900 616263", "32, 48, 91.2"},  // each of these two would end in the next record
      {7, "0500 00 00 00 00", "32, 48, 91.2"},
      {7, "0100 100200", "33, 66, 28.5"},
      {7, "0100 100000", "33, 66, 28.5"},
      {7, bottomless, "33, 66, 28.5"},
      {0x87, "0000", "33, 66, 28.5"}};
  for (const auto& [type, bytes, outcome] : cases) {
    const Value pointer = append_record(type, hex(bytes));
    // Puts more bytes behind the damaged record, so a reader that goes too far is stopped by the
    // length of the record and not by the end of the file.
    store(std::string(24, '\0'));
    const Value value = retrieve(pointer);
    EXPECT_EQ(value == false ? raised() : describe(value), outcome) << bytes.substr(0, 40);
  }
}

TEST_F(Arrays, AreFreedWhenTheyCannotBeRebuiltThoughTheyHoldThemselves) {
  std::weak_ptr<void> begun;
  engine.components().classes.hooks().set_class = [&](const ItemCell& object, std::string_view) {
    // Only a weak reference, so that the test itself doesn't keep the array alive.
    begun = object.referent;
    return true;
  };
  // The object holds itself through reference 1 and then meets the unknown tag 08. Dropping the
  // last outside reference would not free such a cycle, so the reader has to break it.
  EXPECT_EQ(retrieve(append_record(15, hex("0200 474554 0000000000000000 100100 08"))), false);
  EXPECT_EQ(raised(), "32, 48, 91.2");
  EXPECT_TRUE(begun.expired());
  EXPECT_EQ(call("V_ARRAY_RE", INT32_MAX, nil, false, false), nil);
}

TEST_F(Arrays, AreHandedOutItemByItemWhateverHappensInBetween) {
  const std::string long_text(30'000, 'l');
  const Value inner = array({});
  const Value other = store("other");
  const std::size_t offset = offset_of(store(array({long_text, inner, inner, 5}))) + 6;
  // Takes away the last byte of the file, which belongs to the final item, the 5.
  cut(read_file(kFile).size() - 1);

  const auto next = [&] {
    // Another record is read between any two items, so the walk can't rely on buffers or a file
    // position left over from the last call.
    retrieve(other);
    Value status = "kept";
    const Value item = call("V_ARR_NEXT", Reference{status});
    return describe(status) + " " + (item == long_text ? "long" : describe(item));
  };
  call("V_ARR_INIT", call("V_HANDLE"), offset, true);
  // A second start without an exit begins the walk again from the first item.
  call("V_ARR_INIT", call("V_HANDLE"), offset);
  // Status 1 announces an array, which comes empty of its contents, and 3 a reference, here to
  // number 2. A plain item leaves the status as it was. The damaged 5 gives 2 and NIL, as does a
  // call after the exit.
  for (const char* expected :
       {"1:10 {NIL, NIL, NIL, NIL}", "\"kept\" long", "1:10 {}", "3:10 2:4", "2:10 NIL"})
    EXPECT_EQ(next(), expected);
  call("V_ARR_EXIT");
  call("V_ARR_EXIT");
  EXPECT_EQ(next(), "2:10 NIL");
  // The failure is left in V_ERRNO and no error is raised.
  EXPECT_EQ(call("V_ERRNO"), 48);
  EXPECT_EQ(raised(), "");
}

TEST_F(Arrays, AskForAClassHandleOnce) {
  const Value object = call("GETNEW");
  int creations = 0;
  // Wraps the constructor to count its calls. Both reads need the handle of the class, but only
  // the first may create an object to get it.
  runtime.define("GETNEW", [&](Arguments) {
    ++creations;
    return Value{object};
  });
  const Value pointer = store(object);
  for (int read = 0; read < 2; ++read) EXPECT_EQ(runtime.class_name(retrieve(pointer)), "GET");
  EXPECT_EQ(creations, 1);
}

TEST_F(Arrays, CannotOutgrowTheirRecordThroughAClassHook) {
  const Value value = array({call("GETNEW"), nil});
  runtime.define("__CLASSNAM", [&](Arguments) {
    // Runs while the array is being stored and makes an element bigger than it was. The store has
    // to notice that and fail, not write past the space meant for the record.
    value.set(1, "grown");
    return "GET";
  });
  EXPECT_EQ(store(value), false);
  EXPECT_EQ(raised(), "32, 17, 37.1");
  EXPECT_EQ(read_file(kFile).size(), 1108U);
}

using ClassLibrary = EngineFixture;

TEST_F(ClassLibrary, BringsItsOwnHooksAtTheFirstOpen) {
  runtime.define_class("MINE", 1);
  const Value object = call("MINENEW");
  int installations = 0;
  host.evaluator._symFindOrAdd("CSY_P073");
  // Stands in for the library's own start, which puts its hook in place. The engine must call it
  // when the first file is opened and not again for the second.
  runtime.define("CLASS", [&](Arguments) {
    ++installations;
    engine.components().classes.hooks().set_class = [&](const ItemCell& array,
                                                        std::string_view name) {
      // The array just read gets its class by copying the handle of an object that has it already.
      host.items._objClassSet(array, host.items._objClassGet(object.cell()));
      return name == "MINE";
    };
    return nil;
  });
  open_new();
  open_new();
  EXPECT_EQ(installations, 1);
  EXPECT_EQ(runtime.class_name(retrieve(store(object))), "MINE");
}

}  // namespace
}  // namespace helpcore::test
