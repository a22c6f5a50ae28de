#pragma once
// The body of a build step that turns the published wage data into a
// generated source file:
//
//   TOOL MSA_TSV CBSA_TSV OUTPUT_CC
//
// Both files are read and built into their tables (wage_source.h); `emit`
// makes the source from them, which is written under a temporary name and
// renamed, so the output appears only whole and only when both files are
// sound.  Malformed data stops the build with the reader's message naming
// the file and line.  Returns the tool's exit status (0 written, 1 refused
// or not written, 2 wrong arguments).

#include <string>
#include <string_view>

#include "driver/wage_source.h"

namespace qn::driver::wage_source {

using EmitSource = std::string (*)(const Side& msa, const Side& cbsa);

int generate_from_wage_data(int argc, char** argv, std::string_view tool, EmitSource emit);

}  // namespace qn::driver::wage_source
