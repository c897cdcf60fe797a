// Random calls of every kind, against a plain string and against doing everything afresh.
#include <algorithm>

#include "editor/wrap.h"
#include "tests/editor/pad_fixture.h"

namespace helpcore::test {
namespace {

using namespace std::string_view_literals;

// Doubled characters come up more often, which makes for many short words and runs of spaces. The
// last alphabet needs the sv suffix, as a plain literal would end at its NUL.
constexpr std::string_view kAlphabets[] = {"ab \r", "abcdefg  ", "abcde   \t\r", "abcdefghijklm \r",
                                           "ab,\xE9  \t\r\0"sv};

// Keeps expected_ in step with the pad through plain string operations. start() gives both the
// same text, step() makes one random call and applies its effect to the string, and check()
// compares the two.
class Model : public PadFixture {
 protected:
  void start(bool in_holder) {
    alphabet_ = kAlphabets[random_index(std::size(kAlphabets))];
    // In the order of Shape: width, lines, capacity, rows, columns. The small ranges make full
    // tables, full buffers and one-cell windows common.
    open("",
         {random(1, 14), random(1, 24), random(5, 120), random(1, 12), random(1, 16), in_holder});
    load();
  }

  void step() {
    // Of a hundred calls about 30 type, 18 delete, 5 paste, 30 move, 8 mark or look, 8 change a
    // setting and 1 loads a new text.
    const int kind = random(0, 99);
    if (kind < 30) return type();
    if (kind < 48) return remove();
    if (kind < 53) return paste();
    if (kind < 83) return move();
    if (kind < 91) return mark_or_look();
    if (kind < 99) return set();
    load();
  }

  void check() {
    ASSERT_EQ(text(), expected_);
    inspect([](editor::NotePad& object) {
      // The copy gets a table of its own, so np_rewrap lays the text out from the start without
      // writing into the table it is compared with.
      std::vector<Byte> bytes(editor::LineTable::size_for(object.max_lines));
      editor::NotePad afresh = object;
      afresh.lines = editor::LineTable::create(bytes, object.max_lines);
      editor::np_rewrap(afresh);
      ASSERT_EQ(layout(object), layout(afresh));
    });
    // Now and then, what is out of date adds up over several calls.
    if (random(0, 4) == 0) return;
    // The first display may draw only what changed. Then the screen is overwritten, and setting
    // the colour, even to its present value, makes the second display draw the full window. A
    // difference means that the first one left something stale.
    const auto shown = display();
    scribble();
    np("NPCOLOR", np("NPCOLOR"));
    ASSERT_EQ(shown, display());
  }

 private:
  static std::vector<std::pair<int, int>> layout(const editor::NotePad& object) {
    std::vector<std::pair<int, int>> entries;
    // Goes on past the entries in use, so leftovers of an earlier, longer layout count as a
    // difference too.
    for (int line = 1; line <= object.max_lines + 2; ++line)
      entries.emplace_back(object.lines[line].start, object.lines[line].length);
    return entries;
  }

  std::pair<Texts, Texts> display() {
    np("NPDISPLAY");
    return {window(), window(&host::Cell::attribute)};
  }

  template <class Choice>
  Choice one_of(std::initializer_list<Choice> choices) {
    return choices.begin()[random_index(choices.size())];
  }
  // One in ten lies far outside, even beyond 16 bits. The others are small and sometimes negative.
  int odd_number() { return random(0, 9) == 0 ? random(-70000, 70000) : random(-3, 20); }
  std::string some_text(int longest) {
    std::string characters = random_text(random(0, longest), alphabet_);
    // NPSTORE stops at a NUL, so a text holding one would not match expected_.
    std::erase(characters, '\0');
    return characters;
  }
  std::size_t offset() { return static_cast<std::size_t>(cursor() - 1); }

  void load() {
    const std::string source = some_text(100);
    np("NPSTORE", 0, source);
    // Capacity and line limit may both cut the text, and NPBUFFSIZE tells how much of it was kept.
    expected_ = source.substr(0, static_cast<std::size_t>(number("NPBUFFSIZE")));
  }

  // The cursor passes what is accepted, and only that.
  void type() {
    const std::size_t at = offset();
    const std::string key = random_text(1, alphabet_);
    const bool inserting = random(0, 2) != 0;
    const Value answer = inserting ? np("NPINSERT", key[0]) : np("VH_REGKEY", key[0], false);
    const bool accepted = offset() == at + 1;
    // Where there is an answer, it must be 0 exactly when the cursor moved on.
    EXPECT_TRUE(answer.is_nil() || accepted == (answer == 0));
    // At the end of the text typing over appends, as replace() finds no character to remove there.
    if (accepted) expected_.replace(at, inserting ? 0 : 1, key);
  }

  void paste() {
    const std::size_t at = offset();
    const std::string piece = some_text(12);
    const bool accepted = np(one_of({"NPINSERTTE", "NPINSERTBL"}), piece) == 0;
    if (accepted) expected_.insert(at, piece);
    EXPECT_EQ(offset(), accepted ? at + piece.size() : at);
  }

  void remove() {
    const int kind = random(0, 9);
    if (kind == 0) {
      // The call has to come before offset(): it leaves the cursor at the start of the removed
      // line, which is where the string must lose its characters.
      const auto count = static_cast<std::size_t>(number("NPDELETELI"));
      expected_.erase(offset(), count);
    } else if (kind == 1 && number("NPBLOCKSIZ") > 0) {
      const std::size_t before = expected_.size();
      // Start and size are asked for while the block still exists, since NPDELETEBL removes it.
      expected_.erase(static_cast<std::size_t>(number("NPBLOCKSTA") - 1),
                      static_cast<std::size_t>(number("NPBLOCKSIZ")));
      EXPECT_EQ(np("NPDELETEBL"), before - expected_.size());
    } else {
      // At the end of the text this erases nothing, as NPDELETE must.
      expected_.erase(offset(), 1);
      np("NPDELETE");
    }
  }

  void move() {
    const int kind = random(0, 2);
    if (kind == 0) np("NPCSRINDEX", random(1, static_cast<int>(expected_.size()) + 1));
    if (kind == 1) np(one_of({"NPCSRLEFT", "NPCSRRIGHT", "NPCSRDOWN", "NPCSRHOME"}), odd_number());
    if (kind == 2)
      np("VH_NAVKEY", one_of<int>({kUp, kDown, kEnd, kPgUp, kPgDn, kCtrlLeft, kCtrlUp, kCtrlDown,
                                   kCtrlHome, kCtrlEnd, kCtrlPgUp, kCtrlPgDn}));

    inspect([](editor::NotePad& object) {
      // The cursor can be tied to a window row only when the table holds all lines and the window
      // has at least one cell.
      if (object.lines.has_overflowed() || object.win_width < 1 || object.win_height < 1) return;
      EXPECT_EQ(object.top_line + object.win_row - 1, object.cursor_line());
      EXPECT_EQ(object.win_row, std::clamp(object.win_row, 1, object.win_height));
      EXPECT_EQ(object.win_col, std::clamp(object.win_col, 1, object.win_width));
    });
  }

  void mark_or_look() {
    np(one_of({"NPBEGINMAR", "NPENDMARK", "NPENDMARK", "NPUNMARK", "NPCOPYBLOC", "NPGETBLOCK",
               "NPGETTOKEN", "NPWORDRIGH", "NPGETLINE", "NPRETRIEVE"}));
  }

  void set() {
    const int kind = random(0, 3);
    if (kind == 0) np("NPLINELENG", random(0, 5) == 0 ? odd_number() : random(4, 14));
    if (kind == 1) np(one_of({"NPTABSIZE", "NPPANCOUNT", "NPCOLOR", "NPBLOCKCOL"}), odd_number());
    // Top and bottom are drawn apart, as are left and right, so windows without any cell come up
    // too.
    if (kind == 2) np(one_of({"NPWINTOP", "NPWINLEFT"}), random(0, 4));
    if (kind == 3) np(one_of({"NPWINBOTTO", "NPWINRIGHT"}), random(0, 16));
  }

  std::string_view alphabet_;
  // What the pad's text must be after each call, without a layout or an end position.
  std::string expected_;
};

TEST_F(Model, AgreesAfterEveryCall) {
  for (int round = 0; round < 200; ++round) {
    start(round % 2 == 0);
    for (int calls = 0; calls < 120; ++calls) {
      step();
      check();
      // An ASSERT in check() leaves only that function, so the loop has to stop here. Once string
      // and pad differ, later calls would only repeat the failure.
      ASSERT_FALSE(HasFailure()) << "round " << round << ", call " << calls;
    }
  }
}

}  // namespace
}  // namespace helpcore::test
