// A help file is a DBV file whose top pointer names an array of entries, each {ID, pointer of the
// text, array of link IDs}. The first is the start entry.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime.h"
#include "programs/engine_calls.h"

namespace helpcore::programs {

// All in code page 437. The text has CR line ends, and its k-th link leads to the k-th of `links`.
struct Entry {
  std::string id;
  std::string text;
  std::vector<std::string> links;

  bool operator==(const Entry&) const = default;
};

// The file in the engine's current area. Every failure is thrown as a FileError.
class HelpFile {
 public:
  enum class Access { kRead, kEdit };

  // Names mean what they say: they get no extension, keep their case, and are refused when the
  // engine would read them as another.
  static bool exists(platform::Runtime& runtime, const std::string& name);
  // Replaces what the file held. After a failure to fill it there is no such file.
  static void create(platform::Runtime& runtime, const std::string& name,
                     std::span<const Entry> entries);

  HelpFile(platform::Runtime& runtime, const std::string& name, Access access);

  std::string start_id() const { return std::string{listed_.front().id}; }
  bool has(std::string_view id) const;
  bool has_room_for(std::string_view id) const;
  Entry read(std::string_view id) const;
  // The entry whose text a pointer names.
  std::optional<std::string> id_of(std::string_view pointer) const;

  // Whether the name under which the file was opened still leads to it.
  bool is_in_place() const;
  // Replaces or adds the entry. Whenever this fails or is cut short, the file holds either the old
  // entry or the new. It fails for a file that is not in place.
  void save(const Entry& entry);

 private:
  // An element of the list, and views of its strings. It is never copied out, since a small file
  // can name one large element thousands of times.
  struct Listed {
    explicit Listed(platform::Value array);

    platform::Value element;
    std::string_view id;
    std::string_view pointer;
  };

  class Area {
   public:
    Area(platform::Runtime& runtime, const std::string& name, Access access);
    ~Area() { runtime_.call("V_CLOSE"); }
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;

   private:
    platform::Runtime& runtime_;
  };

  static platform::Value encode(platform::Runtime& runtime, std::span<const Listed> listed);
  static std::vector<Listed> decode(const platform::Value& list);
  void require_in_place() const;

  platform::Runtime& runtime_;
  std::string name_;
  Area area_;
  std::vector<Listed> listed_;
};

platform::Value array_of(platform::Runtime& runtime, std::span<const std::string> strings);

}  // namespace helpcore::programs
