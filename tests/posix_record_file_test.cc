/*
 * Drives the print file writer against a real file system in a throwaway home and checks the bytes
 * that reach the disk, the status each misuse or system failure gives, and the rules on links,
 * owners and permissions. Statuses are compared in the readable form that shown() makes of them.
 * Cases that need a mount or, when run as root, an unprivileged user run in a forked child, which
 * sends its status back through a pipe as text; the parent does the comparing, or skips when the
 * child could not be set up.
 */
#include "platform/posix_record_file.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform_temp_home.h"

namespace qn::platform {
namespace {

using testing::print_file_name;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

// Takes the first two characters, so the string must have at least two. It also builds markers
// such as "--" and "CL", which match no expected status and so make a test fail.
FileStatus plain(const char* code) { return {code[0], code[1]}; }

// After '9' the second byte is a binary number: '9' and 28 give "9/28". The unsigned cast matters
// above 127, where 188 would otherwise come out as -68 if char is signed.
std::string shown(FileStatus s) {
  if (s[0] == '9') return "9/" + std::to_string(static_cast<unsigned char>(s[1]));
  return std::string(s.begin(), s.end());
}

// The line advancing of the claim printout's 50 records, in writing order.
constexpr int printout_advance[50] = {1, 1, 3, 1, 1, 2, 1, 2, 2, 2, 2, 3, 3, 1, 1, 2, 2,
                                      1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1,
                                      3, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2, 1, 1};

// A 100-character record: 96 characters of line image (numbered, so that a
// misplaced record shows) and 4 spaces.
std::string record(int n) {
  // The 96 dashes make the line longer than 96 whatever the number, so resize always cuts. The bar
  // in the last column shows whether the right edge survived.
  std::string line = "L" + std::to_string(n) + " Claim Information " + std::string(96, '-');
  line.resize(96);
  line[95] = '|';
  return line + "    ";
}

class PosixRecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(std::filesystem::create_directory(home.folder()));
  }
  // Must stay declared before the file, whose initializer calls home.drives(); it is also
  // destroyed after it, so the folder goes last.
  TempHome home;
  PosixRecordFile file{home.drives()};
};

TEST_F(PosixRecordFileTest, WritesThePrintoutAsSeventyOneLines) {
  ASSERT_EQ(shown(file.open_output(print_file_name)), "00");
  EXPECT_TRUE(file.is_open());
  std::string expected;
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(shown(file.write_after_advancing(record(i), printout_advance[i])), "00") << i;
    // Advancing by n means n - 1 empty lines, then the record and its newline. Each record thus
    // adds n newlines, and the 50 advances sum to the 71 counted below.
    expected += std::string(static_cast<std::size_t>(printout_advance[i] - 1), '\n') + record(i) + "\n";
  }
  ASSERT_EQ(shown(file.close()), "00");
  EXPECT_FALSE(file.is_open());

  std::string content = read_file(home.print_file());
  EXPECT_EQ(content, expected);
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 71);

  struct stat st {};
  ASSERT_EQ(stat(home.print_file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(PosixRecordFileTest, EachOpenReplacesTheEarlierPrintOwnerOnly) {
  // Far longer than the 102 bytes written next, so any remainder of the old content would show.
  write_file(home.print_file(), std::string(5000, 'x'));
  ASSERT_EQ(chmod(home.print_file().c_str(), 0644), 0);
  ASSERT_EQ(shown(file.open_output(print_file_name)), "00");
  ASSERT_EQ(shown(file.write_after_advancing(record(1), 2)), "00");
  ASSERT_EQ(shown(file.close()), "00");
  EXPECT_EQ(read_file(home.print_file()), "\n" + record(1) + "\n");
  struct stat st {};
  ASSERT_EQ(stat(home.print_file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(PosixRecordFileTest, MisuseGetsPlainStatusesAndWritesNothing) {
  EXPECT_EQ(shown(file.write_after_advancing(record(1), 1)), "48");
  EXPECT_EQ(shown(file.close()), "42");
  ASSERT_EQ(shown(file.open_output(print_file_name)), "00");
  // The refused second open must not disturb the first, which stays open and later closes with
  // "00".
  EXPECT_EQ(shown(file.open_output(print_file_name)), "41");
  EXPECT_TRUE(file.is_open());

  // A record of 100 characters is accepted and one of 101 is not. Line feeds and form feeds inside
  // a record are refused too, since they would break the line count that the advancing keeps.
  EXPECT_EQ(shown(file.write_after_advancing(record(1) + "x", 1)), "44");
  EXPECT_EQ(shown(file.write_after_advancing("TOTAL\n$0.00", 1)), "44");
  EXPECT_EQ(shown(file.write_after_advancing("PAGE\f", 1)), "44");
  EXPECT_EQ(shown(file.write_after_advancing(record(1), 0)), "9/100");
  EXPECT_EQ(shown(file.write_after_advancing(record(1), -3)), "9/100");
  ASSERT_EQ(shown(file.close()), "00");
  EXPECT_EQ(read_file(home.print_file()), "");
  EXPECT_EQ(shown(file.close()), "42");
}

TEST_F(PosixRecordFileTest, OpenFailuresNameTheirCause) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* name;
    std::string expected;
  };
  const std::filesystem::path folder = home.folder();
  const Case cases[] = {
      {"missing folder", [&] { std::filesystem::remove(folder); }, print_file_name, "9/9"},
      {"a folder in place of the file",
       [&] { std::filesystem::create_directory(folder / "PRNTFILE.DAT"); }, print_file_name, "9/21"},
      {"a file in place of the folder",
       [&] {
         std::filesystem::remove(folder);
         write_file(folder, "x");
       },
       print_file_name, "9/9"},
      {"a name off drive C:", [] {}, "D:\\QNHUBV091\\PRNTFILE.DAT", "9/4"},
      {"a name leaving the home folder", [] {}, "C:\\QNHUBV091\\..\\..\\PRNTFILE.DAT", "9/4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The row before may have left a file, a folder or nothing at this name; remove_all copes with
    // all three.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    c.arrange();
    PosixRecordFile fresh(home.drives());
    EXPECT_EQ(shown(fresh.open_output(c.name)), c.expected);
    EXPECT_FALSE(fresh.is_open());
    // A failed open must leave the object closed, so a write gets the same "48" as before any
    // open.
    EXPECT_EQ(shown(fresh.write_after_advancing(record(1), 1)), "48");
  }
}

TEST_F(PosixRecordFileTest, RefusesALinkPlantedAtThePrintFile) {
  const std::filesystem::path target = home.path() / "payroll.txt";
  write_file(target, "keep me\n");
  std::filesystem::create_symlink(target, home.print_file());
  EXPECT_EQ(shown(file.open_output(print_file_name)), "9/37");
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(read_file(target), "keep me\n");

  // A dangling link must not create its target either.
  std::filesystem::remove(home.print_file());
  // An ordinary open with O_CREAT would follow the dangling link and create this file.
  const std::filesystem::path absent = home.path() / "created-through-link";
  std::filesystem::create_symlink(absent, home.print_file());
  EXPECT_EQ(shown(file.open_output(print_file_name)), "9/37");
  EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST_F(PosixRecordFileTest, RefusesALinkPlantedAtTheWorkingFolder) {
  const std::filesystem::path elsewhere = home.path() / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::remove(home.folder());
  std::filesystem::create_symlink(elsewhere, home.folder());
  EXPECT_EQ(shown(file.open_output(print_file_name)), "9/37");
  EXPECT_FALSE(file.is_open());
  // Stays empty only if no file at all was made through the link, under the print file's name or
  // another.
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST_F(PosixRecordFileTest, APipeAtThePrintFileIsRefusedWithOrWithoutAReader) {
  // Without a reader an open for output would wait for one; with a reader
  // the printout would go to whoever reads.  Both are refused at once and
  // the pipe is left as it is.
  for (bool with_reader : {false, true}) {
    SCOPED_TRACE(with_reader ? "with a reader" : "without a reader");
    std::filesystem::remove(home.print_file());
    ASSERT_EQ(mkfifo(home.print_file().c_str(), 0600), 0);
    // With O_NONBLOCK a read end opens at once instead of waiting for a writer.
    int reader = with_reader ? ::open(home.print_file().c_str(), O_RDONLY | O_NONBLOCK) : -1;
    if (with_reader) {
      ASSERT_GE(reader, 0);
    }
    PosixRecordFile fresh(home.drives());
    EXPECT_EQ(shown(fresh.open_output(print_file_name)), "9/5");
    EXPECT_FALSE(fresh.is_open());
    struct stat st {};
    ASSERT_EQ(lstat(home.print_file().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (with_reader) {
      char byte;
      // Zero means end of file: no byte arrived and no write end is open. A writer still holding
      // the pipe would give -1 here.
      EXPECT_EQ(read(reader, &byte, 1), 0) << "something reached the pipe's reader";
      close(reader);
    }
  }
}

TEST_F(PosixRecordFileTest, AnotherNameOfTheOldFileKeepsItsContentAndItsMode) {
  // A second (hard) link to the print file, made by anyone who could: the
  // print is a new file, the old one is neither emptied, overwritten nor
  // changed in its permissions.
  const std::filesystem::path kept = home.path() / "second-name";
  write_file(home.print_file(), "the patient of yesterday\n");
  ASSERT_EQ(chmod(home.print_file().c_str(), 0644), 0);
  // Both names now share one file, content and permissions alike, so emptying or changing it
  // through the print file's name would show under the other.
  ASSERT_EQ(link(home.print_file().c_str(), kept.c_str()), 0);

  ASSERT_EQ(shown(file.open_output(print_file_name)), "00");
  ASSERT_EQ(shown(file.write_after_advancing(record(1), 1)), "00");
  ASSERT_EQ(shown(file.close()), "00");
  EXPECT_EQ(read_file(home.print_file()), record(1) + "\n");
  EXPECT_EQ(read_file(kept), "the patient of yesterday\n");
  struct stat old_file {}, new_file {};
  ASSERT_EQ(stat(kept.c_str(), &old_file), 0);
  ASSERT_EQ(stat(home.print_file().c_str(), &new_file), 0);
  EXPECT_EQ(old_file.st_mode & 07777, 0644u);
  // Only the second name is left on the old file: the print file's name now belongs to a new one.
  EXPECT_EQ(old_file.st_nlink, 1u);
  EXPECT_EQ(new_file.st_mode & 07777, 0600u);
}

TEST_F(PosixRecordFileTest, TheWorkingFolderMustBeTheUsersOwn) {
  // One that others may write is made owner-only and used.
  ASSERT_EQ(chmod(home.folder().c_str(), 0777), 0);
  ASSERT_EQ(shown(file.open_output(print_file_name)), "00");
  ASSERT_EQ(shown(file.close()), "00");
  struct stat st {};
  ASSERT_EQ(stat(home.folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  // One of another user is refused, and nothing is made in it.
  if (geteuid() != 0) GTEST_SKIP() << "giving the folder to another user needs root";
  // Left by the first half of the test; it has to go for the check that nothing was made to mean
  // anything.
  std::filesystem::remove(home.print_file());
  ASSERT_EQ(chown(home.folder().c_str(), 65534, 65534), 0);
  // With write permission open to everybody, the refusal can only come from the folder's owner.
  ASSERT_EQ(chmod(home.folder().c_str(), 0777), 0);
  PosixRecordFile fresh(home.drives());
  EXPECT_EQ(shown(fresh.open_output(print_file_name)), "9/37");
  EXPECT_FALSE(std::filesystem::exists(home.print_file()));
  ASSERT_EQ(stat(home.folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0777u);
}

// Runs `body` in a child process with a mount namespace of its own, so that
// file systems can be mounted over the temporary home without affecting
// anything else; answers the child's status, or an empty string with the
// reason in `skip` when namespaces are not available here.
std::string in_private_mounts(const std::function<FileStatus()>& body, std::string& skip) {
  int fds[2];
  if (pipe(fds) != 0) return skip = "no pipe", "";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string out = "SKIP";
    // The new namespace starts as a copy whose mounts may still be shared with the parent's.
    // Making them private, recursively from the root, keeps the body's mounts from spreading back.
    if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
      FileStatus s = body();
      out = shown(s);
    }
    ssize_t ignored = write(fds[1], out.data(), out.size());
    (void)ignored;
    // Leaves without running destructors or exit handlers: the child's copy of the fixture would
    // otherwise delete the temporary home while the parent still uses it.
    _exit(0);
  }
  // The read loop ends only when every write end is closed, the parent's own included.
  close(fds[1]);
  std::string out;
  char buf[64];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (out == "SKIP") return skip = "mount namespaces are not permitted here (needs root)", "";
  return out;
}

TEST_F(PosixRecordFileTest, AReadOnlyFileSystemIsNamed) {
  const std::string folder = home.folder().string();
  std::string skip;
  std::string got = in_private_mounts(
      [&] {
        // Binding the folder onto itself makes it a mount of its own, which the second call can
        // then turn read-only without touching the rest. If either fails, "--" comes back and
        // fails the test instead of skipping it.
        if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
          return plain("--");
        PosixRecordFile f(home.drives());
        return f.open_output(print_file_name);
      },
      skip);
  if (got.empty()) GTEST_SKIP() << skip;
  EXPECT_EQ(got, "9/30");
}

TEST_F(PosixRecordFileTest, AFullDeviceIsNamedAndLaterWritesStillAnswer) {
  const std::string folder = home.folder().string();
  std::string skip;
  std::string got = in_private_mounts(
      [&] {
        // One page of room: the 71 lines (7171 bytes) do not fit.
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4k") != 0) return plain("--");
        PosixRecordFile f(home.drives());
        FileStatus s = f.open_output(print_file_name);
        if (s != file_ok) return s;
        FileStatus first_failure = file_ok;
        // Fifty records of 100 characters and 71 newlines make 5071 bytes, more than the 4096
        // available. The loop goes on after the first failure, so the later writes must return as
        // well.
        for (int i = 0; i < 50; ++i) {
          FileStatus w = f.write_after_advancing(record(i), printout_advance[i]);
          if (w != file_ok && first_failure == file_ok) first_failure = w;
        }
        FileStatus c = f.close();
        // Closing must succeed even after failed writes, or "CL" is reported. If no write failed,
        // "00" goes back and the test fails.
        return c == file_ok ? first_failure : plain("CL");
      },
      skip);
  if (got.empty()) GTEST_SKIP() << skip;
  EXPECT_EQ(got, "9/28");
}

TEST_F(PosixRecordFileTest, AFolderWithoutWritePermissionIsAccessDenied) {
  std::string got;
  if (geteuid() != 0) {
    std::filesystem::permissions(home.folder(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    got = shown(file.open_output(print_file_name));
  } else {
    // Root is never denied: try as the unprivileged user "nobody" in a child.
    chmod(home.path().c_str(), 0755);
    // The home, made 0700 by mkdtemp, was opened above so that the other user can reach this
    // folder; 0755 lets that user read and enter it but not write.
    chmod(home.folder().c_str(), 0755);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      std::string out = "SETUID";
      // The group has to change first: once the user is no longer root, setgid would be refused.
      if (setgid(65534) == 0 && setuid(65534) == 0) {
        PosixRecordFile f(home.drives());
        out = shown(f.open_output(print_file_name));
      }
      ssize_t ignored = write(fds[1], out.data(), out.size());
      (void)ignored;
      _exit(0);
    }
    close(fds[1]);
    char buf[16];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (got == "SETUID") GTEST_SKIP() << "cannot become user nobody";
  }
  EXPECT_EQ(got, "9/37");
  EXPECT_FALSE(std::filesystem::exists(home.print_file()));
}

TEST(FileStatusForErrno, NamesTheCommonCausesAndFallsBackToAnIoError) {
  struct Case {
    int err;
    std::string expected;
  };
  // The last two rows have no entry of their own and fall back to the plain status "30"; the
  // others keep '9' and a number.
  const Case cases[] = {
      {ENOENT, "9/9"},    {ENOSPC, "9/28"},  {EROFS, "9/30"},  {EACCES, "9/37"},
      {EISDIR, "9/21"},   {EMFILE, "9/14"},  {EIO, "9/24"},    {ENAMETOOLONG, "9/188"},
      {ENFILE, "9/219"},  {ENOMEM, "9/1"},   {EXDEV, "30"},    {0, "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(shown(file_status_for_errno(c.err)), c.expected);
  }
}

}  // namespace
}  // namespace qn::platform
