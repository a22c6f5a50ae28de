#include "platform/posix_file_system.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qn::platform {
namespace {

// An error number as the 16-bit status; a failure never reads as success.
unsigned short status_of(int err) {
  if (err <= 0 || err > 0xFFFF) return static_cast<unsigned short>(EIO);
  return static_cast<unsigned short>(err);
}

}  // namespace

unsigned short PosixFileSystem::create_folder(std::string_view path) {
  std::optional<std::string> native = drives_.native_path(path);
  if (!native) return status_of(EINVAL);
  if (mkdir(native->c_str(), 0700) == 0) return 0;
  int err = errno;
  if (err == EEXIST) {
    // A folder left by an earlier run is used as it is; a file or a link in
    // its place is not a folder.
    struct stat st {};
    if (lstat(native->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
  }
  return status_of(err);
}

unsigned short PosixFileSystem::delete_file(std::string_view path) {
  std::optional<std::string> native = drives_.native_path(path);
  if (!native) return status_of(EINVAL);
  // unlink removes a link planted at the name, never what it points to, and
  // refuses a folder.
  if (unlink(native->c_str()) == 0) return 0;
  return status_of(errno);
}

}  // namespace qn::platform
