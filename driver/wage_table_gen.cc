// Build step: reads the published wage data and writes the C++ source of the
// driver's wage tables.
//
//   wage_table_gen MSA_TSV CBSA_TSV OUTPUT_CC
//
// Refuses malformed data with a message naming the file and line and a
// non-zero exit, so a bad table stops the build instead of reaching a claim.

#include "driver/wage_data_tool.h"

int main(int argc, char** argv) {
  namespace ws = qn::driver::wage_source;
  return ws::generate_from_wage_data(argc, argv, "wage_table_gen", ws::emit_source);
}
