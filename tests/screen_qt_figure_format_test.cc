// How the result pages write amounts, factors and percentages.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen_qt/figure_format.h"

namespace qn::screen_qt {
namespace {

TEST(FigureFormat, AmountsFactorsAndPercentages) {
  struct Case { std::string got; const char* want; };
  const Case cases[] = {
      {dollars("000123456", 2), "$1,234.56"},
      {dollars("000012345", 2), "$123.45"},
      {dollars("000000000", 2), "$0.00"},
      {dollars("000000007", 2), "$0.07"},
      {dollars("123456789", 2), "$1,234,567.89"},  // the form keeps every digit
      {dollars("001000000", 2), "$10,000.00"},
      {dollars_or_blank("000000", 2), ""},
      {dollars_or_blank("012137", 2), "$121.37"},
      {whole_dollars("20"), "$20"},
      {whole_dollars("00"), "$0"},
      {factor("11200", 4), "1.1200"},
      {factor("1620", 3), "1.620"},
      {factor("053711", 5), "0.53711"},
      {factor("010234", 4), "1.0234"},
      {factor("000000", 4), "0.0000"},
      {percent("075"), "75%"},
      {percent("100"), "100%"},
      {percent("000"), "0%"},
      // A field holding other than digits is shown as it stands.
      {dollars("0001 3456", 2), "0001 3456"},
      {factor("1A200", 4), "1A200"},
      {percent("   "), "   "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace qn::screen_qt
