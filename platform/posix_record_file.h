#pragma once
// The print file on a POSIX system: a line-sequential text file under the
// user's home directory (see drive_map.h).  Each record is written as
// (lines - 1) empty lines, then the record's characters as they stand, then a
// line feed, so the 50 records of the claim printout make 71 lines.
//
// Opening refuses to follow a symbolic link planted at the file's name or at
// the working folder's, and refuses anything that is not a plain file (a
// pipe or a device), so nothing is ever written through another name and an
// open never waits on a reader.
// The file is owner-only (0600), also when an earlier file had other
// permissions.
//
// Every operation answers a two-character file status; see
// file_status_for_errno for how a system error becomes one.  Plain statuses:
//   "00" success
//   "41" open while the file is already open
//   "42" close while the file is not open
//   "44" a record longer than the file's record length, or one holding a
//        line feed, carriage return, vertical tab or form feed (it would not
//        print where it belongs); nothing is written
//   "48" write while the file is not open
//   "9" + binary 4   a name that is not a fixed name on drive C: (see
//                    DriveMap::native_path)
//   "9" + binary 5   the name is a pipe, a device or a socket, not a file
//   "9" + binary 100 an advancing count below 1 or above max_advance

#include <sys/types.h>

#include <string_view>

#include "platform/drive_map.h"
#include "platform/record_file.h"

namespace qn::platform {

// The file status for a failed system call with error number `err`, from the
// one table in posix_record_file.cc.  The second character of a "9" status
// is the run-time error number as a binary byte (it may be above 127).
FileStatus file_status_for_errno(int err);

// Opens the file of a fixed name with open(2) `flags` and `mode`, walking
// from the home directory one folder at a time without following a symbolic
// link (a link at any name below the home fails with ELOOP).  Answers the
// descriptor, or -1 with errno set (EINVAL for a name DriveMap refuses).
int open_below_home(const DriveMap& drives, std::string_view fixed_name, int flags, mode_t mode);

class PosixRecordFile : public RecordFile {
 public:
  static constexpr std::size_t record_length = 100;
  static constexpr int max_advance = 99;

  explicit PosixRecordFile(DriveMap drives) : drives_(std::move(drives)) {}
  ~PosixRecordFile() override;
  PosixRecordFile(const PosixRecordFile&) = delete;
  PosixRecordFile& operator=(const PosixRecordFile&) = delete;

  FileStatus open_output(std::string_view path) override;
  FileStatus write_after_advancing(std::string_view record, int lines) override;
  FileStatus close() override;
  bool is_open() const override { return fd_ >= 0; }

 private:
  DriveMap drives_;
  int fd_ = -1;
};

}  // namespace qn::platform
