/*
 * Reads the MSA file, then the CBSA file, whole into memory, has each built into its Side and
 * passes both to `emit`, whose text goes to disk last. The first failure ends the run with a
 * message on standard error.
 */
#include "driver/wage_data_tool.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace qn::driver::wage_source {
namespace {

bool read_file(const char* path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  contents = s.str();
  // An empty file sets the fail bit of `s`, not the bad bit of `in`, so it counts as read and its
  // builder judges it.
  return !in.bad();
}

}  // namespace

int generate_from_wage_data(int argc, char** argv, std::string_view tool, EmitSource emit) {
  if (argc != 4) {
    std::cerr << "usage: " << tool << " MSA_TSV CBSA_TSV OUTPUT_CC\n";
    return 2;
  }
  Side msa, cbsa;
  const char* paths[2] = {argv[1], argv[2]};
  for (int i = 0; i < 2; ++i) {
    std::string contents;
    if (!read_file(paths[i], contents)) {
      std::cerr << paths[i] << ": cannot be read\n";
      return 1;
    }
    std::string error = i == 0 ? build_msa(contents, msa) : build_cbsa(contents, cbsa);
    if (!error.empty()) {
      std::cerr << paths[i] << ": " << error << "\n";
      return 1;
    }
  }
  std::string temp = std::string(argv[3]) + ".tmp";
  {
    // Leaving this block closes the stream before the rename; the flush shows buffered write
    // errors while an earlier output is still untouched.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << emit(msa, cbsa);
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

}  // namespace qn::driver::wage_source
