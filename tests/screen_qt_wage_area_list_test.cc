// The help's wage-area list generated from published wage data, through
// the driver's own reader.
#include <gtest/gtest.h>

#include <string>

#include "driver/wage_source.h"
#include "platform/screen_qt/wage_area_list.h"

namespace qn::screen_qt {
namespace {

namespace ws = driver::wage_source;

// Two small tab-separated tables are read into an MSA side and a CBSA side, and the C++ text
// generated from both is searched for the exact arrays expected.
TEST(WageAreaList, EveryCodeOnceWithItsWageIndexYears) {
  ws::Side msa, cbsa;
  // An empty string means the table was read; ASSERT stops here otherwise, since the later checks
  // need both sides filled.
  ASSERT_EQ(ws::build_msa("code\thospital_rate\tindependent_rate\n"
                          "9340\t137.02\t133.29\n"
                          "01\t127.57\t123.18\n",
                          msa),
            "");
  // 35084 comes twice, later year first, so merging and ordering are both exercised.
  ASSERT_EQ(ws::build_cbsa("code\tyear\twage_index\n"
                           "35084\t2009\t1.2396\n"
                           "35084\t2006\t1.2421\n"
                           "01\t2008\t0.7951\n"
                           "14600\t2009\t1.0461\n",
                           cbsa),
            "");
  std::string source = wage_area_source(msa, cbsa);
  // MSA rows carry no year, hence the empty last strings. Matching through the closing brace makes
  // an extra or missing entry fail.
  EXPECT_NE(source.find("constexpr WageArea msa[] = {\n"
                        "    {\"01\", true, \"\"},\n"
                        "    {\"9340\", false, \"\"},\n"
                        "};"),
            std::string::npos)
      << source;
  // The two 35084 rows become one entry, "2006, 2009".
  EXPECT_NE(source.find("constexpr WageArea cbsa[] = {\n"
                        "    {\"01\", true, \"2008\"},\n"
                        "    {\"14600\", false, \"2009\"},\n"
                        "    {\"35084\", false, \"2006, 2009\"},\n"
                        "};"),
            std::string::npos)
      << source;
}

}  // namespace
}  // namespace qn::screen_qt
