#pragma once
// The two message routines: they put a print-file status or a print-service
// status into the message area of the screen data block (SCR-MSG-FILE,
// SCR-MSG-CODE, SCR-MSG-TEXT) and raise SCR-MSG-FLAG so the dialog shows it.
// They change nothing else and cannot fail: a code that no table holds gets
// its fallback text.  A character of a status that cannot be shown (a
// control character or a byte above 127) appears as "?" in the code.

#include <cstdint>

#include "platform/record_file.h"

namespace qn::printout {

// Empties the message area: SCR-MSG-FILE, SCR-MSG-CODE and SCR-MSG-TEXT to
// spaces and SCR-MSG-FLAG to a space, so the dialog shows no message.
void clear_message_area(char* screen);

// True for a status that reports a failure: every status whose first
// character is not "0" ("00" to "09" are success, with or without
// information).
bool is_file_error(platform::FileStatus status);

// The file-status message, label "Print File".  A status "9x" is a run-time
// error whose number is the binary value of x: found in the run-time table,
// the code is the number's last two decimal digits (138 shows "38");
// otherwise the code is the status itself with the fallback text.  "34"
// keeps the code and text already in the message area and only raises the
// flag.  Every other status is looked up in the file-status table.
void report_file_status(char* screen, platform::FileStatus status);

// The printer message: the code as two digits and the first 69 characters
// of the printer table's text, or the fallback text for a status the table
// lacks (a status outside 0 to 99 shows the code "??").  SCR-MSG-FILE is
// left as it was.
void report_printer_status(char* screen, std::int32_t status);

}  // namespace qn::printout
