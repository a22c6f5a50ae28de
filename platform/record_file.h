#pragma once
// The print file: a sequential file of fixed-length records, each written
// after advancing a number of lines.  Every operation answers with a
// two-character file status: "00" success, a first character "0" success
// with information, a higher first character an error, and "9" followed by
// a binary error number for a run-time error (9/013 file not found, 9/028 no
// space on device, 9/030 read-only file system, 9/037 access denied ...).
//
// Paths are given in the program's fixed form, such as
// "C:\QNHUBV091\PRNTFILE.DAT " (trailing spaces ignored); the real
// implementation maps the drive onto the user's home directory.

#include <array>
#include <string_view>

namespace qn::platform {

using FileStatus = std::array<char, 2>;

inline constexpr FileStatus file_ok = {'0', '0'};

class RecordFile {
 public:
  virtual ~RecordFile() = default;
  // Opens the file for output, replacing its contents.
  virtual FileStatus open_output(std::string_view path) = 0;
  // Writes one record so that it starts `lines` lines below the previous
  // one (lines - 1 blank lines in between).
  virtual FileStatus write_after_advancing(std::string_view record, int lines) = 0;
  virtual FileStatus close() = 0;
  virtual bool is_open() const = 0;
};

// Folder creation and file deletion by path, each answering a 16-bit status
// (0 success) that the program stores and never acts on.
//
// The print file is also held, for one copy of the program at a time, from
// before it is written until it has been handed to the print service, so
// that two copies run by the same user never write or send each other's
// printout: lock_print_file waits a bounded time for a copy that holds it
// and answers a file status ("00" held; "9" + binary 65 "File locked." when
// the other copy keeps it); unlock_print_file lets it go (nothing when it is
// not held).  delete_file waits for the lock the same way, and leaves the
// file to the copy that keeps it.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual unsigned short create_folder(std::string_view path) = 0;
  virtual unsigned short delete_file(std::string_view path) = 0;
  virtual FileStatus lock_print_file(std::string_view path) = 0;
  virtual void unlock_print_file() = 0;
};

}  // namespace qn::platform
