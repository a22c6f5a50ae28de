// The one table of return codes: every code the system produces, once, with
// a name and a meaning a user can act on.
#include "records/return_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qn::rtc {
namespace {

TEST(ReturnCodes, EveryCodeTheSystemProducesHasOneRow) {
  const char* codes[] = {"00", "01", "50", "52", "53", "54", "55", "56", "57", "58", "60", "61",
                         "62", "71", "72", "74", "75", "76", "90", "91", "92", "97", "98", "99"};
  ASSERT_EQ(std::size(table), std::size(codes));
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < std::size(codes); ++i) {
    SCOPED_TRACE(codes[i]);
    EXPECT_EQ(table[i].code, codes[i]);  // in code order, each once
    EXPECT_TRUE(names.insert(table[i].name).second) << "name used twice: " << table[i].name;
    EXPECT_GT(table[i].meaning.size(), 20u);
    EXPECT_EQ(table[i].meaning.find('\n'), std::string_view::npos);
  }
  // The system's own names where it has them.
  EXPECT_EQ(find("00")->name, "CLAIM-PAID");
  EXPECT_EQ(find("60")->name, "MSA-CBSA-PROB");
  EXPECT_EQ(find("98")->name, "THRU-DATE-PROB");
}

TEST(ReturnCodes, MeaningsSayWhatToCheck) {
  EXPECT_EQ(meaning_of("61").substr(0, 46), "CBSA code not found in the wage-index table; c");
  // The shipped tables hold only some codes: the not-found meanings say so.
  EXPECT_NE(meaning_of("60").find("only some"), std::string_view::npos);
  EXPECT_NE(meaning_of("61").find("only some"), std::string_view::npos);
  EXPECT_NE(meaning_of("97").find("could not be loaded"), std::string_view::npos);
  EXPECT_EQ(find("63"), nullptr);
  EXPECT_NE(meaning_of("63").find("not known"), std::string_view::npos);
  EXPECT_EQ(find("61")->concerns, &scr::cbsa);
  EXPECT_EQ(find("76")->concerns, &scr::birth_date);
  EXPECT_EQ(find("00")->concerns, nullptr);
  EXPECT_EQ(find("74")->owner, Owner::front_end);
  EXPECT_EQ(find("97")->owner, Owner::driver);
}

}  // namespace
}  // namespace qn::rtc
