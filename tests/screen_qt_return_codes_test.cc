// The one-line meaning of every return code a pricing attempt can give.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen_qt/return_code_meanings.h"
#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

TEST(ReturnCodeMeanings, EveryCodeTheSystemProducesHasALine) {
  const char* codes[] = {"00", "01", "50", "52", "53", "54", "55", "56", "57", "58", "60", "61",
                         "62", "71", "72", "74", "75", "76", "90", "91", "92", "97", "98", "99"};
  ASSERT_EQ(return_code_meanings().size(), std::size(codes));
  for (const char* code : codes) {
    SCOPED_TRACE(code);
    const ReturnCodeMeaning* m = find_return_code(code);
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->meaning.size(), 20u);
    EXPECT_EQ(m->meaning.find('\n'), std::string_view::npos);
  }
  EXPECT_EQ(describe_return_code("61").substr(0, 46), "61 CBSA code not found in the wage-index table");
  // The shipped tables hold only some codes: the not-found meanings say so.
  EXPECT_NE(meaning_of("60").find("only some"), std::string_view::npos);
  EXPECT_NE(meaning_of("61").find("only some"), std::string_view::npos);
  EXPECT_NE(meaning_of("97").find("could not be loaded"), std::string_view::npos);
  EXPECT_EQ(find_return_code("63"), nullptr);
  EXPECT_NE(describe_return_code("63").find("not known"), std::string::npos);
  EXPECT_EQ(find_return_code("61")->field_to_check, &scr::cbsa);
  EXPECT_EQ(find_return_code("76")->field_to_check, &scr::birth_date);
}

}  // namespace
}  // namespace qn::screen_qt
