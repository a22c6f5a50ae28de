#include "platform/posix_file_system.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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

}  // namespace
}  // namespace qn::platform
