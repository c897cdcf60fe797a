/*
 * Checks that help files survive saves, failing writes and unusual contents. Hooks in the file
 * layer copy the file before each read or make a chosen write fail, and every such state is then
 * opened as a new file. It must show either the old entry or the new one, and the neighbouring
 * entry unchanged. Other tests build files straight through the engine, to get shared or repeated
 * items that HelpFile::create() is not asked for.
 */
#include "programs/help_file.h"

#include "programs/demonstration.h"
#include "tests/support/engine_fixture.h"

namespace helpcore::test {
namespace {

using programs::Entry;
using programs::FileError;
using programs::HelpFile;
using Access = HelpFile::Access;

class HelpFiles : public EngineFixture {
 protected:
  // Both entries are initialised before this body runs. The order matters: first_in() reads the
  // entry the file starts with.
  HelpFiles() { HelpFile::create(runtime, kFile, std::vector{old_entry, other}); }

  // The first entry of a file with this content, which must also have kept the other.
  Entry first_in(const std::string& content) {
    write_file("copy.dbv", content);
    const HelpFile file{runtime, "copy.dbv", Access::kRead};
    EXPECT_EQ(file.read(other.id), other);
    return file.read(file.start_id());
  }

  const Entry old_entry{"first", "old \x11text\x10", {"other"}};
  const Entry new_entry{"first", "\x11new\x10 \x11text\x10" + std::string(5000, '.'), {"a", "b"}};
  const Entry other{"other", "stays", {}};
};

TEST_F(HelpFiles, HoldTheOldEntryOrTheNewAtEveryMomentOfASave) {
  std::vector<std::string> moments;
  {
    HelpFile file{runtime, kFile, Access::kEdit};
    // The engine reads whatever it is about to overwrite.
    files.before_read = [&] { moments.push_back(read_file(kFile)); };
    // Three saves in a row also cover writing over the space that an older version gave up.
    for (const Entry& entry : {new_entry, old_entry, new_entry}) file.save(entry);
    // The hook is taken off before the file is read for other reasons.
    files.before_read = {};
  }
  // Without this, the loop would pass if the hook had never run.
  EXPECT_GT(moments.size(), 10U);
  for (const std::string& content : moments) {
    const Entry found = first_in(content);
    EXPECT_TRUE(found == old_entry || found == new_entry);
  }
  EXPECT_EQ(first_in(read_file(kFile)), new_entry);
}

TEST_F(HelpFiles, TellTheTruthAboutASaveWhicheverWriteFails) {
  const std::string before = read_file(kFile);
  bool struck = true;
  // Round n lets write n fail. The rounds end when a save needs fewer than n writes, so that
  // nothing struck.
  for (int n = 1; struck; ++n) {
    // Each round starts from the same bytes, whatever the one before left behind.
    write_file(kFile, before);
    const Entry* expected = &new_entry;
    {
      HelpFile file{runtime, kFile, Access::kEdit};
      files.writes.arm(n);
      try {
        file.save(new_entry);
      } catch (const FileError&) {
        // An exception means the old entry must still be there. If save() returns, the new one
        // must be, even when a write failed.
        expected = &old_entry;
      }
      struck = files.writes.disarm();
      EXPECT_EQ(file.read("first"), *expected) << n;
    }
    // The open object was asked above; this asks the bytes on disk.
    EXPECT_EQ(first_in(read_file(kFile)), *expected) << n;
  }
}

TEST_F(HelpFiles, UseTheSpaceOfOldVersionsAgain) {
  HelpFile file{runtime, kFile, Access::kEdit};
  for (int i = 0; i < 20; ++i) file.save(new_entry);
  // Twenty saves of over 5000 bytes each must fit in less than three texts, so old space is
  // reused.
  EXPECT_LT(read_file(kFile).size(), 3 * new_entry.text.size());
}

TEST_F(HelpFiles, KeepATextThatAnotherEntrySharesAndReadTheLongest) {
  const std::string longest = random_text(65535, "abc ");
  open_new();
  // The text is stored once and both entries point to it, so replacing the first must not free it
  // for the twin.
  const Value text = store(longest);
  const auto listed = [&](const char* id) { return runtime.array({id, text, runtime.array({})}); };
  call("V_TOPPTR", store(runtime.array({listed("first"), listed("twin")})));

  HelpFile file{runtime, kFile, Access::kEdit};
  file.save(new_entry);
  EXPECT_EQ(file.read("twin").text, longest);
}

TEST_F(HelpFiles, KeepOneCopyOfAnEntryThatIsListedManyTimes) {
  open_new();
  const std::string id(60'000, 'i');
  const Value listed = runtime.array({id, store("\x11x\x10"), runtime.array({id})});
  // A hundred separate copies of the id would take 6,000,000 bytes; fewer than 300,000 are
  // allowed.
  call("V_TOPPTR", store(runtime.array(std::vector(100, listed))));

  HelpFile file{runtime, kFile, Access::kEdit};
  file.save(new_entry);
  EXPECT_LT(read_file(kFile).size(), 5 * id.size());
  EXPECT_EQ(file.read(id).links, std::vector{id});
}

TEST_F(HelpFiles, AreSavedThoughTheirIndexIsDamaged) {
  {
    HelpFile file{runtime, kFile, Access::kEdit};
    file.save(new_entry);
  }
  std::string content = read_file(kFile);
  // The search need not move on by itself: a changed byte no longer matches at its place.
  for (std::size_t at = 0; (at = content.find(hex("000000 FF 00"), at)) != std::string::npos;)
    content[at] = 1;
  write_file(kFile, content);
  HelpFile{runtime, kFile, Access::kEdit}.save(old_entry);
  EXPECT_EQ(first_in(read_file(kFile)), old_entry);
}

TEST_F(HelpFiles, AreNotLeftHalfMade) {
  // The fourth write fails, when part of the file may already exist.
  files.writes.arm(4);
  EXPECT_THROW(HelpFile::create(runtime, "new.dbv", programs::demonstration_entries()), FileError);
  EXPECT_FALSE(std::filesystem::exists("new.dbv"));
}

TEST_F(HelpFiles, OfTheDemonstrationHaveNoDeadLink) {
  const std::vector<Entry> entries = programs::demonstration_entries();
  HelpFile::create(runtime, kFile, entries);
  const HelpFile file{runtime, kFile, Access::kRead};
  for (const Entry& entry : entries)
    for (const std::string& target : file.read(entry.id).links)
      EXPECT_TRUE(file.has(target)) << target;
}

}  // namespace
}  // namespace helpcore::test
