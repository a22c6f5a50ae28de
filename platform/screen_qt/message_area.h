#pragma once
// The message area of the form: the one line that tells the user about a
// failure of the print file or the printer, from SCR-MSG-FILE, SCR-MSG-CODE
// and SCR-MSG-TEXT, shown while SCR-MSG-FLAG is "Y".

#include <optional>
#include <string>

namespace qn::screen_qt {

// "Print File - status 30: Permanent error ..." (the file part only when a
// file is named), or nothing when SCR-MSG-FLAG is not "Y".  A status byte
// that is not a printable character, as in the extended file statuses "9"
// followed by a binary byte, is written as its decimal value: "9/013".
std::optional<std::string> message_line(const char* block);

}  // namespace qn::screen_qt
