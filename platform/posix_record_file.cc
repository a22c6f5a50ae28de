#include "platform/posix_record_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/below_home.h"
#include "platform/descriptor.h"

namespace qn::platform {
namespace {

// How a system error becomes a file status: "9" and, as a binary byte, the
// number of the run-time error whose text names the cause best.  This is the
// one table; errors not in it are the plain "30" ("An I/O error has been
// encountered.").
struct ErrnoStatus {
  int err;
  int runtime_error;
};

constexpr ErrnoStatus errno_table[] = {
    // Opening for output creates the file, so a missing name is a missing
    // folder: 009 "No room in directory or directory does not exist."
    {ENOENT, 9},
    {ENOTDIR, 9},
    {ENOMEM, 1},         // 001 Insufficient buffer space
    {ENXIO, 27},         // 027 Device not available
    {ENODEV, 27},
    {EBADF, 34},         // 034 Incorrect mode or file descriptor
    {EMFILE, 14},        // 014 Too many files open simultaneously
    {ENFILE, 219},       // 219 Operating system shared file limit exceeded
    {EISDIR, 21},        // 021 File is a directory
    {EBUSY, 20},         // 020 Device or resource busy
    {ETXTBSY, 20},
    {EAGAIN, 20},
    {EIO, 24},           // 024 Disk I/O error
    {ENOSPC, 28},        // 028 No space on device
    {EDQUOT, 28},
    {EROFS, 30},         // 030 File system is read only
    {EACCES, 37},        // 037 File access denied
    {EPERM, 37},         // (an immutable or append-only file)
    {ELOOP, 37},         // a symbolic link at the print file's name
    {EEXIST, 36},        // 036 File already exists
    {EPIPE, 42},         // 042 Attempt to write on broken pipe
    {ENAMETOOLONG, 188}, // 188 File name too large
    {EFBIG, 194},        // 194 File size too large
    {EINVAL, 100},       // 100 Invalid file operation
};

constexpr FileStatus runtime_status(int number) {
  return {'9', static_cast<char>(static_cast<unsigned char>(number))};
}

constexpr FileStatus already_open = {'4', '1'};
constexpr FileStatus not_open_for_close = {'4', '2'};
constexpr FileStatus bad_record = {'4', '4'};
constexpr FileStatus not_open_for_write = {'4', '8'};
constexpr FileStatus io_error = {'3', '0'};
constexpr FileStatus illegal_name = runtime_status(4);
constexpr FileStatus illegal_device = runtime_status(5);
constexpr FileStatus invalid_operation = runtime_status(100);

bool breaks_lines(char c) { return c == '\n' || c == '\r' || c == '\v' || c == '\f'; }


}  // namespace

FileStatus file_status_for_errno(int err) {
  for (const ErrnoStatus& row : errno_table)
    if (row.err == err) return runtime_status(row.runtime_error);
  return io_error;
}

PosixRecordFile::~PosixRecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

FileStatus PosixRecordFile::open_output(std::string_view path) {
  if (fd_ >= 0) return already_open;
  if (!drives_.native_path(path)) return illegal_name;
  std::string leaf;
  Descriptor folder(open_folder_of(drives_, path, leaf));
  if (folder.get() < 0) return file_status_for_errno(errno);

  // Nothing is ever written through a name that is already there: it might
  // be a second (hard) link to another file, or a file another program
  // keeps open.  A plain file left by an earlier print is removed and the
  // print file made anew; a link, a folder, a pipe or a device at the name
  // is refused and left alone.
  struct stat st {};
  if (fstatat(folder.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode)) return file_status_for_errno(ELOOP);
    if (S_ISDIR(st.st_mode)) return file_status_for_errno(EISDIR);
    if (!S_ISREG(st.st_mode)) return illegal_device;
    if (unlinkat(folder.get(), leaf.c_str(), 0) != 0 && errno != ENOENT)
      return file_status_for_errno(errno);
  } else if (errno != ENOENT) {
    return file_status_for_errno(errno);
  }
  // O_EXCL: whatever appeared at the name meanwhile is not written through.
  int fd;
  do {
    fd = ::openat(folder.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return file_status_for_errno(errno);
  // The printout names a patient: owner-only, whatever the umask.
  if (fchmod(fd, 0600) != 0) {
    int err = errno;
    ::close(fd);
    unlinkat(folder.get(), leaf.c_str(), 0);
    return file_status_for_errno(err);
  }
  fd_ = fd;
  return file_ok;
}

FileStatus PosixRecordFile::write_after_advancing(std::string_view record, int lines) {
  if (fd_ < 0) return not_open_for_write;
  if (lines < 1 || lines > max_advance) return invalid_operation;
  if (record.size() > record_length) return bad_record;
  for (char c : record)
    if (breaks_lines(c)) return bad_record;

  std::string out(static_cast<std::size_t>(lines - 1), '\n');
  out.append(record);
  out.push_back('\n');

  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return file_status_for_errno(errno);
    }
    if (n == 0) return file_status_for_errno(ENOSPC);  // no progress: the device is full
    done += static_cast<std::size_t>(n);
  }
  return file_ok;
}

FileStatus PosixRecordFile::close() {
  if (fd_ < 0) return not_open_for_close;
  int fd = fd_;
  // On Linux the descriptor is released even when close reports an error
  // (and must not be closed again after EINTR), so the file counts as closed.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return file_status_for_errno(errno);
  return file_ok;
}

}  // namespace qn::platform
