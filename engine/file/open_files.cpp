/*
 * Keeps the areas, their headers and the open handles in step while files are created, opened,
 * committed and closed. use() empties the target area first, then open() checks the new file and
 * fills the area only when nothing can fail any more. Other code reaches a file through require(),
 * which hands out a DbvFile that refers to the area and its header here. Closing commits first,
 * and the result of that commit is carried out of the area so that it can be reported later.
 */
#include "engine/file/open_files.h"

#include <utility>

#include "engine/file/byte_lock.h"
#include "engine/file/names.h"
#include "host/primitives.h"

namespace helpcore::engine {
namespace {

using host::FileHandle;

// An open reads the header without its last field.
constexpr std::size_t kHeaderBytesAtOpen = DbvHeader::kSize - sizeof(host::OpenMode);

// A handle that is closed with this object, unless it is released first.
class OwnedHandle {
 public:
  // Takes over `handle`, which may be the result of a failed open; such an object is false and
  // closes nothing.
  OwnedHandle(host::Files& files, FileHandle handle) : files_(files), handle_(handle) {}
  ~OwnedHandle() {
    if (*this) files_._fsClose(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  explicit operator bool() const { return handle_ > 0; }
  FileHandle get() const { return handle_; }
  // Leaves kNoFile behind, so the destructor no longer closes the handle that the caller now owns.
  FileHandle release() { return std::exchange(handle_, host::kNoFile); }

 private:
  host::Files& files_;
  FileHandle handle_;
};

// No older version needs converting yet, so a file that has one is refused as it is.
bool dbv_upgrade_version(DbvHeader& /*header*/) { return true; }

}  // namespace

bool OpenFiles::create(std::string_view name) {
  host::Files& files = host_.files;
  const auto fail = [&](ErrorCode code) {
    errors_.dbv_set_error_file(code, name, files._fsError());
    return false;
  };

  // The temporary closes the new file at once, so that it can be opened again below in the default
  // mode. After a failed create it closes nothing, and _fsError() still tells the reason.
  if (!OwnedHandle{files, files._fsCreate(name)})
    return fail({Generic::kCreate, Subcode::kCreateFailed, Site::kCreate, 0});
  const OwnedHandle file{files, files._fsOpen(name, kDefaultOpenMode)};
  if (!file) return fail({Generic::kOpen, Subcode::kOpenFailed, Site::kCreate, 1});

  // Header and first node are written in one piece: 86 + 1022 = 1108 bytes.
  const Block image = allocator_.dbv_alloc(kFirstRecordPosition, BlockKind::kWorkArea);
  if (!image) {
    errors_.dbv_set_error(out_of_memory(Site::kCreate, 2));
    return false;
  }
  DbvHeader header;
  header.writer_handle = file.get();
  ByteWriter out{image.bytes()};
  header.encode(out);
  FreeSpaceNode::first_root().encode(out);
  return files.write_at(file.get(), 0, image.bytes()) || fail(write_failed(Site::kCreate, 3));
}

std::optional<int> OpenFiles::use(int area, std::string_view name,
                                  std::optional<std::string_view> alias, host::OpenMode mode) {
  // The tables must exist before an area can be looked up or filled.
  if (!areas_.init_cache()) {
    errors_.dbv_set_error(out_of_memory(Site::kUse, 1));
    return std::nullopt;
  }
  const std::optional<int> target = area == kFirstFreeArea ? areas_.dbv_first_free_area() : area;
  if (!target) {
    errors_.dbv_set_error({Generic::kBound, Subcode::kBadArea, Site::kUse, 0});
    return std::nullopt;
  }
  // The old file goes before the new one is opened, so the same file or alias can be used again in
  // this area.
  const Closed old = dbv_release_area(*target);
  // A given alias is only cut and folded, whereas one taken from the name also loses path and
  // extension.
  std::string folded =
      alias ? upper_copy(up_to_nul(*alias).substr(0, kAliasLength)) : dbv_alias_from_name(name);
  const bool opened = open(*target, name, std::move(folded), mode);
  // Reported after open(), so that this error comes last and replaces one from there.
  report(old);
  return opened ? target : std::nullopt;
}

// Each early return closes the file through `file`, with the area still empty.
bool OpenFiles::open(int area, std::string_view name, std::string alias, host::OpenMode mode) {
  OwnedHandle file{host_.files, host_.files._fsOpen(name, mode)};
  if (!file) {
    errors_.dbv_set_error_file({Generic::kOpen, Subcode::kOpenFailed, Site::kUse, 2}, name,
                               host_.files._fsError());
    return false;
  }
  const bool shared = (mode & host::kDenyNone) != 0;
  std::optional<DbvHeader> header = read_header(file.get(), name, shared);
  if (!header || !accepts(*header) || !alias_is_free(alias)) return false;

  Block file_name = allocator_.dbv_alloc(name.size(), BlockKind::kFixed);
  if (!file_name) {
    errors_.dbv_set_error(out_of_memory(Site::kUse, 8));
    return false;
  }
  // The area needs its own copy, because `name` is only a view of the caller's text.
  far_memmove(file_name.bytes(), bytes_of(name));

  header->writer_handle = file.get();
  header->writer_sharing = mode & host::kDenyNone;
  // Headers are kept by area number, apart from the area itself. The new opening number stored
  // next lets a DbvFile notice that its area was closed and used again.
  headers_[static_cast<std::size_t>(area)] = *header;
  *areas_.find(area) = {file.release(), std::move(alias), std::move(file_name), shared,
                        ++openings_};
  return true;
}

std::optional<DbvHeader> OpenFiles::read_header(FileHandle file, std::string_view name,
                                                bool shared) {
  // Another process may be changing a shared file's header, so it is read under the lock. A file
  // that is not shared needs none.
  ByteLock lock{host_, file};
  if (shared && !lock.byte_lock()) {
    errors_.dbv_set_error_file({Generic::kLock, Subcode::kUseLock, Site::kUse, 3}, name,
                               host::DosError::kNone);
    return std::nullopt;
  }
  // Zeroed because the last field is not read but is decoded all the same; open() sets it
  // afterwards.
  Image<DbvHeader> image{};
  const std::size_t count = host_.files.read_at(file, 0, Bytes{image}.first(kHeaderBytesAtOpen));
  lock.dbv_release_lock();
  if (count == kHeaderBytesAtOpen) return decoded<DbvHeader>(image);
  errors_.dbv_set_error_file(read_failed(Site::kUse, 4), name, host_.files._fsError());
  return std::nullopt;
}

bool OpenFiles::accepts(DbvHeader& header) {
  const auto refuse = [&](ErrorCode code) {
    errors_.dbv_set_error(code);
    return false;
  };
  // The magic comes first, since the version means nothing in a file of another kind.
  if (header.magic != DbvHeader::kMagic)
    return refuse(corruption(Subcode::kBadMagic, Site::kUse, 5));
  if (header.version < DbvHeader::kVersion && !dbv_upgrade_version(header))
    return refuse(corruption(Subcode::kUpgradeFailed, Site::kUse, 6));
  // Version 0 gets here unchanged by the upgrade and is refused, as is a newer version 2.
  if (header.version != DbvHeader::kVersion)
    return refuse({Generic::kUnsupported, Subcode::kBadVersion, Site::kUse, 7});
  return true;
}

// Both sides were folded to upper case in use(), so a plain comparison is enough. An empty alias
// skips the loop, and any number of areas may have one.
bool OpenFiles::alias_is_free(std::string_view alias) {
  for (int area = 0; area < kAreaCount && !alias.empty(); ++area) {
    const DbvArea* other = areas_.find_open(area);
    if (other == nullptr || other->alias != alias) continue;
    errors_.dbv_set_error_text({Generic::kDuplicateAlias, Subcode::kDuplicateAlias, Site::kUse, 9},
                               alias);
    return false;
  }
  return true;
}

bool OpenFiles::dbv_close_area(int area) {
  if (areas_.find_open(area) == nullptr) return false;
  // The area is already empty when the error is recorded; `Closed` still owns the file name that
  // the message needs.
  report(dbv_release_area(area));
  dbv_release_tables();
  return true;
}

void OpenFiles::dbv_close_all() {
  // Areas without a file are passed over, and closing the last file drops the tables.
  for (int area = 0; area < kAreaCount; ++area) dbv_close_area(area);
}

OpenFiles::Closed OpenFiles::dbv_release_area(int area) {
  DbvArea* entry = areas_.find_open(area);
  if (entry == nullptr) return {};
  host_.files._fsCommit(entry->handle);
  // The error is fetched before the close, which is a file call of its own and could replace it.
  Closed closed{std::move(entry->file_name), host_.files._fsError()};
  host_.files._fsClose(entry->handle);
  *entry = {};
  return closed;
}

void OpenFiles::report(const Closed& closed) {
  if (closed.commit_error != host::DosError::kNone)
    errors_.dbv_set_error_file(kFlushFailed, text_of(closed.file_name.bytes()),
                               closed.commit_error);
}

// Not part of dbv_release_area(), because use() fills the emptied area again and needs the tables.
void OpenFiles::dbv_release_tables() {
  for (int area = 0; area < kAreaCount; ++area)
    if (areas_.find_open(area) != nullptr) return;
  areas_.dbv_drop_tables();
}

bool OpenFiles::commit(int area) {
  if (areas_.find_open(area) == nullptr) return false;
  const DbvFile file = file_in(area);
  host_.files._fsCommit(file.handle());
  if (host_.files.succeeded()) return true;
  file.set_error(kFlushFailed, host_.files._fsError());
  return false;
}

std::optional<DbvFile> OpenFiles::require(int area, ErrorCode without_tables,
                                          ErrorCode without_file) {
  if (areas_.find_open(area) != nullptr) return file_in(area);
  // The caller supplies both codes, so that each function can report its own site.
  errors_.dbv_set_error(areas_.have_tables() ? without_file : without_tables);
  return std::nullopt;
}

// The area must hold an open file, as find() is dereferenced unchecked. The result refers to the
// entries, so changes to its header are changes to `headers_`.
DbvFile OpenFiles::file_in(int area) {
  return {host_.files, errors_, *areas_.find(area), headers_[static_cast<std::size_t>(area)]};
}

}  // namespace helpcore::engine
