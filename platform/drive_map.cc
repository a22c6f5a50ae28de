#include "platform/drive_map.h"

#include <errno.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace qn::platform {

DriveMap DriveMap::for_current_user() {
  // As every desktop program does: $HOME when it names an absolute folder,
  // else the user database (a container may run the program under a user id
  // that has no entry there at all).
  const char* env_home = std::getenv("HOME");
  if (env_home != nullptr && env_home[0] == '/') return DriveMap(env_home);
  long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(hint > 0 ? static_cast<std::size_t>(hint) : 4096);
  passwd entry{};
  passwd* found = nullptr;
  for (;;) {
    int rc = getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found);
    if (rc == ERANGE && buf.size() < (1u << 20)) {
      buf.resize(buf.size() * 2);
      continue;
    }
    break;
  }
  if (found == nullptr || found->pw_dir == nullptr) return DriveMap(std::string());
  return DriveMap(found->pw_dir);
}

std::optional<std::string> DriveMap::native_path(std::string_view fixed_name) const {
  // A home that is not an absolute folder maps nothing: the names would
  // otherwise land relative to the current directory.
  if (home_.empty() || home_.front() != '/') return std::nullopt;

  std::string_view name = fixed_name;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.size() < 2 || (name[0] != 'C' && name[0] != 'c') || name[1] != ':')
    return std::nullopt;
  name.remove_prefix(2);

  std::string path = home_;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (name.empty()) return path;
  // Only names from the root of the drive: "C:QNHUBV091" (relative to a
  // current folder of the drive) has no meaning here.
  if (name.front() != '\\') return std::nullopt;
  name.remove_prefix(1);
  if (name.empty()) return path;

  while (true) {
    std::size_t cut = name.find('\\');
    std::string_view part = name.substr(0, cut);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    for (char c : part)
      if (c == '/' || c == '\0') return std::nullopt;
    if (path.back() != '/') path += '/';
    path += part;
    if (cut == std::string_view::npos) break;
    name.remove_prefix(cut + 1);
    if (name.empty()) break;  // "C:\QNHUBV091\" names the folder itself

  }
  return path;
}

}  // namespace qn::platform
