// The claim fields of the form: every input once, in tab order, with what the
// form shows for it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/screen_qt/claim_fields.h"
#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

TEST(ClaimFields, TableCoversEveryInputOnceInTabOrder) {
  const Field* expected[] = {&scr::provider_type, &scr::msa,    &scr::cbsa,      &scr::thru_date,
                             &scr::birth_date,    &scr::height, &scr::weight,    &scr::cond_code,
                             &scr::rev_code,      &scr::patient_id};
  auto fields = claim_fields();
  ASSERT_EQ(fields.size(), std::size(expected));
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].field->name, expected[i]->name);
    EXPECT_TRUE(names.insert(fields[i].object_name).second) << fields[i].object_name;
    EXPECT_FALSE(fields[i].help.empty());
  }
  auto provider = claim_field_for(scr::provider_type)->choices;
  EXPECT_EQ(std::vector<std::string_view>(provider.begin(), provider.end()),
            (std::vector<std::string_view>{"", "Hospital Based", "Independent"}));
  auto cond = claim_field_for(scr::cond_code)->choices;
  EXPECT_EQ(std::vector<std::string_view>(cond.begin(), cond.end()),
            (std::vector<std::string_view>{"NA", "73", "74"}));
  EXPECT_EQ(claim_field_for(scr::final_amt), nullptr);
}

TEST(ClaimFields, IncompleteEntryMessagesNameTheField) {
  EXPECT_EQ(incomplete_entry_message(*claim_field_for(scr::thru_date)),
            "Through date: key all eight digits as MM/DD/YYYY, or clear the field.");
  EXPECT_EQ(incomplete_entry_message(*claim_field_for(scr::weight)),
            "Weight (kg): key a number from 0 to 999.99 with at most two decimals.");
}

}  // namespace
}  // namespace qn::screen_qt
