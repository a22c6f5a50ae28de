// Build step: the wage-area codes of the published wage data as the source
// of the form's help list.
//
//   wage_area_list_gen MSA_TSV CBSA_TSV OUTPUT_CC
//
// Malformed data stops the build with the reader's message naming the file
// and line; the output is written only when both files are sound.

#include "driver/wage_data_tool.h"
#include "platform/screen_qt/wage_area_list.h"

int main(int argc, char** argv) {
  return qn::driver::wage_source::generate_from_wage_data(argc, argv, "wage_area_list_gen",
                                                          qn::screen_qt::wage_area_source);
}
