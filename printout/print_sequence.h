#pragma once
// The print sequence of the program: the working folder C:\QNHUBV091, the
// print file PRNTFILE.DAT in it, and the hand-over of that file to the print
// service under the title "PPS PAYMENT REPORT".
//
// One print empties the message area (a message of an earlier print must not
// read as this one's outcome), takes the print file's lock (so a second copy
// of the program run by the same user never writes over or sends this
// printout), opens the file for output (replacing the last print), writes
// the 50 records of the claim printout, closes the file, calls the print
// service and lets the lock go.  A failed lock, open or close stops the
// print.  After a failed write the other records are still written, but the
// file is closed and never sent, since its page would miss lines, and the
// first failure stays the message shown.  Every failure of the file or the
// printer is put into the message area of the screen data block; after a
// successful print the message area is empty.
//
// The folder is created at most once per run (at the first event that is
// not "EXIT"); clean-up deletes the print file only when the folder was
// prepared in this run, and never removes the folder.

#include <cstdint>
#include <string_view>

#include "platform/clock.h"
#include "platform/print_service.h"
#include "platform/record_file.h"
#include "printout/claim_printout.h"
#include "printout/print_session.h"

namespace qn::printout {

inline constexpr std::string_view work_folder_name = "C:\\QNHUBV091 ";
inline constexpr std::string_view print_file_name = "C:\\QNHUBV091\\PRNTFILE.DAT ";
inline constexpr std::string_view print_title = "PPS PAYMENT REPORT";
inline constexpr int print_options = 4;
inline constexpr int print_window = 0;

class PrintSequence : public PrintSession {
 public:
  PrintSequence(platform::RecordFile& file, platform::FileSystem& files,
                platform::PrintService& printer, const platform::Clock& clock);

  void start_up(const char* start_date_ccyymmdd, const char* version_label_13) override;
  void prepare_working_folder() override;
  void print(char* screen, const char* bill) override;
  void clean_up() override;
  void close_files() override;

  // What the last operations answered, for diagnosis and tests.
  bool folder_prepared() const { return folder_prepared_; }
  platform::FileStatus file_status() const { return file_status_; }
  unsigned short call_status() const { return call_status_; }
  std::int32_t print_status() const { return print_status_; }
  const ClaimPrintout& printout() const { return printout_; }

 private:
  // Stores the status and reports it when it is a failure; true when the
  // operation succeeded.
  bool checked(char* screen, platform::FileStatus status);

  platform::RecordFile& file_;
  platform::FileSystem& files_;
  platform::PrintService& printer_;
  const platform::Clock& clock_;
  ClaimPrintout printout_;
  bool folder_prepared_ = false;
  platform::FileStatus file_status_ = platform::file_ok;
  unsigned short call_status_ = 0;
  std::int32_t print_status_ = 0;
};

}  // namespace qn::printout
