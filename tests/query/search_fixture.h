// The fixture with a search, an open file, and the smallest read buffer.
#pragma once

#include <vector>

#include "query/search.h"
#include "tests/support/engine_fixture.h"

namespace helpcore::test {

// The arguments of V_QRY_DBV behind the query; NIL is the default of each.
struct Options {
  Value area = nil;
  Value literal = nil;
  Value from_top = nil;
  Value exact_case = nil;
  Value wildcards = nil;
  Value progress = nil;
  Value skip = nil;
};

class SearchFixture : public EngineFixture {
 protected:
  static constexpr std::size_t kBufferSize = 5 * 1024;

  SearchFixture();

  Value find(const Value& query, const Options& with = {});
  Value find_next(const Value& query) { return find(query, {.from_top = false}); }
  // The hits of successive calls.
  std::vector<Value> find_all(const Value& query, Options with = {});

  query::Search search{engine};
};

}  // namespace helpcore::test
