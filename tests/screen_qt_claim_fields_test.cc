// The claim fields of the form: every input once, in tab order, with what the
// form shows for it.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/screen_qt/claim_fields.h"
#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

TEST(ClaimFields, TableCoversEveryInputOnceInTabOrder) {
  const Field* expected[] = {&scr::provider_type, &scr::msa,       &scr::cbsa,   &scr::thru_date,
                             &scr::birth_date,    &scr::height,    &scr::weight, &scr::cond_code,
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

// Each field is reached with Alt and its own letter, which no button holds
// (Price, pRint, Help, eXit), and the letter is one of the label's.
TEST(ClaimFields, AltLettersAreTheLabelsOwnAndUnique) {
  std::set<char> letters = {'p', 'r', 'h', 'x'};
  for (const ClaimField& f : claim_fields()) {
    SCOPED_TRACE(f.label);
    std::string m(f.mnemonic);
    std::size_t amp = m.find('&');
    ASSERT_NE(amp, std::string::npos);
    ASSERT_LT(amp + 1, m.size());
    EXPECT_TRUE(letters.insert(static_cast<char>(std::tolower(m[amp + 1]))).second) << m;
    m.erase(amp, 1);
    EXPECT_EQ(m, f.label);
  }
}

}  // namespace
}  // namespace qn::screen_qt
