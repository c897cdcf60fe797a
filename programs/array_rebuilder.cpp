#include <cstdint>
#include <optional>
#include <vector>

#include "programs/engine_callbacks.h"

namespace helpcore::programs {
namespace {

using platform::Runtime;
using platform::Value;

// What V_ARR_NEXT says about an item.
enum Status { kElement = 0, kArray = 1, kError = 2, kBackReference = 3 };

// The engine writes no more levels below the top array. Without a limit, every three bytes of a
// damaged file could claim another array of thousands of elements.
constexpr std::size_t kMostLevels = 256;

class Rebuilder {
 public:
  explicit Rebuilder(Runtime& runtime) : runtime_(runtime) {}
  // Arrays that nobody gets may hold one another, and would never be freed.
  ~Rebuilder() {
    for (const Value& array : begun_)
      for (std::size_t index = 0; index < array.size(); ++index) array.set(index, platform::nil);
  }
  Rebuilder(const Rebuilder&) = delete;
  Rebuilder& operator=(const Rebuilder&) = delete;

  // Reads the open stream; nothing when it is damaged.
  std::optional<Value> run() {
    std::optional<Value> top = next_value();
    while (!unfinished_.empty()) {
      if (unfinished_.back().filled == unfinished_.back().array.size()) {
        unfinished_.pop_back();
        continue;
      }
      const Value parent = unfinished_.back().array;
      const std::size_t index = unfinished_.back().filled++;
      const std::optional<Value> element = next_value();
      if (!element) return std::nullopt;
      parent.set(index, *element);
    }
    begun_.clear();
    return top;
  }

 private:
  struct Unfinished {
    Value array;
    std::size_t filled = 0;
  };

  std::optional<Value> next_value() {
    Value status = int{kElement};
    Value item = runtime_.call("V_ARR_NEXT", platform::Reference{status});
    switch (status.integer()) {
      case kElement:
        return item;
      case kArray:
        if (unfinished_.size() > kMostLevels) return std::nullopt;
        begun_.push_back(item);
        unfinished_.push_back({item});
        return item;
      case kBackReference: {
        const auto ordinal = static_cast<std::uint16_t>(item.integer());
        if (ordinal == 0 || ordinal > begun_.size()) return std::nullopt;
        return begun_[ordinal - 1U];
      }
      default:
        return std::nullopt;
    }
  }

  Runtime& runtime_;
  std::vector<Value> begun_;
  std::vector<Unfinished> unfinished_;
};

// A failure that the stream reader has recorded is answered with NIL, so that V_RETRIEVE raises
// that error; any other with .F., for which it has one of its own.
Value rebuild(Runtime& runtime, platform::Arguments arguments) {
  if (arguments.size() < 4) return false;
  const Value& area = arguments[0];
  const Value& offset = arguments[1];
  const Value& is_object = arguments[2];
  const Value& is_compressed = arguments[3];
  if (is_compressed.is_true()) return false;

  const auto has_error = [&] { return runtime.call("V_ERRNO").integer() != 0; };
  const Value handle = runtime.call("V_HANDLE", std::int64_t{area.integer()} + 1);
  runtime.call("V_ARR_INIT", handle, offset, is_object);
  const std::optional<Value> array = has_error() ? std::nullopt : Rebuilder{runtime}.run();
  runtime.call("V_ARR_EXIT");
  return array.value_or(has_error() ? platform::nil : false);
}

}  // namespace

void define_array_rebuilder(Runtime& runtime) {
  runtime.define("V_ARRAY_RE",
                 [&runtime](platform::Arguments arguments) { return rebuild(runtime, arguments); });
}

}  // namespace helpcore::programs
