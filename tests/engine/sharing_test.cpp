/*
 * Opens one shared file from two engines in separate runtimes, and then from child processes, to
 * check locking and what a reader gets while another program writes. Hooks on reads, locks and the
 * clock place the other program's action at a chosen moment inside a single call. An operation
 * must either finish with the right value or be refused, and a refused store must leave the file
 * as it was.
 */
#include <unistd.h>

#include <list>

#include "audit.h"
#include "tests/support/engine_fixture.h"

namespace helpcore::test {
namespace {

class Sharing : public EngineFixture {
 protected:
  Sharing() {
    open_new(kShared);
    rival.call("V_USE", kFile, nil, nil, kShared);
  }

  // Another program, with the same file open.
  platform::Runtime rival;
  // Must stay below `rival`, since members are built in order of declaration and the engine takes
  // that runtime. Both are ready before the constructor's body calls V_USE.
  engine::Engine rival_engine{rival};
};

TEST_F(Sharing, ProcessesThatUpdateOneFileLoseNothing) {
  constexpr int kProcesses = 4;
  constexpr std::size_t kSlots = 200;
  // The text depends on nothing but its arguments, so the parent can work it out again. Process 1,
  // slot 3, round 2 gives (21 + 62) % 90 + 1 = 84 times 'b'; the letter betrays text from another
  // process.
  const auto text_for = [](int process, std::size_t slot, std::size_t round) {
    return std::string(1 + (slot * 7 + round * 31) % 90, static_cast<char>('a' + process));
  };
  const auto work = [&](int process) {
    call("V_USE", kFile, nil, nil, kShared);  // an inherited handle would share its locks
    call("V_SETCOMMIT", false);
    std::vector<Value> pointers(kSlots);
    // Odd rounds store empty strings in the even slots, which releases space for the processes to
    // compete for. Round 6 is even, so every slot ends with text to compare.
    for (std::size_t round = 0; round <= 6; ++round)
      for (std::size_t slot = 0; slot < kSlots; ++slot)
        pointers[slot] = store(
            round % 2 == 1 && slot % 2 == 0 ? "" : text_for(process, slot, round), pointers[slot]);
    // The pointers go into the shared file as one array, whose own pointer reaches the parent
    // through a small file named after the process.
    write_file(std::to_string(process), store(runtime.array(pointers)).text());
    EXPECT_EQ(raised(), "");
  };

  std::list<ChildProcess> children;
  for (int process = 0; process < kProcesses; ++process)
    children.emplace_back([&] {
      // Real time has to pass while a child waits. On the test clock alone, the limited lock
      // attempts could run out before another process lets go.
      clock.on_idle = [] { ::usleep(20'000); };
      work(process);
    });
  for (ChildProcess& child : children) EXPECT_TRUE(child.wait());

  for (int process = 0; process < kProcesses; ++process) {
    const Value pointers = retrieve(read_file(std::to_string(process)));
    for (std::size_t slot = 0; slot < kSlots; ++slot)
      ASSERT_EQ(retrieve(pointers.at(slot)), text_for(process, slot, 6));
  }
  // Each process leaves 200 texts and its array of pointers, which makes 804 records.
  EXPECT_TRUE(audit(read_file(kFile), kProcesses * (kSlots + 1)));
}

TEST_F(Sharing, GivesUpOnAHeldLockAfter73AttemptsEvenAcrossMidnight) {
  const Value pointer = store("readable");
  const std::string before = read_file(kFile);
  const auto handle = static_cast<host::FileHandle>(rival.call("V_HANDLE").integer());
  ASSERT_EQ(rival.host().dos.lock(handle, 0, 1), host::DosError::kNone);

  // Eleven ticks remain before midnight, when the clock starts again at 0. The ticks spent are
  // therefore clock.now + 11, about 146 for 73 attempts at two ticks each.
  clock.now = TestClock::kTicksPerDay - 11;
  const int attempts_before = files.locks.count();
  EXPECT_EQ(store("refused", pointer), false);
  EXPECT_EQ(files.locks.count() - attempts_before, 73);
  EXPECT_NEAR(clock.now + 11, 73 * 2, 1);
  EXPECT_FALSE(last_error.can_retry);
  EXPECT_EQ(retrieve(pointer), "readable");
  call("V_USE", kFile, "second", true, kShared);
  EXPECT_EQ(raised(), "41, 18, 34.0; 41, 20, 2.3");
  EXPECT_EQ(read_file(kFile), before);

  // The rival still holds its lock, but a lock call that fails in this injected way lets the store
  // proceed without one.
  files.locks.arm(1);
  EXPECT_EQ(retrieve(store("without locks in DOS")), "without locks in DOS");
}

TEST_F(Sharing, ReadsTheHeaderAgainUnderTheLock) {
  const Value pointer = rival.call("V_REP", "top", nil);
  rival.call("V_TOPPTR", pointer);
  // Making the next read fail shows that V_TOPPTR does read the file. An answer from memory would
  // succeed here and miss the rival's new pointer.
  files.reads.arm(1);
  EXPECT_EQ(call("V_TOPPTR"), false);
  EXPECT_EQ(raised(), "23, 19, 33.1");
  EXPECT_EQ(call("V_TOPPTR"), pointer);
}

TEST_F(Sharing, RefusesARecordThatIsReplacedWhileItIsRead) {
  for (const Value& value : {Value{"one value"}, Value{12}, runtime.array({"one"})}) {
    const Value pointer = store(value);
    const int data_read = files.reads.count() + 1;
    files.before_read = [&] {
      // The rival stores an equal value, so a difference in content cannot cause the refusal; the
      // pointer itself has gone stale.
      if (files.reads.count() == data_read) rival.call("V_REP", value, pointer);
    };
    EXPECT_EQ(retrieve(pointer), false);
    EXPECT_EQ(raised(), "32, 32, 28.3");
    // The hook refers to variables of this pass and must be gone before they are.
    files.before_read = nullptr;
  }
}

TEST_F(Sharing, RefusesWhatItReadDuringAnUpdateThatWasTakenBack) {
  const std::string text(30'000, 't');
  for (const Value& value : {Value{text}, Value{12}, runtime.array({text, "the end"})}) {
    const Value pointer = store(value);
    const std::string sound = read_file(kFile);
    std::string tagged = sound;
    // Marks the record's start and the last six bytes of the file as a free extent of 0x7530, or
    // 30,000, bytes.
    for (const std::size_t place : {offset_of(pointer), sound.size() - 6})
      tagged.replace(place, 6, hex("30750000 FF 00"));

    for (const std::string& passing : {tagged, sound.substr(0, sound.size() - 3)}) {
      // The update lasts for just one read, each in turn.
      for (int moment = 1, reads = 1; moment <= reads; ++moment) {
        reads = 0;
        // Every read but one finds the sound file. `reads` ends as the number of reads in the
        // retrieval, so the loop stops once the disturbance has been tried at each of them.
        files.before_read = [&] { write_file(kFile, ++reads == moment ? passing : sound); };
        const Value result = retrieve(pointer);
        files.before_read = nullptr;
        write_file(kFile, sound);
        // The full value without an error and a refusal are both accepted; a wrong value without
        // an error is not.
        EXPECT_EQ(raised(), describe(result) == describe(value) ? "" : "32, 32, 28.3") << moment;
      }
    }
  }
}

}  // namespace
}  // namespace helpcore::test
