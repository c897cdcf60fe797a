/*
 * Checks searches of plain files, taken either as records of a fixed length or as raw bytes. `use`
 * writes and opens the file, `run` sends one request and folds the answer into a number, and the
 * progress callback notes the positions it is told and can ask for a stop. A hit is a record
 * number in one mode and a byte offset in the other. The place to go on from outlives each `run`,
 * so the order of calls matters.
 */
#include "tests/query/search_fixture.h"

namespace helpcore::test {
namespace {

using host::FilePosition;
using query::SearchType;
using query::Status;

class OtherSearchTypes : public SearchFixture {
 protected:
  using Positions = std::vector<FilePosition>;

  OtherSearchTypes() {
    request.progress = [this](FilePosition position, FilePosition) {
      reported.push_back(position);
      return position == stop_at ? query::Verdict::kStop : query::Verdict::kGoOn;
    };
  }

  void use(SearchType type, std::string_view content) {
    write_file("DATA", content);
    request.type = type;
    request.file = files._fsOpen("DATA", host::kRead);
  }

  // The number of the hit, or `kNoHit`, or `kFailure`.
  FilePosition run(std::string_view text, bool from_top = true) {
    reported.clear();
    request.query = text;
    request.from_top = from_top;
    // A raw search without a hit answers neither `kHit` nor `kNoHit`, so it comes out as
    // `kFailure`.
    const query::Answer answer = search.file_search().query(request, kBufferSize);
    if (answer.status == Status::kHit) return answer.number;
    return answer.status == Status::kNoHit ? kNoHit : kFailure;
  }

  FilePosition file_position() { return files._fsSeek(request.file, 0, host::SeekFrom::kCurrent); }

  static constexpr FilePosition kNoHit = -1;
  static constexpr FilePosition kFailure = -2;

  query::Request request;
  Positions reported;
  FilePosition stop_at = -1;
};

TEST_F(OtherSearchTypes, RecordsAreNumberedAndSearchedFromTheirSecondByte) {
  use(SearchType::kRecords, std::string(22, 'a') + "ab.." + ".ab." + "...a" + "b.AB" + ".ab");
  request.record_length = 4;
  request.start = 22;
  // Record 1 is `ab..`, of which only `b..` is searched. Record 2, at 22 + 4 = 26, has the hit,
  // and the file is left at 30, where record 3 starts.
  EXPECT_EQ(run("ab", false), 2);
  EXPECT_EQ(reported, (Positions{22, 26}));
  EXPECT_EQ(file_position(), 30);
  EXPECT_EQ(run("ab", false), 4);
  EXPECT_EQ(run("ab", false), kNoHit) << "the last record is not whole";
  EXPECT_EQ(run("ab", false), 2);
  EXPECT_EQ(run("???"), 1);
  EXPECT_EQ(run("????"), kNoHit);

  request.literal = false;
  // The stop comes at record 3: a hit there still counts, but the second query never gets to `.AB`
  // in record 4.
  stop_at = 30;
  EXPECT_EQ(run(R"("a" & !"b")"), 3);
  EXPECT_EQ(run(R"("?ab")"), kNoHit);
}

TEST_F(OtherSearchTypes, RecordsMayBeLongerThanTheBuffer) {
  const std::string filler(2 * kBufferSize, '.');
  use(SearchType::kRecords, std::string(30, ' ') + filler + "term" + filler + "t-rm");
  request.record_length = 2 * kBufferSize + 4;
  request.start = 30;
  EXPECT_EQ(run("t?rm"), 1);
  EXPECT_EQ(run("t?rm", false), 2);
}

TEST_F(OtherSearchTypes, RecordsNeedALengthAndAHeader) {
  const struct {
    std::uint16_t length;
    std::int32_t start;
    int subcode, position;
  } cases[] = {{0, 0, 52, 1}, {4, 21, 53, 2}, {4, -1, 53, 2}};
  use(SearchType::kRecords, std::string(40, 'a'));
  for (const auto& [length, start, subcode, position] : cases) {
    request.record_length = length;
    request.start = start;
    EXPECT_EQ(run("a"), kFailure);
    EXPECT_EQ(call("V_ERRNO"), subcode);
    EXPECT_EQ(call("V_ERRFUNC"), 70);
    EXPECT_EQ(engine.components().errors.code().position, position);
  }
}

TEST_F(OtherSearchTypes, RawChunksOverlapByThePlainTerm) {
  use(SearchType::kRaw, std::string(5118, '.') + "t?rmT?RM" + std::string(6000, '.'));
  request.wildcards = false;
  request.literal = false;  // has no effect
  EXPECT_EQ(run("t?rm", false), 5118);
  // The second chunk starts the length of the term before the end of the first: 5120 - 4 + 5120 =
  // 10236. Without the overlap, the term at 5118 would be cut in two at 5120 and missed.
  EXPECT_EQ(reported, (Positions{5120, 10236}));
  EXPECT_EQ(run("t?rm", false), 5122);
  EXPECT_EQ(run("t?rm", false), kFailure);
  EXPECT_EQ(reported, (Positions{10246, 11126}));
  EXPECT_EQ(file_position(), 0);
  stop_at = 5120;
  EXPECT_EQ(run("t?rm"), kFailure);
}

TEST_F(OtherSearchTypes, RawHitsIncludeTheLeadingWildcards) {
  use(SearchType::kRaw, std::string(5118, '.') + "tete-rm" + std::string(6000, '.') + "term");
  request.skip_set = query::SkipSet{"-"};
  EXPECT_EQ(run("??te*m"), 5116);
  // The search goes on behind the six characters of the last query: 5116 + 6 = 5122.
  EXPECT_EQ(run("?*", false), 5122) << "wildcards alone are a hit where the search starts";
  // The next `term` lies at 11125, but the leading star stretches the hit back to 0.
  EXPECT_EQ(run("*term", false), 0);
  EXPECT_EQ(run("term"), 5120);
  EXPECT_EQ(reported, (Positions{5120, 10240}));
  EXPECT_EQ(run("term", false), 11125);
  EXPECT_EQ(run("term", false), kFailure);
  stop_at = 5120;
  EXPECT_EQ(run("term"), kFailure);
}

TEST_F(OtherSearchTypes, HaveSavedPositionsOfTheirOwn) {
  store("term");
  const Value second = store("term");
  find("term");
  use(SearchType::kRaw, ".term");
  EXPECT_EQ(run("term", false), 1);
  EXPECT_EQ(find_next("term"), second);
}

}  // namespace
}  // namespace helpcore::test
