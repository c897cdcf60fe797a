/*
 * Carries out the callable functions that create, open, close, commit, select and query areas.
 * Arguments come from the engine's parameters, the work is left to the area list and the open
 * files, and answers go into the results. Areas count from 0 in here and from 1 in the numbers
 * handed back, hence the + 1 in the answers.
 */
#include "engine/functions.h"
#include "host/primitives.h"

namespace helpcore::engine {
namespace {

// A logical true counts, and so does a word that begins with NEW in upper or lower case, such as
// "new" or "Newer".
bool asks_for_new_area(host::Parameters& parameters, int n) {
  const std::string word = upper_copy(parameters._parc(n).value_or(""));
  return parameters._parl(n) || word.starts_with("NEW");
}

// A number is taken as the mode itself. A logical picks the sharing: true gives read and write
// with kCompatibility, false gives read and write with kDenyNone. An argument of another type, or
// none, gives the default.
host::OpenMode open_mode(host::Parameters& parameters, int n) {
  if (parameters.is_exactly(n, host::kNumeric))
    return static_cast<host::OpenMode>(parameters._parni(n));
  if (!parameters.is_exactly(n, host::kLogical)) return kDefaultOpenMode;
  const bool exclusive = parameters._parl(n);
  return host::kReadWrite | (exclusive ? host::kCompatibility : host::kDenyNone);
}

// The completed name in parameter 1.
std::optional<std::string> file_name(Components& engine, Site site, PathSearch search) {
  if (const auto name = engine.parameters._parc(1))
    return engine.names.dbv_build_filename(*name, search);
  engine.errors.dbv_set_error_item(invalid_parameter(site, 0), engine.parameters._parItem(1));
  return std::nullopt;
}

// False without a file to commit, and when one commit fails; the others are still made.
bool commit_all(Components& engine) {
  bool any = false;
  bool all = true;
  for (int area = 0; area < kAreaCount; ++area) {
    if (engine.areas.find_open(area) == nullptr) continue;
    any = true;
    // The commit stands in front of &&, so that an earlier failure does not keep it from being
    // made.
    all = engine.files.commit(area) && all;
  }
  return any && all;
}

const DbvArea* open_area_named(Components& engine) {
  const std::optional<int> area = engine.areas.named_by(1);
  return area ? engine.areas.find_open(*area) : nullptr;
}

}  // namespace

void v_create(Components& engine) {
  const std::optional<std::string> name =
      file_name(engine, Site::kVCreate, PathSearch::kNotAllowed);
  engine.results._retl(name && engine.files.create(*name));
}

Outcome v_use(Components& engine) {
  host::Parameters& parameters = engine.parameters;
  if (parameters.count() == 0) {
    engine.files.dbv_close_area(engine.areas.current());
    engine.results._retnl(engine.areas.current() + 1);
    return Outcome::kStands;
  }
  // Set before the name is looked at, so that the early return below already answers -1.
  engine.results._retni(-1);
  const std::optional<std::string> name = file_name(engine, Site::kVUse, PathSearch::kAllowed);
  if (!name) return Outcome::kGivesWay;

  // An empty alias counts as none given.
  const auto alias = parameters._parclen(2) > 0 ? parameters._parc(2) : std::nullopt;
  const int target = asks_for_new_area(parameters, 3) ? kFirstFreeArea : engine.areas.current();
  const std::optional<int> area = engine.files.use(target, *name, alias, open_mode(parameters, 4));
  // Selected only once the file is open, so a failed call makes no selection here.
  if (area) engine.areas.select(*area);
  engine.results._retnl(area ? *area + 1 : -1);
  // The old file is closed, so running again would not commit it.
  return stands_if_commit_failed(engine.errors);
}

Outcome v_close(Components& engine) {
  const std::optional<int> area = engine.areas.named_exactly_by(1);
  if (!area) engine.errors.dbv_set_error({Generic::kNoAlias, Subcode::kBadAlias, Site::kVClose, 0});
  // Without an area, && stops short of the close and the answer is false.
  engine.results._retl(area && engine.files.dbv_close_area(*area));
  return Outcome::kStands;
}

void v_closeall(Components& engine) { engine.files.dbv_close_all(); }

void v_commit(Components& engine) {
  // With neither a string nor a number in parameter 1, no area is named and the commit goes to
  // each open one.
  if (!engine.parameters.is(1, host::kCharacter) && !engine.parameters.is(1, host::kNumeric))
    return engine.results._retl(commit_all(engine));
  const AreaScope area = engine.areas.dbv_area_param(1);
  engine.results._retl(area && engine.files.commit(*area));
}

void v_select(Components& engine) {
  const std::optional<int> area = engine.areas.named_by(1);
  if (!area) engine.errors.dbv_set_error({Generic::kBound, Subcode::kBadArea, Site::kVSelect, 0});
  const std::optional<int> previous = area ? engine.areas.select(*area) : std::nullopt;
  // Numbers handed back start at 1, so 0 is free to say that there is no previous area.
  engine.results._retnl(previous ? *previous + 1 : 0);
}

void v_isopen(Components& engine) { engine.results._retl(open_area_named(engine) != nullptr); }

void v_handle(Components& engine) {
  const DbvArea* area = open_area_named(engine);
  engine.results._retni(area != nullptr ? area->handle : host::kNoFile);
}

}  // namespace helpcore::engine
