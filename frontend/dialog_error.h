#pragma once
// Words for the screen layer's error codes, and the one line the program
// writes on standard error when it gives up because the form cannot be shown.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/program_state.h"

namespace qn::frontend {

// "no display could be opened" and so on; a code the layer does not define
// gets "unknown screen layer error".
std::string_view dialog_error_reason(std::uint16_t code);

// "QNHUB091: the form could not be shown: <reason> (screen layer error N,
// detail XXXX)", without a line end.  Detail bytes that are not printable
// are shown as ".".
std::string dialog_error_line(const DialogError& error);

// The same line when the screen layer library itself could not be loaded.
std::string screen_layer_unavailable_line(std::string_view why);

}  // namespace qn::frontend
