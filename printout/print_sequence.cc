#include "printout/print_sequence.h"

#include <cstring>

#include "printout/messages.h"

namespace qn::printout {

PrintSequence::PrintSequence(platform::RecordFile& file, platform::FileSystem& files,
                             platform::PrintService& printer, const platform::Clock& clock)
    : file_(file), files_(files), printer_(printer), clock_(clock) {}

void PrintSequence::start_up(const char* start_date_ccyymmdd, const char* version_label_13) {
  std::string_view date = start_date_ccyymmdd ? std::string_view(start_date_ccyymmdd, 8) : "";
  std::string_view label = version_label_13 ? std::string_view(version_label_13, 13) : "";
  printout_.set_header(date, label);
}

void PrintSequence::prepare_working_folder() {
  if (folder_prepared_) return;
  call_status_ = 0;
  // An existing folder (left by an earlier run) is simply used; a folder that
  // cannot be made shows up as a failed open at the first print.
  call_status_ = files_.create_folder(work_folder_name);
  folder_prepared_ = true;
}

bool PrintSequence::checked(char* screen, platform::FileStatus status) {
  file_status_ = status;
  if (!is_file_error(status)) return true;
  report_file_status(screen, status);
  return false;
}

void PrintSequence::print(char* screen, const char* bill) {
  if (screen == nullptr || bill == nullptr) return;
  // A message from an earlier print would read as this print's outcome.
  clear_message_area(screen);
  // A close that failed at an earlier print may have left the file open;
  // without this every later open would fail as well.
  if (file_.is_open()) file_.close();

  // Held from before the file is written until the print service has
  // answered: another copy of the program never writes over this printout
  // or sends it as its own.
  if (!checked(screen, files_.lock_print_file(print_file_name))) return;
  struct Unlock {
    platform::FileSystem& files;
    ~Unlock() { files.unlock_print_file(); }
  } unlock{files_};

  if (!checked(screen, file_.open_output(print_file_name))) return;

  printout_.fill(screen, bill, clock_.time_of_day());
  // A write that failed leaves a printout with lines missing: it is never
  // sent, and its message is the one shown (a later failure does not hide
  // the cause).
  bool written = true;
  for (std::size_t i = 0; i < record_count; ++i) {
    platform::FileStatus status = file_.write_after_advancing(printout_.record(i), print_order[i].advance);
    if (written) written = checked(screen, status);
    else file_status_ = status;
  }

  platform::FileStatus closed = file_.close();
  if (!written) {
    file_status_ = closed;
    return;
  }
  if (!checked(screen, closed)) return;

  print_status_ = 0;
  print_status_ = printer_.print_text_file(print_file_name, print_title, print_options,
                                           print_window);
  // 0: handed to the printer.  Any other answer means the document was not
  // printed, and the user is told so.
  if (print_status_ != 0) report_printer_status(screen, print_status_);
}

void PrintSequence::clean_up() {
  call_status_ = 0;
  if (folder_prepared_) call_status_ = files_.delete_file(print_file_name);
}

void PrintSequence::close_files() {
  if (file_.is_open()) file_.close();
}

}  // namespace qn::printout
