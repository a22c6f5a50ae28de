#include "platform/library_loader.h"

#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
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
  // A shared library: only an absolute name is trusted.
  if (map->l_name[0] != '/') return {};
  char resolved[PATH_MAX];
  if (realpath(map->l_name, resolved) == nullptr) return {};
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
