/*
 * Sets the read buffer to `kBufferSize`, given in kilobytes, and passes searches on to
 * `V_QRY_DBV`.
 */
#include "tests/query/search_fixture.h"

namespace helpcore::test {

SearchFixture::SearchFixture() {
  call("V_SETBUFSZ", kBufferSize / 1024);
  call("V_SETCOMMIT", false);
  open_new();
}

Value SearchFixture::find(const Value& query, const Options& with) {
  return call("V_QRY_DBV", query, with.area, with.literal, with.from_top, with.exact_case,
              with.wildcards, with.progress, with.skip);
}

std::vector<Value> SearchFixture::find_all(const Value& query, Options with) {
  std::vector<Value> hits;
  // An empty answer ends the loop. Only the first call may start at the top, or the same hit would
  // come back forever.
  for (Value hit; !(hit = find(query, with)).text().empty(); with.from_top = false)
    hits.push_back(hit);
  return hits;
}

}  // namespace helpcore::test
