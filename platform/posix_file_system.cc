#include "platform/posix_file_system.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/below_home.h"
#include "platform/descriptor.h"
#include "platform/posix_record_file.h"

namespace qn::platform {
namespace {

// An error number as the 16-bit status; a failure never reads as success.
unsigned short status_of(int err) {
  if (err <= 0 || err > 0xFFFF) return static_cast<unsigned short>(EIO);
  return static_cast<unsigned short>(err);
}

constexpr FileStatus file_locked = {'9', static_cast<char>(65)};  // 065 "File locked."

// Takes the exclusive lock of the open folder `fd`, trying again until
// `wait` has passed; errno EWOULDBLOCK when another holder kept it.
bool lock_within(int fd, std::chrono::milliseconds wait) {
  auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}


}  // namespace

PosixFileSystem::~PosixFileSystem() { unlock_print_file(); }

unsigned short PosixFileSystem::create_folder(std::string_view path) {
  std::string leaf;
  Descriptor parent(open_folder_of(drives_, path, leaf));
  if (parent.get() < 0) return status_of(errno);
  if (mkdirat(parent.get(), leaf.c_str(), 0700) == 0) {
    // The mode asked for is cut by the umask; the folder is owner-only.
    Descriptor made(open_folder_below_home(drives_, path));
    if (made.get() < 0 || fchmod(made.get(), 0700) != 0) return status_of(errno);
    return 0;
  }
  if (errno != EEXIST) return status_of(errno);
  // A folder left by an earlier run is used; a file or a link in its place
  // is not a folder, and a folder of someone else is not used.
  Descriptor there(open_folder_below_home(drives_, path));
  if (there.get() >= 0) return 0;
  return status_of(errno == EACCES ? EACCES : EEXIST);
}

unsigned short PosixFileSystem::delete_file(std::string_view path) {
  if (!drives_.native_path(path)) return status_of(EINVAL);
  std::string leaf;
  Descriptor folder(open_folder_of(drives_, path, leaf));
  if (folder.get() < 0) return status_of(errno);
  // The file another copy of the program is writing or sending is left to
  // it; the lock goes with the descriptor.
  if (lock_fd_ < 0 && !lock_within(folder.get(), lock_wait_)) return status_of(errno);
  // unlinkat removes a link planted at the name, never what it points to,
  // and refuses a folder.
  if (unlinkat(folder.get(), leaf.c_str(), 0) == 0) return 0;
  return status_of(errno);
}

FileStatus PosixFileSystem::lock_print_file(std::string_view path) {
  if (lock_fd_ >= 0) return file_ok;
  if (!drives_.native_path(path)) return file_status_for_errno(EINVAL);
  std::string leaf;
  Descriptor folder(open_folder_of(drives_, path, leaf));
  if (folder.get() < 0) return file_status_for_errno(errno);
  if (!lock_within(folder.get(), lock_wait_))
    return errno == EWOULDBLOCK ? file_locked : file_status_for_errno(errno);
  lock_fd_ = folder.release();
  return file_ok;
}

void PosixFileSystem::unlock_print_file() {
  if (lock_fd_ < 0) return;
  // Closing the only descriptor of the folder's open file lets the lock go.
  ::close(lock_fd_);
  lock_fd_ = -1;
}

}  // namespace qn::platform
