/*
 * Joins the system's record file, file system and print service to one print sequence, and passes
 * the session's calls on to it. Besides forwarding, it ties the session to the exit signals:
 * handlers are installed at construction, and removal of the print file is armed when the working
 * folder has been prepared.
 */
#include "frontend/system_services.h"

#include "platform/cups_print_service.h"
#include "platform/drive_map.h"
#include "platform/exit_signals.h"
#include "platform/posix_file_system.h"
#include "platform/posix_record_file.h"
#include "printout/print_sequence.h"

namespace qn::frontend {
namespace {

// Owns the real platform layers and the print sequence that uses them; the
// layers are declared first so they outlive the sequence.
class SystemPrintSession : public printout::PrintSession {
 public:
  SystemPrintSession(const platform::DriveMap& drive, const platform::Clock& clock)
      : file_(drive), files_(drive), printer_(drive), sequence_(file_, files_, printer_, clock) {
    platform::install_exit_signal_handlers(drive, printout::print_file_name);
  }

  void start_up(const char* start_date, const char* version_label) override {
    sequence_.start_up(start_date, version_label);
  }
  void prepare_working_folder() override {
    sequence_.prepare_working_folder();
    // Arming comes after the preparation, matching the dialog loop, which cleans up at "EXIT" only
    // once the folder is prepared. Armed earlier, a signal could remove a print file this run had
    // not yet taken charge of.
    platform::arm_exit_signal_removal();
  }
  void print(char* screen, const char* bill) override { sequence_.print(screen, bill); }
  void clean_up() override { sequence_.clean_up(); }
  void close_files() override { sequence_.close_files(); }

 private:
  platform::PosixRecordFile file_;
  platform::PosixFileSystem files_;
  platform::CupsPrintService printer_;
  printout::PrintSequence sequence_;
};

}  // namespace

std::unique_ptr<printout::PrintSession> make_system_print_session(const platform::Clock& clock) {
  return std::make_unique<SystemPrintSession>(platform::DriveMap::for_current_user(), clock);
}

}  // namespace qn::frontend
