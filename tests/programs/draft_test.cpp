/*
 * Checks the editable text of one help entry, in which links are words between an opening and a
 * closing marker and their targets stand in a separate list. The tests drive a draft with keys and
 * compare the entry it yields. Throughout, markers have to stay in pairs, and the list must hold
 * one target per pair in the order of the text. Edits that cannot be done are answered with a
 * refusal, and unusable texts with an exception.
 */
#include "programs/authoring/draft.h"

#include <algorithm>

#include "tests/support/fixture.h"

namespace helpcore::test {
namespace {

using platform::Key;
using programs::Draft;
using programs::Entry;
using programs::Refusal;

// The markers as < and >, and the hard space as _.
std::string marked(std::string text) {
  std::ranges::replace(text, '<', '\x11');
  std::ranges::replace(text, '>', '\x10');
  std::ranges::replace(text, '_', '\xFF');
  return text;
}

class Drafts : public Fixture {
 protected:
  Draft draft_of(const std::string& text, std::vector<std::string> links = {}) {
    return {runtime, {"id", marked(text), std::move(links)}, {{1, 1}, {8, 38}}};
  }
};

// Markers are stepped over, never overwritten. On a<b>c, after four times Right, the first
// Backspace steps into the link, the second deletes b and the third removes the empty pair. Enter
// inside a link only leaves it; a second Enter breaks the line.
TEST_F(Drafts, TreatMarkersAndLineEndsWithCare) {
  // Right, Enter, Backspace, Delete and F4; a small letter or a blank overwrites.
  const struct {
    const char* before;
    std::string_view keys;
    const char* after;
  } cases[] = {
      {"ab\rc", "xyz", "xyz\rc"},
      {"<ab>c", "xRy z", "x<y_z>c"},
      {"<ab>c", "RREE", "<ab>\rc"},
      {"a<b>c", "RRRRBB", "a<>c"},
      {"a<b>c", "RRRRBBB", "ac"},
      {"a<b>c", "DDDD", "c"},
      {"a<b>c", "RRB", "a<b>c"},
      {"see <a_b>.", "RRRRRR4x", "see a bx"},
      {"<longer_than_any_link_typed_here>", "RREx4", "<longer_than_any_link_typed_here>x"},
      {"<longer_than_any_link_typed_here>", "RR4", "longer than any link typed here"},
  };
  for (const auto& [before, keys, after] : cases) {
    // The expected list follows from the text: one target if it has a link, otherwise none.
    const auto links_in = [](std::string_view text) {
      return std::vector<std::string>(text.find('<') != std::string_view::npos ? 1 : 0, "target");
    };
    Draft draft = draft_of(before, links_in(before));
    for (const char key : keys) {
      if (key == 'R') draft.navigate(Key::kRight);
      if (key == 'E') draft.break_line();
      if (key == 'B') draft.delete_backward();
      if (key == 'D') draft.delete_forward();
      // Removing a link turns its hard spaces into blanks and puts the cursor behind its words: in
      // the case with a full stop, x replaces that stop.
      if (key == '4') draft.remove_link();
      // The command letters are capitals and 4, which sort before a, so they are not typed. A
      // blank typed into a link becomes a hard space.
      if (key >= 'a' || key == ' ') draft.type(key, false);
    }
    EXPECT_EQ(draft.entry().text, marked(after)) << before << ' ' << keys;
    EXPECT_EQ(draft.entry().links, links_in(after)) << before << ' ' << keys;
  }
}

// Each link is typed into with the letter that is its target, and the text around it with others.
TEST_F(Drafts, KeepEveryLinkWithItsTargetWhateverIsPressed) {
  Draft draft = draft_of("");
  constexpr Key kMoves[] = {Key::kLeft, Key::kLeft, Key::kRight,    Key::kUp,       Key::kDown,
                            Key::kHome, Key::kEnd,  Key::kCtrlLeft, Key::kCtrlRight};
  for (int step = 0; step < 5000; ++step) {
    const int action = random(0, 19);
    // Outside links the choice includes both marker bytes, which must not end up in the text as
    // markers.
    const std::string typed = draft.is_inside_link() ? draft.target().value() : "1 \x10\x11";
    if (action < 6) draft.type(typed[random_index(typed.size())], random(0, 3) > 0);
    if (action == 6) draft.break_line();
    if (action == 7) draft.open_link(random_text(1, "abcdefgh"));
    if (action == 8 && random(0, 3) == 0) draft.remove_link();
    if (action == 9 || action == 10) draft.delete_forward();
    if (action == 11 || action == 12) draft.delete_backward();
    if (action == 13) draft.resize({random(8, 20), random(38, 70)});
    if (action > 13) draft.navigate(kMoves[random_index(std::size(kMoves))]);

    const Entry entry = draft.entry();
    std::size_t at = 0;
    for (const std::string& target : entry.links) {
      // The next marker must open a link. After it, nothing but the target's letter may come
      // before the closing marker, so a foreign letter or a target in the wrong place fails here.
      at = entry.text.find_first_of(marked("<>"), at);
      ASSERT_EQ(entry.text.at(at), '\x11') << step;
      at = entry.text.find_first_not_of(target, at + 1);
      ASSERT_EQ(entry.text.at(at++), '\x10') << step;
    }
    // Behind the last listed link no marker may be left.
    ASSERT_EQ(entry.text.find_first_of(marked("<>"), at), std::string::npos) << step;
  }
}

TEST_F(Drafts, SayWhyAnEditChangesNothing) {
  {
    // The limit is 65000 bytes. A link needs two markers and no longer fits, while b fits exactly
    // and c does not.
    Draft draft = draft_of(std::string(64999, 'a'));
    EXPECT_EQ(draft.open_link("target"), Refusal::kBufferFull);
    EXPECT_EQ(draft.type('b', true), Refusal::kNone);
    EXPECT_EQ(draft.type('c', true), Refusal::kBufferFull);
    EXPECT_EQ(draft.break_line(), Refusal::kBufferFull);
    // The refused link must not leave its target in the list.
    EXPECT_TRUE(draft.entry().links.empty());
  }
  // The line ends make 13000 lines, the most there may be, and the link holds its full 20 bytes.
  Draft draft = draft_of("<exactly_twenty_bytes>" + std::string(12999, '\r'), {"target"});
  EXPECT_EQ(draft.break_line(), Refusal::kTooManyLines);
  EXPECT_EQ(draft.type('\0', true), Refusal::kReservedCharacter);
  // This moves into the link, where the next byte would be the twenty-first.
  draft.navigate(Key::kRight);
  EXPECT_EQ(draft.type('a', true), Refusal::kLinkFull);
  EXPECT_EQ(draft.open_link("another"), Refusal::kInsideLink);
  draft.navigate(Key::kDown);
  EXPECT_EQ(draft.remove_link(), Refusal::kNoLink);
}

TEST_F(Drafts, RefuseATextThatWouldBeCutOrHasUnpairedMarkers) {
  // One byte too many, one line too many, a zero byte, an opening marker alone and a pair in the
  // wrong order.
  for (const std::string& text : {std::string(65001, 'a'), std::string(13000, '\r') + "a",
                                  hex("61 00 62"), std::string{"<a"}, std::string{"><"}})
    EXPECT_THROW(draft_of(text), programs::FileError) << text.size();
}

}  // namespace
}  // namespace helpcore::test
