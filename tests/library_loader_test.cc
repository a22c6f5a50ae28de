/*
 * Exercises the library loader against real files: a fixture library that reports its own folder,
 * copies of it cut short, and things that are not libraries at all. A loader is given its folder
 * either by name or through the address of an object in the running program, and entry then
 * returns the function or null with a reason in the error string. Some tests change the current
 * directory, which the whole process shares, so they put it back before they end. Scratch folders
 * carry the process id, which keeps test programs running at the same time apart.
 */
#include "platform/library_loader.h"

#include <dlfcn.h>
#include <link.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace qn::platform {
namespace {

using Entry = int (*)(char*, int);

// Resolves links and relative parts so that two spellings of one folder compare equal. A path that
// cannot be resolved gives an empty string.
std::string real(const std::string& p) {
  char buf[PATH_MAX];
  return realpath(p.c_str(), buf) ? std::string(buf) : std::string();
}

TEST(LibraryLoader, ProgramFolderComesFromTheKernelNotArgv) {
  char exe[PATH_MAX];
  // readlink does not end its result with a null character, so one byte is held back for the one
  // added below.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  std::string expected = std::filesystem::path(exe).parent_path().string();
  // The variable is static so that its address lies in the program's own image; a local would lie
  // on the stack, which belongs to no module.
  static int anchor;
  EXPECT_EQ(module_directory(&anchor), expected);
}

TEST(LibraryLoader, LoadsFromTheGivenFolderAndTellsTheLibraryItsFolder) {
  auto loader = DirectoryLibraryLoader::in_folder(QN_LOADER_FIXTURE_DIR);
  std::string error;
  auto entry = reinterpret_cast<Entry>(loader.entry("QNTEST01", &error));
  ASSERT_NE(entry, nullptr) << error;
  char folder[PATH_MAX];
  // The fixture's entry writes the folder it was told into the buffer and returns a fixed number,
  // which shows that the call reached the right function.
  EXPECT_EQ(entry(folder, sizeof folder), 4711);
  EXPECT_EQ(real(folder), real(QN_LOADER_FIXTURE_DIR));
  // Asking again gives the same entry of the library already loaded.
  EXPECT_EQ(reinterpret_cast<Entry>(loader.entry("QNTEST01")), entry);
}

TEST(LibraryLoader, RefusesWhatItCannotOrMustNotLoad) {
  auto loader = DirectoryLibraryLoader::in_folder(QN_LOADER_FIXTURE_DIR);
  struct Case { const char* name; };
  // Besides a library that is not in the folder, the rows hold names with a path separator, one in
  // lower case and an empty one. Each must give null and also a reason.
  const Case cases[] = {{"QNTEST99"}, {"../QNTEST01"}, {"qntest01"}, {""}, {"QN/TEST"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(loader.entry(c.name, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

TEST(LibraryLoader, NeverLooksInTheCurrentDirectory) {
  // The fixture library is in the current directory, but the loader anchored
  // in this program looks only in the program's own folder.
  std::string before = std::filesystem::current_path().string();
  std::filesystem::current_path(QN_LOADER_FIXTURE_DIR);
  static int anchor;
  DirectoryLibraryLoader loader(&anchor);
  std::string error;
  EXPECT_EQ(loader.entry("QNTEST01", &error), nullptr);
  // Restored before the last check, so the tests that follow start from the directory they expect.
  std::filesystem::current_path(before);
  EXPECT_NE(loader.folder(), real(QN_LOADER_FIXTURE_DIR));
}

TEST(LibraryLoader, ALibraryLoadedByARelativeNameKnowsItsAbsoluteFolder) {
  // A caller may load a deliverable by a relative path; its folder is still
  // told absolutely, after the current directory has changed.
  namespace fs = std::filesystem;
  fs::path scratch = fs::temp_directory_path() / ("qn-loader-" + std::to_string(getpid()));
  // The copy is a separate file, so dlopen loads it anew under this name instead of handing back
  // the fixture if an earlier test has already loaded it.
  fs::create_directories(scratch / "copy");
  fs::copy_file(fs::path(QN_LOADER_FIXTURE_DIR) / "QNTEST01.so", scratch / "copy" / "QNTEST01.so",
                fs::copy_options::overwrite_existing);
  fs::path before = fs::current_path();
  fs::current_path(scratch);
  void* handle = dlopen("./copy/QNTEST01.so", RTLD_NOW | RTLD_LOCAL);
  // From here the relative name no longer leads to the copy, so a library that kept the name as
  // given would report a wrong folder.
  fs::current_path("/");
  ASSERT_NE(handle, nullptr) << dlerror();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, "QNTEST01"));
  ASSERT_NE(entry, nullptr);
  char folder[PATH_MAX];
  EXPECT_EQ(entry(folder, sizeof folder), 4711);
  // The reported folder is compared as it stands, without resolving it first, because resolving
  // would hide a relative answer.
  EXPECT_EQ(std::string(folder), real((scratch / "copy").string()));
  fs::current_path(before);
  fs::remove_all(scratch);
}

// Where the last part of a library's file that is mapped ends.
std::uintmax_t end_of_segments(const std::filesystem::path& library) {
  std::ifstream in(library, std::ios::binary);
  ElfW(Ehdr) header{};
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  std::uintmax_t end = 0;
  // Program headers are read one by one from the table at e_phoff. Only PT_LOAD segments are
  // mapped, and each ends at its offset plus its size in the file: one at 8192 with 768 bytes ends
  // at 8960. The largest end wins, whatever the order of the table.
  for (int i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    in.seekg(static_cast<std::streamoff>(header.e_phoff + i * sizeof segment));
    in.read(reinterpret_cast<char*>(&segment), sizeof segment);
    if (segment.p_type == PT_LOAD) end = std::max<std::uintmax_t>(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

TEST(LibraryLoader, ADamagedOrUnfitFileIsRefusedWithoutACrashOrAWait) {
  // Each case is a QNTEST01.so of its own folder; the good library would
  // load from any of them.  A truncated library would end the process with
  // SIGBUS once mapped, a pipe would hold the open for ever.
  namespace fs = std::filesystem;
  const fs::path good = fs::path(QN_LOADER_FIXTURE_DIR) / "QNTEST01.so";
  // Cutting to 4096 bytes must remove mapped content for the first case to mean anything; on a
  // smaller file resize_file would lengthen it instead.
  ASSERT_GT(end_of_segments(good), 4096u);
  const fs::path scratch = fs::temp_directory_path() / ("qn-damaged-" + std::to_string(getpid()));
  auto truncated = [&](std::uintmax_t bytes) {
    // The size is captured by value because the parameter is gone once truncated returns, while
    // the path of the good library outlives the cases and may be held by reference.
    return [&, bytes](const fs::path& f) {
      fs::copy_file(good, f);
      fs::resize_file(f, bytes);
    };
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"cut to 4 KiB", truncated(4096)},
      {"one byte short of its last segment", truncated(end_of_segments(good) - 1)},
      {"cut inside its program headers", truncated(100)},
      {"empty", truncated(0)},
      {"text", [](const fs::path& f) { std::ofstream(f) << "not a library\n"; }},
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0755), 0); }},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"a link to the good library", [&](const fs::path& f) { fs::create_symlink(good, f); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case lets the file keep the one name the loader looks for without
    // meeting the file of the case before.
    fs::path folder = scratch / std::to_string(n++);
    fs::create_directories(folder);
    c.make(folder / "QNTEST01.so");
    auto loader = DirectoryLibraryLoader::in_folder(folder.string());
    std::string error;
    EXPECT_EQ(loader.entry("QNTEST01", &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  fs::remove_all(scratch);
}

// Building the loader reports nothing; the refusal appears when an entry is asked for, with the
// reason in the error string.
TEST(LibraryLoader, RelativeFolderIsRefused) {
  auto loader = DirectoryLibraryLoader::in_folder("loader_fixture");
  std::string error;
  EXPECT_EQ(loader.entry("QNTEST01", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qn::platform
