/*
 * Builds the demonstration entries from texts written in a small notation. One pass over each
 * source turns brackets into link markers, collects the bracketed words as target IDs, and
 * replaces line feeds with the carriage returns that entry text uses. The results have the same
 * form as entries read from a help file, with one link ID for each start marker, so they can be
 * stored as they are.
 */
#include "programs/demonstration.h"

#include "host/link_markup.h"

namespace helpcore::programs {
namespace {

// A link is written as the ID of its target in brackets, and shows that ID.
struct Source {
  const char* id;
  std::string_view text;
};

// The words in brackets have to equal the ID of an entry here, letter for letter, or the link
// leads nowhere; nothing checks this. A bracket cannot stand for itself, because each one is taken
// as a marker. Brackets must come in pairs and not be nested, as a second opening one would start
// another link before the first has ended.
constexpr Source kSources[] = {
    {"Welcome",
     "This is helpcore, a help system. A help file holds entries like this one, and links lead "
     "from one entry to another.\n"
     "\n"
     "In the viewer, press Tab to choose a link and Enter to follow it. Backspace brings you "
     "back.\n"
     "\n"
     "[Reading] the keys of the viewer\n"
     "[Searching] words, wildcards, queries\n"
     "[Writing] the authoring program\n"
     "[Linking] from entry to entry\n"
     "[Help files] how texts are kept safe"},

    {"Reading",
     "viewer FILE shows the start entry of a help file, and viewer FILE ID any other. Into a pipe "
     "or a file it prints the entry as plain text.\n"
     "\n"
     "Up, Down     scroll by a line\n"
     "PgUp, PgDn   scroll by a page\n"
     "Home, End    to the top or bottom\n"
     "Tab          choose the next link\n"
     "Shift-Tab    choose the one before\n"
     "Enter        follow the chosen link\n"
     "Backspace    go back\n"
     "/            search\n"
     "n            go to the next hit\n"
     "q, Esc       quit\n"
     "\n"
     "Go on to [Searching] or return to [Welcome]"},

    {"Searching",
     "Press /, type what you are looking for and press Enter. The viewer shows the first place "
     "that has it, and n shows the next. Upper and lower case count as the same from A to Z. "
     "Esc stops a long search.\n"
     "\n"
     "What begins with \", ! or ( is a query: terms in double quotes, joined by operators.\n"
     "\n"
     "\"link\" & \"save\"   both\n"
     "\"link\" | \"save\"   either\n"
     "!\"link\"           without it\n"
     "!(\"F3\" | \"F4\")    with neither\n"
     "\"l?nk\"            any one character\n"
     "\"help*safe\"       anything between\n"
     "\n"
     "Go on to [Writing] or return to [Welcome]"},

    {"Writing",
     "authoring FILE edits the start entry of a help file, and authoring FILE ID any other. It "
     "makes the file or the entry if there is none yet.\n"
     "\n"
     "Just type: lines wrap by themselves, and Enter ends a paragraph.\n"
     "\n"
     "Ctrl-Left, Ctrl-Right  by words\n"
     "Ctrl-Up, Ctrl-Down     scroll\n"
     "Ctrl-PgUp, Ctrl-PgDn   start, end\n"
     "Insert                 overwrite\n"
     "F2                     save\n"
     "F3, F4                 link, unlink\n"
     "Esc                    quit\n"
     "\n"
     "Go on to [Linking] or return to [Welcome]"},

    {"Linking",
     "In the authoring program, press F3 and give the ID of the entry that the link shall lead to. "
     "Two markers appear at the cursor. Type up to 20 characters between them, and leave the link "
     "with Enter or the Right key.\n"
     "\n"
     "The target need not exist yet: write it later with authoring FILE ID.\n"
     "\n"
     "While the cursor is in a link, the bottom line shows where it leads. F4 makes it ordinary "
     "text again.\n"
     "\n"
     "Go on to [Help files] or return to [Welcome]"},

    {"Help files",
     "A help file is one DBV file with up to 4096 entries. Each has an ID and a text of up to "
     "65000 characters from code page 437.\n"
     "\n"
     "A save writes the new text beside the old one, and only then switches over. Whenever the "
     "program is stopped, the file holds one or the other, whole.\n"
     "\n"
     "Many can read a file at once, but not while somebody edits it.\n"
     "\n"
     "Return to [Welcome]"},
};

// From "[Help files] how" come a start marker, "Help", a hard space, "files", an end marker and "
// how" as text, and "Help files" with an ordinary space as the link's ID.
Entry entry_of(const Source& source) {
  Entry entry{source.id, {}, {}};
  bool in_link = false;
  for (const char character : source.text) {
    if (character == '[' || character == ']') {
      // Set before anything else, as the next two lines go by the new state: true after an opening
      // bracket, false after a closing one.
      in_link = character == '[';
      // The ID starts empty at the opening bracket and grows with each character, so there is a
      // last element to append to whenever in_link is true. It also keeps the number of IDs equal
      // to the number of start markers, which HelpFile::read insists on.
      if (in_link) entry.links.emplace_back();
      entry.text += in_link ? LINK_START : LINK_END;
    } else if (in_link) {
      // The ID keeps its ordinary space, because entries are looked up by exact comparison. Only
      // the shown text gets the hard one.
      entry.links.back() += character;
      entry.text += character == ' ' ? HARD_SPACE : character;
    } else {
      entry.text += character == '\n' ? '\r' : character;
    }
  }
  return entry;
}

}  // namespace

// Keeps the order of the sources, and builds the entries afresh on each call.
std::vector<Entry> demonstration_entries() {
  std::vector<Entry> entries;
  for (const Source& source : kSources) entries.push_back(entry_of(source));
  return entries;
}

}  // namespace helpcore::programs
