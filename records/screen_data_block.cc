/*
 * Resets the screen block: clear_record over its whole length, then the reserved zeros.
 */
#include "records/screen_data_block.h"

namespace qn::scr {

void clear(char* block) {
  clear_record(block, length, fields);
  for (auto [first, last] : reserved_zero_ranges)
    for (std::size_t i = first; i <= last; ++i) block[i] = '0';
}

}  // namespace qn::scr
