/*
 * Keeps the table of work areas, finds an area by alias, number or application argument, and
 * tracks the current one. Until init_cache has made the tables, no file or alias is found, though
 * an area can still be selected by number. The two methods for a work-area argument return a scope
 * that switches the current area and puts the old one back when it ends.
 */
#include "engine/core/areas.h"

#include <utility>

#include "host/primitives.h"

namespace helpcore::engine {
namespace {

bool is_area(int area) { return area >= 0 && area < kAreaCount; }

std::optional<int> only_an_area(std::optional<int> area) {
  return area && is_area(*area) ? area : std::nullopt;
}

}  // namespace

Areas::Areas(const host::Host& host, PendingError& errors, Allocator& allocator,
             SerialCounter& serials, std::function<void()> on_first_start)
    : host_(host),
      errors_(errors),
      allocator_(allocator),
      serials_(serials),
      on_first_start_(std::move(on_first_start)) {}

bool Areas::init_cache() {
  // Taken out of the member before it runs, so that a nested call does not start it again.
  if (on_first_start_) std::exchange(on_first_start_, nullptr)();
  if (have_tables()) return true;
  serials_.seed(bios_tick_count(host_.timer));
  if (dbv_create_tables()) return true;
  errors_.dbv_set_error(out_of_memory(Site::kInitCache, 0));
  return false;
}

bool Areas::dbv_create_tables() {
  tables_ = allocator_.make<DbvTables>(BlockKind::kFixed);
  return have_tables();
}

DbvArea* Areas::find(int area) const {
  if (!have_tables() || !is_area(area)) return nullptr;
  return &(*tables_)[static_cast<std::size_t>(area)];
}

DbvArea* Areas::find_open(int area) const {
  DbvArea* entry = find(area);
  return entry != nullptr && entry->holds_file() ? entry : nullptr;
}

std::optional<int> Areas::dbv_alias_area(std::string_view text) const {
  if (!have_tables()) return std::nullopt;
  // The text is cut at a NUL, then to ten characters, then at the first blank. Thus "orders 2"
  // becomes ORDERS, and a leading blank leaves an empty alias.
  text = up_to_nul(text).substr(0, kAliasLength);
  const std::string alias = upper_copy(text.substr(0, text.find(' ')));
  if (alias.empty()) return current_;

  for (int area = 0; area < kAreaCount; ++area)
    if (const DbvArea* entry = find_open(area); entry != nullptr && entry->alias == alias)
      return area;
  return std::nullopt;
}

std::optional<int> Areas::dbv_first_free_area() const {
  for (int area = 0; have_tables() && area < kAreaCount; ++area)
    if (find_open(area) == nullptr) return area;
  return std::nullopt;
}

std::optional<int> Areas::select(int area) {
  if (area != kFirstFreeArea && !is_area(area)) {
    errors_.dbv_set_error({Generic::kBound, Subcode::kBadArea, Site::kSelect, 0});
    return std::nullopt;
  }
  const std::optional<int> chosen = area == kFirstFreeArea ? dbv_first_free_area() : area;
  // Having no free area fails without recording an error, unlike a bad number.
  if (!chosen) return std::nullopt;
  return std::exchange(current_, *chosen);
}

std::optional<int> Areas::named_by(int n) const {
  host::Parameters& parameters = host_.parameters;
  if (const auto alias = parameters._parc(n)) return dbv_alias_area(*alias);
  // The application's 1 is area 0 here, and its 0 becomes -1, which is also the value of
  // kFirstFreeArea.
  return parameters.is(n, host::kNumeric) ? parameters._parni(n) - 1 : current_;
}

std::optional<int> Areas::named_exactly_by(int n) const {
  return host_.parameters.is(n, host::kByReference) ? current_ : named_by(n);
}

AreaScope Areas::dbv_area_param_err(int n, Site site, std::int16_t position) {
  const std::optional<int> area = only_an_area(named_exactly_by(n));
  if (!area) {
    // The parameter's text is copied into the error before the parameter locks are released below.
    errors_.dbv_set_error_text({Generic::kNoAlias, Subcode::kBadAlias, site, position},
                               host_.parameters._parc(n).value_or(""));
  }
  host_.parameters._parReleaseLocks();
  return {current_, area};
}

AreaScope Areas::dbv_area_param(int n) { return {current_, only_an_area(named_by(n))}; }

}  // namespace helpcore::engine
