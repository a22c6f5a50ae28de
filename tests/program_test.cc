/*
 * Exercises run_program from start-up to exit, first on fake libraries in process, then on a
 * screen layer driven by a text script, and last as a separate process. In the fake runs, FakeRun
 * resets the shared globals and fake_dsgrun copies each block the program hands over before
 * playing the next turn, so block n shows what the program made of turn n-1. In the scripted runs,
 * ScriptedRun passes the script and log paths through environment variables, and the logged blocks
 * are read back afterwards. Both kinds keep state that belongs to the whole process, so only one
 * run object may be in use at a time.
 */
#include "frontend/program.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontend_fakes.h"
#include "platform/library_loader.h"
#include "records/dialog_control_block.h"
#include "records/field.h"
#include "records/pps_record.h"
#include "records/screen_data_block.h"

// POSIX leaves this declaration to the program; run_with_home copies the list to build the child's
// environment.
extern char** environ;

namespace qn::frontend {
namespace {

using testing::FixedClock;
using testing::NotingPrintSession;

// --- a program run on fake libraries -----------------------------------------

using Entry = int (*)(char*, char*);

// Hands out functions from a map and notes each name asked for, found or not, so the tests can
// tell a library fetched once from one tried again.
class FakeLoader : public platform::LibraryLoader {
 public:
  void* entry(std::string_view name, std::string* error) override {
    asked.emplace_back(name);
    auto found = entries.find(std::string(name));
    if (found == entries.end()) {
      // A failed lookup fills in the text the program may show; callers that pass no error string
      // get only the null.
      if (error) *error = std::string(name) + ".so: cannot open shared object file";
      return nullptr;
    }
    // The function pointer travels as void*, as with dlsym, so the caller must cast it back to the
    // exact signature of Entry before calling.
    return reinterpret_cast<void*>(found->second);
  }
  std::map<std::string, Entry> entries;
  std::vector<std::string> asked;
};

// The fake screen layer plays these turns, then returns "EXIT".
using Turn = std::function<int(char* control, char* screen)>;
// These are globals because the program calls fake_dsgrun through a plain function pointer, which
// has no room for a context. FakeRun's constructor must reset them before each run.
std::vector<Turn> turns;
std::size_t next_turn = 0;
std::vector<std::string> handed_blocks;
std::vector<std::string> handed_controls;

// Records both blocks first and only then lets the turn write to them, so the copies show what the
// program handed over, not what the turn keyed.
int fake_dsgrun(char* control, char* screen) {
  // The lengths are given because the blocks are fixed-size areas that may hold zero bytes; the
  // control block begins with three.
  handed_blocks.emplace_back(screen, scr::length);
  handed_controls.emplace_back(control, dcb::length);
  // Cleared before the turn, so that an error stands after this call only if the turn itself sets
  // one.
  dcb::set_error(control, 0);
  // Running out of turns ends the program with status 0, so a test need not list a closing "EXIT"
  // unless it wants another status.
  if (next_turn >= turns.size()) {
    put_text(screen, scr::event, "EXIT");
    return 0;
  }
  return turns[next_turn++](control, screen);
}

int driver_calls = 0;
// Prices any claim with the same fixed figures. The return value 5 differs from the statuses the
// tests expect, so a driver's return value passed on as the exit status would show.
int fake_qnsel091(char*, char* pps) {
  ++driver_calls;
  put_text(pps, pps::pay_rtc, "00");
  put_text(pps, pps::calc_version, "C09.1");
  put_text(pps, pps::final_amt, "000012345");
  return 5;
}

// Keys a complete claim and then the given event. Numbers have implied decimals and dates run
// month, day, year: "17000" is 170.00 and "03152009" is March 15, 2009. The lambda captures by
// value because it runs long after this function has returned.
Turn key_claim_and(std::string event, int status = 0) {
  return [=](char*, char* screen) {
    put_text(screen, scr::provider_type, "Hospital Based");
    put_text(screen, scr::cbsa, "49740");
    put_text(screen, scr::thru_date, "03152009");
    put_text(screen, scr::birth_date, "03151944");
    put_text(screen, scr::height, "17000");
    put_text(screen, scr::weight, "07000");
    put_text(screen, scr::rev_code, "821");
    put_text(screen, scr::event, event);
    return status;
  };
}
// Sets the event alone, so the other fields keep what the program left in them; a second "CLAIM"
// therefore prices the claim keyed earlier.
Turn event(std::string name, int status = 0) {
  return [=](char*, char* screen) {
    put_text(screen, scr::event, name);
    return status;
  };
}
// The failure is told only through the control block; the call itself still returns 0, so the
// program has to look at both.
Turn no_display() {
  return [](char* control, char*) {
    dcb::set_error(control, dcb::error_no_display, "NODP");
    return 0;
  };
}

// One run of the program on the fakes. Leaving a library out of the loader's map, through the two
// flags, is how a test makes it impossible to load.
struct FakeRun {
  explicit FakeRun(std::vector<Turn> played, bool with_dsgrun = true, bool with_driver = true) {
    turns = std::move(played);
    next_turn = 0;
    handed_blocks.clear();
    handed_controls.clear();
    driver_calls = 0;
    if (with_dsgrun) loader.entries["DSGRUN"] = fake_dsgrun;
    if (with_driver) loader.entries["QNSEL091"] = fake_qnsel091;
  }
  int run() {
    ProgramServices services{loader, clock, printing};
    ::testing::internal::CaptureStderr();
    int status = run_program(services);
    err = ::testing::internal::GetCapturedStderr();
    return status;
  }
  // The call is counted from 0. at() throws when the program made fewer calls, which fails the
  // test instead of reading past the vector.
  std::string field_in_block(std::size_t call, const Field& f) const {
    return handed_blocks.at(call).substr(f.pos, f.width);
  }
  FakeLoader loader;
  // This date comes back in the "start_up 20091115" entry the tests expect from the print session.
  FixedClock clock{{2009, 11, 15}};
  NotingPrintSession printing;
  std::string err;
};

// Counts newline characters, so a last line without one is not counted; a result of 1 also shows
// that the message was properly ended.
int lines_in(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

TEST(Program, StartUpState) {
  // With no turns the very first call answers "EXIT", so the single block recorded is the
  // untouched start-up form.
  FakeRun r({});
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(r.clock.today_calls, 1);
  ASSERT_EQ(handed_blocks.size(), 1u);

  // The whole block is compared, not just the filled fields, so a stray byte anywhere in it fails
  // the test.
  ScreenDataBlock expected{};
  scr::clear(expected.data());
  put_text(expected.data(), scr::first_date, "April 1, 2005");
  put_text(expected.data(), scr::last_date, "December 31, 2009");
  put_text(expected.data(), scr::version, "QN-01.5_M09.1");
  put_text(expected.data(), scr::cond_code, "NA");
  EXPECT_EQ(handed_blocks[0], std::string(expected.data(), expected.size()));

  const std::string& control = handed_controls[0];
  // The length 4 is needed because the literal starts with zero bytes and would otherwise make an
  // empty string. The bytes are 27 with the high byte first.
  EXPECT_EQ(control.substr(0, 4), std::string("\0\0\0\x1b", 4));
  EXPECT_EQ(control[4], '\x02');
  EXPECT_EQ(control[96], 'N');
  EXPECT_EQ(control.substr(144, 8), "RIDEREV ");

  EXPECT_EQ(r.printing.calls,
            (std::vector<std::string>{"start_up 20091115 QN-01.5_M09.1", "close"}));
  EXPECT_EQ(r.loader.asked, std::vector<std::string>{"DSGRUN"});  // no pricing, no driver
  EXPECT_TRUE(r.err.empty());
}

TEST(Program, DriverLoadedOnceAtTheFirstPricing) {
  // Two claims go through the driver, yet its name is asked for once. "PRINT" comes first to show
  // that printing does not load the driver.
  FakeRun r({event("PRINT"), key_claim_and("CLAIM"), event("CLAIM"), event("EXIT", 3)});
  EXPECT_EQ(r.run(), 3);  // the status of the last call
  EXPECT_EQ(r.loader.asked, (std::vector<std::string>{"DSGRUN", "QNSEL091"}));
  EXPECT_EQ(driver_calls, 2);
  // Block 2 is the first to carry pricing results: turn 1 keyed the claim, the driver priced it,
  // and the third call received the amount.
  EXPECT_EQ(r.field_in_block(2, scr::final_amt), "000012345");
  EXPECT_EQ(r.clock.today_calls, 1);
  EXPECT_EQ(r.printing.calls, (std::vector<std::string>{"start_up 20091115 QN-01.5_M09.1", "prepare",
                                                         "print", "clean_up", "close"}));
}

TEST(Program, DriverThatCannotBeLoadedGives97) {
  // A missing driver is reported on the form as code 97 with a zero amount. The program carries
  // on, exits with 0 and writes nothing to standard error.
  FakeRun missing({key_claim_and("CLAIM"), event("CLAIM"), event("EXIT")}, true, false);
  EXPECT_EQ(missing.run(), 0);
  ASSERT_EQ(handed_blocks.size(), 3u);
  EXPECT_EQ(missing.field_in_block(1, scr::rtc), "97");
  EXPECT_EQ(missing.field_in_block(1, scr::final_amt), "000000000");
  // Each attempt tries the library again.
  EXPECT_EQ(missing.loader.asked, (std::vector<std::string>{"DSGRUN", "QNSEL091", "QNSEL091"}));
  EXPECT_TRUE(missing.err.empty());
}

TEST(Program, ScreenLayerThatCannotBeLoaded) {
  FakeRun r({}, false);
  int status = r.run();
  EXPECT_NE(status, 0);
  EXPECT_EQ(lines_in(r.err), 1);
  EXPECT_NE(r.err.find("the form could not be shown"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("DSGRUN"), std::string::npos) << r.err;
  // The print session is started and closed even though no form was ever shown.
  EXPECT_EQ(r.printing.calls, (std::vector<std::string>{"start_up 20091115 QN-01.5_M09.1", "close"}));
}

TEST(Program, NoDisplayOnEveryCall) {
  // Five failing turns are supplied but only three are used, which shows that the program gives up
  // by itself after the third and does not merely reach the end of the turns.
  FakeRun r({no_display(), no_display(), no_display(), no_display(), no_display()});
  int status = r.run();
  EXPECT_EQ(status, form_unavailable_status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(handed_blocks.size(), 3u);
  EXPECT_EQ(lines_in(r.err), 1);
  EXPECT_NE(r.err.find("no display could be opened"), std::string::npos) << r.err;
  // The code that no_display put in the control block has to reach the message.
  EXPECT_NE(r.err.find("NODP"), std::string::npos) << r.err;
}

// --- the scripted screen layer, in process and as the real program ------------

struct TempDir {
  TempDir() {
    std::string tmpl = std::filesystem::temp_directory_path() / "qn_program_test_XXXXXX";
    // mkdtemp writes the final name into tmpl itself. On failure the path stays empty, and the
    // destructor then removes nothing.
    char* made = mkdtemp(tmpl.data());
    path = made ? made : "";
  }
  ~TempDir() {
    // The error code form of remove_all reports failures without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// Each line of the log is one block. A log that was never written gives an empty list, which the
// damaged-form cases rely on.
std::vector<std::string> read_log(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> blocks;
  std::string line;
  while (std::getline(in, line)) blocks.push_back(line);
  return blocks;
}

std::string field_of(const std::string& block, const Field& f) {
  // A block cut short gives a visible marker, so the expectation fails with a readable text
  // instead of an exception or a partial field.
  if (block.size() < f.end()) return "<short block>";
  return block.substr(f.pos, f.width);
}

// Sets up a script and a log in a folder of its own. The variables are set for the whole process,
// so the library loaded in process and a child started later both find them; the destructor takes
// them away again.
struct ScriptedRun {
  explicit ScriptedRun(const std::string& script) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any program reads it.
    std::ofstream(dir.file("script.txt")) << script;
    setenv("QN_DSGRUN_SCRIPT", dir.file("script.txt").c_str(), 1);
    setenv("QN_DSGRUN_LOG", dir.file("log.txt").c_str(), 1);
  }
  ~ScriptedRun() {
    unsetenv("QN_DSGRUN_SCRIPT");
    unsetenv("QN_DSGRUN_LOG");
  }
  int run_in_process() {
    auto loader = platform::DirectoryLibraryLoader::in_folder(QN_SCRIPTED_DIR);
    ProgramServices services{loader, clock, printing};
    ::testing::internal::CaptureStderr();
    int status = run_program(services);
    err = ::testing::internal::GetCapturedStderr();
    // The log can only be read once the program has returned; a further run replaces the blocks of
    // the one before.
    log = read_log(dir.file("log.txt"));
    return status;
  }
  TempDir dir;
  FixedClock clock{{2009, 11, 15}};
  NotingPrintSession printing;
  std::string err;
  std::vector<std::string> log;
};

TEST(ScriptedProgram, FreshFormPricedGives76) {
  ScriptedRun r("event CLAIM\n");
  EXPECT_EQ(r.run_in_process(), 0) << r.err;
  ASSERT_EQ(r.log.size(), 2u);
  EXPECT_EQ(field_of(r.log[0], scr::rtc), "00");
  // Block 0 is the fresh form and block 1 the form after "CLAIM": pricing an empty form gives code
  // 76, and the program still ends with 0.
  EXPECT_EQ(field_of(r.log[1], scr::rtc), "76");
  EXPECT_EQ(field_of(r.log[1], scr::version), "QN-01.5_M09.1");
}

TEST(ScriptedProgram, ScriptReplaysFromTheStartOnEachRun) {
  ScriptedRun r("event HELP\nevent\n");
  EXPECT_EQ(r.run_in_process(), 0);
  ASSERT_EQ(r.log.size(), 3u);
  // After "HELP" the program hands the form back with "CLAIM" in the event field. The bare "event"
  // line of the script leaves it there, so the next step prices.
  EXPECT_EQ(field_of(r.log[1], scr::event), "CLAIM      ");
  EXPECT_EQ(field_of(r.log[2], scr::rtc), "76");  // the kept "CLAIM" priced the form
  EXPECT_EQ(r.run_in_process(), 0);
  // Still three blocks, not six: the second run starts both the script and the log afresh.
  EXPECT_EQ(r.log.size(), 3u);
}

TEST(ScriptedProgram, DialogErrorThreeTimesInARow) {
  // The "CLAIM" line after the three errors is never played, as the log of three blocks shows.
  ScriptedRun r("error 1 NODP\nerror 1 NODP\nerror 1 NODP\nevent CLAIM\n");
  int status = r.run_in_process();
  EXPECT_NE(status, 0);
  EXPECT_EQ(r.log.size(), 3u);
  EXPECT_EQ(lines_in(r.err), 1);
  EXPECT_NE(r.err.find("no display could be opened"), std::string::npos) << r.err;
}

TEST(ScriptedProgram, UnreadableScriptIsADialogError) {
  // The unknown field name makes the screen layer itself report an error, and its code "SCRP" must
  // appear in the message.
  ScriptedRun r("set SCR-NO-SUCH-FIELD \"1\"\nevent CLAIM\n");
  EXPECT_NE(r.run_in_process(), 0);
  EXPECT_NE(r.err.find("SCRP"), std::string::npos) << r.err;
}

// A 2008 home-dialysis claim through the real driver and release 8.0.  The
// expected figures were worked out by hand from the rates and rules of the
// release (MSA rate 127.57 brought forward to 131.68, CBSA wage index
// 0.7951, age 77, height 165.00, weight 80.00), not taken from the program.
TEST(ScriptedProgram, ClaimOf2008ThroughTheRealDriver) {
  ScriptedRun r(
      "set SCR-PROVIDER-TYPE \"Hospital Based\"\n"
      "set SCR-MSA \"0001\"\n"
      "set SCR-CBSA \"00001\"\n"
      "set SCR-THRU-DATE \"06302008\"\n"
      "set SCR-BIRTH-DATE \"07041930\"\n"
      "set SCR-HEIGHT \"16500\"\n"
      "set SCR-WEIGHT \"08000\"\n"
      "set SCR-COND-CODE \"74\"\n"
      "set SCR-REV-CODE \"851\"\n"
      "event CLAIM\n");
  EXPECT_EQ(r.run_in_process(), 0) << r.err;
  ASSERT_EQ(r.log.size(), 2u);
  const std::string& b = r.log[1];
  EXPECT_EQ(field_of(b, scr::rtc), "00");
  // Leading zeros are blanked down to the last two digits: "0001" comes back as "  01" and "00001"
  // as "   01".
  EXPECT_EQ(field_of(b, scr::msa), "  01");
  EXPECT_EQ(field_of(b, scr::cbsa), "   01");
  EXPECT_EQ(field_of(b, scr::calc_version), "C08.0");
  EXPECT_EQ(field_of(b, scr::thru_date_shown), "06/30/2008");
  EXPECT_EQ(field_of(b, scr::msa_pct), "025");
  EXPECT_EQ(field_of(b, scr::cbsa_pct), "075");
  EXPECT_EQ(field_of(b, scr::msa_ratio), "025");
  EXPECT_EQ(field_of(b, scr::cbsa_ratio), "075");
  // The blend can be checked by hand: 25 % of 131.68 is 32.92, and with the 75 % CBSA part of
  // 91.23 it gives the wage-adjusted rate of 124.15.
  EXPECT_EQ(field_of(b, scr::msa_wage_amt), "003292");
  EXPECT_EQ(field_of(b, scr::cbsa_wage_amt), "009123");
  EXPECT_EQ(field_of(b, scr::wage_adj_rate), "012415");
  EXPECT_EQ(field_of(b, scr::age_factor), "1094");
  EXPECT_EQ(field_of(b, scr::bsa_factor), "10126");
  EXPECT_EQ(field_of(b, scr::bmi_factor), "10000");
  EXPECT_EQ(field_of(b, scr::drug_factor), "11550");
  EXPECT_EQ(field_of(b, scr::case_mix_rate), "000014481");
  EXPECT_EQ(field_of(b, scr::final_amt), "000006206");  // 3/7 of 144.81
  EXPECT_EQ(field_of(b, scr::train_title), "CCPD Daily Rate          ");
  EXPECT_EQ(field_of(b, scr::msa_line_1), "2008  . . . . . . . . . . . . .");
  EXPECT_EQ(field_of(b, scr::msa_amt_1), "013168");
  EXPECT_EQ(field_of(b, scr::msa_line_2), " 25 % blend for 2008           ");
  EXPECT_EQ(field_of(b, scr::msa_amt_2), "003292");
  EXPECT_EQ(field_of(b, scr::base_rate), "013668");
  EXPECT_EQ(field_of(b, scr::wage_index), "007951");
  EXPECT_EQ(field_of(b, scr::cbsa_line_6), " 75 % blend FOR 2008. . . . . .");
}

// Runs the program with $HOME set to `home`, an empty folder of the test's
// own, so its working folder goes there and the user's home is never
// touched; wherever the build tree lives, the program still reaches its
// libraries.  Its standard output and error go to `output` when it is given.
// Returns the wait status.
int run_with_home(const std::string& program, const std::string& home, const std::string& output = "") {
  // The inherited variables are copied so that the script and log paths reach the child. The old
  // HOME is left out, so that the new one is the only one.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "HOME=", 5) != 0) env.emplace_back(*e);
  env.push_back("HOME=" + home);
  // These pointers lead into the strings of env, so env must be complete before they are taken and
  // must outlive the execve call.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // -1 means no redirection. The close-on-exec flag drops this descriptor when the program starts,
  // while the copies made by dup2 stay open as its output and error.
  int out = output.empty() ? -1 : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid_t pid = fork();
  // The child leaves by _exit, so it does not flush the test's buffers or run its exit handlers.
  // Codes 126 and 127 tell a failed redirection from a program that could not be started.
  if (pid == 0) {
    if (out >= 0 && (dup2(out, 1) < 0 || dup2(out, 2) < 0)) _exit(126);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  if (out >= 0) ::close(out);
  int wstatus = 0;
  // On Linux -1 does not read as a normal exit, so a failed fork or wait fails the caller's
  // WIFEXITED check.
  if (pid < 0 || waitpid(pid, &wstatus, 0) != pid) return -1;
  return wstatus;
}

// The real program file, copied into the scripted folder, run as a process.
// Expected figures for the 2009 claim (CBSA 14600, wage index 1.0461,
// independent, age 59, height 180.00, weight 55.00, CAPD training) worked
// out by hand from the release 9.1 rules: CBSA part 137.12, case-mix rate
// 160.71, plus the 12-dollar training add-on.
TEST(ScriptedProgram, RealProgramPricesA2009Claim) {
  // The script and log paths reach the program through the environment set
  // by ScriptedRun.  Its working folder goes into an empty home of its own.
  ScriptedRun r(
      "set SCR-PROVIDER-TYPE \"Independent\"\n"
      "set SCR-MSA \"1234\"\n"
      "set SCR-CBSA \"14600\"\n"
      "set SCR-THRU-DATE \"08102009\"\n"
      "set SCR-BIRTH-DATE \"06201950\"\n"
      "set SCR-HEIGHT \"18000\"\n"
      "set SCR-WEIGHT \"05500\"\n"
      "set SCR-COND-CODE \"73\"\n"
      "set SCR-REV-CODE \"841\"\n"
      "event CLAIM\n"
      "status 0\n"
      "event EXIT\n");
  std::string program = std::string(QN_SCRIPTED_DIR) + "/QNHUB091";
  // The home lies inside the run's temporary folder and is removed together with it.
  std::string home = r.dir.file("home");
  ASSERT_TRUE(std::filesystem::create_directory(home));
  int wstatus = run_with_home(program, home);
  ASSERT_TRUE(WIFEXITED(wstatus)) << wstatus;
  EXPECT_EQ(WEXITSTATUS(wstatus), 0);
  // The working folder was made in the home it was given, and "EXIT" left
  // no print file there.
  EXPECT_TRUE(std::filesystem::is_directory(home + "/QNHUBV091"));
  EXPECT_FALSE(std::filesystem::exists(home + "/QNHUBV091/PRNTFILE.DAT"));

  std::vector<std::string> log = read_log(r.dir.file("log.txt"));
  ASSERT_EQ(log.size(), 2u);
  const std::string& b = log[1];
  EXPECT_EQ(field_of(b, scr::rtc), "00");
  EXPECT_EQ(field_of(b, scr::msa), "    ");  // blanked: no part in 2009 pricing
  EXPECT_EQ(field_of(b, scr::calc_version), "C09.1");
  EXPECT_EQ(field_of(b, scr::cbsa_wage_amt), "013712");
  // In 2009 the CBSA part counts 100 %, so the wage-adjusted rate equals it, with no MSA share
  // added.
  EXPECT_EQ(field_of(b, scr::wage_adj_rate), "013712");
  EXPECT_EQ(field_of(b, scr::age_factor), "1055");
  EXPECT_EQ(field_of(b, scr::bsa_factor), "09513");
  EXPECT_EQ(field_of(b, scr::bmi_factor), "11120");
  EXPECT_EQ(field_of(b, scr::case_mix_rate), "000016071");
  // 160.71 plus 12.00 is 172.71. The amount is held in cents, while the training amount on the
  // next line is in whole dollars.
  EXPECT_EQ(field_of(b, scr::final_amt), "000017271");
  EXPECT_EQ(field_of(b, scr::train_amt), "12");
  EXPECT_EQ(field_of(b, scr::train_line_1).substr(0, 9), "For CAPD ");
  EXPECT_EQ(field_of(b, scr::msa_line_1), "MSA information is not relevant");
  EXPECT_EQ(field_of(b, scr::cbsa_line_1), "Independent based payment rate ");
  EXPECT_EQ(field_of(b, scr::wage_index), "010461");
  EXPECT_EQ(field_of(b, scr::cbsa_line_6), "100 % blend FOR 2009. . . . . .");
}

// The program's folder with a damaged library in it: a screen layer or a
// driver truncated to 4 KiB, or a pipe in its place, is one that cannot be
// loaded, with the program's own outcome, never a crash or a wait.
TEST(ScriptedProgram, DamagedLibrariesGiveTheProgramsOwnOutcome) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* library;
    bool pipe;
  };
  const Case cases[] = {{"a truncated form", "DSGRUN.so", false},
                        {"a pipe for the form", "DSGRUN.so", true},
                        {"a truncated driver", "QNSEL091.so", false},
                        {"a pipe for the driver", "QNSEL091.so", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRun r(
        "set SCR-PROVIDER-TYPE \"Independent\"\nset SCR-CBSA \"14600\"\n"
        "set SCR-THRU-DATE \"08102009\"\nset SCR-BIRTH-DATE \"06201950\"\n"
        "set SCR-HEIGHT \"18000\"\nset SCR-WEIGHT \"05500\"\nset SCR-REV-CODE \"841\"\n"
        "event CLAIM\nevent EXIT\n");
    // The damage is done to a copy of the folder, so the libraries the other tests load stay
    // whole. The program is started from the copy too.
    fs::path folder = r.dir.file("program");
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(QN_SCRIPTED_DIR))
      fs::copy_file(entry.path(), folder / entry.path().filename());
    fs::path damaged = folder / c.library;
    if (c.pipe) {
      // mkfifo refuses a path that already exists, so the copied library has to go first. Opening
      // a pipe that has no writer normally blocks, which is how a careless load would hang here.
      fs::remove(damaged);
      ASSERT_EQ(mkfifo(damaged.c_str(), 0755), 0);
    } else {
      // The start of the file survives, so it still looks like a library at first; touching mapped
      // pages beyond its end would kill the process with a signal.
      fs::resize_file(damaged, 4096);
    }
    std::string home = r.dir.file("home");
    ASSERT_TRUE(fs::create_directory(home));
    int wstatus = run_with_home((folder / "QNHUB091").string(), home, r.dir.file("output.txt"));
    // A crash in the loader shows up here as an end by signal, before the outcome is looked at.
    ASSERT_TRUE(WIFEXITED(wstatus)) << "ended by signal " << (WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0);
    std::ifstream in(r.dir.file("output.txt"));
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> log = read_log(r.dir.file("log.txt"));
    // Without the form nothing is ever logged and the program ends with its own failure status.
    // Without the driver the form still works: two blocks are logged, the second with code 97, and
    // the exit is normal.
    if (std::string(c.library) == "DSGRUN.so") {
      EXPECT_EQ(WEXITSTATUS(wstatus), form_unavailable_status);
      EXPECT_NE(output.find("the form could not be shown"), std::string::npos) << output;
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_EQ(WEXITSTATUS(wstatus), 0) << output;
      ASSERT_EQ(log.size(), 2u) << output;
      EXPECT_EQ(field_of(log[1], scr::rtc), "97");
    }
  }
}

}  // namespace
}  // namespace qn::frontend
