/*
 * Checks how a search walks through the records of an open database file. Most tests store values,
 * search with `find`, `find_next` or `find_all`, and then compare the pointers found and the
 * errors noted by `raised`. A search may go on from the place the last one saved, so many checks
 * depend on the calls before them. Further tests change the file during a walk from the progress
 * block, damage its bytes between walks, or make reads and allocations fail.
 */
#include <map>

#include "tests/query/search_fixture.h"

namespace helpcore::test {
namespace {

using Walk = SearchFixture;

// A progress block that runs `action` at the record that `pointer` names.
Value at_record(const Value& pointer, const std::function<Value()>& action) {
  // The block gets the offset of the current record first. It holds copies of the pointer and the
  // action, but whatever the action itself captured by reference must outlive the search.
  return Value::block(
      [=](Arguments passed) { return passed[0] == offset_of(pointer) ? action() : true; });
}

TEST_F(Walk, StepsFromHitToHitAndThenStartsOver) {
  const Value first = store("abc");
  store("other");
  const Value second = store("xABCx");
  EXPECT_EQ(find_next("abc"), first);
  // A call that fails before the walk leaves the position alone.
  for (const Value& query : {Value{""}, Value{1}, Value{"abc"}})
    EXPECT_EQ(find(query, {.literal = false}), "");
  EXPECT_EQ(find_next("abc"), second);
  EXPECT_EQ(find_next("abc"), "");
  EXPECT_EQ(find_next("abc"), first);
  EXPECT_EQ(find("ab?", {nil, 0, "F", 1, 0, false, 7}), first) << "wrong types mean the defaults";
  EXPECT_EQ(raised(), "");
}

TEST_F(Walk, SearchesStringsAndRawStreamsOnly) {
  std::vector<Value> expected{store(runtime.array({1, "some term"}))};
  for (const int type : {3, 6, 7, 15, 19}) expected.push_back(append_record(type, "term"));
  // These types are passed over without an error. 0x83 and 0x87 are the searched types 3 and 7
  // with the high bit set.
  for (const int type : {0, 1, 4, 9, 12, 14, 0x83, 0x87}) append_record(type, "term");
  expected.push_back(store("last term"));
  EXPECT_EQ(find_all("term"), expected);
  EXPECT_EQ(raised(), "");
}

TEST_F(Walk, DoesNotFoldRecordHeaders) {
  // The serials and the lengths read as small letters.
  clock.now = 'a';
  open_new();
  // The length 98 is the letter `b`, 0x62. Folded to a capital it would read as 0x42, or 66, and
  // the walk would step to a wrong place.
  const std::vector expected{store(std::string(98, 'x')), store(std::string(99, 'x'))};
  EXPECT_EQ(find_all("x"), expected);
  EXPECT_EQ(find("y"), "");
  EXPECT_EQ(raised(), "");
}

TEST_F(Walk, FindsEveryValueBetweenLiveAndFreedIndexNodes) {
  std::vector<Value> pointers;
  // Keyed by offset, the map yields the values in file order, the order of the hits, even when a
  // new value has taken the room of a deleted one.
  std::map<std::size_t, Value> live;
  const auto add = [&](int length) {
    Value pointer = store(random_text(length, "abc") + "term");
    live[offset_of(pointer)] = pointer;
    return pointer;
  };
  const auto remove_every = [&](std::size_t step, std::size_t first, std::size_t end) {
    for (std::size_t index = first; index < end; index += step) {
      call("V_DELETE", pointers[index]);
      live.erase(offset_of(pointers[index]));
    }
  };
  const auto expect_all_found = [&] {
    add(60000);  // fits no free extent, so it lies behind every node
    std::vector<Value> expected;
    expected.reserve(live.size());
    for (const auto& entry : live) expected.push_back(entry.second);
    EXPECT_EQ(find_all("term"), expected);
    EXPECT_EQ(raised(), "");
  };

  while (pointers.size() < 800) pointers.push_back(add(random(0, 60)));
  remove_every(2, 0, 800);
  ASSERT_EQ(read_file(kFile).substr(40, 2), hex("0200")) << "the index has two levels";
  expect_all_found();
  // Takes the odd indexes up to 779 after the even ones are gone, which leaves ten of the 800
  // values beside the large ones.
  remove_every(2, 1, 780);
  ASSERT_NE(read_file(kFile).substr(42, 4), hex("00000000")) << "nodes have been freed";
  expect_all_found();
}

TEST_F(Walk, UsesTheAreaAskedForWithOneSavedPosition) {
  const Value first = store("term 1");
  call("V_CREATE", "OTHER");
  call("V_SELECT", 2);
  call("V_USE", "OTHER");
  store("term 2");
  const Value behind_first = store("term 3");
  EXPECT_EQ(find("term", {.area = "test"}), first);
  EXPECT_EQ(call("V_SELECT"), 2);
  // The saved position is an offset that holds for whichever file is searched next. `term 2` lies
  // where `term 1` lies in the other file, so the walk goes on behind it and finds `term 3`.
  EXPECT_EQ(find_next("term"), behind_first);

  // An area without an open file merely gives no hit, while an area that does not exist raises an
  // error.
  EXPECT_EQ(find("term", {.area = 3}), "");
  call("V_CLOSEALL");
  EXPECT_EQ(find("term"), "");
  EXPECT_EQ(raised(), "");
  find("term", {.area = 11});
  find("term", {.area = "nowhere"});
  EXPECT_EQ(raised(), "15, 5, 67.0; 15, 5, 67.0");
}

TEST_F(Walk, ReportsEveryRecordToTheProgressBlock) {
  std::string calls;
  const Value progress = Value::block([&](Arguments passed) {
    calls += describe(passed[0]) + " of " + describe(passed[1]) + "; ";
    return 0;  // only .F. stops
  });
  EXPECT_EQ(find("*", {.progress = progress}), "");
  const Value freed = store("abc");
  store(1);
  const Value hit = store("abc");
  store("behind");
  call("V_DELETE", freed);
  EXPECT_EQ(find("abc", {.progress = progress}), hit);
  // Four records of 12 bytes from 1108 on end at 1156. The deleted value and the number are
  // reported although neither can be a hit, and the walk ends at 1132, before the last record. The
  // search of the empty file reported nothing.
  EXPECT_EQ(calls, "1108:10 of 1156:10; 1120:10 of 1156:10; 1132:10 of 1156:10; ");
}

TEST_F(Walk, StopsWhenAskedButKeepsAHit) {
  const Value first = store("term");
  const Value other = store("other");
  store("term");
  const auto stop = [] { return false; };
  EXPECT_EQ(find("term", {.progress = at_record(first, stop)}), first);
  EXPECT_EQ(find("term", {.from_top = false, .progress = at_record(other, stop)}), "");
  // The stop has dropped the saved position, so the walk starts over instead of going on to the
  // third value.
  EXPECT_EQ(find_next("term"), first);
}

// The block runs a search, a retrieval and a failing call in the middle of the outer walk. Values
// longer than the buffer make that walk read on afterwards, so it must not rely on what the buffer
// or the file position was before.
TEST_F(Walk, KeepsItsPlaceWhateverTheProgressBlockReadsOrSearches) {
  const Value first = store("first");
  store(std::string(3 * kBufferSize, '.'));
  const std::vector expected{store(std::string(kBufferSize, '.') + "term"), store("term")};
  const Value meddler = Value::block([&](Arguments) {
    EXPECT_EQ(find("first", {.progress = Value::block([](Arguments) { return true; })}), first);
    EXPECT_EQ(retrieve(first), "first");
    retrieve("invalid");
    EXPECT_EQ(raised(), "32, 41, 28.2");
    return true;
  });
  EXPECT_EQ(find_all("term", {.progress = meddler}), expected);
  EXPECT_EQ(raised(), "");
}

// The second round reopens the file at the record that holds the term: unlike a plain stop, this
// gives up the hit. The next search then starts from the top.
TEST_F(Walk, EndsWithoutAHitWhenTheProgressBlockClosesTheFile) {
  const std::vector records{store("other"), store("term")};
  for (const Value& record : records) {
    // The file comes back under the same handle, but it might have been another.
    const Value reopen = at_record(record, [&] {
      call("V_CLOSEALL");
      return call("V_USE", kFile);
    });
    EXPECT_EQ(find("term", {.progress = reopen}), "");
    EXPECT_EQ(find_next("term"), records[1]);
  }
  EXPECT_EQ(raised(), "");
}

TEST_F(Walk, EndsWhereTheFileHasBeenCutMeanwhile) {
  const Value first = store("first");
  // The second query would accept a value of which nothing can be read any more, since neither
  // word would be found in it. So the end of the file must not pass for the end of a value.
  for (const char* query : {R"("term")", R"(!"first" & !"term")"}) {
    const Value last = store(std::string(2 * kBufferSize, '.') + "term");
    const Value remove_last = at_record(first, [&] { return call("V_DELETE", last); });
    EXPECT_EQ(find(query, {.literal = false, .progress = remove_last}), "") << query;
  }
  EXPECT_EQ(raised(), "");
}

TEST_F(Walk, RaisesAnErrorAtAnUnknownTypeAndThenStartsOver) {
  const Value first = store("term");
  const Value damaged = store("term");
  for (const char* type : {"02", "05", "14", "FF"}) {
    // The type is byte 5 of the record, behind four bytes of length and one of serial.
    patch(offset_of(damaged) + 5, hex(type));
    EXPECT_EQ(find_next("term"), first);
    find_next("term");
    EXPECT_EQ(raised(), "32, 32, 70.3") << type;
  }
}

TEST_F(Walk, TrustsNoLengthField) {
  const Value first = store("a term");
  const Value damaged = store("this is a term");
  store("another term");
  // The bytes are little-endian: a length of 33 for a value of 14 characters, and the largest
  // positive 32-bit number. `patch` reopens the file in the default mode, so each round checks
  // that mode before the shared one.
  for (const char* length : {"21000000", "FFFFFF7F"}) {
    patch(offset_of(damaged), hex(length));
    EXPECT_EQ(find_all("term"), std::vector{first});
    EXPECT_EQ(raised(), "32, 32, 70.3");
    // Here it may be an append that is still going on.
    call("V_USE", kFile, nil, nil, kShared);
    EXPECT_EQ(find_all("term"), std::vector{first});
    EXPECT_EQ(raised(), "");
  }

  // Taken as -6, this would lead back to the record itself.
  patch(offset_of(damaged), hex("FAFFFFFF"));
  find("this");
  EXPECT_EQ(raised(), "32, 32, 70.3");
}

TEST_F(Walk, EndsInEveryDamagedFile) {
  for (int count = 0; count < 40; ++count) store(random_text(random(1, 30), "\x03\x07\x0B\xFF"));
  const std::string whole = read_file(kFile);
  for (int round = 0; round < 200; ++round) {
    // `replace` clips the count to what the file holds, so this also brings back the tail that the
    // last round cut off.
    patch(0, whole);
    for (int count = 0; count < 10; ++count)
      patch(1108 + random_index(whole.size() - 1108),
            std::string{static_cast<char>(random(0, 255))});
    cut(whole.size() - random_index(20));
    std::size_t previous = 0;
    for (const Value& hit : find_all("*")) {
      // Offsets must rise strictly, which rules out a walk that goes round in circles or finds a
      // record twice.
      ASSERT_GT(offset_of(hit), previous);
      previous = offset_of(hit);
      ASSERT_LT(previous, whole.size());
    }
    const std::string errors = raised();
    EXPECT_TRUE(errors.empty() || errors == "32, 32, 70.3") << errors;
  }
}

TEST_F(Walk, RaisesAFailedReadAndRetriesFromTheSamePlace) {
  store("first");
  store(std::string(2 * kBufferSize, '.') + "term");
  const Value without_term = store("last");
  for (int read = 1; read <= 3; ++read) {
    find("first");
    files.reads.arm(read);
    // One retry is enough because an armed fault strikes once. The term stands at the end of a
    // value longer than two buffers; if the retry lost a part, the negated query could accept that
    // value instead of the last one.
    retries = 1;
    EXPECT_EQ(find(R"(!"term")", {.literal = false, .from_top = false}), without_term);
    EXPECT_EQ(raised(), "23, 81, 70.4");
    EXPECT_EQ(last_error.file_name, kFile);
  }
}

TEST_F(Walk, RaisesTheLackOfEitherBuffer) {
  store("term");
  for (int allocation = 1; allocation <= 2; ++allocation) {
    memory.allocations.arm(allocation);
    EXPECT_EQ(find("term").text(), "");
    EXPECT_EQ(raised(), "11, 6, 113.1");
  }
}

}  // namespace
}  // namespace helpcore::test
