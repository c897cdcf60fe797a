/*
 * Makes writes, commits, allocations, reads, the heap and the disk fail at every point in turn,
 * and checks that a failed update leaves the file and the memory as they were. A model of the
 * stored values runs beside the file: each slot keeps the current pointer and a description to
 * compare with. The central loop repeats an update with the fault one operation later each time
 * until it gets through, and collects the errors it met. The last test damages the file itself
 * instead.
 */
#include <sys/resource.h>

#include <csignal>
#include <map>
#include <set>

#include "audit.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scarce_heap.h"

namespace helpcore::test {
namespace {

class Failures : public EngineFixture {
 protected:
  struct Stored {
    Value pointer;
    std::string description;
  };

  void put(std::size_t slot, const Value& value) {
    model[slot] = {store(value, model[slot].pointer), describe(value)};
  }

  Value random_value() {
    const std::string text = random_text(random(1, random(0, 9) == 0 ? 5000 : 40), "ab");
    if (random(0, 3) != 0) return text;
    // The same row goes into the value twice, so some values hold one array in two places, and
    // some rows are 800 elements long.
    const Value row = runtime.array(std::vector<Value>(random(0, 3) == 0 ? 800 : 2, 7));
    return runtime.array({text, row, row});
  }

  testing::AssertionResult is_whole() {
    for (const auto& [slot, stored] : model)
      if (describe(retrieve(stored.pointer)) != stored.description)
        return testing::AssertionFailure() << "value " << slot << " is lost";
    // The record count must equal the model's size, so the model may change only after the update
    // that it reflects.
    return audit(read_file(kFile), model.size());
  }

  // Makes the n-th operation of `update` fail for every n, and answers what the update gives when
  // it finally gets through.
  Value survive(Fault& fault, const std::function<Value()>& update) {
    const int allocated = memory.allocated();
    for (int n = 1;; ++n) {
      const std::string before = read_file(kFile);
      fault.arm(n);
      Value result = update();
      const std::string error = raised();
      // The fault must have struck exactly when an error was raised; a fault that nobody reports,
      // or an error without one, fails here.
      EXPECT_EQ(fault.disarm(), !error.empty());
      // An answer other than false ends the loop, even if the fault struck too late to undo the
      // update. HasFailure stops a loop that might otherwise go on for ever.
      if (result != false || HasFailure()) return result;

      seen.insert(error);
      // Only the left-overs inside a free extent that was cut off the end may differ.
      EXPECT_TRUE(read_file(kFile) == before || (error == "24, 84, 3.2" && is_whole())) << error;
      // A failed update must have given back all that it allocated.
      EXPECT_EQ(memory.allocated(), allocated);
    }
  }

  // Splits and frees nodes, merges, reuses, appends and cuts.
  void exercise(Fault& fault) {
    constexpr std::size_t kSlots = 500;
    const auto replace = [&](std::size_t slot) {
      const Value value = random_value();
      // Asking by contains avoids adding an empty slot, which is_whole would count as a record
      // while the update is still failing. The assignment below is harmless, as its right side is
      // evaluated first.
      const Value old = model.contains(slot) ? model[slot].pointer : nil;
      const int method = random(1, 2);
      model[slot] = {survive(fault, [&] { return call("V_REP", value, old, nil, method); }),
                     describe(value)};
    };
    const auto remove = [&](std::size_t slot) {
      if (!model.contains(slot)) return;
      survive(fault, [&] { return call("V_DELETE", model[slot].pointer); });
      model.erase(slot);
    };

    for (std::size_t slot = 0; slot < kSlots; ++slot) put(slot, random_text(random(1, 60), "x"));
    // These two records were stored one after the other, so freeing the second must merge its
    // space with that of the first.
    remove(kSlots - 2);
    remove(kSlots - 1);
    // Every other record goes, which leaves many separate holes that cannot merge, so the index
    // has to grow. The replacements then fill some of them.
    for (std::size_t slot = 0; slot < kSlots; slot += 2) remove(slot);
    for (int step = 0; step < 150; ++step) replace(random_index(kSlots));
    EXPECT_TRUE(is_whole());
    survive(fault, [&] { return call("V_TOPPTR", ""); });
    // Slots that are already empty are skipped. At the end the audit expects a file without any
    // record.
    for (std::size_t slot = 0; slot < kSlots; ++slot) remove(slot);
    EXPECT_TRUE(is_whole());
  }

  std::map<std::size_t, Stored> model;
  std::set<std::string> seen;
};

TEST_F(Failures, OfAnyWriteOrCommitTakeTheUpdateBack) {
  open_new(kShared);  // a lock left behind would stop the next update
  exercise(files.writes);
  // The sets have to be equal, so an error that is no longer reached fails the test just as a new
  // one does.
  EXPECT_EQ(seen,
            (std::set<std::string>{"24, 84, 110.0", "24, 84, 23.0", "24, 84, 3.2", "24, 84, 35.0",
                                   "24, 84, 36.0", "24, 84, 37.0", "24, 84, 45.3", "24, 84, 5.1",
                                   "24, 84, 5.2", "32, 17, 37.1"}));
}

TEST_F(Failures, OfAnyAllocationTakeTheUpdateBack) {
  open_new();
  exercise(memory.allocations);
  EXPECT_EQ(seen, (std::set<std::string>{"11, 6, 113.1", "11, 6, 18.1", "11, 6, 22.2"}));
}

TEST_F(Failures, OfTheHeapTakeAnUpdateBackAndStopNoOpenOrDelete) {
  // The values are built before the heap becomes scarce, as the test itself needs far more than
  // 20,000 bytes for them.
  const Value large = runtime.array(std::vector<Value>(4, std::string(60'000, 'l')));
  std::vector<Value> rows(4096);
  for (Value& row : rows) row = runtime.array({});
  const Value wide = runtime.array(rows);
  open_new();
  put(0, "stays");
  const Value pointer = store(large);
  const std::string before = read_file(kFile);
  {
    const ScarceHeap heap{20'000};
    EXPECT_EQ(call("V_USE", kFile), 1);
    EXPECT_EQ(store(large, pointer), false);
    EXPECT_EQ(store(wide, pointer), false);
    EXPECT_EQ(raised(), "11, 6, 113.1; 11, 6, 113.1");
  }
  EXPECT_TRUE(read_file(kFile) == before);
  {
    const ScarceHeap heap{20'000};
    EXPECT_EQ(call("V_DELETE", pointer), "");
  }
  // The large record was never in the model, so the audit would count one too many if the deletion
  // had not worked.
  EXPECT_TRUE(is_whole());
}

TEST_F(Failures, AroundTheCutOfALargeRecordLeaveTheAnswerTrue) {
  const Value large = runtime.array(std::vector<Value>(4, std::string(60'000, 'l')));
  open_new();
  // Only the commit behind the cut comes too late to take the update back.
  put(0, large);
  model[0] = {survive(files.writes, [&] { return store("small", model[0].pointer); }),
              describe(Value{"small"})};
  const Value pointer = store(large);
  EXPECT_EQ(survive(files.writes, [&] { return call("V_DELETE", pointer); }), "");
  // Only errors of updates that answered false are collected; one raised by an update that still
  // went through is not among them.
  EXPECT_EQ(seen, (std::set<std::string>{"24, 84, 23.0", "24, 84, 3.2", "24, 84, 5.1"}));
  EXPECT_TRUE(is_whole());
}

TEST_F(Failures, OnADiskThatIsReallyFullLetTheHandlerMakeRoomAndRetry) {
  // The limit and the ignored signal hold for a whole process, so a child takes them and the other
  // tests are not touched.
  ChildProcess limited{[&] {
    open_new();
    put(0, "the old value");
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // A new file has 1108 bytes, so the old value fits below 1500 and the 1000 new bytes do not.
    // Only the soft limit is lowered, which lets the handler raise it again.
    const rlimit tight{1500, limit.rlim_max};
    // By default the signal would kill the process; ignored, it lets the write fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tight);

    const Stored old = model[0];
    int launches = 0;
    runtime.set_error_handler([&](const platform::Error& error) {
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ++launches;
      EXPECT_EQ(error.os_code, 39);
      EXPECT_EQ(error.file_name, kFile);
      // The old value must still be readable while the handler runs, in the middle of the failed
      // update.
      EXPECT_EQ(describe(retrieve(old.pointer)), old.description);
      return host::ErrorAnswer::kRetry;
    });
    put(0, std::string(1000, 'n'));
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(is_whole());
  }};
  EXPECT_TRUE(limited.wait());
}

TEST_F(Failures, WhileReadingGiveAnErrorAndNoValue) {
  open_new();
  const std::string text(300, 't');
  // A plain string, a coded one and an array are read in different ways, and together they have to
  // reach all the errors listed below.
  const Value pointers[] = {store(text), call("V_REP", text, nil, nil, 5),
                            store(runtime.array({text}))};
  for (const Value& pointer : pointers) {
    survive(memory.allocations, [&] { return retrieve(pointer); });
    survive(files.reads, [&] { return retrieve(pointer); });
  }
  EXPECT_EQ(seen, (std::set<std::string>{"11, 6, 113.1", "11, 6, 29.1", "11, 6, 29.3",
                                         "11, 6, 29.4", "23, 81, 29.2", "23, 81, 29.5",
                                         "32, 32, 28.3", "32, 48, 91.2"}));
}

// The sanitizers and the time limit are the judges of the rest.
TEST_F(Failures, InADamagedFileNeverKeepANewValueFromBeingSaved) {
  open_new();
  call("V_SETCOMMIT", false);
  for (std::size_t slot = 0; slot < 260; ++slot) {
    call("V_SETCMP", random(1, 5));
    put(slot, slot % 9 == 1 ? random_value() : random_text(random(1, 80), "ab"));
  }
  // The model keeps the pointers of the deleted records, so the rounds below also read and replace
  // through stale ones.
  for (std::size_t slot = 0; slot < 260; slot += 2) call("V_DELETE", model[slot].pointer);
  const std::string sound = read_file(kFile);
  const std::size_t root = header_of(sound).path[1].node;

  for (int round = 0; round < 300; ++round) {
    std::string damaged = sound;
    for (int blow = random(1, 30); blow > 0; --blow) {
      // One blow in three goes anywhere, one near the start of the file and one into the root of
      // the index. The offset of 8 keeps the second kind off the bytes that V_USE checks before it
      // accepts a file.
      const std::size_t places[] = {random_index(sound.size()), 8 + random_index(200),
                                    root + random_index(60)};
      // The product is zero at least every other time, so zeros are by far the most frequent
      // damage.
      damaged[places[random_index(3)]] = static_cast<char>(random(0, 1) * random(0, 255));
    }
    if (round % 5 == 0) damaged.resize(1108 + random_index(sound.size() - 1108));
    call("V_CLOSE");
    write_file(kFile, damaged);
    ASSERT_EQ(call("V_USE", kFile), 1);

    for (int step = 0; step < 40; ++step) {
      const Value& pointer = model[random_index(260)].pointer;
      // The answer may be anything here; reading only has to come to an end without harm.
      retrieve(pointer);
      const std::string text = random_text(random(1, 80), "xy");
      // Even steps replace an old record, odd ones add a new one. Whatever the damage, what has
      // just been stored must come back.
      ASSERT_EQ(retrieve(store(text, step % 2 == 0 ? pointer : nil)), text) << "round " << round;
    }
    // Clears the errors that the damage caused before the next round.
    raised();
  }
}

}  // namespace
}  // namespace helpcore::test
