/*
 * Checks how freed space is indexed, reused, merged and cut off, often byte by byte. Tests store
 * and delete records through the engine, then read the raw file, and `audit` checks it against the
 * number of records expected. Others patch bytes first and expect the engine to leave doubtful
 * space alone. Fixed offsets rely on a new file, where the index's first node is at 86 and the
 * first record at 1108. A record takes six bytes of header plus at least six of data, and a free
 * extent carries its size in a tag at both ends.
 */
#include <filesystem>
#include <map>

#include "audit.h"
#include "tests/support/engine_fixture.h"

namespace helpcore::test {
namespace {

class Space : public EngineFixture {
 protected:
  Space() {
    open_new();
    call("V_SETCOMMIT", false);
  }

  Value store_bytes(std::size_t count) { return store(std::string(count, 'v')); }

  // Free extents of these sizes, each with a record behind it; answers their positions.
  std::vector<std::size_t> make_holes(const std::vector<std::size_t>& sizes) {
    std::vector<Value> doomed;
    for (const std::size_t size : sizes) {
      doomed.push_back(store_bytes(size));
      // The record behind each extent keeps neighbouring holes from merging and the last one from
      // being cut off the file.
      store("fence!");
    }
    std::vector<std::size_t> positions;
    // Deleting starts once everything is stored, because a later store could otherwise settle in
    // an earlier hole.
    for (const Value& pointer : doomed) {
      call("V_DELETE", pointer);
      positions.push_back(offset_of(pointer));
    }
    return positions;
  }

  static std::size_t file_size() { return std::filesystem::file_size(kFile); }
};

TEST_F(Space, IsTakenWholeOrSplitWhereAnExtentRemains) {
  const auto holes = make_holes({30, 10, 10, 20});
  const std::size_t end = file_size();
  // Two holes fit exactly, and the one nearer the start is taken.
  EXPECT_EQ(offset_of(store_bytes(10)), holes[1]);
  // Twelve bytes need 18 with the header. The hole of 20 has 26 and would leave 8, too few for the
  // two tags of an extent. The hole of 30 has 36 and leaves 18, an extent of size 12, or 0x0C.
  EXPECT_EQ(offset_of(store_bytes(12)), holes[0]);
  EXPECT_EQ(read_file(kFile).substr(holes[0] + 18, 6), hex("0C000000 FF 00"));
  // Thirteen bytes need 19. The hole of 20 would keep 7 and the others are too small, so the file
  // grows.
  EXPECT_EQ(offset_of(store_bytes(13)), end);
  // Eight bytes need 14, which leaves exactly 12 of the 26: the smallest extent possible.
  EXPECT_EQ(offset_of(store_bytes(8)), holes[3]);
  EXPECT_TRUE(audit(read_file(kFile), 8));
}

TEST_F(Space, IsMergedOnlyWithIndexedNeighboursAndCutOffTheEnd) {
  const std::string token = hex("06000000 FF 00");
  // The first text ends in what looks like the tag of a free extent of size 6, right in front of
  // "b". Merging on the tag alone would swallow part of this record. The braces evaluate in order,
  // so the records lie side by side.
  const Value records[] = {store(token + token), store("b"), store("c"), store("d"), store("e")};
  for (const int index : {1, 3, 2}) call("V_DELETE", records[index]);
  const std::string file = read_file(kFile);
  // Three records of 12 bytes make 36, less the six of the header: 30, or 0x1E. The old header in
  // the middle is wiped.
  EXPECT_EQ(file.substr(offset_of(records[1]), 6), hex("1E000000 FF 00"));
  EXPECT_EQ(file.substr(offset_of(records[2]), 6), std::string(6, '\0'));
  EXPECT_TRUE(audit(file, 2));

  // The last record joins the free extent before it, and the whole is cut off at the start of "b".
  call("V_DELETE", records[4]);
  EXPECT_EQ(file_size(), offset_of(records[1]));
  EXPECT_EQ(retrieve(records[0]), token + token);
}

// The fingerprints hold every byte in place, left-overs and reused nodes included: other programs
// read these files. They come from a separate model of the format, run on the same numbers.
TEST_F(Space, KeepsItsBytesWhileTheIndexGrowsToThreeLevelsAndBack) {
  constexpr std::size_t kSlots = 12'000;
  struct Stored {
    Value pointer;
    std::string text;
  };
  std::map<std::size_t, Stored> model;
  // The standard fixes this generator's sequence and starting seed, so the same numbers come up on
  // every platform. The fingerprints depend on the order of the draws, and adding or moving one
  // changes them.
  std::minstd_rand numbers;

  const auto put = [&](std::size_t slot) {
    const std::size_t length = 1 + numbers() % 60;
    const std::string text(length, static_cast<char>('a' + numbers() % 26));
    // A slot already in use passes its old pointer, so the new text replaces the old record.
    model[slot] = {store(text, model[slot].pointer), text};
  };
  const auto drop = [&](std::size_t slot) {
    if (const auto entry = model.extract(slot)) call("V_DELETE", entry.mapped().pointer);
  };
  std::vector<std::pair<int, std::uint64_t>> stages;
  const auto check = [&] {
    const std::string file = read_file(kFile);
    EXPECT_TRUE(audit(file, model.size()));
    for (const auto& [slot, stored] : model) ASSERT_EQ(retrieve(stored.pointer), stored.text);
    stages.emplace_back(header_of(file).levels, fingerprint(file));
  };

  for (int round = 0; round < 2; ++round) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) put(slot);
    // Dropping every second slot leaves thousands of holes between live records, which is what
    // makes the index grow.
    for (std::size_t slot = 0; slot < kSlots; slot += 2) drop(slot);
    check();
    for (int step = 0; step < 4000; ++step) {
      const std::size_t slot = numbers() % kSlots;
      // The second number is drawn only if the slot is filled; drawing it regardless would shift
      // the whole sequence.
      model.contains(slot) && numbers() % 2 == 0 ? drop(slot) : put(slot);
    }
    check();
    for (std::size_t slot = 0; slot < kSlots; ++slot) drop(slot);
    check();
  }
  EXPECT_EQ(raised(), "");
  // Each round gives three stages: half dropped, after the random steps, and all dropped. The
  // second round starts on what the first left behind, so its fingerprints differ although the
  // levels repeat.
  const decltype(stages) expected{{3, 0x857213A966B01F8D}, {3, 0x2B71A98ED9D3D5AA},
                                  {1, 0xBD374ED516C0C5A5}, {3, 0xC54266D1A6698A2A},
                                  {3, 0x2F36E29E8BD0F48A}, {1, 0x046A71A8C8B3DA54}};
  EXPECT_EQ(stages, expected);
}

TEST_F(Space, ComesFromTheEndOfTheFileWhenTheIndexIsDamaged) {
  // The free extent lies at 1108 with its closing tag at 1138, and 0x0478 is 1144, where the fence
  // record starts. The root at 0x0460, or 1120, would run past the end of this short file.
  const struct {
    std::size_t offset;
    const char* bytes;
    const char* error;
  } cases[] = {{96, "0000", "32, 44, 117.0 warning"},      // no keys
               {96, "5500", "32, 44, 117.0 warning"},      // too many
               {98, "0100", "32, 44, 117.0 warning"},      // the node's level
               {92, "57", "32, 44, 117.0 warning"},        // its own position
               {40, "0000", "32, 44, 117.0 warning"},      // the number of levels
               {40, "0700", "32, 44, 117.0 warning"},      // the same
               {48, "60040000", "32, 44, 117.0 warning"},  // a root that the file cuts short
               {100, "32", "32, 28, 22.3 warning"},        // the extent's size in its key
               {104, "78040000", "32, 28, 22.3 warning"},  // its position
               {1112, "00", "32, 28, 22.3 warning"},       // its header
               {1138, "1F", "32, 28, 22.3 warning"}};      // its tag
  for (const auto& [offset, bytes, error] : cases) {
    open_new();
    make_holes({30});
    patch(offset, hex(bytes));
    const std::size_t end = file_size();
    // Damage costs only the reuse of the hole: the store still succeeds at the end of the file,
    // with a warning.
    EXPECT_EQ(offset_of(store_bytes(30)), end) << offset;
    EXPECT_EQ(raised(), error) << offset;
    call("V_TOPPTR", "");
    EXPECT_EQ(header_of(read_file(kFile)).error_seen, 1);
  }
}

TEST_F(Space, NeverTakesARecordForAFreedNode) {
  // The list points at the record, and then at bytes in it that have a node's type and count.
  const std::string text = hex("00000000 00 0B 00000000 0000") + std::string(2000, 'r');
  // 0x0454 is 1108, the record's header, and 0x045A is 1114, the first byte of its text.
  for (const char* head : {"54040000", "5A040000"}) {
    open_new();
    const Value victim = store(text);
    patch(42, hex(head));
    // So many holes do not fit in one node, so the engine has to look for a further one and meets
    // the patched list.
    make_holes(std::vector<std::size_t>(84, 6));
    EXPECT_EQ(raised(), "32, 30, 109.1");
    EXPECT_EQ(retrieve(victim), text);
    // The victim and the 84 fence records remain.
    EXPECT_TRUE(audit(read_file(kFile), 85));
  }
}

TEST_F(Space, IsNotMergedWithAnIndexedNeighbourThatIsTaggedAtOneEndOnly) {
  const std::string token = hex("12000000 FF 00");
  for (const bool is_header : {true, false}) {
    open_new();
    const Value front = store("front!");
    const Value freed = store_bytes(18);
    const Value back = store("back!!");
    store("fence!");
    const std::string in_use = read_file(kFile).substr(offset_of(freed), 24);
    call("V_DELETE", freed);
    // Puts back the record's own bytes at one end and leaves the free tag at the other, while the
    // index still lists the extent. The neighbour deleted next is the one that touches the tagged
    // end.
    patch(offset_of(freed), is_header ? token + in_use.substr(6) : in_use.substr(0, 18) + token);

    const std::string before = read_file(kFile).substr(offset_of(freed), 24);
    EXPECT_EQ(call("V_DELETE", is_header ? front : back), "");
    EXPECT_EQ(read_file(kFile).substr(offset_of(freed), 24), before);
  }
}

TEST_F(Space, IsForgottenAfterEveryScalarStoreOnceAnExtentWasIndexedTwice) {
  const Value twice = store("twice!");
  store("fence!");
  const std::string header = read_file(kFile).substr(1108, 6);
  call("V_DELETE", twice);
  // With its old header back, the record passes for one in use, so the second delete enters the
  // same extent in the index again.
  patch(1108, header);
  call("V_DELETE", twice);
  store(runtime.array({"long enough to go to the end"}));
  EXPECT_EQ(header_of(read_file(kFile)).index_reset, 0);

  // The second pass works on a new file and expects the same reset, so the finding outlives the
  // file it was made in.
  for (int file = 0; file < 2; ++file) {
    store_bytes(40);
    const std::string content = read_file(kFile);
    EXPECT_EQ(header_of(content).index_reset, 1);
    // An emptied root: one key of size 0x7FFFFFFF with position 0, and no extents.
    EXPECT_EQ(content.substr(86, 26),
              hex("00000000 01 0B 56000000 0100 0000 FFFFFF7F") + std::string(8, '\0'));
    open_new();
  }
}

TEST_F(Space, EndsAtTwoGigabytes) {
  call("V_CLOSE");
  // Sixteen bytes are left below the limit. Eleven characters need 17 with the header and are
  // refused, while ten fill the space exactly.
  std::filesystem::resize_file(kFile, 0x7FFF'FFFF - 16);
  call("V_USE", kFile);
  EXPECT_EQ(store_bytes(11), false);
  EXPECT_EQ(store(runtime.array({"123456"})), false);
  EXPECT_EQ(raised(), "24, 84, 23.0; 24, 84, 36.0");
  EXPECT_EQ(retrieve(store("1234567890")), "1234567890");
}

}  // namespace
}  // namespace helpcore::test
