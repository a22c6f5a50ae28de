#pragma once
// The print service on CUPS: sends the print file, as plain text, to the
// user's default destination under the document title, with the options
// that put the claim printout (71 lines of 100 characters, text to column
// 96) on one page of Letter or of A4.  No dialog is shown; the options value
// and the window handle of the call carry no meaning here.
//
// The status answered is one of the printer message table (0 handed to the
// printer, 1 to 24 a failure); the one table of outcomes is in
// cups_print_service.cc.  Every wait on the scheduler is bounded: the
// connection by connect_timeout, each answer by answer_timeout, and the whole
// call, from the connection to the last answer, by call_timeout whatever the
// scheduler does (a server that answers a byte at a time is cut off): the
// document must be handed over within five sixths of it, the rest is kept
// for cancelling a job left half made.  A print past its bound answers 7.
//
// Each step's answer is checked: the job, the start of the document, every
// write of it and the scheduler's answer to the whole document, with the job
// state it gives.  A job made but not completed (the connection broke, the
// answer never came, the bound ran out) is cancelled over a fresh connection
// before the failure is answered, so no empty job stays queued.  The file is
// opened once, as below_home.h describes (no link followed, folders of the
// user's own), refusing anything that is not a plain file of the user's
// own, and what is read from that descriptor is what is printed.

#include <chrono>
#include <span>

#include "platform/drive_map.h"
#include "platform/print_service.h"

namespace qn::platform {

// One job option as CUPS names it ("cpi", "13").
struct PrintOption {
  const char* name;
  const char* value;
};

// The options of every printout job (text density, lines per inch and page
// margins), shared with the tests that render them.
std::span<const PrintOption> report_print_options();

// The document format of the print file.
inline constexpr const char* report_document_format = "text/plain";

class CupsPrintService : public PrintService {
 public:
  explicit CupsPrintService(DriveMap drives,
                            std::chrono::milliseconds connect_timeout = std::chrono::seconds(10),
                            std::chrono::milliseconds answer_timeout = std::chrono::seconds(10),
                            std::chrono::milliseconds call_timeout = std::chrono::seconds(30))
      : drives_(std::move(drives)),
        connect_timeout_(connect_timeout),
        answer_timeout_(answer_timeout),
        call_timeout_(call_timeout) {}

  std::int32_t print_text_file(std::string_view path, std::string_view title, int options,
                               int window) override;

 private:
  DriveMap drives_;
  std::chrono::milliseconds connect_timeout_;
  std::chrono::milliseconds answer_timeout_;
  std::chrono::milliseconds call_timeout_;
};

}  // namespace qn::platform
