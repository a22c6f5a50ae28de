#include "platform/library_loader.h"

#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace qn::platform {
namespace {

std::string folder_of(std::string path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool valid_name(std::string_view name) {
  return !name.empty() && name.size() <= 64 &&
         std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The absolute path of the file mapped at `address`, from /proc/self/maps;
// empty when there is none (or the file has been deleted since).
std::string mapped_file(const void* address) {
  auto a = reinterpret_cast<std::uintptr_t>(address);
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (maps == nullptr) return {};
  std::string found;
  char line[PATH_MAX + 256];
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    unsigned long long start = 0, end = 0;
    int path_at = 0;
    if (std::sscanf(line, "%llx-%llx %*s %*s %*s %*s %n", &start, &end, &path_at) < 2 ||
        path_at == 0)
      continue;
    if (a < start || a >= end) continue;
    std::string path(line + path_at);
    while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
    if (!path.empty() && path[0] == '/' && path.find(" (deleted)") == std::string::npos)
      found = path;
    break;
  }
  std::fclose(maps);
  return found;
}

}  // namespace

std::string module_directory(const void* anchor) {
  Dl_info info{};
  struct link_map* map = nullptr;
  if (dladdr1(anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
      map == nullptr)
    return {};
  // The main program has an empty name in the link map; its file is told by
  // the kernel, not by argv[0], which the caller of exec chooses.
  if (map->l_name == nullptr || map->l_name[0] == '\0') {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = '\0';
    return folder_of(buf);
  }
  // A shared library loaded by a relative name: the kernel's record of the
  // mapped file names it absolutely, whatever the current directory is now.
  std::string file = map->l_name[0] == '/' ? std::string(map->l_name) : mapped_file(anchor);
  if (file.empty() || file[0] != '/') return {};
  char resolved[PATH_MAX];
  if (realpath(file.c_str(), resolved) == nullptr) return {};
  return folder_of(resolved);
}

DirectoryLibraryLoader::DirectoryLibraryLoader(const void* anchor)
    : folder_(module_directory(anchor)) {}

DirectoryLibraryLoader DirectoryLibraryLoader::in_folder(std::string folder) {
  return DirectoryLibraryLoader(FolderTag{}, std::move(folder));
}

void* DirectoryLibraryLoader::entry(std::string_view name, std::string* error) {
  auto fail = [&](std::string why) -> void* {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (!valid_name(name)) return fail("invalid library name");
  if (folder_.empty() || folder_[0] != '/') return fail("folder of the calling module unknown");
  std::string path = folder_ + "/" + std::string(name) + ".so";
  // A library already loaded is found again under the same path; it is
  // never unloaded.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    return fail(why ? why : "cannot load " + path);
  }
  std::string symbol(name);
  void* sym = dlsym(handle, symbol.c_str());
  if (sym == nullptr) {
    const char* why = dlerror();
    return fail(why ? why : "no entry " + symbol);
  }
  return sym;
}

}  // namespace qn::platform
