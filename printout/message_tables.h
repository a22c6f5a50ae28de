/*
 * Constant tables that pair status codes with display texts, read by the reporting routines in
 * messages.cc. A routine walks one table in a plain loop, compares the code for equality and
 * passes the matching text on to the screen; if the loop ends without a match, it uses the
 * fallback text for that kind of status. The lookup does not depend on sorted or gapless codes, so
 * a code may be left out and then leads to the fallback. The assertions at the end tie the tables
 * to their expected sizes and text widths, so an edit that breaks either one stops the build.
 */
#pragma once
// The three message tables that turn a print-file status or a print-service
// status into words on the form.  The texts are the system's own and are
// shown exactly as they stand here, old spellings included.
//
// file_status_table: a two-character file status and up to 57 characters.
// runtime_error_table: the run-time error numbers behind a file status "9x"
//   (x a binary number) and up to 69 characters.
// printer_status_table: the print service's statuses 0 to 24 and up to 80
//   characters, of which the first 69 are shown.
// Every table is searched from the top; the first equal code wins.

#include <cstddef>
#include <string_view>

namespace qn::printout {

// Matched against the raw characters of the status, before unprintable ones are replaced by "?"
// for display.
struct FileStatusEntry {
  // The comparison includes the length, so a code with a missing or extra character could not
  // match a two-character status; texts_fit() rejects such an entry.
  std::string_view code;  // two characters
  std::string_view text;
};
struct RuntimeErrorEntry {
  // Compared with the second status byte read as unsigned, which is why 255 is the upper limit.
  // Only the last two digits reach the screen, so 5 and 105 both show the code "05" and the text
  // alone tells them apart.
  int number;  // 1 to 255
  // The longest text here has exactly 69 characters, the shown width, so no text of this table is
  // cut.
  std::string_view text;
};
struct PrinterStatusEntry {
  // Compared with the service's answer as it stands; a negative answer matches nothing and gets
  // the fallback text.
  int code;  // 0 to 24
  // show() cuts what exceeds the shown width, so the words that matter belong at the front.
  std::string_view text;
};

// The codes have gaps: "36", for instance, matches nothing and appears with
// unknown_file_status_text. A status that starts with "9" goes to the run-time table instead, so
// an entry such as "91" here would have no effect.
inline constexpr FileStatusEntry file_status_table[] = {
    {"00", "Successful file operation."},
    {"02", "Record found."},
    {"04", "The length of the record being processed is invalid."},
    {"05", "The referenced optional file is not present."},
    {"07", "This sequential file is a non-reel/unit medium."},
    {"10", "There is no next logical record, end of file."},
    {"14", "This relative file contains an invalid record number."},
    {"21", "This sequential file has encountered a sequence error ."},
    {"22", "This indexed file has encountered a duplicate key."},
    {"23", "The record trying to be accessed is not found."},
    {"24", "This file has encountered a write boundary violation  ."},
    {"30", "An I/O error has been encountered."},
    {"34", "The I/O statement failed because of a boundary violation."},
    {"35", "File cannot be opened because it does not exist."},
    {"37", "File cannot be opened with the specified open mode."},
    {"38", "This file has been locked and cannot be opened."},
    {"39", "File attributes conflict with file description."},
    {"41", "Attempt made to open this already opened file."},
    {"42", "Attempt made to close this already closed file."},
    {"43", "Record cannot be deleted or rewritten without being read."},
    {"44", "Boundary violation exists - possibly on a write/rewrite."},
    {"46", "Sequential read: there is no next record to be read."},
    {"47", "Read or start attempted on this unopened file."},
    {"48", "Write attempted on this unopened file."},
    {"49", "Delete or rewrite attempted on this unopened file."},
};
// The number is a byte value, not a printed digit. A "9" followed by the byte 13 finds "File not
// found." and shows the code "13"; a "9" followed by the character "1" means 49, which is not
// listed, and shows "91" with the fallback.
inline constexpr RuntimeErrorEntry runtime_error_table[] = {
    {1, "Insufficient buffer space - could be out of memory."},
    {2, "File not open when access tried."},
    {3, "Serial mode error."},
    {4, "Illegal file name."},
    {5, "Illegal device specified."},
    {6, "Attempt to write to a file opened for input."},
    {7, "Disk space exausted."},
    {8, "Attempt to input from a file opened for output."},
    {9, "No room in directory or directory does not exist."},
    {10, "File name not supplied."},
    {12, "Attempt to open a file which is already open."},
    {13, "File not found."},
    {14, "Too many files open simultaneously."},
    {15, "Too many indexed files open."},
    {16, "Too may device files open."},
    {17, "Record error: probably zero length."},
    {18, "Read part record error: EOF before EOR or file open in wrong mode."},
    {19, "Rewrite error: open mode or access mode."},
    {20, "Device or resource busy."},
    {21, "File is a directory."},
    {22, "Illegal or impossible access mode for open."},
    {23, "Illegal or impossible access mode for close."},
    {24, "Disk I/O error."},
    {25, "Operating system data error."},
    {26, "Block I/O error."},
    {27, "Device not available."},
    {28, "No space on device."},
    {29, "Attempt to delete open file."},
    {30, "File system is read only."},
    {31, "Not owner of file."},
    {32, "Too many indexed files, or no such process."},
    {33, "Physical I/O error."},
    {34, "Incorrect mode or file descriptor."},
    {35, "Attempt to access a file with incorrect permission."},
    {36, "File already exists."},
    {37, "File access denied."},
    {38, "Disk not compatible."},
    {39, "File not compatible."},
    {40, "Language initialization not set up correctly."},
    {41, "Corrupt index file."},
    {42, "Attempt to write on broken pipe."},
    {43, "File information missing for indexed file."},
    {45, "Attempt to open an NLS file using an incompatible program."},
    {47, "Indexed structure overflow, maximum number of duplicate keys reached."},
    {65, "File locked."},
    {66, "Attempt to add duplicate record key to indexed file."},
    {68, "Record locked."},
    {69, "Illegal argument to ISAM module."},
    {70, "Too many indexed files open."},
    {71, "Bad indexed file format."},
    {72, "End of indexed file."},
    {99, "Invalid sort operation."},
    {100, "Invalid file operation."},
    {104, "Null file name used in a file operation."},
    {105, "Memory allocation error."},
    {138, "File closed with lock - cannot be opened."},
    {139, "Record length or key data inconsistency."},
    {141, "File already open - cannot be opened."},
    {142, "File not open - cannot be closed."},
    {143, "Rewrite/Delete in sequential mode not preceded by successful read."},
    {146, "No current record defined for sequential read."},
    {147, "Wrong open mode or access mode for read/start."},
    {148, "Wrong open mode or access mode for write."},
    {149, "Wrong open mode or access mode for rewrite/delete."},
    {161, "File header not found."},
    {173, "Called program not found."},
    {188, "File name too large."},
    {194, "File size too large."},
    {195, "Delete/rewrite not preceded by a read."},
    {196, "Record number too large in relative or indexed file."},
    {210, "File is closed with lock."},
    {213, "Too many locks."},
    {218, "Malformed multiple reel/unit file."},
    {219, "Operating system shared file limit exceeded."},
};
// Entries 15 to 17 count as found, so those statuses show "Reserved." and not the fallback. The
// text of 24 fills all 80 characters and is cut after "font select".
inline constexpr PrinterStatusEntry printer_status_table[] = {
    {0, "Success."},
    {1, "Could not open printer device."},
    {2, "Invalid printer control code specified."},
    {3, "No printer device associated with specified handle."},
    {4, "Out of memory while printing."},
    {5, "Failed to open print file."},
    {6, "Disk full while spooling file."},
    {7, "Print job aborted. No job sent to printer spool."},
    {8, "Printer information structure badly constructed."},
    {9, "No default printer found."},
    {10, "Error attempting to display dialog."},
    {11, "Write failure."},
    {12, "No fonts found usable with this printer."},
    {13, "The font requested does not exist."},
    {14, "User aborted print job."},
    {15, "Reserved."},
    {16, "Reserved."},
    {17, "Reserved."},
    {18, "Failed to load bitmap."},
    {19, "Invalid bitmap id."},
    {20, "Failed to free bitmap."},
    {21, "Failed to print bitmap."},
    {22, "Bad parameter."},
    {23, "Internal error."},
    {24, "User pressed Cancel on the printer setup dialog or on the font selection dialog."},
};

// Fallback texts for a code that no table holds.
inline constexpr std::string_view unknown_runtime_error_text = "A run-time error has occured.";
inline constexpr std::string_view unknown_file_status_text = "An error has occured in this file.";
inline constexpr std::string_view unknown_print_error_text = "An internal print error has occured.";

// Each count has to change together with its table. An entry lost or doubled by an edit would
// otherwise go unnoticed, since the lookup takes the first match and falls back when there is
// none.
static_assert(std::size(file_status_table) == 25);
static_assert(std::size(runtime_error_table) == 74);
static_assert(std::size(printer_status_table) == 25);

// Evaluated by the compiler through the assertion below; it stops at the first entry that breaks a
// limit.
constexpr bool texts_fit() {
  for (const auto& e : file_status_table)
    if (e.code.size() != 2 || e.text.size() > 57) return false;
  // The lower limit keeps 0 out of the table, so a "9" followed by a zero byte gets the fallback;
  // a number above 255 could never equal a byte.
  for (const auto& e : runtime_error_table)
    if (e.number < 1 || e.number > 255 || e.text.size() > 69) return false;
  for (const auto& e : printer_status_table)
    if (e.text.size() > 80) return false;
  return true;
}
static_assert(texts_fit());

}  // namespace qn::printout
