#include "platform/posix_file_system.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform_temp_home.h"

namespace qn::platform {
namespace {

using testing::print_file_name;
using testing::read_file;
using testing::TempHome;
using testing::work_folder_name;
using testing::write_file;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home.ok()); }
  TempHome home;
  PosixFileSystem fs{home.drives()};
};

TEST_F(PosixFileSystemTest, CreatesTheWorkingFolderForTheOwnerOnly) {
  mode_t saved = umask(0);  // the folder's mode must not rely on the umask
  unsigned short status = fs.create_folder(std::string(work_folder_name) + "  ");
  umask(saved);
  ASSERT_EQ(status, 0);
  struct stat st {};
  ASSERT_EQ(lstat(home.folder().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  // A folder left by an earlier run is simply used, with what it holds.
  write_file(home.print_file(), "earlier");
  EXPECT_EQ(fs.create_folder(work_folder_name), 0);
  EXPECT_EQ(read_file(home.print_file()), "earlier");
}

TEST_F(PosixFileSystemTest, FolderFailuresAnswerTheErrorNumber) {
  write_file(home.folder(), "a file, not a folder");
  EXPECT_EQ(fs.create_folder(work_folder_name), EEXIST);
  std::filesystem::remove(home.folder());
  std::filesystem::create_symlink(home.path() / "elsewhere", home.folder());
  EXPECT_EQ(fs.create_folder(work_folder_name), EEXIST);
  EXPECT_EQ(fs.create_folder("C:\\..\\QNHUBV091"), EINVAL);
  PosixFileSystem homeless(DriveMap((home.path() / "gone").string()));
  EXPECT_EQ(homeless.create_folder(work_folder_name), ENOENT);
}

TEST_F(PosixFileSystemTest, DeletesThePrintFileAndOnlyIt) {
  ASSERT_TRUE(std::filesystem::create_directory(home.folder()));
  write_file(home.print_file(), "printout");
  EXPECT_EQ(fs.delete_file(print_file_name), 0);
  EXPECT_FALSE(std::filesystem::exists(home.print_file()));
  EXPECT_EQ(fs.delete_file(print_file_name), ENOENT);

  // A link at the name is removed; what it points to stays.
  const std::filesystem::path target = home.path() / "keep.txt";
  write_file(target, "keep");
  std::filesystem::create_symlink(target, home.print_file());
  EXPECT_EQ(fs.delete_file(print_file_name), 0);
  EXPECT_EQ(read_file(target), "keep");

  EXPECT_EQ(fs.delete_file(work_folder_name), EISDIR);
  EXPECT_TRUE(std::filesystem::is_directory(home.folder()));
  EXPECT_EQ(fs.delete_file("D:\\QNHUBV091\\PRNTFILE.DAT"), EINVAL);
}

TEST_F(PosixFileSystemTest, DeletingNeverReachesThroughALinkAtTheFolder) {
  // The working folder replaced by a link: the print file of the folder it
  // points to stays.
  const std::filesystem::path elsewhere = home.path() / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  write_file(elsewhere / "PRNTFILE.DAT", "someone else's file");
  std::filesystem::create_symlink(elsewhere, home.folder());
  EXPECT_EQ(fs.delete_file(print_file_name), ELOOP);
  EXPECT_EQ(read_file(elsewhere / "PRNTFILE.DAT"), "someone else's file");
}

TEST_F(PosixFileSystemTest, AFolderOfOthersIsRefusedAndOneOthersMayWriteIsClosed) {
  ASSERT_TRUE(std::filesystem::create_directory(home.folder()));
  ASSERT_EQ(chmod(home.folder().c_str(), 0777), 0);
  EXPECT_EQ(fs.create_folder(work_folder_name), 0);
  struct stat st {};
  ASSERT_EQ(stat(home.folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  if (geteuid() != 0) GTEST_SKIP() << "giving the folder to another user needs root";
  write_file(home.print_file(), "planted");
  ASSERT_EQ(chown(home.folder().c_str(), 65534, 65534), 0);
  EXPECT_EQ(fs.create_folder(work_folder_name), EACCES);
  EXPECT_EQ(fs.delete_file(print_file_name), EACCES);
  EXPECT_EQ(read_file(home.print_file()), "planted");
}

TEST_F(PosixFileSystemTest, ThePrintFileIsHeldByOneCopyAtATime) {
  ASSERT_TRUE(std::filesystem::create_directory(home.folder()));
  write_file(home.print_file(), "printout");
  // A second copy of the program, with a short wait.
  PosixFileSystem other(home.drives(), std::chrono::milliseconds(200));

  ASSERT_EQ(fs.lock_print_file(print_file_name), file_ok);
  auto started = std::chrono::steady_clock::now();
  FileStatus refused = other.lock_print_file(print_file_name);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
  EXPECT_EQ(refused, (FileStatus{'9', 65}));
  // Its "EXIT" leaves the file to the copy that holds it.
  EXPECT_EQ(other.delete_file(print_file_name), EWOULDBLOCK);
  EXPECT_EQ(read_file(home.print_file()), "printout");
  // The holder itself deletes it without waiting on its own lock.
  EXPECT_EQ(fs.delete_file(print_file_name), 0);

  // Let go, the other copy gets it; and it waits for a holder that lets go
  // within the wait.
  fs.unlock_print_file();
  EXPECT_EQ(other.lock_print_file(print_file_name), file_ok);
  PosixFileSystem patient(home.drives(), std::chrono::seconds(5));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other.unlock_print_file();
  });
  EXPECT_EQ(patient.lock_print_file(print_file_name), file_ok);
  release.join();
  patient.unlock_print_file();
  patient.unlock_print_file();  // nothing held: nothing happens
}

}  // namespace
}  // namespace qn::platform
