/*
 * Covers the life of a pad: creation with defaults and limits, its settings, storage in a holder
 * array, and release. The fixture's pad is the array passed to each call, and its first strings
 * hold the object, its line table and a copied block. Several tests keep, cut or overwrite those
 * strings, then check that calls refuse what doesn't fit and answer with the empty value of their
 * kind. Others let a creation or a lock fail and expect no change.
 */
#include "tests/editor/pad_fixture.h"

namespace helpcore::test {
namespace {

class Object : public PadFixture {
 protected:
  // Replaces a word in one of the holder's strings.
  void poke(std::size_t element, std::size_t offset, int word) {
    // Words are stored low byte first: 60000 is EA60, so 60 goes to offset and EA to offset + 1.
    std::string bytes{pad.at(element).text()};
    bytes[offset] = static_cast<char>(word);
    bytes[offset + 1] = static_cast<char>(word >> 8);
    pad.set(element, bytes);
  }
};

TEST_F(Object, StartsWithItsDefaults) {
  // The window runs from row 2 to 24 and column 5 to 79, both ends included, which gives the
  // height of 23 and the width of 75. The last three values, -2, ask for defaults.
  pad = call("NPCREATE", 2, 5, 24, 79, -7, 1000, -2, -2, -2);
  const std::pair<const char*, int> answers[] = {
      {"OBJTYPE", 1},    {"NPLINELENG", 75},   {"NPMAXLINES", 23}, {"NPTABSIZE", 4},
      {"NPCOLOR", 7},    {"NPBLOCKCOL", 0x0F}, {"NPEOLCHAR", 20},  {"NPTABCHAR", 26},
      {"NPEOFCHAR", 4},  {"NPMAXBUFFS", 1000}, {"NPSIZE", 1519},   {"NPBUFFSIZE", 0},
      {"NPLINECOUN", 1}, {"NPCSRINDEX", 1},    {"NPCSRROW", 1},    {"NPCSRCOL", 1},
      {"NPSCRROW", 2},   {"NPSCRCOL", 5},      {"NPWINCSRRO", 0},  {"NPWINCSRCO", 0},
      {"NPCOL", 5},      {"NPROW", 5},         {"NPWIDTH", 75},    {"NPHEIGHT", 23},
      {"NPWINTOP", 2},   {"NPWINBOTTO", 24},   {"NPWINLEFT", 5},   {"NPWINRIGHT", 79},
      {"NPPANCOUNT", 1}, {"NPGETCHAR", 0},     {"NPBLOCKSIZ", 0}};
  for (const auto& [name, answer] : answers) EXPECT_EQ(np(name), answer) << name;
  np("NPFREE");
  EXPECT_EQ(np("OBJTYPE"), 0);
}

TEST_F(Object, IsCreatedWithinItsLimits) {
  // Capacity, lines, line length and tab size, in that order. A tab stays below the line length
  // but is at least 2: 9 becomes 5 for a length of 6, and 4 becomes 2 for a length of 1.
  const struct {
    std::vector<int> asked, given;
  } cases[] = {{{0, 0, 6, 9}, {1, 1, 6, 5}},
               {{-2, 20000, 3, -2}, {65000, 13000, 3, 2}},
               {{40000, -5, -1, 4}, {40000, 1, 1, 2}}};
  for (const auto& [asked, given] : cases) {
    pad = call("NPCREATE", 0, 0, 9, 9, 7, asked[0], asked[1], asked[2], asked[3]);
    EXPECT_EQ((std::vector{number("NPMAXBUFFS"), number("NPMAXLINES"), number("NPLINELENG"),
                           number("NPTABSIZE")}),
              given);
    np("NPFREE");
  }
}

TEST_F(Object, IsNotCreatedFromOtherParametersOrWithoutMemory) {
  // In turn: one value too few, a holder that is no array, one with only two elements, and one
  // value too many.
  EXPECT_EQ(call("NPCREATE", 0, 0, 9, 9, 7, 50, 5, 9), 0);
  EXPECT_EQ(call("NPCREATE", 0, 0, 9, 9, 7, 50, 5, 9, 4, 1), 0);
  EXPECT_EQ(call("NPCREATE", 0, 0, 9, 9, 7, 50, 5, 9, 4, runtime.array({nil, nil})), 0);
  EXPECT_EQ(call("NPCREATE", 0, 0, 9, 9, 7, 50, 5, 9, 4, runtime.array({nil, nil, nil}), nil), 0);
  // Creation makes four allocations and takes two locks. Each is made to fail once, and the answer
  // must be 0 every time.
  for (const auto& [fault, chances] : {std::pair{&memory.allocations, 4}, {&memory.locks, 2}}) {
    for (int n = 1; n <= chances; ++n) {
      fault->arm(n);
      EXPECT_EQ(call("NPCREATE", 0, 0, 9, 9, 7, 50, 5, 9, 4), 0) << n;
    }
  }
}

TEST_F(Object, HasTheTypeOfItsFirstWord) {
  // The first two bytes are read as a signed word, low byte first: "AB" is 0x4241, or 16961, and
  // two FF bytes are -1. An array is judged by its first element, which must be a string.
  const std::pair<Value, int> cases[] = {{0, 0},
                                         {999, 0},
                                         {nil, 0},
                                         {true, 0},
                                         {"AB", 16961},
                                         {"A", 65},
                                         {"\xFF\xFF", -1},
                                         {runtime.array({"AB"}), 16961},
                                         {runtime.array({1}), 0}};
  for (const auto& [value, type] : cases) EXPECT_EQ(call("OBJTYPE", value), type);
}

TEST_F(Object, ThatIsMissingGetsTheEmptyAnswer) {
  open("\x01");
  np("NPBEGINMAR");
  // A copied block whose first byte is 1, the type of a pad, though it is no pad.
  const Value starts_like_one = np("NPCOPYBLOC");
  for (const Value& missing : {Value{0}, nil, Value{999}, Value{"\x01"}, starts_like_one,
                               runtime.array({}), runtime.array({"\x01", "", ""})}) {
    for (const char* name : {"NPINSERT", "NPCSRINDEX", "NPSTORE", "NPINSERTBL", "VH_LWIDTH"})
      EXPECT_EQ(call(name, missing, 1), 0) << name;
    for (const char* name : {"NPISTOKEN", "VH_NAVKEY"})
      EXPECT_EQ(call(name, missing, 1), false) << name;
    for (const char* name : {"NPRETRIEVE", "NPGETTEXT", "NPGETBLOCK", "NPDISPLAY", "NPFREE"})
      EXPECT_EQ(call(name, missing, 1), nil) << name;
    EXPECT_EQ(call("NPGETTEXT", missing, 0), "");
  }
  for (int n = 1; n <= 3; ++n) {
    // A lock that fails on any of the three must leave the text as it was.
    memory.locks.arm(n);
    EXPECT_EQ(np("NPINSERTBL"), 0);
    EXPECT_EQ(text(), "\x01");
  }
}

TEST_F(Object, LivesInAHoldersOwnStrings) {
  // Elements 0 to 2 are filled by NPCREATE, and "mine" must survive.
  pad = runtime.array({nil, nil, nil, "mine", nil});
  EXPECT_EQ(call("NPCREATE", 0, 0, 9, 9, 7, 50, 2, 9, 4, pad), 1);
  const Value object = pad.at(0);
  const std::string created{object.text()};
  const Value table = pad.at(1);
  EXPECT_EQ(created.size(), 568U);
  EXPECT_EQ(pad.at(2), "");

  np("NPINSERTTE", "ab");
  np("NPFREE");
  // Freeing leaves the holder's strings in place, so the text can still be read.
  EXPECT_EQ(np("NPRETRIEVE"), "ab");
  // The text is kept between a leading return and a closing NUL.
  EXPECT_EQ(pad.at(0).text().substr(512, 4), hex("0D 61 62 00"));
  EXPECT_EQ(pad.at(3), "mine");
  EXPECT_EQ(pad.at(4), 3);
  // These values were taken out before the edit and still show the new object. The edit put other
  // strings into the holder and did not write into these.
  EXPECT_EQ(object, created);
  // An entry takes five bytes, beginning with start and length as words. Two lines get five
  // entries, 25 bytes in all, and the first line starts at 1 with a length of 1 for the end
  // position.
  EXPECT_EQ(table, hex("0000 0100 00  0100 0100 00") + std::string(15, '\0'));
}

TEST_F(Object, IsNoneWhenItDoesNotFitItsStrings) {
  // Element 0 is the object and element 1 the line table. At five bytes an entry, behind entry 0,
  // the first line's start is at 5 and the second line's length at 10 + 2.
  const std::function<void()> damages[] = {
      [&] { pad.set(0, pad.at(0).text().substr(0, 600)); },
      [&] { pad.set(1, pad.at(1).text().substr(0, 20)); },
      [&] { pad.set(1, nil); },
      [&] { poke(0, 2, 60000); },   // the fill count
      [&] { poke(0, 4, 60000); },   // the cursor
      [&] { poke(1, 5, 0); },       // the first line's start
      [&] { poke(1, 12, 60000); },  // the second line's length
  };
  for (const auto& damage : damages) {
    open("ab\rcd", {.in_holder = true});
    damage();
    EXPECT_EQ(np("NPRETRIEVE"), nil);
  }
}

// The sanitizer is the judge here.
TEST_F(Object, StaysInsideAHolderHoweverThatIsDamaged) {
  const char* const names[] = {"NPDISPLAY",  "NPINSERT",   "NPDELETE",   "NPDELETELI", "NPDELETEBL",
                               "NPGETBLOCK", "NPRETRIEVE", "NPGETTOKEN", "NPGETLINE",  "NPCSRDOWN",
                               "NPINSERTBL", "VH_NAVKEY",  "VH_REGKEY",  "VH_LDELETE", "NPTABSIZE"};
  for (int round = 0; round < 3000; ++round) {
    open("ab\tc \x11long\x10 words\rand more", {.capacity = 30, .in_holder = true}, 7);
    np("NPBEGINMAR");
    for (int damage = 0; damage < 2; ++damage) {
      // Three in four stay near the capacity of 30, where a value can pass a rough check and still
      // be off by one. The others are any word.
      const int word = random(0, 3) == 0 ? random(0, 0xFFFF) : random(-2, 34);
      round % 3 == 0 ? poke(1, random_index(30), word) : poke(0, random_index(76), word);
    }
    // The answers don't matter. Each call may do as it likes as long as it keeps to its own
    // memory.
    for (int step = 0; step < 8; ++step) np(names[random_index(std::size(names))], random(1, 32));
  }
}

TEST_F(Object, OutlivesTheEditorAndItsIdeaOfTheScreen) {
  open("ab");
  np("NPDISPLAY");
  runtime.pc().resize(10, 40);
  // Replaces the editor, so the pad can count only on what its own strings hold.
  editor.emplace(host);
  np("NPCOLOR", 7);
  np("NPDISPLAY");
  EXPECT_EQ(window()[0], "ab\x04       ");
}

TEST_F(Object, AnswersThePreviousSettingAndLimitsTheNewOne) {
  // Numbers are cut to their low byte for colours and characters: 300 becomes 44. -2 brings back
  // the default tab size and tab character, but as a line length it is taken as the word 65534.
  const struct {
    const char* name;
    Value passed;
    int setting;
  } cases[] = {{"NPPANCOUNT", 0, 1},      {"NPPANCOUNT", 99, 10},   {"NPTABSIZE", 99, 9},
               {"NPTABSIZE", "x", 2},     {"NPTABSIZE", -2, 4},     {"NPLINELENG", 0, 10},
               {"NPLINELENG", -2, 65534}, {"NPCOLOR", 0x19F, 0x9F}, {"NPBLOCKCOL", nil, 0},
               {"NPEOLCHAR", -1, 255},    {"NPEOFCHAR", 300, 44},   {"NPTABCHAR", -2, 26}};
  for (const auto& [name, passed, setting] : cases) {
    open("");
    const Value previous = np(name);
    EXPECT_EQ(np(name, passed), previous) << name;
    EXPECT_EQ(np(name), setting) << name;
  }
}

}  // namespace
}  // namespace helpcore::test
