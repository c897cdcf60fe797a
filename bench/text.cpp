// The editor and the layout, each against itself: their cost must not grow with the text more than
// it has to.
#include "bench.h"
#include "editor/editor.h"
#include "engine/engine.h"
#include "helpers/link_helpers.h"
#include "host/link_markup.h"
#include "platform/runtime.h"
#include "query/search.h"

namespace helpcore::bench {
namespace {

using platform::Value;

constexpr int kWidth = 78;

// 60,000 bytes of paragraphs in a window, with the cursor in their middle.
class Document {
 public:
  static constexpr int kLength = 60'000;

  Document() {
    while (text_.size() < kLength) text_ += prose_.text(prose_.pick(200, 900)) + '\r';
    // The last paragraph overshoots, and is cut so that load() and the keystroke count can rely on
    // the exact length.
    text_.resize(kLength);
    load();
  }

  // Also puts the document back to its first text and cursor after a round of typing.
  void load() {
    require(call("NPSTORE", 0, text_) == kLength, "the text does not fit");
    call("NPCSRINDEX", kLength / 2);
    call("NPDISPLAY");
  }

  template <class... Passed>
  Value call(std::string_view name, Passed... passed) {
    return runtime_.call(name, pad_, passed...);
  }

 private:
  platform::Runtime runtime_;
  editor::Editor editor_{runtime_};
  helpers::LinkHelpers links_{runtime_};
  // Its initializer calls NPCREATE, so the runtime and the editor must be declared above it.
  Value pad_ = runtime_.call("NPCREATE", 1, 1, 23, kWidth, 7, 65'000, 2'000, kWidth, 4);
  Prose prose_;
  std::string text_;
};

void keystroke(benchmark::State& state) {
  Document document;
  const std::string typed = Prose{}.text(500);
  std::size_t next = 0;
  while (state.KeepRunning()) {
    document.call("VH_REGKEY", typed[next], true);
    document.call("NPDISPLAY");
    // After 500 keys the clock stops, the length must be 60,500, and the text is loaded again. So
    // the document never grows by more than 500 bytes, however many iterations run.
    if (++next < typed.size()) continue;

    state.PauseTiming();
    require(document.call("NPBUFFSIZE") == Document::kLength + typed.size(), "a key was lost");
    document.load();
    next = 0;
    state.ResumeTiming();
  }
}

void rewrap(benchmark::State& state) {
  Document document;
  while (state.KeepRunning()) document.call("NPLINELENG", kWidth);
}

template <std::size_t kLength>
void layout(benchmark::State& state) {
  platform::Runtime runtime;
  engine::Engine engine{runtime};
  const query::Search search{engine};

  Prose prose;
  std::string text;
  std::vector<Value> ids;
  // A round adds at most 160 bytes of text, a word of up to 13, two separators and the link marks.
  // The margin of 200 keeps it below kLength, as the subtraction after the loop would otherwise
  // wrap round.
  while (text.size() + 200 < kLength) {
    // One id for each link, in the order of the links in the text.
    ids.emplace_back(prose.word());
    text += prose.text(prose.pick(40, 160)) + ' ' + LINK_START + prose.word() + LINK_END;
    text += prose.pick(0, 4) == 0 ? '\r' : ' ';
  }
  text += prose.text(kLength - text.size());

  const Value entry = text;
  const Value links = runtime.array(ids);
  while (state.KeepRunning())
    require(runtime.call("V_HELPVIEW", entry, kWidth, links).is_array(), "there is no layout");
}

}  // namespace

void add_text_benchmarks() {
  // The two layouts get through equally many bytes: 200 times 64,000 and 3,200 times 4,000 are
  // both 12,800,000.
  add("keystroke/edit", 20'000, keystroke);
  add("keystroke/rewrap", 1'000, rewrap);
  add("layout/64000", 200, layout<64'000>);
  add("layout/4000", 3'200, layout<4'000>);
}

}  // namespace helpcore::bench
