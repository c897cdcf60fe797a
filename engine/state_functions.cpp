#include "engine/functions.h"

namespace helpcore::engine {
namespace {

// Of the previous table, callers get no more than this.
constexpr std::size_t kReportedTableSize = 1024;

}  // namespace

void v_errno(Components& engine) {
  const Subcode subcode = engine.errors.pending() ? engine.errors.code().subcode : Subcode::kNone;
  engine.results._retni(static_cast<std::int16_t>(subcode));
}

void v_errfunc(Components& engine) {
  engine.results._retni(static_cast<std::int16_t>(engine.errors.code().site));
}

void v_setext(Components& engine) {
  engine.results._retc(std::string{"."}.append(engine.names.extension()));
  if (const auto extension = engine.parameters._parc(1)) engine.names.dbv_set_extension(*extension);
}

void v_setcommit(Components& engine) {
  engine.results._retl(engine.updates.commit_after_update());
  if (engine.parameters.is(1, host::kLogical))
    engine.updates.set_commit_after_update(engine.parameters._parl(1));
}

void v_setcmp(Components& engine) {
  engine.results._retni(static_cast<std::int16_t>(engine.compression.default_method()));
  if (!engine.parameters.is(1, host::kNumeric)) return;
  if (!engine.compression.set_default_method(CompressionMethod{engine.parameters._parni(1)})) {
    engine.errors.dbv_set_error_item(invalid_parameter(Site::kVSetCmp, 0),
                                     engine.parameters._parItem(1));
  }
}

void v_settable(Components& engine) {
  const std::optional<std::string_view> table = engine.parameters._parc(1);
  const std::string previous = table ? engine.compression.set_default_table(*table) : "";
  engine.results._retclen(previous.substr(0, kReportedTableSize));
}

void v_setarrref(Components& engine) {
  engine.results._retl(engine.array_writer.tracking());
  if (engine.parameters.is(1, host::kLogical))
    engine.array_writer.set_tracking(engine.parameters._parl(1));
}

void v_setbufsz(Components& engine) {
  engine.results._retnl(engine.array_reader.buffer_kilobytes());
  if (engine.parameters.is(1, host::kNumeric))
    engine.array_reader.set_buffer_kilobytes(engine.parameters._parni(1));
}

}  // namespace helpcore::engine
