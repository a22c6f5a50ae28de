#include "platform/library_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <errno.h>
#include <fcntl.h>
#include <link.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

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

// Whether the open file `fd` of `size` bytes is an ELF shared object of
// this machine's word size whose program headers and every part of a
// segment that comes from the file lie inside the file.  A truncated
// library would otherwise be mapped past its end and the first touch of the
// missing part end the process with SIGBUS.  The reason is in `why`.
bool whole_shared_object(int fd, std::uint64_t size, std::string& why) {
  ElfW(Ehdr) header{};
  if (size < sizeof header || pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    why = "not an ELF file";
    return false;
  }
  const unsigned char word_size = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  if (header.e_ident[EI_CLASS] != word_size || header.e_type != ET_DYN) {
    why = "not a shared library of this machine";
    return false;
  }
  if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 || header.e_phoff > size ||
      static_cast<std::uint64_t>(header.e_phnum) * sizeof(ElfW(Phdr)) > size - header.e_phoff) {
    why = "program headers outside the file (truncated?)";
    return false;
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  std::size_t bytes = segments.size() * sizeof(ElfW(Phdr));
  if (pread(fd, segments.data(), bytes, static_cast<off_t>(header.e_phoff)) != static_cast<ssize_t>(bytes)) {
    why = "program headers unreadable";
    return false;
  }
  for (const ElfW(Phdr)& segment : segments) {
    if (segment.p_filesz == 0) continue;
    if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset ||
        (segment.p_type == PT_LOAD && segment.p_filesz > segment.p_memsz)) {
      why = "a segment lies beyond the end of the file (truncated?)";
      return false;
    }
  }
  return true;
}

// The libraries this module has loaded, by file identity, each with the
// descriptor it was loaded through.  That descriptor stays open for as long
// as the process runs: the loader knows the library under the name
// /proc/self/fd/N as well, so N must never name another file.
struct Loaded {
  void* handle;
  int fd;
};
std::mutex loaded_mutex;
std::map<std::pair<dev_t, ino_t>, Loaded>& loaded_libraries() {
  static auto* loaded = new std::map<std::pair<dev_t, ino_t>, Loaded>;
  return *loaded;
}

// Loads the library file `path`, checked first: opened without following a
// link and without waiting (a pipe in its place would block), a regular
// file, a whole shared object; and what is loaded is that very file, through
// its descriptor, not whatever the name points to a moment later.
void* load_checked(const std::string& path, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = path + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = path + ": not a regular file";
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(loaded_mutex);
  auto& loaded = loaded_libraries();
  auto known = loaded.find({st.st_dev, st.st_ino});
  if (known != loaded.end()) {
    ::close(fd);
    return known->second.handle;
  }
  if (!whole_shared_object(fd, static_cast<std::uint64_t>(st.st_size), why)) {
    ::close(fd);
    why = path + ": " + why;
    return nullptr;
  }
  std::string through = "/proc/self/fd/" + std::to_string(fd);
  void* handle = dlopen(through.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    ::close(fd);
    why = path + ": " + (error ? error : "cannot be loaded");
    return nullptr;
  }
  loaded.emplace(std::make_pair(st.st_dev, st.st_ino), Loaded{handle, fd});
  return handle;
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
  // A shared library loaded by a relative name, or through a descriptor
  // (/proc/self/fd/N): the kernel's record of the mapped file names it
  // absolutely, whatever the current directory is now.
  bool by_name = map->l_name[0] == '/' && std::strncmp(map->l_name, "/proc/", 6) != 0;
  std::string file = by_name ? std::string(map->l_name) : mapped_file(anchor);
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
  auto fail = [&](const char* why) -> void* {
    if (error) {
      try {
        *error = why;
      } catch (...) {
      }
    }
    return nullptr;
  };
  // Nothing thrown leaves here: the loader serves C entries.
  try {
    if (!valid_name(name)) return fail("invalid library name");
    if (folder_.empty() || folder_[0] != '/') return fail("folder of the calling module unknown");
    std::string path = folder_ + "/" + std::string(name) + ".so";
    std::string why;
    void* handle = load_checked(path, why);
    if (handle == nullptr) return fail(why.c_str());
    std::string symbol(name);
    void* sym = dlsym(handle, symbol.c_str());
    if (sym == nullptr) {
      const char* dl_why = dlerror();
      return fail(dl_why ? dl_why : "no entry of that name");
    }
    return sym;
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  } catch (...) {
    return fail("cannot load the library");
  }
}

}  // namespace qn::platform
