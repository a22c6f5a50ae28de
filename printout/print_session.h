#pragma once
// What the dialog loop asks of the printing side, on its occasions: at
// start-up (the print header), at the first event that is not "EXIT"
// (prepare the working folder), for "PRINT", for "EXIT" (clean up) and at
// program end (close files).  File and printer failures are reported in the
// message area of the screen data block; nothing here returns an error.

namespace qn::printout {

class PrintSession {
 public:
  virtual ~PrintSession() = default;
  // Presets the print header: the start date (CCYYMMDD) and the version label.
  virtual void start_up(const char* start_date_ccyymmdd, const char* version_label_13) = 0;
  virtual void prepare_working_folder() = 0;
  // Writes the printout of the claim on the screen and hands it to the print
  // service; `screen` is the data block, `bill` the claim record.
  virtual void print(char* screen, const char* bill) = 0;
  virtual void clean_up() = 0;
  virtual void close_files() = 0;
};

}  // namespace qn::printout
