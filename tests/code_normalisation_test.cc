/*
 * Runs tables of keyed codes through normalise_msa and normalise_cbsa, comparing the returned code
 * and the refusal flag with each row.
 */
#include "frontend/code_normalisation.h"

#include <gtest/gtest.h>

namespace qn::frontend {
namespace {

struct CodeCase {
  const char* keyed;
  const char* code;
  // In both tables a refused row also expects a code of blanks at full field width.
  bool refused;
};

TEST(CodeNormalisation, MsaCodes) {
  const CodeCase cases[] = {
      {"0012", "  12", false},  // rural state code
      {"0040", "0040", false},  // urban codes beginning 004, 006, 008 stay
      {"0060", "0060", false},
      {"0080", "0080", false},
      {"9340", "9340", false},
      {"12  ", "  12", false},
      {"  12", "  12", false},
      {"1   ", "  01", false},
      {" 1 2", "  12", false},
      {"123 ", "0123", false},
      {" 123", " 123", false},
      {"1A23", "0123", false},
      {"AB  ", "    ", true},
      {"KQTV", "    ", true},
  };
  for (const CodeCase& c : cases) {
    NormalisedCode n = normalise_msa(c.keyed);
    // The quotes around the keyed text make its leading and trailing blanks visible in a failure
    // message.
    EXPECT_EQ(n.code(), c.code) << '"' << c.keyed << '"';
    EXPECT_EQ(n.refused, c.refused) << '"' << c.keyed << '"';
  }
}

TEST(CodeNormalisation, CbsaCodes) {
  // Two rows fix the padding: "1    " gains a zero and moves right to become "   01", while
  // "00012" loses its leading zeros to blanks.
  const CodeCase cases[] = {
      {"00012", "   12", false},
      {"00123", "00123", false},
      {"49740", "49740", false},
      {"1234 ", " 1234", false},
      {" 1234", "     ", true},  // four digits after a non-digit
      {"12   ", "   12", false},
      {"1    ", "   01", false},
      {"123  ", "  123", false},
      {" 12 3", "  123", false},
      {"ABCDE", "     ", true},
  };
  for (const CodeCase& c : cases) {
    NormalisedCode n = normalise_cbsa(c.keyed);
    EXPECT_EQ(n.code(), c.code) << '"' << c.keyed << '"';
    EXPECT_EQ(n.refused, c.refused) << '"' << c.keyed << '"';
  }
}

}  // namespace
}  // namespace qn::frontend
