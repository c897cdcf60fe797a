// Full-text search of DBV files, and the layout of help texts for display.
#pragma once

#include "engine/engine.h"
#include "host/exports.h"
#include "query/file_search.h"

namespace helpcore::query {

// V_QRY_CHK, V_QRY_DBV and V_HELPVIEW are callable as long as this object lives. The engine
// outlives it.
class Search {
 public:
  explicit Search(engine::Engine& engine, host::Names left_out = {});

  // For the search types that no callable function selects.
  FileSearch& file_search() { return file_search_; }

 private:
  FileSearch file_search_;
  host::Exports exports_;
};

}  // namespace helpcore::query
