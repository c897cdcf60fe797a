/*
 * Follows a DBV file through its life: creating, opening, sharing, committing and closing, and how
 * its name and alias are worked out. The tests call the V_ functions as a program would and then
 * look at the answer, the errors raised and, for the header, the bytes on disk. Since an open file
 * occupies an area with an alias, many checks ask afterwards whether the area was really given
 * back.
 */
#include <filesystem>

#include "tests/support/engine_fixture.h"

namespace helpcore::test {
namespace {

using DbvFiles = EngineFixture;

TEST_F(DbvFiles, StartAsAHeaderAndAnEmptyIndex) {
  // An older, longer file of the same name must be replaced entirely, with none of its bytes left
  // behind the 1108 new ones.
  write_file(kFile, std::string(5000, 'x'));
  EXPECT_EQ(call("V_CREATE", "test"), true);
  std::string expected(1108, '\0');
  expected.replace(0, 16, hex("DCFA0000 01000000 00000000 00 02 0500"));
  // 0x56 is 86, where the index node written in the next line begins. The node repeats that
  // position in itself, and the two have to agree.
  expected.replace(40, 14, hex("0100 00000000 00 00 56000000 FFFF"));
  expected.replace(86, 18, hex("00000000 01 0B 56000000 0100 0000 FFFFFF7F"));
  EXPECT_EQ(read_file(kFile), expected);
  // Creating a file does not leave it open.
  EXPECT_EQ(call("V_ISOPEN"), false);
}

TEST_F(DbvFiles, CarryReservedHeaderBytesAndZeroTheGaps) {
  open_new();
  // Fills offsets 14 to 39. Opening reads these bytes and V_TOPPTR makes the engine write the
  // header again, so the file then shows which are carried over (31 to 39) and which are set anew.
  patch(14, std::string(26, '\x77'));
  patch(46, "\x77\x77");
  call("V_USE", kFile, nil, nil, false);
  call("V_TOPPTR", "");
  const std::string file = read_file(kFile);
  EXPECT_EQ(file.substr(14, 26), hex("0500") + std::string(15, '\0') + std::string(9, '\x77'));
  EXPECT_EQ(file.substr(46, 2) + file.substr(84, 2), hex("00 77 4000"));
}

TEST_F(DbvFiles, AreRefusedWithoutASoundHeaderAndLeaveTheAreaFree) {
  open_new();
  const std::string sound = read_file(kFile);
  const struct {
    // The 83 bytes are too few for a header, so this is an error of reading; the other rows can be
    // read but have a wrong mark or version.
    std::string content;
    const char* error;
  } cases[] = {{sound.substr(0, 83), "23, 81, 2.4"},
               {hex("DCFA0001") + sound.substr(4), "32, 21, 2.5"},
               {hex("DCFA0000 00000000") + sound.substr(8), "30, 2, 2.7"},
               {hex("DCFA0000 01000100") + sound.substr(8), "30, 2, 2.7"}};
  for (const auto& [content, error] : cases) {
    write_file("BAD.DBV", content);
    // A sound file is opened first, to show that the refused one does not leave it in the area.
    EXPECT_EQ(call("V_USE", kFile), 1);
    EXPECT_EQ(call("V_USE", "bad"), false);
    EXPECT_EQ(raised(), error);
    EXPECT_EQ(call("V_ISOPEN"), false);
    EXPECT_EQ(call("V_CREATE", "bad"), true) << "the handle is still open";
  }
}

TEST_F(DbvFiles, ReportEachStepThatFailsInCreatingAndOpening) {
  // The rows of V_CREATE come first and leave behind the file that the rows of V_USE open.
  const struct {
    const char* function;
    Fault& fault;
    int n;
    const char* error;
  } cases[] = {{"V_CREATE", files.opens, 1, "20, 82, 61.0"},
               {"V_CREATE", files.opens, 2, "21, 83, 61.1"},
               {"V_CREATE", memory.allocations, 1, "11, 6, 61.2"},
               {"V_CREATE", files.writes, 1, "24, 84, 61.3"},
               {"V_USE", memory.allocations, 1, "11, 6, 2.1"},
               {"V_USE", memory.allocations, 2, "11, 6, 2.8"},
               {"V_USE", files.reads, 1, "23, 81, 2.4"}};
  for (const auto& [function, fault, n, error] : cases) {
    fault.arm(n);
    EXPECT_EQ(call(function, kFile), false);
    EXPECT_EQ(raised(), error);
    // The same call without a fault has to work, so the failed one cannot have left a handle or an
    // area occupied.
    EXPECT_NE(call(function, kFile), false);
    call("V_CLOSE");
  }
  call("V_CREATE", 1);
  call("V_USE", nil);
  EXPECT_EQ(raised(), "1, 35, 15.0; 1, 35, 4.0");
}

TEST_F(DbvFiles, FillTenAreasUnderDifferentAliases) {
  for (int area = 1; area <= 10; ++area) {
    const std::string name = "file" + std::to_string(area);
    call("V_CREATE", name);
    // The alias is free only for the first area. From the second on this call fails, and the file
    // is opened below under an alias made from its own name.
    call("V_USE", name, "FiLe1", true);
    EXPECT_EQ(raised(), area == 1 ? "" : "18, 72, 2.9");
    EXPECT_EQ(area == 1 ? call("V_SELECT") : call("V_USE", name, "", "newer"), area);
  }
  // All ten areas are taken, so there is none for an eleventh file.
  call("V_USE", "file1", "more", true);
  EXPECT_EQ(call("V_SELECT", 0), 0);
  EXPECT_EQ(raised(), "2, 26, 2.0");

  // Without a name V_USE closes the file of the current area, which is still 10 after the failed
  // attempt.
  EXPECT_EQ(call("V_USE"), 10);
  EXPECT_EQ(call("V_CLOSE", "file3"), true);
  // Area 3 and the current area are already empty, 11 does not exist and the alias is gone. All
  // four answer false, but only one error is raised.
  for (const Value& area : {Value{3}, Value{11}, nil, Value{"file3"}})
    EXPECT_EQ(call("V_CLOSE", area), false);
  EXPECT_EQ(raised(), "15, 5, 85.0");
  call("V_CLOSEALL");
  EXPECT_EQ(memory.allocated(), 0);
}

TEST_F(DbvFiles, OpenInTheModeAskedFor) {
  // The numbers 0x20 and 0x40 act like true and false. The file can be opened a second time in
  // these four modes, but only false and 0x40 take locks.
  const struct {
    Value mode;
    bool twice, locks;
  } cases[] = {{nil, false, false}, {"R", false, false}, {true, true, false},
               {false, true, true}, {0x20, true, false}, {0x40, true, true}};
  for (const auto& [mode, twice, locks] : cases) {
    const int locks_before = files.locks.count();
    open_new(mode);
    EXPECT_EQ(call("V_USE", kFile, "again", true, mode).is_number(), twice) << describe(mode);
    call("V_TOPPTR");
    // Counted from before open_new, so the number covers both openings and V_TOPPTR.
    EXPECT_EQ(files.locks.count() - locks_before, locks ? 3 : 0) << describe(mode);
    EXPECT_EQ(raised(), twice ? "" : "21, 83, 2.2");
    call("V_CLOSEALL");
  }
}

TEST_F(DbvFiles, AreCommittedAfterEachUpdateOrOnRequest) {
  EXPECT_EQ(call("V_COMMIT"), false);
  open_new();
  store("committed");
  EXPECT_EQ(call("V_SETCOMMIT", false), true);
  store("not committed");
  // The first value was committed by itself; the second was stored after that had been switched
  // off and adds nothing.
  EXPECT_EQ(files.commits, 1);

  EXPECT_EQ(call("V_COMMIT"), true);
  EXPECT_EQ(call("V_COMMIT", "test"), true);
  // None of these names an open file, so the count below rises only by the two commits above.
  for (const Value& area : {Value{5}, Value{0}, Value{"nobody"}})
    EXPECT_EQ(call("V_COMMIT", area), false);
  EXPECT_EQ(files.commits, 3);
  files.writes.arm(1);
  EXPECT_EQ(call("V_COMMIT"), false);
  EXPECT_EQ(raised(), "24, 84, 3.2");
}

TEST_F(DbvFiles, AreClosedThoughTheirLastCommitFails) {
  // Gives the third row a file that can be opened; the one in the fourth does not exist, and even
  // then the old file is closed.
  call("V_CREATE", "other");
  const struct {
    std::function<Value()> closing;
    Value result;
    const char* error;
  } cases[] = {{[&] { return call("V_CLOSE"); }, true, "24, 84, 3.2"},
               {[&] { return call("V_USE"); }, 1, "24, 84, 3.2"},
               {[&] { return call("V_USE", "other"); }, 1, "24, 84, 3.2"},
               {[&] { return call("V_USE", "missing"); }, -1, "24, 84, 3.2"},
               {[&] { return call("V_CLOSEALL"); }, nil, ""}};
  for (const auto& [closing, result, error] : cases) {
    open_new();
    const int commits = files.commits;
    files.writes.arm(1);
    retries = 1;
    EXPECT_EQ(closing(), result);
    // V_CLOSEALL raises nothing, so in its row this is what shows that the error was noticed.
    EXPECT_EQ(call("V_ERRNO"), 84);
    EXPECT_EQ(raised(), error);
    EXPECT_EQ(last_error.file_name, kFile);
    EXPECT_EQ(files.commits, commits + 1);
    EXPECT_EQ(call("V_ISOPEN", "test"), false);
  }
}

// An error names the file that the engine tried to open.
TEST_F(DbvFiles, HaveTheirNamesCompleted) {
  std::filesystem::create_directories("two");
  write_file("two/found.dbv", "");
  write_file("found.dbv", "");
  const std::string long_name(100, 'L');
  // The search path counts only if the file is not in the default directory: found exists here and
  // in two, and the empty default wins. A file found nowhere gets the default directory, and a
  // name with a drive gets neither. A dot in a directory is not taken for an extension, and
  // extensions are cut to three letters.
  const struct {
    std::string name;
    const char* directory;
    const char* path;
    std::string completed;
  } cases[] = {{" \tnotes", "", "", "NOTES.DBV"},
               {"notes.", "", "", "NOTES."},
               {"v1.2/notes.text", "", "", "V1.2/NOTES.TEX"},
               {long_name, "", "", long_name + ".DBV"},
               {"found", "home", ";one;,two\\", "TWO\\FOUND.DBV"},
               {"found", "", "two", "FOUND.DBV"},
               {"lost", "home", "two", "HOME\\LOST.DBV"},
               {"c:found", "home", "two", "C:FOUND.DBV"}};
  for (const auto& [name, default_directory, path, completed] : cases) {
    runtime.settings().set_default_directory(default_directory);
    runtime.settings().set_search_path(path);
    // Opening always fails, so that even a file that exists leaves its completed name in the
    // error.
    files.opens.arm(1);
    call("V_USE", name);
    EXPECT_EQ(last_error.file_name, completed);
  }
  EXPECT_EQ(call("V_SETEXT", ".help"), ".DBV");
  // The answer shows that .help was kept as .hel.
  EXPECT_EQ(call("V_SETEXT", "dbv x"), ".hel");
  // Creating does not search the path: two holds such a file, yet the name gets the default
  // directory.
  call("V_CREATE", "found");
  EXPECT_EQ(last_error.file_name, "HOME\\FOUND.DBV");
}

TEST_F(DbvFiles, TakeTheirAliasFromTheirName) {
  std::filesystem::create_directories("dir");
  call("V_CREATE", "dir\\longername");
  call("V_USE", "dir\\longername");
  // The alias is the name behind the backslash, cut to eight characters. A slash does not count as
  // a separator, so below the directory becomes part of the alias.
  EXPECT_EQ(call("V_ISOPEN", "longerna"), true);
  call("V_USE", "dir/longername");
  EXPECT_EQ(call("V_ISOPEN", "dir/long"), true);
}

}  // namespace
}  // namespace helpcore::test
