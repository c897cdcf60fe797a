/*
 * Checks the runtime that stands in for the language around native functions: looking functions
 * up, passing parameters, storing results, sharing values, counting dates, handing out memory and
 * keeping time. Most parameter tests go through run(), which exports a lambda as BODY and calls
 * it, so that the lambda sees real parameters and its result comes back as a value.
 */
#include <chrono>
#include <ctime>
#include <memory>
#include <set>

#include "host/exports.h"
#include "tests/support/fixture.h"

namespace helpcore::test {
namespace {

class Runtime : public Fixture {
 protected:
  // Calls a native function that runs `body`.
  template <class... Passed>
  Value run(host::NativeFunction body, Passed&&... passed) {
    // The export lasts as long as this object, so BODY is known just for the one call.
    const host::Exports exports{host.evaluator, {{"BODY", std::move(body)}}};
    return call("BODY", std::forward<Passed>(passed)...);
  }

  host::Parameters& parameters = host.parameters;
  host::Results& results = host.results;
};

TEST_F(Runtime, KnowsAFunctionByTenCharactersInAnyCaseWhileItIsExported) {
  const std::string_view left_out[] = {"HIDDEN"};
  {
    const host::Exports exports{
        host.evaluator,
        {{"LongFunctionName", [&] { results._retni(7); }}, {"HIDDEN", [] {}}},
        left_out};
    // Names are cut to ten characters and compared without case, so the thirteen letters below fit
    // as well. LONGFUNCT has nine and is another name.
    EXPECT_EQ(call("longfuncti"), 7);
    EXPECT_EQ(call("LONGFUNCTIONS"), 7);
    EXPECT_THROW(call("LONGFUNCT"), platform::UndefinedFunction);
    EXPECT_THROW(call("HIDDEN"), platform::UndefinedFunction);
  }
  // The end of the block destroyed the exports and with them the name.
  EXPECT_THROW(call("LONGFUNCTI"), platform::UndefinedFunction);
}

TEST_F(Runtime, ReportsTheKindOfEachParameter) {
  const Value block = Value::block([](Arguments) { return nil; });
  Value variable = 1;
  std::vector<int> kinds;
  run(
      [&] {
        for (int n = 0; n <= 11; ++n) kinds.push_back(parameters._parinfo(n));
      },
      nil, "a", Value::memo("m"), 1, 1.5, true, Value::date("20000101"), runtime.array({}), block,
      Reference{variable});
  // Index 0 gives the number of parameters and 11, past the last, gives 0. A memo looks like a
  // string, a block like nil, and the reference to a number adds 32 to the 2 of a number.
  EXPECT_EQ(kinds, (std::vector{10, 0, 1, 1, 2, 2, 4, 8, 512, 0, 34, 0}));
}

TEST_F(Runtime, CutsNumbersTowardsZeroAndToTheirLowBits) {
  // 65534 does not fit 16 signed bits and becomes 65534 - 65536 = -2. The low bits of 1e300 are
  // all zero. Strings and logicals are not converted but give 0.
  const struct {
    Value passed;
    int short_form, long_form;
  } cases[] = {{65534, -2, 65534}, {-2.9, -2, -2}, {0x1'0000'0005, 5, 5},
               {1e300, 0, 0},      {"7", 0, 0},    {true, 0, 0}};
  for (const auto& [passed, short_form, long_form] : cases) {
    EXPECT_EQ(run([&] { results._retni(parameters._parni(1)); }, passed), short_form);
    EXPECT_EQ(run([&] { results._retnl(parameters._parnl(1)); }, passed), long_form);
  }
}

TEST_F(Runtime, StoresOnlyIntoReferencesAndExistingElements) {
  Value variable;
  const Value array = runtime.array({nil});
  const auto store = [&] {
    // Parameter 1 is a reference and takes the 3; parameter 2 was passed by value. The array needs
    // no reference, but it has one element, so element 2 is refused.
    EXPECT_TRUE(parameters._storni(3, 1));
    EXPECT_FALSE(parameters._storni(3, 2));
    EXPECT_TRUE(parameters._storclen("x", 3, 1));
    EXPECT_FALSE(parameters._storclen("x", 3, 2));
  };
  run(store, Reference{variable}, 0, array);
  EXPECT_EQ(variable, 3);
  EXPECT_EQ(array.at(0), "x");
}

TEST_F(Runtime, GivesAFunctionItsParametersBackAfterANestedCallThatThrew) {
  runtime.define("THROWS", [](Arguments) -> Value { throw std::runtime_error("stop"); });
  const auto outer = [&] {
    // The nested call has two parameters of its own. Even though it leaves by an exception, the
    // lines below must find the block and 21 again.
    EXPECT_THROW(call("THROWS", 1, 2), std::runtime_error);
    host.evaluator._stackPushItem(parameters._parItem(1));
    host.evaluator._stackPushLong(parameters._parnl(2));
    // The block's answer, 21 * 2, is left as the answer of BODY, since nothing else sets one.
    host.evaluator._stackEval(1);
  };
  EXPECT_EQ(run(outer, Value::block([](Arguments x) { return x[0].integer() * 2; }), 21), 42);
}

TEST_F(Runtime, ChangesAStringInPlaceForItsOwnArrayAlone) {
  const Value text = "abc";
  const Value array = runtime.array({text, 1});
  // text and the array element start out as the same value, so own_string() has to part them
  // before a byte changes.
  host.items.own_string(array.cell(), 1).value()[0] = 'X';
  EXPECT_EQ(array.at(0), "Xbc");
  EXPECT_EQ(text, "abc");
  EXPECT_FALSE(host.items.own_string(array.cell(), 2));
}

TEST_F(Runtime, LeavesNeitherCyclesNorLongChainsBehind) {
  std::weak_ptr<void> cycle;
  {
    platform::Runtime other;
    const Value array = other.array({nil});
    array.set(0, array);
    // The array holds itself, so counting references alone would never free it. The weak pointer
    // watches without keeping it alive.
    cycle = array.cell().referent;
    Value chain;
    // Freeing one link inside another, 200,000 deep, would exhaust the stack if done by recursion.
    for (int link = 0; link < 200'000; ++link) chain = other.array({chain});
  }
  EXPECT_TRUE(cycle.expired());
}

TEST_F(Runtime, CountsDaysAndRefusesWhatIsNoDate) {
  // Days are Julian day numbers; 1 January 2000 is 2451545.
  EXPECT_EQ(Value::date("19991231").cell().as_day_number(), 2451544U);
  for (const char* text : {"00010101", "20000229", "99991231"})
    EXPECT_EQ(host.items._dateToStr(Value::date(text).cell().as_day_number()), text);
  // 1900 was no leap year, and there is no year 0. Day number 0 stands for no date and turns back
  // into eight blanks.
  for (const char* text : {"19000229", "2000013", "2000-1-1", "        ", "00000101"})
    EXPECT_EQ(Value::date(text).cell().as_day_number(), 0U) << text;
  EXPECT_EQ(host.items._dateToStr(0), "        ");
}

TEST_F(Runtime, HandsOutEveryPositiveHandleOnceAndLocksNoOther) {
  host::Memory& heap = runtime.host().memory;
  // The segment is a temporary, freed at the end of this line, which leaves a handle that was
  // valid once.
  const host::SegmentHandle freed = host::Segment{heap, 1}.handle();
  for (const int handle : {int{freed}, 0, -1, 999})
    EXPECT_FALSE(heap._xvlock(static_cast<host::SegmentHandle>(handle))) << handle;

  std::set<int> handles;
  while (const host::SegmentHandle handle = heap._xvalloc(1)) handles.insert(handle);
  // 32767 different handles starting at 1 include the freed one, so it was handed out again.
  EXPECT_EQ(handles.size(), 32767U);
  EXPECT_EQ(*handles.begin(), 1);
}

TEST_F(Runtime, SleepsWhileItWaitsForATick) {
  host::Timer& timer = runtime.host().timer;
  const std::clock_t before = std::clock();
  const std::uint32_t first = timer.ticks();
  // The first wait may begin in the middle of a tick, so four waits guarantee just three.
  for (int tick = 0; tick < 4; ++tick) timer.idle();
  // Adding a day before the subtraction keeps the difference right when the count restarts at
  // midnight.
  EXPECT_GE((timer.ticks() + TestClock::kTicksPerDay - first) % TestClock::kTicksPerDay, 3U);
  // clock() measures processor time, which a sleeping wait hardly uses and a busy loop would.
  EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 10);
}

}  // namespace
}  // namespace helpcore::test
