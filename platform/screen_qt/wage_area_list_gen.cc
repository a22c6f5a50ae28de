// Build step: the wage-area codes of the published wage data as the source
// of the form's help list.
//
//   wage_area_list_gen MSA_TSV CBSA_TSV OUTPUT_CC
//
// Malformed data stops the build with the reader's message naming the file
// and line; the output is written only when both files are sound.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "driver/wage_source.h"
#include "platform/screen_qt/wage_area_list.h"

namespace {

bool read_file(const char* path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  contents = s.str();
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  namespace ws = qn::driver::wage_source;
  if (argc != 4) {
    std::cerr << "usage: wage_area_list_gen MSA_TSV CBSA_TSV OUTPUT_CC\n";
    return 2;
  }
  ws::Side msa, cbsa;
  for (int i = 0; i < 2; ++i) {
    std::string contents;
    if (!read_file(argv[1 + i], contents)) {
      std::cerr << argv[1 + i] << ": cannot be read\n";
      return 1;
    }
    std::string error = i == 0 ? ws::build_msa(contents, msa) : ws::build_cbsa(contents, cbsa);
    if (!error.empty()) {
      std::cerr << argv[1 + i] << ": " << error << "\n";
      return 1;
    }
  }
  std::string temp = std::string(argv[3]) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << qn::screen_qt::wage_area_source(msa, cbsa);
    if (!out.flush()) {
      std::cerr << argv[3] << ": cannot be written\n";
      std::remove(temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), argv[3]) != 0) {
    std::cerr << argv[3] << ": cannot be written\n";
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}
