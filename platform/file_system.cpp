/*
 * Gives out DOS-style handles for files on disk and leaves the work on each file to its DiskFile.
 * A name goes through resolve_name and then to an opener, which creates or opens the file; only a
 * success puts the file in files_. Reads, writes, seeks, locks and commits look the handle up with
 * find and turn a null result into kInvalidHandle.
 */
#include "platform/file_system.h"

#include <algorithm>

#include "platform/dos_path.h"

namespace helpcore::platform {
namespace {

namespace fs = std::filesystem;
using host::DosError;
using host::FileHandle;

// DOS keeps the lower handles for its standard devices.
constexpr FileHandle kFirstHandle = 5;
// Handles 5 to 254 leave room for 250 open files.
constexpr FileHandle kLastHandle = 254;

constexpr Transfer kInvalidHandle{0, DosError::kInvalidHandle};

std::size_t slot_of(FileHandle file) { return static_cast<std::size_t>(file - kFirstHandle); }

}  // namespace

FileHandle FileSystem::_fsCreate(std::string_view name) {
  return open(name, [](DiskFile& file, const fs::path& path) { return file.create(path); });
}

FileHandle FileSystem::_fsOpen(std::string_view name, host::OpenMode mode) {
  const std::optional<Sharing> sharing = Sharing::of(mode);
  if (!sharing) return refuse(DosError::kInvalidAccess);
  return open(name,
              [&](DiskFile& file, const fs::path& path) { return file.open(path, *sharing); });
}

FileHandle FileSystem::open(std::string_view name, const Opener& opener) {
  // Handle and path are settled before the opener runs, so that a refusal leaves no new file
  // behind. The handle is the lowest free one.
  FileHandle handle = kFirstHandle;
  while (find(handle) != nullptr) ++handle;
  if (handle > kLastHandle) return refuse(DosError::kTooManyOpenFiles);

  const std::optional<fs::path> path = resolve_name(name);
  if (!path) return refuse(DosError::kPathNotFound);
  auto file = std::make_unique<DiskFile>();
  error_ = opener(*file, *path);
  if (!succeeded()) return host::kNoFile;

  // The table only grows: with files on 5 and 6, handle 7 has slot 2 and needs size 3.
  files_.resize(std::max(files_.size(), slot_of(handle) + 1));
  files_[slot_of(handle)] = std::move(file);
  return handle;
}

FileHandle FileSystem::refuse(DosError error) {
  error_ = error;
  return host::kNoFile;
}

DiskFile* FileSystem::find(FileHandle file) const {
  // The lower bound is tested first because slot_of would turn handle 4 into a huge index. A
  // closed handle passes both tests and finds null in its slot.
  if (file < kFirstHandle || slot_of(file) >= files_.size()) return nullptr;
  return files_[slot_of(file)].get();
}

std::size_t FileSystem::report(const Transfer& transfer) {
  error_ = transfer.error;
  return transfer.count;
}

void FileSystem::_fsClose(FileHandle file) {
  error_ = find(file) != nullptr ? DosError::kNone : DosError::kInvalidHandle;
  // Destroys the DiskFile but keeps its slot, whose handle a later open may give out again.
  if (succeeded()) files_[slot_of(file)].reset();
}

std::size_t FileSystem::_fsRead(FileHandle file, Bytes destination) {
  DiskFile* disk_file = find(file);
  return report(disk_file != nullptr ? disk_file->read(destination) : kInvalidHandle);
}

std::size_t FileSystem::_fsWrite(FileHandle file, ByteView source) {
  DiskFile* disk_file = find(file);
  if (disk_file == nullptr) return report(kInvalidHandle);
  // As under DOS, writing no bytes cuts the file instead of doing nothing.
  return report(source.empty() ? Transfer{0, disk_file->cut()} : disk_file->write(source));
}

host::FilePosition FileSystem::_fsSeek(FileHandle file, host::FilePosition offset,
                                       host::SeekFrom origin) {
  DiskFile* disk_file = find(file);
  error_ = disk_file != nullptr ? disk_file->seek(offset, origin) : DosError::kInvalidHandle;
  // Even after a failed seek this is the file's position, so the outcome has to be read from
  // error_.
  return disk_file != nullptr ? disk_file->position() : 0;
}

void FileSystem::_fsCommit(FileHandle file) { error_ = commit(file); }

bool FileSystem::_fsFindFirst(std::string_view name) {
  const std::optional<fs::path> path = resolve_name(name);
  std::error_code ignored;
  // Directories do not count as found, and error_ stays as it was.
  return path && fs::is_regular_file(*path, ignored);
}

host::SplitName FileSystem::_fsSplitName(std::string_view name) { return split_name(name); }

DosError FileSystem::lock(FileHandle file, std::uint32_t offset, std::uint32_t length) {
  DiskFile* disk_file = find(file);
  return disk_file != nullptr ? disk_file->lock({offset, length}) : DosError::kInvalidHandle;
}

DosError FileSystem::unlock(FileHandle file, std::uint32_t offset, std::uint32_t length) {
  DiskFile* disk_file = find(file);
  return disk_file != nullptr ? disk_file->unlock({offset, length}) : DosError::kInvalidHandle;
}

DosError FileSystem::commit(FileHandle file) {
  DiskFile* disk_file = find(file);
  return disk_file != nullptr ? disk_file->commit() : DosError::kInvalidHandle;
}

Byte FileSystem::current_drive() { return kOnlyDrive; }

std::string FileSystem::current_directory() {
  std::error_code ignored;
  // The root is dropped and the separators are turned: /home/data becomes home\data. The root
  // itself, like a failure, gives empty text.
  std::string directory = fs::current_path(ignored).relative_path().native();
  std::ranges::replace(directory, '/', '\\');
  return directory;
}

DosError FileSystem::change_directory(std::string_view name) {
  const std::optional<fs::path> path = resolve_name(name);
  if (!path) return DosError::kPathNotFound;
  std::error_code error;
  fs::current_path(*path, error);
  // Any failure, whatever its cause, is told as a path not found.
  return error ? DosError::kPathNotFound : DosError::kNone;
}

bool FileSystem::leads_to(std::string_view name, FileHandle file) const {
  const std::optional<fs::path> path = resolve_name(name);
  return path && find(file) != nullptr && find(file)->is_at(*path);
}

}  // namespace helpcore::platform
