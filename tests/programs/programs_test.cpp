/*
 * Runs the viewer and the authoring program in pseudo terminals, types as a user would and checks
 * rows, colours, exit status and files. A test waits with shows() or highlights() before it types
 * on, since the program works at its own pace in another process. The waits are mostly assertions,
 * because later steps make no sense once one has failed. Files are prepared and inspected through
 * HelpFile in the test's own process, and entries are read back after the program has ended.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "programs/help_file.h"
#include "tests/programs/pseudo_terminal.h"
#include "tests/support/engine_fixture.h"

namespace helpcore::test {
namespace {

using programs::Entry;
using programs::HelpFile;

// These are the bytes a terminal sends for each key.
const std::string kEscape = "\033";
const std::string kBackspace = "\x7F";
const std::string kShiftTab = "\033[Z";
const std::string kDown = "\033[B";
const std::string kCtrlLeft = "\033[1;5D";
const std::string kPageDown = "\033[6~";
const std::string kHome = "\033[H";
const std::string kEnd = "\033[F";
const std::string kInsert = "\033[2~";
const std::string kDelete = "\033[3~";
const std::string kF2 = "\033OQ";
const std::string kF3 = "\033OR";
const std::string kF4 = "\033OS";

constexpr int kTitle = 0;
// Negative rows count from the bottom, so the status line is found at any screen size.
constexpr int kStatus = -1;
// Colours are given as the terminal receives them: reset, foreground, background.
constexpr std::string_view kLink = "0;97;44";
constexpr std::string_view kChosen = "0;30;47";
constexpr std::string_view kFound = "0;93;40";

// The result runs in the started process, so the test keeps its own streams. The lambda copies
// just the pointer, so the name has to outlive it; the callers pass literals.
std::function<void()> redirecting(int stream, const char* name) {
  return [=] { ::dup2(::creat(name, 0600), stream); };
}

class Programs : public EngineFixture {
 protected:
  void make(const std::vector<Entry>& entries, const std::string& name = "help.dbv") {
    HelpFile::create(runtime, name, entries);
  }
  // This opens the file anew, so it sees what is on disk. It has to wait until the program has let
  // go of the file, which is in use until then.
  Entry stored(std::string_view id) {
    return HelpFile{runtime, "help.dbv", HelpFile::Access::kRead}.read(id);
  }

  static std::string numbered_lines(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line) text += "line " + std::to_string(line) + ".\r";
    return text;
  }
  // Two such maps are compared to show that no file was added, removed or changed.
  static std::map<std::string, std::string> all_files() {
    std::map<std::string, std::string> contents;
    for (const auto& file : std::filesystem::directory_iterator{"."})
      contents[file.path()] = read_file(file.path());
    return contents;
  }
};

TEST_F(Programs, WriteTwoLinkedEntriesThenReadAndSearchThem) {
  PseudoTerminal first{{"authoring", "notes.dbv", "fruit"}};
  ASSERT_TRUE(first.shows(kStatus, "F2 Save"));
  // F3 asks for a target, which the first Enter confirms; what follows is the text of the link.
  first.type("Grüße!\rSee " + kF3 + "pears\rripe pears");
  ASSERT_TRUE(first.shows(kStatus, "→ pears"));
  // Inside a link Enter only leaves it, so "now." follows on the same line.
  first.type("\rnow." + kF2);
  ASSERT_TRUE(first.shows(2, "See ◄ripe pears►now."));
  ASSERT_TRUE(first.shows(kStatus, "Saved."));
  first.type(kEscape);
  ASSERT_EQ(first.exit_status(), 0);

  // The link made above leads to an entry that does not exist yet, and opening it by name starts a
  // new one.
  PseudoTerminal second{{"authoring", "notes.dbv", "pears"}};
  ASSERT_TRUE(second.shows(kTitle, "New"));
  second.type("Sweet when ripe." + kEscape);
  ASSERT_TRUE(second.shows(kStatus, "Save changes?"));
  second.type("y");
  ASSERT_EQ(second.exit_status(), 0);

  PseudoTerminal viewer{{"viewer", "notes.dbv"}};
  ASSERT_TRUE(viewer.shows(1, "Grüße!"));
  ASSERT_TRUE(viewer.highlights(" ripe pears ", kLink));
  // Tab chooses the link and Enter follows it.
  viewer.type("\t\r");
  ASSERT_TRUE(viewer.shows(kTitle, "pears"));
  ASSERT_TRUE(viewer.shows(1, "Sweet when ripe."));
  viewer.type(kBackspace);
  // Going back restores the choice as well as the page.
  ASSERT_TRUE(viewer.highlights(" ripe pears ", kChosen));
  viewer.type("/SWEET\r");
  ASSERT_TRUE(viewer.shows(kTitle, "pears"));
  ASSERT_TRUE(viewer.highlights("Sweet", kFound));
  viewer.type("q");
  EXPECT_EQ(viewer.exit_status(), 0);
  EXPECT_TRUE(std::filesystem::exists("notes.dbv"));
}

TEST_F(Programs, ViewerScrollsAndChoosesLinksOnTheSmallestScreenAndAfterAResize) {
  make({{"long", "\x11top\x10\r" + numbered_lines(30) + "\x11lost\x10", {"long", "gone"}}});
  PseudoTerminal viewer{{"viewer", "help.dbv"}, {10, 40}};
  ASSERT_TRUE(viewer.shows(kStatus, "q Quit"));
  const std::pair<std::string, const char*> steps[] = {
      {kDown, "line 1."}, {kPageDown, "line 8."}, {kEnd + kDown, "line 24."}, {kHome, "top"}};
  for (const auto& [keys, first_line] : steps) {
    viewer.type(keys);
    ASSERT_TRUE(viewer.shows(1, first_line));
  }
  // From the first link Shift+Tab goes round to the last, whose target is missing.
  viewer.type("\t" + kShiftTab + "\r");
  ASSERT_TRUE(viewer.highlights(" lost ", kChosen));
  ASSERT_TRUE(viewer.shows(kStatus, "There is no entry \"gone\"."));

  viewer.resize({40, 100});
  ASSERT_TRUE(viewer.shows(1, "top"));
  // All 32 lines fit now, so the last one stands in row 32.
  ASSERT_TRUE(viewer.shows(32, "lost"));
  // This is smaller than the layout needs, but the program must still take the key and end.
  viewer.resize({3, 12});
  viewer.type(kEscape);
  EXPECT_EQ(viewer.exit_status(), 0);
}

TEST_F(Programs, ViewerSearchesLiterallyOrByQueryAndOnlyInEntries) {
  make({{"one", "a red apple", {}},
        {"two",
         "\x11red\xFF"
         "apple\x10 pie? or \"tart\"",
         {"one"}},
        {"three", numbered_lines(60) + "plum pies", {}}});
  PseudoTerminal viewer{{"viewer", "help.dbv"}};
  ASSERT_TRUE(viewer.shows(kTitle, "one"));
  // A search that starts with a quote or an exclamation mark is a query, in which * and ? are
  // wildcards, ! negates and a doubled quote is a literal one. Other input is taken literally:
  // "pie?" is not found in "pies". A hard space matches a blank, and entry names are not searched.
  // After the last hit, n starts over.
  const struct {
    const char* keys;
    const char* message;
    const char* id;
  } steps[] = {
      {"/red apple\r", "Hit 1.", "one"},
      {"n", "Hit 2.", "two"},
      {"n", "No more hits.", "two"},
      {"n", "Hit 1.", "one"},
      {"/three\r", "Nothing found.", "one"},
      {"/\"red apple*pie\"\r", "Hit 1.", "two"},
      {"/!\"red apple\"\r", "Hit 1.", "three"},
      {"/\"red apple*pie? or*\"\"\"\r", "Hit 1.", "two"},
      {"/ã\tred\r", "1 character left out", "one"},
      {"/pie?\r", "Hit 1.", "two"},
      {"n", "No more hits.", "two"},
      {"/\"red\" &\r", "Invalid query.", "two"},
      {"/!\"red\" & \"pl?m\"\r", "Hit 1.", "three"},
  };
  // The steps share one session, so the title also shows that a search without a hit stays on its
  // page.
  for (const auto& [keys, message, id] : steps) {
    viewer.type(keys);
    ASSERT_TRUE(viewer.shows(kStatus, message)) << keys;
    ASSERT_TRUE(viewer.shows(kTitle, id)) << keys;
  }
  EXPECT_TRUE(viewer.shows(-2, "plum pies"));
}

TEST_F(Programs, ViewerShowsEveryOccurrenceWhereverTheLinesBreak) {
  const std::string filler = numbered_lines(20);
  // On 40 columns the long line breaks between "a" and "wrapped", in the middle of a hit.
  make({{"one",
         filler + "\r  the first goes right up to a   wrapped   hit\r" + filler + "a wrapped   hit",
         {}},
        {"two", filler + "Wrapped   Hit", {}}});
  PseudoTerminal viewer{{"viewer", "help.dbv"}, {10, 40}};
  ASSERT_TRUE(viewer.shows(kTitle, "one"));
  // Each occurrence is a hit of its own, two in the first entry and one in the second. Highlighted
  // pieces are compared joined together. The query marks its literal parts, not what * covers, and
  // blanks at a line break are not marked, hence "to awrapped".
  const struct {
    const char* keys;
    const char* message;
    const char* highlighted;
  } steps[] = {
      {"/wrapped   hit\r", "Hit 1.", "wrapped   hit"},
      {"n", "Hit 2.", "wrapped   hit"},
      {"n", "Hit 3.", "Wrapped   Hit"},
      {"/\"f?rst*   hit\" | !(\"line\" | !!\"the\")\r", "Hit 1.", "first   hit"},
      {"n", "No more hits.", "first   hit"},
      {"/to a   wrapped\r", "Hit 1.", "to awrapped"},
  };
  for (const auto& [keys, message, highlighted] : steps) {
    viewer.type(keys);
    ASSERT_TRUE(viewer.shows(kStatus, message)) << keys;
    ASSERT_TRUE(viewer.highlights(highlighted, kFound)) << keys;
  }
}

TEST_F(Programs, ViewerLetsEscStopALongSearch) {
  // About 2,400,000 bytes come before the needle, so the search is still busy when Esc arrives,
  // which is typed along with it.
  std::vector<Entry> entries(40, {"filler", std::string(60000, '.'), {}});
  entries.push_back({"last", "needle", {}});
  make(entries);
  PseudoTerminal viewer{{"viewer", "help.dbv"}};
  ASSERT_TRUE(viewer.shows(kStatus, "Quit"));
  viewer.type("/needle\r" + kEscape);
  ASSERT_TRUE(viewer.shows(kStatus, "Search stopped."));
  // A stopped search is not lost: n goes on to the hit.
  viewer.type("n");
  EXPECT_TRUE(viewer.shows(kTitle, "last"));
}

TEST_F(Programs, NoByteOfAFileReachesTheTerminalAsAControlCode) {
  // An escape sequence that makes a terminal answer, then a bell, a line feed, the one-byte form
  // of a sequence start and a delete. Each must show as its picture from the code page.
  const std::string hostile = "\033[5n\a\n\x9B\x7F";
  make({{hostile, hostile + "\r\x11two\xFFwords\x10", {hostile}}});
  for (const char* program : {"viewer", "authoring"}) {
    PseudoTerminal terminal{{program, "help.dbv"}};
    EXPECT_TRUE(terminal.shows(kTitle, "←[5n•◙¢⌂"));
    EXPECT_TRUE(terminal.shows(1, "←[5n•◙¢⌂"));
  }
  // With its output going to a file, the viewer prints the entry and ends. The markers are dropped
  // and the hard space becomes a blank.
  PseudoTerminal printing{{"viewer", "help.dbv"}, {}, redirecting(STDOUT_FILENO, "printed")};
  EXPECT_EQ(printing.exit_status(), 0);
  EXPECT_EQ(read_file("printed"), "←[5n•◙¢⌂\ntwo words\n");
}

TEST_F(Programs, StartWithTheDemonstrationAndGiveTheTerminalBackOnASignal) {
  // Temporary files go into the test directory, where a forgotten one would be found at the end.
  const auto with_temporary_files_here = [&] { ::setenv("TMPDIR", directory.path().c_str(), 1); };
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const auto& command : {PseudoTerminal::Command{"viewer"}, {"authoring", "new"}}) {
      PseudoTerminal terminal{command, {24, 80}, with_temporary_files_here};
      ASSERT_TRUE(terminal.shows(kTitle, "Welcome"));
      terminal.send_signal(signal);
      // A negative status means that the signal itself ended the process, as a shell expects,
      // after the terminal was given back.
      EXPECT_EQ(terminal.exit_status(), -signal);
    }
  }
  // This file was asked for by name; anything else would be a leftover.
  std::filesystem::remove("new");
  EXPECT_TRUE(all_files().empty());
}

TEST_F(Programs, GiveTheTerminalBackForAStopAndTakeItAgain) {
  PseudoTerminal authoring{{"authoring", "help.dbv", "id"}};
  ASSERT_TRUE(authoring.shows(kStatus, "F2 Save"));
  authoring.send_signal(SIGTSTP);
  // The stop has to be seen first, because SIGCONT discards a stop that is still pending.
  authoring.expect_stop();
  authoring.send_signal(SIGCONT);
  // The status line has to be painted again after the program continues.
  ASSERT_TRUE(authoring.shows(kStatus, "F2 Save"));
  authoring.type(kEscape);
  EXPECT_EQ(authoring.exit_status(), 0);
}

TEST_F(Programs, AuthoringKeepsAPasteAndSaysHowMuchItLeftOut) {
  PseudoTerminal authoring{{"authoring", "help.dbv", "id"}};
  ASSERT_TRUE(authoring.shows(kStatus, "F2 Save"));
  // A paste holds bytes that act as keys. Byte 3 works like Esc and raises the question, but the
  // text behind it must be typed, not taken as an answer. The tab becomes a blank.
  authoring.type(kF3 + "id\r" + std::string(23, 'l') + "\r\x03Tab\tIt’s\f\r\n\x03\nnext line");
  ASSERT_TRUE(authoring.shows(kStatus, "Save changes?"));
  // Three of the 23 letters exceed the 20 a link may hold; the curly apostrophe and the form feed
  // make five.
  ASSERT_TRUE(authoring.shows(kStatus, "5 characters left out"));
  // The n in here would mean "no" if the question were still waiting for an answer.
  authoring.type(", not an answer");
  ASSERT_TRUE(authoring.shows(3, "next line, not an answer"));
  authoring.type(kF2 + kEscape);
  EXPECT_EQ(authoring.exit_status(), 0);
  EXPECT_EQ(stored("id").text,
            '\x11' + std::string(20, 'l') + "\x10Tab Its\r\rnext line, not an answer");
}

TEST_F(Programs, AuthoringSavesOnlyIntoTheFileThatTheNameLeadsTo) {
  make({{"id", "old", {}}});
  PseudoTerminal authoring{{"authoring", "help.dbv"}};
  ASSERT_TRUE(authoring.shows(1, "old"));
  // The program still has the file open, so a save would succeed but land under a name the user
  // did not give.
  std::filesystem::rename("help.dbv", "moved.dbv");
  authoring.type(kF2);
  ASSERT_TRUE(authoring.shows(kStatus, "Not saved: the file was removed or renamed."));
  ASSERT_TRUE(authoring.shows(kTitle, "Unsaved"));

  // Now the name leads to a different file, which must not be written to either.
  make({{"id", "another", {}}});
  const auto before = all_files();
  authoring.type("new " + kF2);
  ASSERT_TRUE(authoring.shows(kStatus, "Not saved: the file was replaced by another."));
  EXPECT_TRUE(all_files() == before);

  // This puts the first file back under its name. The text typed meanwhile was kept and can be
  // saved.
  std::filesystem::rename("moved.dbv", "help.dbv");
  authoring.type(kF2 + kEscape);
  EXPECT_EQ(authoring.exit_status(), 0);
  EXPECT_EQ(stored("id").text, "new old");
}

TEST_F(Programs, AuthoringEditsThroughAResizeAndAsksBeforeDroppingChanges) {
  const Entry entry{"id", "\x11one\x10 two three four five six seven eight nine", {"target"}};
  make({entry});
  PseudoTerminal authoring{{"authoring", "help.dbv"}, {10, 40}};
  ASSERT_TRUE(authoring.shows(2, "eight nine"));
  ASSERT_TRUE(authoring.shows(kStatus, "→ target"));
  authoring.resize({30, 100});
  ASSERT_TRUE(authoring.shows(1, "seven eight nine"));
  // F4 removes the link. Backspace makes "nine" into "nin", Ctrl+Left goes to its start, Delete
  // leaves "in", and Insert switches to overwriting, so o turns it into "on". The euro sign is
  // refused.
  authoring.type(kF4 + kEnd + kBackspace + kCtrlLeft + kDelete + kInsert + "o€");
  ASSERT_TRUE(authoring.shows(1, " one two three four five six seven eight on "));
  ASSERT_TRUE(authoring.shows(kStatus, "cannot hold that character"));

  // The second Esc takes the question back and returns to editing; the third asks again.
  for (const auto& [keys, status] :
       {std::pair{kEscape, "Save changes?"}, {kEscape, "F2 Save"}, {kEscape, "Save changes?"}}) {
    authoring.type(keys);
    ASSERT_TRUE(authoring.shows(kStatus, status));
  }
  authoring.type("n");
  EXPECT_EQ(authoring.exit_status(), 0);
  // Answering n must leave the file as it was, with the link.
  EXPECT_EQ(stored("id"), entry);
}

TEST_F(Programs, AuthoringKeepsTheTextWhenASaveFails) {
  make({{"id", "old", {}}});
  // The limit stands in for a full disk: the file may grow by 100 bytes, too few for the 203 typed
  // below. Passing it also raises SIGXFSZ, which by default ends a process, so the message shows
  // that the program survives it.
  const rlim_t room = std::filesystem::file_size("help.dbv") + 100;
  PseudoTerminal authoring{{"authoring", "help.dbv"}, {24, 80}, [&] {
                             const rlimit limit{room, room};
                             ::setrlimit(RLIMIT_FSIZE, &limit);
                           }};
  ASSERT_TRUE(authoring.shows(1, "old"));
  authoring.type("new" + std::string(200, '!') + kEscape);
  ASSERT_TRUE(authoring.shows(kStatus, "Save changes?"));
  authoring.type("y");
  ASSERT_TRUE(authoring.shows(kStatus, "Not saved: the disk is full."));
  // Taking back 199 marks leaves "new!", which fits, so the same session can save after its
  // failure.
  authoring.type(std::string(199, kBackspace[0]) + kF2);
  ASSERT_TRUE(authoring.shows(kStatus, "Saved."));
  authoring.type(kEscape);
  EXPECT_EQ(authoring.exit_status(), 0);
  EXPECT_EQ(stored("id").text, "new!old");
}

TEST_F(Programs, AnswerBadInputWithOneLineAndChangeNoFile) {
  // One entry is a byte too long to edit, and another has a link without a target.
  make({{"id", "text", {}}, {"huge", std::string(65001, 'a'), {}}, {"odd", "\x11x\x10", {}}});
  make({{"id", "text", {}}}, "busy.dbv");
  // The last four bytes are missing.
  write_file("cut.dbv", read_file("busy.dbv").substr(0, read_file("busy.dbv").size() - 4));
  write_file("text.dbv", "Just some text.");
  call("V_CREATE", "bare.dbv");
  // This stays open to the end of the test and keeps the file in use.
  const HelpFile busy{runtime, "busy.dbv", HelpFile::Access::kEdit};
  // Taken after all the files are made, so any later difference comes from the programs.
  const auto before = all_files();

  const struct {
    PseudoTerminal::Command command;
    const char* complaint;
  } cases[] = {
      {{"viewer", "no\nne.dbv"}, "viewer: no?ne.dbv: no such file"},
      {{"authoring", "none/a.dbv"}, "no such directory"},
      {{"authoring", "text.dbv"}, "not a help file"},
      {{"authoring", "bare.dbv"}, "not a help file"},
      {{"authoring", "cut.dbv"}, "damaged"},
      {{"viewer", "help.dbv", "odd"}, "damaged"},
      {{"viewer", "busy.dbv"}, "in use"},
      {{"authoring", "busy.dbv"}, "in use"},
      {{"viewer", "help.dbv", "other"}, "no entry \"other\""},
      {{"authoring", "help.dbv", "huge"}, "would cut"},
      {{"authoring", "a.b.dbv"}, "not a usable name"},
      {{"viewer", "help.dbvx"}, "not a usable name"},
      {{"authoring", "c:a.dbv"}, "not a usable name"},
      {{"authoring"}, "usage: authoring FILE [ID]"},
      {{"authoring", "new.dbv", "€"}, "code page"},
      {{"viewer", "help.dbv", "id", "more"}, "usage: viewer [FILE [ID]]"},
      {{"authoring", "-x"}, "unknown option"},
  };
  for (const auto& [command, complaint] : cases) {
    PseudoTerminal terminal{command};
    // A signal would give a negative status, so this also rules out a crash.
    EXPECT_GT(terminal.exit_status(), 0) << complaint;
    EXPECT_NE(terminal.printed().find(complaint), std::string::npos) << terminal.printed();
    // The first line feed must be the last character. Without one, npos + 1 is 0 and the
    // comparison fails too. That is why a line feed in a file name has to be shown as a question
    // mark.
    EXPECT_EQ(terminal.printed().find('\n') + 1, terminal.printed().size()) << terminal.printed();
  }
  // Only standard output is redirected, so the complaint still reaches the terminal.
  PseudoTerminal piped{{"authoring", "new.dbv"}, {}, redirecting(STDOUT_FILENO, "/dev/null")};
  EXPECT_EQ(piped.exit_status(), 1);
  EXPECT_EQ(piped.printed(), "authoring: needs a terminal\n");
  EXPECT_TRUE(all_files() == before);

  PseudoTerminal help{{"authoring", "--help"}};
  EXPECT_EQ(help.exit_status(), 0);
  EXPECT_TRUE(help.printed().starts_with("Usage: authoring FILE [ID]"));
}

}  // namespace
}  // namespace helpcore::test
