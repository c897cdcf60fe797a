// The engine against SQLite. Each benchmark is written once, and runs on both with the same data.
#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "bench.h"
#include "engine/engine.h"
#include "platform/runtime.h"
#include "programs/engine_callbacks.h"
#include "query/search.h"

namespace helpcore::bench {
namespace {

using platform::Value;

// Also the number of iterations of the store benchmarks, which take one new key in each.
constexpr std::size_t kValues = 20'000;
// Neither "missing" nor "manual" is among the words of Prose, so the generated texts cannot
// contain this.
constexpr const char* kAbsentPhrase = "the missing manual";

// Built once, at the first call, from a fresh Prose, so both sides store identical values. Callers
// that time a store call it before their loop, which keeps the building out of the measurement.
const std::vector<Value>& texts() {
  static const std::vector<Value> kTexts = [] {
    Prose prose;
    std::vector<Value> made(kValues);
    for (Value& text : made) text = prose.text(prose.pick(100, 2000));
    return made;
  }();
  return kTexts;
}

// Drives the engine by the names of its callable functions. The pointer that V_REP answers is kept
// per key, because a later read or replacement must pass it back.
class Helpcore {
 public:
  Helpcore() {
    programs::define_engine_callbacks(runtime_);
    runtime_.set_error_handler([](const platform::Error& error) -> host::ErrorAnswer {
      // An error of the engine becomes an exception and ends the run, instead of being measured as
      // if the call had worked.
      throw std::runtime_error(error.operation);
    });
    runtime_.call("V_CREATE", "values");
    runtime_.call("V_USE", "values");
    runtime_.call("V_SETCOMMIT", false);
  }

  void commit_from_now_on() {
    // The values stored so far went in with V_SETCOMMIT off, so they are committed before it is
    // turned on for the timed replacements.
    runtime_.call("V_COMMIT");
    runtime_.call("V_SETCOMMIT", true);
  }
  // A first store is a replacement whose old pointer is still the six blanks that `fields_` starts
  // with.
  void store(std::size_t key, const Value& value) { replace(key, value); }
  void replace(std::size_t key, const Value& value) {
    // V_REP may answer a different pointer, so its answer overwrites the slot of the key: key 2
    // owns bytes 12 to 17.
    runtime_.call("V_REP", value, pointer(key)).text().copy(&fields_[key * kField], kField);
  }
  Value read(std::size_t key) { return runtime_.call("V_RET", pointer(key)); }
  bool holds(const char* phrase) { return runtime_.call("V_QRY_DBV", phrase) != ""; }

  platform::Runtime& runtime() { return runtime_; }

 private:
  static constexpr std::size_t kField = 6;

  Value pointer(std::size_t key) const { return fields_.substr(key * kField, kField); }

  // The order of these members matters: the engine is built on the runtime and the search on the
  // engine, and they are destroyed in reverse.
  platform::Runtime runtime_;
  engine::Engine engine_{runtime_};
  query::Search search_{engine_};
  // The pointers, as the column of a table holds them.
  std::string fields_ = std::string(kValues * kField, ' ');
};

// Each statement is a transaction of its own.
class Sqlite {
 public:
  Sqlite() {
    // A new object is made for each repetition in the same directory, and CREATE TABLE would fail
    // on the file of the one before.
    std::filesystem::remove("values.db");
    sqlite3* handle = nullptr;
    sqlite3_open("values.db", &handle);
    // Owned before the first statement runs, because check() asks this handle for the error
    // message.
    database_.reset(handle);
    execute("PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;");
    execute("PRAGMA cache_size=-4096");  // as many kilobytes as the engine's files get
    execute("CREATE TABLE item (key INTEGER PRIMARY KEY, value BLOB)");
    // Both writing statements take the key as ?1 and the value as ?2, so that write() can serve
    // either.
    insert_ = prepare("INSERT INTO item VALUES (?1, ?2)");
    update_ = prepare("UPDATE item SET value = ?2 WHERE key = ?1");
    select_ = prepare("SELECT value FROM item WHERE key = ?1");
    // Some builds never let LIKE match a blob, and would answer without looking.
    search_ = prepare("SELECT key FROM item WHERE CAST(value AS TEXT) LIKE '%' || ?1 || '%'");
  }

  // In WAL mode, FULL syncs the log at every commit. The checkpoint moves what the filling left in
  // the log into the database file.
  void commit_from_now_on() { execute("PRAGMA synchronous=FULL; PRAGMA wal_checkpoint;"); }
  void store(std::size_t key, const Value& value) { write(insert_.get(), key, value.text()); }
  void replace(std::size_t key, const Value& value) { write(update_.get(), key, value.text()); }

  std::string read(std::size_t key) {
    sqlite3_stmt* select = select_.get();
    sqlite3_bind_int64(select, 1, static_cast<sqlite3_int64>(key));
    require(sqlite3_step(select) == SQLITE_ROW, "SQLite lost a value");
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 0));
    // SQLite's pointer is good only until the statement is stepped or reset, so the bytes are
    // copied before the reset.
    std::string value(bytes, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    sqlite3_reset(select);
    return value;
  }

  bool holds(const char* phrase) {
    // A null destructor means that SQLite does not copy the phrase: it must stay in place while
    // the statement runs.
    sqlite3_bind_text(search_.get(), 1, phrase, -1, nullptr);
    const bool found = sqlite3_step(search_.get()) == SQLITE_ROW;
    // Stopping at the first row leaves the statement active. The reset ends its read and lets it
    // run again.
    sqlite3_reset(search_.get());
    return found;
  }

 private:
  struct Close {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Close>;

  // The message is fetched only on failure, and the exception takes a copy of it.
  void check(bool holds) { require(holds, holds ? "" : sqlite3_errmsg(database_.get())); }

  void execute(const char* sql) {
    check(sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK);
  }

  Statement prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr) == SQLITE_OK);
    return Statement{statement};
  }

  void write(sqlite3_stmt* statement, std::size_t key, std::string_view value) {
    sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(key));
    // Bound without a copy, which is enough because the caller's value outlives the step below,
    // and the next write binds anew before it steps.
    sqlite3_bind_blob(statement, 2, value.data(), static_cast<int>(value.size()), nullptr);
    check(sqlite3_step(statement) == SQLITE_DONE);
    sqlite3_reset(statement);
  }

  // Declared before the statements, so that it is destroyed after them: sqlite3_close refuses a
  // database that still has unfinalized statements.
  std::unique_ptr<sqlite3, Close> database_;
  Statement insert_, update_, select_, search_;
};

template <class Store>
void fill(Store& side) {
  for (std::size_t key = 0; key < kValues; ++key) side.store(key, texts()[key]);
}

template <class Store>
void store(benchmark::State& state) {
  Store side;
  const std::vector<Value>& values = texts();
  // The key is not checked against the size of `values`: the benchmark must be registered with no
  // more than kValues iterations.
  for (std::size_t key = 0; state.KeepRunning(); ++key) side.store(key, values[key]);
}

template <class Store>
void read(benchmark::State& state) {
  Store side;
  fill(side);
  // A fresh Prose gives both sides the same sequence of keys.
  Prose dice;
  while (state.KeepRunning()) benchmark::DoNotOptimize(side.read(dice.pick(0, kValues - 1)));
  require(side.read(7) == texts()[7], "a value came back wrong");
}

template <class Store, bool kCommitted>
void replace(benchmark::State& state) {
  Store side;
  fill(side);
  if (kCommitted) side.commit_from_now_on();
  Prose dice;
  while (state.KeepRunning()) {
    // The key is drawn before the text in a statement of its own, which fixes the order of the
    // draws and so keeps both sides alike.
    const std::size_t key = dice.pick(0, kValues - 1);
    side.replace(key, texts()[dice.pick(0, kValues - 1)]);
  }
}

template <class Store>
void search(benchmark::State& state) {
  Store side;
  fill(side);
  while (state.KeepRunning()) require(!side.holds(kAbsentPhrase), "the absent phrase was found");
  // Puts the phrase into the last value, in other capitals. Finding it shows that the misses timed
  // above did not come from a search that finds nothing.
  side.replace(kValues - 1, "See The Missing Manual.");
  require(side.holds(kAbsentPhrase), "the search is blind");
}

// Stores and reads back one array of kSubarrays rows, in the slot of key 0. The array is built
// before the loop, so only the storage is timed.
template <std::size_t kSubarrays>
void array(benchmark::State& state) {
  Helpcore side;
  std::vector<Value> rows(kSubarrays);
  for (std::size_t row = 0; row < kSubarrays; ++row) rows[row] = side.runtime().array({row, "row"});
  const Value table = side.runtime().array(rows);
  while (state.KeepRunning()) {
    side.replace(0, table);
    require(side.read(0).size() == kSubarrays, "an array came back wrong");
  }
}

}  // namespace

// Both sides of a pair get equal iterations. The two arrays differ instead, so that they handle
// equally many rows: 50 times 4096 and 800 times 256 are both 204,800.
void add_storage_benchmarks() {
  add("store/helpcore", kValues, store<Helpcore>);
  add("store/sqlite", kValues, store<Sqlite>);
  add("read/helpcore", 100'000, read<Helpcore>);
  add("read/sqlite", 100'000, read<Sqlite>);
  add("replace/helpcore", 40'000, replace<Helpcore, false>);
  add("replace/sqlite", 40'000, replace<Sqlite, false>);
  add("commit/helpcore", 1'000, replace<Helpcore, true>);
  add("commit/sqlite", 1'000, replace<Sqlite, true>);
  add("search/helpcore", 5, search<Helpcore>);
  add("search/sqlite", 5, search<Sqlite>);
  add("array/4096", 50, array<4096>);
  add("array/256", 800, array<256>);
}

}  // namespace helpcore::bench
