#include "platform/below_home.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace qn::platform {
namespace {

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

// A folder below the home is used only when it is the user's own; group or
// other write permission is taken away first.
bool fit_for_use(int folder) {
  struct stat st {};
  if (fstat(folder, &st) != 0) return false;
  if (st.st_uid != geteuid()) {
    errno = EACCES;
    return false;
  }
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && fchmod(folder, 0700) != 0) return false;
  return true;
}

// The components below the home of a fixed name, as a relative path.
std::optional<std::string> below_home(const DriveMap& drives, std::string_view fixed_name) {
  std::optional<std::string> native = drives.native_path(fixed_name);
  std::optional<std::string> home = drives.native_path("C:");
  if (!native || !home || native->compare(0, home->size(), *home) != 0) {
    errno = EINVAL;
    return std::nullopt;
  }
  std::string rest = native->substr(home->size());
  while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  if (rest.empty()) {
    errno = EISDIR;
    return std::nullopt;
  }
  return rest;
}

}  // namespace

int open_folder_of(const DriveMap& drives, std::string_view fixed_name, std::string& leaf) {
  std::optional<std::string> rest = below_home(drives, fixed_name);
  if (!rest) return -1;
  std::optional<std::string> home = drives.native_path("C:");
  int dir = ::open(home->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1;
  std::string_view path = *rest;
  for (;;) {
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
      leaf.assign(path);
      return dir;
    }
    int next = open_at_no_link(dir, std::string(path.substr(0, slash)), O_RDONLY | O_DIRECTORY, 0);
    close_keeping_errno(dir);
    if (next < 0) return -1;
    if (!fit_for_use(next)) {
      close_keeping_errno(next);
      return -1;
    }
    dir = next;
    path.remove_prefix(slash + 1);
  }
}

int open_folder_below_home(const DriveMap& drives, std::string_view fixed_name) {
  std::string leaf;
  int dir = open_folder_of(drives, fixed_name, leaf);
  if (dir < 0) return -1;
  int fd = open_at_no_link(dir, leaf, O_RDONLY | O_DIRECTORY, 0);
  close_keeping_errno(dir);
  if (fd >= 0 && !fit_for_use(fd)) {
    close_keeping_errno(fd);
    return -1;
  }
  return fd;
}

int open_below_home(const DriveMap& drives, std::string_view fixed_name, int flags, mode_t mode) {
  std::string leaf;
  int dir = open_folder_of(drives, fixed_name, leaf);
  if (dir < 0) return -1;
  int fd = open_at_no_link(dir, leaf, flags, mode);
  close_keeping_errno(dir);
  return fd;
}

}  // namespace qn::platform
