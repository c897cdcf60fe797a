// The file layer and the DOS services on real files.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/files.h"
#include "platform/disk_file.h"

namespace helpcore::platform {

// The _fs methods that open a file or work on a handle leave their outcome in error_ for _fsError
// to tell, while the methods of Dos answer directly and leave error_ alone.
class FileSystem final : public host::Files, public host::Dos {
 public:
  host::FileHandle _fsCreate(std::string_view name) override;
  host::FileHandle _fsOpen(std::string_view name, host::OpenMode mode) override;
  void _fsClose(host::FileHandle file) override;
  std::size_t _fsRead(host::FileHandle file, Bytes destination) override;
  std::size_t _fsWrite(host::FileHandle file, ByteView source) override;
  host::FilePosition _fsSeek(host::FileHandle file, host::FilePosition offset,
                             host::SeekFrom origin) override;
  void _fsCommit(host::FileHandle file) override;
  host::DosError _fsError() override { return error_; }
  bool _fsFindFirst(std::string_view name) override;
  host::SplitName _fsSplitName(std::string_view name) override;

  host::DosError lock(host::FileHandle file, std::uint32_t offset, std::uint32_t length) override;
  host::DosError unlock(host::FileHandle file, std::uint32_t offset, std::uint32_t length) override;
  host::DosError commit(host::FileHandle file) override;
  Byte current_drive() override;
  void select_drive(Byte /*drive*/) override {}  // there is no other
  std::string current_directory() override;
  host::DosError change_directory(std::string_view name) override;

  // Unlike under DOS, an open file can be removed or renamed here.
  bool leads_to(std::string_view name, host::FileHandle file) const;

 private:
  using Opener = std::function<host::DosError(DiskFile&, const std::filesystem::path&)>;

  // The shared course of create and open; the opener does the step that differs and answers its
  // error.
  host::FileHandle open(std::string_view name, const Opener& opener);
  // Records the error and gives kNoFile, so that a failed open can return in one step.
  host::FileHandle refuse(host::DosError error);
  DiskFile* find(host::FileHandle file) const;
  // Splits a transfer: the error goes to error_, the count to the caller.
  std::size_t report(const Transfer& transfer);

  // Slot 0 belongs to the first handle, and null marks a slot that can be given out again.
  std::vector<std::unique_ptr<DiskFile>> files_;
  host::DosError error_ = host::DosError::kNone;
};

}  // namespace helpcore::platform
