#pragma once
// The print file on a POSIX system: a line-sequential text file under the
// user's home directory (see drive_map.h).  Each record is written as
// (lines - 1) empty lines, then the record's characters as they stand, then a
// line feed, so the 50 records of the claim printout make 71 lines.
//
// Opening reaches the working folder as below_home.h describes (no link
// followed, a folder of the user's own only) and never writes through a
// name that is already there: a plain file left by an earlier print (or
// planted, or with a second hard link) is removed and the print file created
// anew, owner-only (0600); a link, a folder, a pipe, a device or a socket at
// the name is refused and left as it is, so nothing is ever written through
// another name and an open never waits on a reader.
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
//   "9" + binary 36  something appeared at the name while it was being made
//   "9" + binary 37  a link at the name or below the home, or a folder that
//                    is not the user's own
//   "9" + binary 100 an advancing count below 1 or above max_advance

#include <string_view>

#include "platform/drive_map.h"
#include "platform/record_file.h"

namespace qn::platform {

// The file status for a failed system call with error number `err`, from the
// one table in posix_record_file.cc.  The second character of a "9" status
// is the run-time error number as a binary byte (it may be above 127).
FileStatus file_status_for_errno(int err);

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
