#pragma once
// Folder creation, file deletion and the print file's lock by fixed name
// (see drive_map.h) on a POSIX system.  create_folder and delete_file answer
// 0 on success, otherwise the system's error number (errno) of the failure;
// nothing is thrown.  Every operation reaches its folder as below_home.h
// describes: no link is followed, and a folder that is not the user's own is
// refused (EACCES).
//
// create_folder makes the last folder of the name, owner-only (0700); its
// parent (the home directory) must exist.  A folder of the user's own
// already in place is success, used with what it holds (set back to 0700 if
// the group or others may write it); anything else in place is EEXIST.
// delete_file removes a file (a link at the name is removed, never what it
// points to), never a folder; a missing file answers ENOENT, which the
// program stores and ignores; a file another copy keeps locked past the wait
// answers EWOULDBLOCK and stays.  A name that is not a fixed name on drive
// C: answers EINVAL.
//
// The lock is an exclusive flock(2) on the working folder, so it is the same
// for every copy whatever becomes of the file's name, and the system lets it
// go when a copy ends, however it ends.

#include <chrono>

#include "platform/drive_map.h"
#include "platform/record_file.h"

namespace qn::platform {

class PosixFileSystem : public FileSystem {
 public:
  // `lock_wait` bounds every wait for the print file's lock.
  explicit PosixFileSystem(DriveMap drives,
                           std::chrono::milliseconds lock_wait = std::chrono::seconds(10))
      : drives_(std::move(drives)), lock_wait_(lock_wait) {}
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  unsigned short create_folder(std::string_view path) override;
  unsigned short delete_file(std::string_view path) override;
  FileStatus lock_print_file(std::string_view path) override;
  void unlock_print_file() override;

 private:
  DriveMap drives_;
  std::chrono::milliseconds lock_wait_;
  int lock_fd_ = -1;  // the working folder, locked, while the lock is held
};

}  // namespace qn::platform
