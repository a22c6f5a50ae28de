// Build step: reads the published wage data and writes the C++ source of the
// driver's wage tables.
//
//   wage_table_gen MSA_TSV CBSA_TSV OUTPUT_CC
//
// Refuses malformed data with a message naming the file and line and a
// non-zero exit, so a bad table stops the build instead of reaching a claim.
// The output is written only when both files are sound.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "driver/wage_source.h"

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
    std::cerr << "usage: wage_table_gen MSA_TSV CBSA_TSV OUTPUT_CC\n";
    return 2;
  }
  ws::Side msa, cbsa;
  const char* paths[2] = {argv[1], argv[2]};
  ws::Side* sides[2] = {&msa, &cbsa};
  for (int i = 0; i < 2; ++i) {
    std::string contents;
    if (!read_file(paths[i], contents)) {
      std::cerr << paths[i] << ": cannot be read\n";
      return 1;
    }
    std::string error = i == 0 ? ws::build_msa(contents, *sides[i]) : ws::build_cbsa(contents, *sides[i]);
    if (!error.empty()) {
      std::cerr << paths[i] << ": " << error << "\n";
      return 1;
    }
  }
  std::string temp = std::string(argv[3]) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << ws::emit_source(msa, cbsa);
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
