/*
 * Checks which form a string takes when it is stored, the exact bytes of both coders, and that
 * what was stored can be read back. Most tests store through V_REP and look at the raw record in
 * the file; two call the coders directly. Tables, the default method and a loaded tree persist
 * between calls within a test, so the order of the calls matters in several of them.
 */
#include "audit.h"
#include "engine/compress/lzss.h"
#include "engine/compress/table_coder.h"
#include "tests/support/engine_fixture.h"

namespace helpcore::test {
namespace {

std::string repeat(std::string_view text, int times) {
  std::string result;
  for (; times > 0; --times) result += text;
  return result;
}

// A table with the codes 0 for `first`, 10 for `second`, 110 for a run and 111 for the escape.
std::string table_for(char first, char second) {
  // An entry is three bytes from offset 1 on: the code's length and the code itself, left-aligned
  // in a little-endian word. So 02 0080 is two bits of 0x8000, which is 10. The run and the escape
  // are entries 256 and 257, hence 1 + 3 * 256 = 769.
  std::string table(1802, '\0');
  table.replace(1 + 3 * static_cast<std::size_t>(first), 3, hex("01 0000"));
  table.replace(1 + 3 * static_cast<std::size_t>(second), 3, hex("02 0080"));
  table.replace(769, 6, hex("03 00C0  03 00E0"));
  return table.replace(779, 12, first + hex("80 0200") + second + hex("80 0200  0081 0181"));
}

class Compression : public EngineFixture {
 protected:
  Compression() {
    open_new();
    call("V_SETCOMMIT", false);
  }

  // The type byte and the data of the record that a string becomes.
  std::string record(const std::string& text, const Value& method, const Value& table = nil) {
    // Each call replaces the record of the call before.
    pointer = call("V_REP", text, pointer, nil, method, table);
    // The result runs to the end of the file, so a comparison with a whole string also demands
    // that the record is the last item.
    return read_file(kFile).substr(offset_of(pointer) + 5);
  }
  int method_byte(const std::string& text, const Value& method, const Value& table = nil) {
    // Only a record of type 0x83 has its method here; in a plain one this is the first byte of the
    // text.
    return record(text, method, table).at(1);
  }

  Value pointer;
};

TEST_F(Compression, ChoosesTheFormByMethodLengthAndGain) {
  EXPECT_EQ(record("plain!", nil), "\x03plain!");
  EXPECT_EQ(record("          ", 2), hex("83 01 0A00 0000") + "          ");
  // 0xC8 is the length, 200, and 0x64 says 100 pairs of spaces.
  EXPECT_EQ(record(repeat(" ", 200), 6), hex("83 06 C800 0000 C200 64 2020"));

  // Method byte 1 means stored uncoded. The rows sit in pairs on both sides of a limit: method 3
  // codes 49 bytes as 2 but 50 as 5. Methods that are not known, such as 7 or 52, also end as 1.
  const struct {
    std::string text;
    int method, method_byte;
  } cases[] = {{repeat("e", 49), 3, 2},  {repeat("e", 50), 3, 5},  {repeat("e", 19), 5, 1},
               {repeat("e", 20), 5, 5},  {repeat("e", 15), 2, 1},  {repeat("e", 16), 4, 4},
               {repeat("e", 99), 7, 1},  {repeat("e", 99), -1, 1}, {repeat("e", 99), 52, 1},
               {repeat(" ", 128), 5, 5}, {repeat(" ", 129), 5, 1}};
  for (const auto& [text, method, expected] : cases)
    EXPECT_EQ(method_byte(text, method), expected) << text.size() << " bytes, method " << method;
}

TEST_F(Compression, TakesTheDefaultsFromTheSettings) {
  EXPECT_EQ(call("V_SETCMP", 55), 1);
  EXPECT_EQ(call("V_SETCMP", 7), false);
  EXPECT_EQ(raised(), "1, 35, 12.0");
  // The answer is the setting before the call, so 55 shows that the refused 7 changed nothing.
  EXPECT_EQ(call("V_SETCMP", "5"), 55);
  EXPECT_EQ(record("x", 0), hex("83 01 0100 0000 78"));

  EXPECT_EQ(call("V_SETTABLE", table_for('x', 'y')), "");
  EXPECT_EQ(call("V_SETTABLE"), "");
  // Eleven x give eleven 0 bits, y gives 10, and Z, which has no code, gives the escape 111 and
  // its own eight bits 5A. That is 24 bits: 00 17 5A.
  EXPECT_EQ(record("xxxxxxxxxxxyZ", 2), hex("83 02 0D00 0000 00175A"));
  EXPECT_EQ(call("V_SETTABLE", ""), table_for('x', 'y').substr(0, 1024));
}

TEST_F(Compression, TableCoderGivesItsBytes) {
  const auto code = [](const std::string& text) {
    std::vector<Byte> body(text.size() + 64);
    body.resize(engine::TableCoder{}.tbl_compress(body, bytes_of(text), nullptr));
    return std::string{text_of(body)};
  };
  const struct {
    std::string text;
    const char* body;
  } cases[] = {{"x", "9780"},
               {"Help", "F7423F00"},
               {repeat(" ", 29), "00000000"},
               {repeat(" ", 30), "C200 0F 2020"},
               {repeat("ab", 16) + "c", "C200 10 6162 E4"},
               {"zzzzzz" + repeat("e", 24), "C200 03 7A7A 8421084210 8421084210 8421084210"}};
  // Spaces cost one bit, so 29 of them fill four bytes; from 30 on they become a run, here 0x0F =
  // 15 pairs. The 24 e stay single codes of five bits, 10000, eight to every five bytes.
  for (const auto& [text, body] : cases) EXPECT_EQ(code(text), hex(body)) << text;
  EXPECT_EQ(code("    abcdefghijklmnopqrstuvwxyz").front(), '\x0D');
  EXPECT_EQ(code(std::string(40'000, '\0')).size(), 11176U);
}

TEST_F(Compression, LzssGivesItsBytes) {
  const auto code = [&](const std::string& text) {
    std::vector<Byte> body(text.size() + 1);
    body.resize(engine::lzss_compress(body, bytes_of(text), engine.components().allocator));
    return std::string{text_of(body)};
  };
  EXPECT_EQ(code(repeat("s", 19)), '\0' + repeat("s", 19));
  // The first item is already a match, of 18 spaces, so the ring must start out filled with
  // spaces. The last two are too few for a match and follow as literals.
  EXPECT_EQ(code(repeat(" ", 20)), hex("06 DCFF 20 20"));
  EXPECT_EQ(code(repeat("x", 1000)).substr(0, 4), hex("01 78 EEFF"));
  // One literal leaves 999 bytes, which take 56 matches of at most 18. That is 1 + 112 bytes for
  // 57 items, and 8 flag bytes, one for every eight items.
  EXPECT_EQ(code(repeat("x", 1000)).size(), 121U);
  EXPECT_EQ(code("abcdefghijklmnop" + repeat("a", 17)), "") << "gives up after two groups";

  // Several times round the ring; the fingerprint comes from a separate model of the coder.
  const std::string words[] = {"the ", "help ",  "link ",         hex("0000"),
                               "\xFF", "entry ", repeat(" ", 21), "a"};
  // The default seed and the generator are fixed by the standard, so the text is the same on every
  // platform.
  std::minstd_rand numbers;
  std::string text;
  for (int word = 0; word < 5000; ++word) text += words[numbers() % 8];
  EXPECT_EQ(fingerprint(code(text)), 0x2F6D000FF0977FDCU);
}

TEST_F(Compression, GivesBackWhatItWasGivenUnderEveryMethod) {
  std::string all_bytes;
  for (int byte = 0; byte < 256; ++byte) all_bytes += static_cast<char>(byte);
  const std::string alphabets[] = {" ", "ab", " etaoinx", hex("00 FF"), all_bytes};
  // Most lengths lie next to a limit where the form of the record or the coder's behaviour may
  // change.
  const int lengths[] = {1,   10,  11,  19,  20,   29,   30,     49,     50,    128,
                         129, 510, 511, 512, 4096, 4114, 32'767, 32'769, 65'518};
  for (const std::string& table : {std::string{}, table_for('a', ' ')}) {
    call("V_SETTABLE", table);
    for (const int length : lengths) {
      for (const std::string& alphabet : alphabets) {
        const int run = random(0, length);
        // A run followed by a mixture makes a coder switch between runs and single codes within
        // one text.
        const std::string text =
            random_text(run, alphabet.substr(0, 1)) + random_text(length - run, alphabet);
        for (const int method : {2, 3, 4, 5, 6, 55}) {
          pointer = call("V_REP", text, pointer, nil, method);
          // ASSERT_TRUE on the comparison keeps texts of up to 65,518 bytes out of the failure
          // message.
          ASSERT_TRUE(retrieve(pointer) == text) << length << " bytes, method " << method;
        }
      }
    }
  }
}

TEST_F(Compression, GivesWayToAPlainRecordWhereItCouldNotBeRead) {
  // Under method 55 this is the longest text still coded; one byte more is stored plain. Method 5
  // below has no such limit and codes even 65,535 bytes.
  EXPECT_EQ(record(std::string(65'513, 'x'), 55).front(), '\x83');
  EXPECT_EQ(record(std::string(65'514, 'x'), 55).front(), '\x03');
  const std::string longest(65'535, 'x');
  EXPECT_EQ(method_byte(longest, 5), 5);
  EXPECT_TRUE(call("V_RET", pointer, nil, 3, 2) == longest) << "it comes whole";
}

TEST_F(Compression, NeverCodesWithATableThatTheReaderWillNotUse) {
  const std::string text = "e e e e e e e e e e e e";
  const std::string first = table_for('e', ' ');
  const std::string second = table_for(' ', 'e');
  // These three depend on their order: once a record has been coded with the second table, neither
  // the first nor the built-in one may be used, and the text is stored uncoded.
  EXPECT_EQ(method_byte(text, 2, second), 2);
  EXPECT_EQ(method_byte(text, 2, first), 1);
  EXPECT_EQ(method_byte(text, 2), 1);
  EXPECT_EQ(retrieve(pointer), text);

  call("V_SETTABLE", first);
  retrieve(append_record(0x83, hex("02 0100 0000 00")));  // loads the tree of the first
  EXPECT_EQ(method_byte(text, 2, second), 1);
}

TEST_F(Compression, TakesAnUnsoundTableForNone) {
  const std::string text = "e e e e e e e e e e e e";
  // Has to be taken before any table is set, as it is the yardstick for all the unsound ones.
  const std::string built_in = record(text, 2);
  const std::string sound = table_for('e', ' ');
  // Each blow spoils one place of a sound table. The first, for example, gives e a code of 0x11 =
  // 17 bits, more than its 16-bit field can hold.
  const std::pair<std::size_t, const char*> blows[] = {
      {1 + 3 * 'e', "11"}, {2 + 3 * 'e', "01"}, {1 + 3 * 'z', "05"}, {769, "00"},
      {781, "0000"},       {781, "FF0F"},       {783, "65"},         {789, "02"}};
  std::vector<std::string> tables{sound.substr(0, 1801)};
  for (const auto& [offset, bytes] : blows)
    tables.push_back(std::string{sound}.replace(offset, hex(bytes).size(), hex(bytes)));
  for (const std::string& table : tables) {
    call("V_SETTABLE", table);
    EXPECT_EQ(record(text, 2, table), built_in);
    EXPECT_EQ(retrieve(pointer), text);
  }
}

TEST_F(Compression, ReadsEveryMethodAndRefusesWhatCannotBeExpanded) {
  // The stated length rules: in the first row it cuts the match off after five bytes, and in the
  // third the spare byte is ignored. Data that ends too early is refused: one zero byte holds
  // eight spaces, not nine, and 97 is only the first half of the x coded as 9780 above. So is a
  // run of two pairs where three bytes are due.
  const struct {
    const char* data;
    Value value;
  } cases[] = {{"34 0500 0000 01 78 EEFF", "xxxxx"},
               {"05 0200 0000 00 6162", "ab"},
               {"01 0100 0000 6162", "a"},
               {"01 0100 00", false},
               {"01 0300 0000 6162", false},
               {"03 0100 0000 61", false},
               {"05 0300 0000 00 6162", false},
               {"05 0500 0000 01 78 EE", false},
               {"05 0100 0000", false},
               {"02 0900 0000 00", false},
               {"02 0100 0000 97", false},
               {"02 0300 0000 C200 02 6162", false}};
  for (const auto& [data, value] : cases) {
    EXPECT_EQ(retrieve(append_record(0x83, hex(data))), value) << data;
    EXPECT_EQ(raised(), value == false ? "32, 4, 28.8" : "") << data;
  }
}

TEST_F(Compression, StoresAValueUncodedWhenTheCoderHasNoMemory) {
  // The second allocation fails while the value is being coded. The error is raised, yet the value
  // is saved, only uncoded.
  memory.allocations.arm(2);
  EXPECT_EQ(method_byte(repeat("x", 100), 5), 1);
  EXPECT_EQ(raised(), "11, 6, 113.1");
  EXPECT_EQ(retrieve(pointer), repeat("x", 100));
}

}  // namespace
}  // namespace helpcore::test
