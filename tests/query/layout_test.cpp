/*
 * Checks V_HELPVIEW, which breaks a text into lines of a given width and tells where the links lie
 * on them. lay_out turns < and > into the real link marks, makes the IDs and does the call. A
 * result is an array with a pair for each line: the padded text, and the pieces of links as
 * column, length and ID. The tests go from fixed examples over refused arguments and a failing
 * allocation to random texts, whose lines are put together again and compared with the input.
 */
#include <algorithm>

#include "host/link_markup.h"
#include "tests/query/search_fixture.h"

namespace helpcore::test {
namespace {

class Layout : public SearchFixture {
 protected:
  // Links are written <so>, and their IDs are "1", "2" and so on.
  Value lay_out(std::string text, int width = 20) {
    std::ranges::replace(text, '<', LINK_START);
    std::ranges::replace(text, '>', LINK_END);
    std::vector<Value> ids;
    // Counts start marks, closed or not, and must come after the replacement above, which puts
    // them there.
    for (const char character : text)
      if (character == LINK_START) ids.emplace_back(std::to_string(ids.size() + 1));
    return call("V_HELPVIEW", text, width, runtime.array(ids));
  }
};

std::string trimmed(std::string_view line) {
  // For a line of blanks find_last_not_of answers npos, and adding 1 wraps it to 0, which gives an
  // empty string.
  return std::string{line.substr(0, line.find_last_not_of(' ') + 1)};
}

TEST_F(Layout, GivesPaddedLinesWithTheirLinks) {
  // The link begins at column 5 and is 7 long: five letters and the two marks, which show as \xFF.
  // A line without links has NIL in place of the array.
  EXPECT_EQ(
      describe(lay_out("Read <these> too\rend")),
      R"({{"Read \xFFthese\xFF too    ", {{5:10, 7:10, "1"}}}, {"end                 ", NIL}})");
}

TEST_F(Layout, BreaksAtReturnsAtBlanksAndAtTheWidth) {
  const std::string full(20, 'a');
  // As long as the default width, so one more character forces a break.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {{"", {""}},
               {"\r", {"", ""}},
               {"abc\r", {"abc", ""}},
               {"  a\r  b\r\nc", {"  a", "  b", "\nc"}},
               {full + "b", {full, "b"}},
               {full + " b", {full, "b"}},
               {full + "\rb", {full, "b"}},
               {full + "     ", {full}},
               {full + " \rb", {full, "", "b"}},
               {" " + full, {" " + full.substr(1), "a"}},
               {"  " + full, {"", full}},
               {"one two three four five", {"one two three four", "five"}},
               {"one two three four 5", {"one two three four 5"}},
               {"one two\tsix\xFFseven\x8Dten", {"one", "two\tsix\xFFseven\x8Dten"}},
               {{"a\0b", 3}, {{"a\0b", 3}}}};
  // A blank at the break is swallowed, but a return after it still ends a line of its own: full +
  // " \rb" gives three lines. Newline, tab, \xFF and \x8D do not break. One blank before a
  // full-width word stays with it, while two blanks become a line by themselves.
  for (const auto& [text, expected] : cases) {
    const Value result = lay_out(text);
    std::vector<std::string> lines;
    for (std::size_t line = 0; line < result.size(); ++line)
      lines.push_back(trimmed(result.at(line).at(0).text()));
    EXPECT_EQ(lines, expected) << text;
  }
}

TEST_F(Layout, CutsLinksIntoPiecesAndKeepsTheirIdsInBrokenMarkup) {
  // Marks take up a column each, so "<a>" has length 3 and "<>" has 2. An empty line inside a link
  // gives a piece of length 0. A new start mark ends an open link, as in "<a<b>", and an end mark
  // with no link open gives no piece.
  const struct {
    std::string text;
    const char* pieces;  // column+length=ID, and a slash behind each line
  } cases[] = {{"<a><>", "0+3=1 3+2=2 /"},
               {std::string(16, 'a') + "<linked> <b>", "16+4=1 /0+4=1 5+3=2 /"},
               {std::string(19, 'a') + "<" + std::string(20, 'b') + ">", "19+1=1 /0+20=1 /0+1=1 /"},
               {"<a\r\rb>\rc", "0+2=1 /0+0=1 /0+2=1 //"},
               {"<a<b> <c>\r<d>", "0+2=1 2+3=2 6+3=3 /0+3=4 /"},
               {"a> <b\rc<d>", "3+2=1 /0+1=1 1+3=2 /"}};
  for (const auto& [text, expected] : cases) {
    const Value result = lay_out(text);
    std::ostringstream pieces;
    for (std::size_t line = 0; line < result.size(); ++line) {
      const Value links = result.at(line).at(1);
      for (std::size_t index = 0; index < links.size(); ++index) {
        const Value link = links.at(index);
        pieces << link.at(0).integer() << '+' << link.at(1).integer() << '=' << link.at(2).text()
               << ' ';
      }
      pieces << '/';
    }
    EXPECT_EQ(pieces.str(), expected) << text;
  }
}

TEST_F(Layout, KeepsOneIdForAllPiecesOfALink) {
  const Value ids = runtime.array({Value::memo("id")});
  const Value lines = call("V_HELPVIEW", "\x11x\ry\x10", 20, ids);
  const auto id_on = [&](std::size_t line) { return lines.at(line).at(1).at(0).at(2); };
  // Both pieces must share one cell, not hold equal copies. The ID went in as a memo and comes
  // back as kCharacter.
  EXPECT_EQ(id_on(0).cell().identity(), id_on(1).cell().identity());
  EXPECT_EQ(id_on(1).type(), host::ItemType::kCharacter);
}

TEST_F(Layout, AnswersNilForArgumentsThatDoNotFit) {
  const std::string link{LINK_START, 'a', LINK_END};
  const Value none = runtime.array({});
  // Widths of 19 and 65533 are refused, 20 and 65532 are taken. There must be exactly as many IDs
  // as links, neither fewer nor more, and a number is no ID.
  const struct {
    Value text, width, ids;
  } cases[] = {{1, 20, none},
               {"a", 19, none},
               {"a", nil, none},
               {"a", 65533, none},
               {"a", -1, none},
               {"a", 65536 + 19, none},
               {"a", 20, nil},
               {link, 20, none},
               {link, 20, runtime.array({1})},
               {"a", 20, runtime.array({"1"})}};
  for (const auto& [text, width, ids] : cases)
    EXPECT_EQ(call("V_HELPVIEW", text, width, ids), nil) << describe(width) << describe(ids);
  EXPECT_EQ(call("V_HELPVIEW", Value::memo("a"), 65532, none).at(0).at(0).text().size(), 65532U);

  // The armed failure hits one call, which answers NIL; the next one lays out the same text again.
  memory.allocations.arm(1);
  EXPECT_EQ(lay_out("a"), nil);
  EXPECT_EQ(raised(), "");
  EXPECT_TRUE(lay_out("a").is_array());
  EXPECT_EQ(call("V_ERRNO"), 6) << "the layout neither raises nor clears an error";
}

TEST_F(Layout, LosesNothingOfRandomTextsAndCoversEachLink) {
  for (int round = 0; round < 200; ++round) {
    std::string text;
    std::vector<std::string> links;
    for (int count = random(0, 12); count > 0; --count) {
      // Link texts have no blanks or returns, so a break swallows nothing of them and their pieces
      // join up to the whole link.
      const std::string link_text = random_text(random(0, 45), "XYZXYZXYZXYZ\xFF");
      text += random_text(random(0, 50), "abcdefghij\n  \r") + "<" + link_text + ">";
      links.push_back(HARD_SPACE + link_text + HARD_SPACE);
    }
    const int width = random(20, 40);
    const Value result = lay_out(text, width);

    std::string shown;
    std::vector<std::string> covered(links.size());
    for (std::size_t line = 0; line < result.size(); ++line) {
      const std::string row{result.at(line).at(0).text()};
      // The columns below are cut from this row, so a wrong width ends the test at once.
      ASSERT_EQ(std::ssize(row), width);
      shown += row;
      const Value pieces = result.at(line).at(1);
      for (std::size_t index = 0; index < pieces.size(); ++index) {
        const Value piece = pieces.at(index);
        // IDs count from 1, the links here from 0. Pieces come line by line, so appending keeps
        // their order.
        covered.at(std::stoul(std::string{piece.at(2).text()}) - 1) +=
            row.substr(static_cast<std::size_t>(piece.at(0).integer()),
                       static_cast<std::size_t>(piece.at(1).integer()));
      }
    }
    EXPECT_EQ(covered, links) << text;

    std::ranges::replace_if(
        text, [](char c) { return c == '<' || c == '>'; }, HARD_SPACE);
    // Breaks swallow blanks and returns, and padding adds blanks, so both sides are compared
    // without them. Newlines stay, because they are shown like other characters.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\r'; });
    std::erase(shown, ' ');
    EXPECT_EQ(shown, text);
  }
}

}  // namespace
}  // namespace helpcore::test
