#include "platform/posix_record_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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

// Opens `name` in the folder `dir` without following a link there; a link
// met where a folder is wanted also answers ELOOP, not ENOTDIR.
int open_at_no_link(int dir, const std::string& name, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::openat(dir, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && errno == ENOTDIR) {
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) errno = ELOOP;
    else errno = ENOTDIR;
  }
  return fd;
}

void close_keeping_errno(int fd) {
  int saved = errno;
  ::close(fd);
  errno = saved;
}

}  // namespace

int open_below_home(const DriveMap& drives, std::string_view fixed_name, int flags, mode_t mode) {
  std::optional<std::string> native = drives.native_path(fixed_name);
  std::optional<std::string> home = drives.native_path("C:");
  if (!native || !home || native->compare(0, home->size(), *home) != 0) {
    errno = EINVAL;
    return -1;
  }
  std::string_view rest = std::string_view(*native).substr(home->size());
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (rest.empty()) {
    errno = EISDIR;
    return -1;
  }
  // The home directory itself is the user database's and is taken as it is.
  int dir = ::open(home->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1;
  for (;;) {
    std::size_t slash = rest.find('/');
    std::string part(rest.substr(0, slash));
    if (slash == std::string_view::npos) {
      int fd = open_at_no_link(dir, part, flags, mode);
      close_keeping_errno(dir);
      return fd;
    }
    int next = open_at_no_link(dir, part, O_PATH | O_DIRECTORY, 0);
    close_keeping_errno(dir);
    if (next < 0) return -1;
    dir = next;
    rest.remove_prefix(slash + 1);
  }
}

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
  // No link is followed: a link planted at the name fails before anything
  // is truncated.  O_NONBLOCK: a pipe planted at the name fails (no reader)
  // instead of waiting; it is cleared once the file is known to be plain.
  int fd = open_below_home(drives_, path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0600);
  if (fd < 0) return file_status_for_errno(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return file_status_for_errno(err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return illegal_device;
  }
  // The printout names a patient: a file left with wider permissions (by
  // another program, or copied in) is made owner-only again.
  if ((st.st_mode & 07777) != 0600) (void)fchmod(fd, 0600);
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    int err = errno;
    ::close(fd);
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
