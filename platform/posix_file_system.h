#pragma once
// Folder creation and file deletion by fixed name (see drive_map.h) on a
// POSIX system.  Each answers 0 on success, otherwise the system's error
// number (errno) of the failure; nothing is thrown.
//
// create_folder makes the last folder of the name, owner-only (0700); its
// parent (the home directory) must exist.  A folder already in place is
// success, left as it is; anything else in place is EEXIST.
// delete_file removes a file, never a folder; a missing file answers ENOENT,
// which the program stores and ignores.  A name that is not a fixed name on
// drive C: answers EINVAL.

#include "platform/drive_map.h"
#include "platform/record_file.h"

namespace qn::platform {

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(DriveMap drives) : drives_(std::move(drives)) {}

  unsigned short create_folder(std::string_view path) override;
  unsigned short delete_file(std::string_view path) override;

 private:
  DriveMap drives_;
};

}  // namespace qn::platform
