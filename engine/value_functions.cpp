/*
 * Connects the run time's calls to the engine: each function reads its parameters, lets the store,
 * the reader or the array reader do the work, and sets the return value where there is one.
 * Pointers cross this border as encoded text. Replace and delete set .F. at the start, so that an
 * early exit answers with it, and their Outcome says whether the answer holds against a pending
 * error. The array functions share one reader, which must be opened before elements are taken and
 * closed afterwards.
 */
#include <utility>

#include "engine/file/pointer.h"
#include "engine/functions.h"

namespace helpcore::engine {
namespace {

void return_pointer(Components& engine, const std::optional<DbvRecordRef>& ref) {
  if (!ref) return engine.results._retl(false);
  engine.results._retclen(text_of(dbv_encode_pointer(*ref)));
}

std::optional<DbvRecordRef> pointer_parameter(Components& engine, int n) {
  return dbv_decode_pointer(engine.parameters._parc(n), engine.serials);
}

// The record that a new value replaces. An invalid pointer is only a warning: the value matters
// more than the space.
DbvRecordRef old_record(Components& engine, int n) {
  if (!engine.parameters.is(n, host::kCharacter)) return {};
  const std::optional<DbvRecordRef> ref = pointer_parameter(engine, n);
  if (!ref) engine.errors.dbv_set_warning(corruption(Subcode::kInvalidPointer, Site::kVReplace, 1));
  // write_scalar and REPLACE_ARRAY free any old reference whose offset is not 0. A NIL pointer has
  // no record behind it, so it is turned into an empty reference here, without a warning.
  return ref && !ref->is_nil() ? *ref : DbvRecordRef{};
}

}  // namespace

Outcome v_replace(Components& engine) {
  host::Parameters& parameters = engine.parameters;
  engine.results._retl(false);
  if (parameters.count() < 2) {
    engine.errors.dbv_set_error({Generic::kSyntax, Subcode::kTooFewParameters, Site::kVReplace, 0});
    return Outcome::kGivesWay;
  }
  const DbvRecordRef old = old_record(engine, 2);
  const AreaScope area = engine.areas.dbv_area_param_err(3, Site::kVReplace, 1);
  if (!area) return Outcome::kGivesWay;

  // A method of 0 selects the default method of the compression object.
  const std::int16_t method = parameters._parni(4);
  const StorageChoice choice{
      method != 0 ? CompressionMethod{method} : engine.compression.default_method(),
      parameters._parc(5)};
  const std::optional<DbvRecordRef> stored =
      engine.store.dbv_store_value(*area, parameters._parItem(1), old, choice);
  return_pointer(engine, stored);
  // The pointer is the only way to the value, so no error may take its place.
  return stored ? Outcome::kStands : Outcome::kGivesWay;
}

void v_retrieve(Components& engine) {
  const AreaScope area = engine.areas.dbv_area_param_err(2, Site::kVRetrieve, 0);
  if (!area) return;
  constexpr ErrorCode kNoFile = no_open_file(Site::kVRetrieve, 1);
  const std::optional<DbvFile> file = engine.files.require(*area, kNoFile, kNoFile);
  if (!file) return;
  const std::optional<DbvRecordRef> ref = pointer_parameter(engine, 1);
  // Here a bad pointer is an error, unlike in v_replace, since without it there is nothing to
  // read.
  if (!ref)
    return engine.errors.dbv_set_error(corruption(Subcode::kInvalidPointer, Site::kVRetrieve, 2));

  // The caller counts bytes from 1 and the reader from 0, so 5 becomes 4. Taking 1 off also fits
  // counting from the end: -1 becomes -2, which the reader takes as the last byte. A start of 0
  // means the beginning, as 1 does.
  const std::int64_t start = engine.parameters._parnl(3);
  const Stretch stretch{start != 0 ? start - 1 : 0, engine.parameters._parnl(4)};
  // Rebuilding an array leaves a result in the return item even when it fails. This assignment
  // replaces it, so a failed read ends as NIL.
  engine.results.return_item() = engine.reader.retrieve(*area, *file, *ref, stretch);
}

Outcome v_delete(Components& engine) {
  engine.results._retl(false);
  const AreaScope area = engine.areas.dbv_area_param_err(2, Site::kVDelete, 0);
  if (!area) return Outcome::kGivesWay;
  const std::optional<DbvRecordRef> ref = pointer_parameter(engine, 1);
  if (!ref) {
    engine.errors.dbv_set_warning(corruption(Subcode::kInvalidPointer, Site::kVDeletePointer, 0));
    return Outcome::kGivesWay;
  }
  if (!engine.store.remove(*area, *ref)) return Outcome::kGivesWay;
  // An empty string stands for success, as against the .F. set at the start.
  engine.results._retc("");
  // After a failed commit, .F. would say that the record is still there.
  return stands_if_commit_failed(engine.errors);
}

void v_topptr(Components& engine) {
  const AreaScope area = engine.areas.dbv_area_param_err(2, Site::kVTopPtr, 0);
  const std::optional<DbvRecordRef> previous =
      area ? engine.store.topptr(*area, engine.parameters._parc(1)) : std::nullopt;
  // Gives a failure that left no error pending one of its own, so that the .F. returned below is
  // explained.
  if (!previous && !engine.errors.pending())
    engine.errors.dbv_set_error({Generic::kUnsupported, Subcode::kUnexplained, Site::kVTopPtr, 0});
  return_pointer(engine, previous);
}

void v_arr_init(Components& engine) {
  host::Parameters& parameters = engine.parameters;
  engine.array_reader.open(parameters._parni(1), parameters._parnl(2), parameters._parl(3));
}

void v_arr_next(Components& engine) {
  StreamItem item = engine.array_reader.next();
  // For a plain element the caller's variable is left as it was; any other status is written to
  // it, by which the caller can tell such an item from an element.
  if (item.status != ItemStatus::kElement)
    engine.parameters._storni(static_cast<std::int16_t>(item.status), 1);
  engine.results.return_item() = std::move(item.value);
}

void v_arr_exit(Components& engine) { engine.array_reader.close(); }

}  // namespace helpcore::engine
