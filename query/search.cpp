/*
 * Makes the file search and the help layout callable from the host under three exported names.
 * Each function reads its parameters by position and leaves its answer in the engine's results.
 * V_QRY_DBV gathers them into a Request and runs it on the file search kept in Search; a block
 * among them becomes the progress callback, so host code may run in the middle of a search.
 */
#include "query/search.h"

#include <vector>

#include "engine/file/pointer.h"
#include "host/primitives.h"
#include "query/help_view.h"
#include "query/parser.h"

namespace helpcore::query {
namespace {

using engine::Components;
using engine::DbvArea;
using host::ItemCell;

// Answers false only when the block answers .F.
bool qry_progress_call(Components& engine, const ItemCell& block, FilePosition position,
                       FilePosition file_size) {
  host::Evaluator& evaluator = engine.host.evaluator;
  // The block goes on the stack before its arguments, and the 2 counts the arguments alone.
  evaluator._stackPushItem(block);
  evaluator._stackPushLong(static_cast<std::int32_t>(position));
  evaluator._stackPushLong(static_cast<std::int32_t>(file_size));
  evaluator._stackEval(2);
  // What failed inside the block was raised there, and is no error of the search.
  engine.errors.clear();
  const ItemCell& answer = engine.results.return_item();
  return answer.type != host::ItemType::kLogical || answer.as_logical();
}

// Each search holds its own block, since the block may start another.
Progress qry_set_progress_block(Components& engine, const ItemCell& block, const DbvArea& area) {
  // An empty Progress makes the scan go on without asking.
  if (block.type != host::ItemType::kBlock) return {};
  return [&engine, &area, block, opening = area.opening](FilePosition position, FilePosition size) {
    const bool go_on = qry_progress_call(engine, block, position, size);
    // The area is held by reference and its opening by value, so a difference shows that the block
    // changed what the area has open. This outranks the block's own answer.
    if (area.opening != opening) return Verdict::kFileGone;
    return go_on ? Verdict::kGoOn : Verdict::kStop;
  };
}

Request request_from_parameters(Components& engine, const DbvArea* area) {
  host::Parameters& parameters = engine.parameters;
  // A flag that is missing or not logical keeps its default from Request, so a query is literal
  // unless .F. is passed.
  const auto read_flag = [&](int n, bool& flag) {
    if (parameters.is(n, host::kLogical)) flag = parameters._parl(n);
  };

  Request request{.query = parameters._parc(1).value_or(""),
                  .skip_set = SkipSet{parameters._parc(8).value_or("")}};
  read_flag(3, request.literal);
  read_flag(4, request.from_top);
  read_flag(5, request.case_sensitive);
  read_flag(6, request.wildcards);
  if (area != nullptr) {
    request.file = area->handle;
    request.file_name = text_of(area->file_name.bytes());
    request.shared = area->shared;
    request.progress = qry_set_progress_block(engine, parameters._parItem(7), *area);
  }
  return request;
}

void v_qry_dbv(Components& engine, FileSearch& search) {
  const engine::AreaScope area = engine.areas.dbv_area_param_err(2, engine::Site::kVQryDbv, 0);
  if (!area) return engine.results._retc("");

  // The type stays at kValues, so a hit comes with a record, which is returned as an encoded
  // pointer. A bad area, a failure and a search without a hit all answer an empty string.
  const Request request = request_from_parameters(engine, engine.areas.find_open(*area));
  const Answer answer = search.query(request, engine.array_reader.buffer_size());
  if (answer.status != Status::kHit) return engine.results._retc("");
  engine.results._retclen(text_of(dbv_encode_pointer(answer.record)));
}

void v_qry_chk(Components& engine) {
  // Parsing unescapes terms in place, so it is given a copy and the caller's string stays as it
  // is.
  const engine::Block query = copy_query(engine.allocator, engine.parameters._parc(1).value_or(""));
  engine.results._retl(qry_parse(query.bytes(), /*literal=*/false).has_value());
}

void v_helpview(Components& engine) {
  host::Parameters& parameters = engine.parameters;
  const std::optional<std::string_view> text = parameters._parc(1);
  if (!text) return;
  // Only the low 16 bits of the width are kept: -1 becomes 65535.
  const auto width = static_cast<std::uint16_t>(parameters._parni(2));
  HelpView view{engine.host.items, engine.results, engine.allocator};
  copy_item14(engine.results.return_item(), view.lay_out(*text, width, parameters._parItem(3)));
}

// The functions hold references to the engine and the search, so both must outlive the exports
// made from this table.
std::vector<host::Export> function_table(Components& engine, FileSearch& search) {
  // clang-format off
  return {
      {"V_QRY_CHK",  engine.frame.framed([&] { v_qry_chk(engine); })},
      {"V_QRY_DBV",  engine.frame.framed([&] { v_qry_dbv(engine, search); })},
      {"V_HELPVIEW", [&] { v_helpview(engine); }},
  };
  // clang-format on
}

FileSearch file_search_on(Components& engine) {
  return {engine.host.files, engine.errors, engine.allocator};
}

}  // namespace

// The file search is declared before the exports, so it is built first and destroyed last, and the
// functions that refer to it never outlast it.
Search::Search(engine::Engine& engine, host::Names left_out)
    : file_search_(file_search_on(engine.components())),
      exports_(engine.components().host.evaluator,
               function_table(engine.components(), file_search_), left_out) {}

}  // namespace helpcore::query
