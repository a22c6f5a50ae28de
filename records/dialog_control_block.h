#pragma once
// The dialog control block DIALOG-CONTROL-BLOCK, 400 bytes, whose layout the
// screen layer defines.  The program clears it, stamps the versions, the
// control code "N" and the screen set name at start-up, and after each call
// reads only the error code and its four detail bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace qn::dcb {

inline constexpr std::size_t length = 400;
inline constexpr std::size_t data_block_version_pos = 0;  // 4 bytes, big-endian binary
inline constexpr std::size_t interface_version_pos = 4;   // 1 byte binary
inline constexpr std::size_t error_code_pos = 6;          // 2 bytes, big-endian binary
inline constexpr std::size_t error_details_pos = 8;       // 4 bytes
inline constexpr std::size_t control_code_pos = 96;       // 1 character
inline constexpr std::size_t screen_set_pos = 144;        // 256 characters
inline constexpr std::size_t screen_set_width = 256;

inline constexpr std::uint32_t data_block_version = 27;

// Error codes the screen layer reports in the control block (zero: success).
// The four detail bytes carry a short tag of the cause.
inline constexpr std::uint16_t error_no_display = 1;         // no display could be opened
inline constexpr std::uint16_t error_unknown_screen_set = 2; // screen set name not "RIDEREV"
inline constexpr std::uint16_t error_layout_version = 3;     // data block layout not version 27
inline constexpr std::uint16_t error_internal = 4;           // the screen layer failed otherwise
inline constexpr std::uint8_t interface_version = 2;
inline constexpr std::string_view screen_set_name = "RIDEREV";

// Binary positions of the layout, zero when cleared; all others are characters.
inline constexpr std::pair<std::size_t, std::size_t> binary_ranges[] = {{0, 11}};

inline std::uint16_t error_code(const char* block) {
  auto b = reinterpret_cast<const unsigned char*>(block);
  return static_cast<std::uint16_t>((b[error_code_pos] << 8) | b[error_code_pos + 1]);
}

inline void set_error(char* block, std::uint16_t code, std::string_view details = {}) {
  block[error_code_pos] = static_cast<char>(code >> 8);
  block[error_code_pos + 1] = static_cast<char>(code & 0xFF);
  char d[4] = {0, 0, 0, 0};
  if (!details.empty()) std::memcpy(d, details.data(), details.size() < 4 ? details.size() : 4);
  std::memcpy(block + error_details_pos, d, 4);
}

// Clears the block (characters to spaces, binary positions to zero) and
// prepares it for the screen set "RIDEREV".
inline void prepare(char* block) {
  std::memset(block, ' ', length);
  for (auto [first, last] : binary_ranges) std::memset(block + first, 0, last - first + 1);
  block[data_block_version_pos + 3] = static_cast<char>(data_block_version);
  block[interface_version_pos] = static_cast<char>(interface_version);
  block[control_code_pos] = 'N';
  std::memcpy(block + screen_set_pos, screen_set_name.data(), screen_set_name.size());
}

}  // namespace qn::dcb

namespace qn {
using DialogControlBlock = std::array<char, dcb::length>;
}
