// Searches a file for the next hit of a query, and remembers where to go on. Its memory is a copy
// of the query and one read buffer, whatever the size of the file or of a value.
#pragma once

#include <array>
#include <optional>

#include "engine/core/allocator.h"
#include "engine/core/pending_error.h"
#include "host/files.h"
#include "query/postfix.h"
#include "query/request.h"

namespace helpcore::query {

class FileSearch {
 public:
  FileSearch(host::Files& files, engine::PendingError& errors, engine::Allocator& allocator)
      : files_(files), errors_(errors), allocator_(allocator) {}

  // An empty or invalid query fails without an error. After a hit the next search of that type can
  // go on behind it; after none, it starts from the top.
  Answer query(const Request& request, std::size_t buffer_size);

 private:
  bool check_record_format(const Request& request);
  Answer search(const Request& request, const Postfix& postfix, Bytes buffer);

  host::Files& files_;
  engine::PendingError& errors_;
  engine::Allocator& allocator_;
  // By search type, and shared by all files. Nothing before the first search.
  std::array<std::optional<Place>, 3> saved_;
};

}  // namespace helpcore::query
