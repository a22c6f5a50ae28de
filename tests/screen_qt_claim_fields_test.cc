// The claim fields of the form: their table and how keyed entries become
// data-block characters and back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>
#include <optional>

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

TEST(ClaimFields, KeyedEntriesAsBlockCharacters) {
  struct Case { EntryKind kind; const char* keyed; std::size_t width; std::optional<std::string> want; };
  const Case cases[] = {
      {EntryKind::date, "12/31/2006", 8, "12312006"},
      {EntryKind::date, "__/__/____", 8, "00000000"},   // nothing keyed
      {EntryKind::date, "12/3_/____", 8, std::nullopt}, // partly keyed
      {EntryKind::date, "02/30/2007", 8, "02302007"},   // not a calendar date: the front end judges
      {EntryKind::measure, "75.5", 5, "07550"},
      {EntryKind::measure, "170", 5, "17000"},
      {EntryKind::measure, "999.99", 5, "99999"},
      {EntryKind::measure, ".05", 5, "00005"},
      {EntryKind::measure, "", 5, "00000"},
      {EntryKind::measure, "1000", 5, std::nullopt},    // more than 999.99
      {EntryKind::measure, "75.555", 5, std::nullopt},  // more than two decimals
      {EntryKind::measure, "7,5", 5, std::nullopt},
      {EntryKind::digits, "821", 3, "821"},
      {EntryKind::digits, "82", 3, "82 "},
      {EntryKind::digits, "8a1", 3, std::nullopt},
      {EntryKind::text, "0012", 4, "0012"},
      {EntryKind::text, "  01", 4, "  01"},             // rural code keeps its leading spaces
      {EntryKind::text, "01", 5, "01   "},
      {EntryKind::text, "123456", 5, std::nullopt},
      {EntryKind::text, "AB\xe9", 4, std::nullopt},     // not plain ASCII
      {EntryKind::choice, "Independent", 14, "Independent   "},
      {EntryKind::choice, "", 14, "              "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyed);
    EXPECT_EQ(for_block(c.kind, c.keyed, c.width), c.want);
  }
}

TEST(ClaimFields, BlockCharactersAsShown) {
  EXPECT_EQ(for_form(EntryKind::date, "12312006"), "12/31/2006");
  EXPECT_EQ(for_form(EntryKind::date, "00000000"), "");
  EXPECT_EQ(for_form(EntryKind::measure, "07550"), "75.50");
  EXPECT_EQ(for_form(EntryKind::measure, "00005"), "0.05");
  EXPECT_EQ(for_form(EntryKind::measure, "00000"), "");
  EXPECT_EQ(for_form(EntryKind::measure, "07 50"), "07 50");  // not digits: as it stands
  EXPECT_EQ(for_form(EntryKind::choice, "Independent   "), "Independent");
  EXPECT_EQ(for_form(EntryKind::text, "  12"), "  12");
  // Every shown value goes back unchanged.
  for (const char* raw : {"12312006", "00000000"})
    EXPECT_EQ(for_block(EntryKind::date, for_form(EntryKind::date, raw).empty()
                                              ? "__/__/____"
                                              : for_form(EntryKind::date, raw),
                        8),
              raw);
  for (const char* raw : {"07550", "99999", "00000", "00001"})
    EXPECT_EQ(for_block(EntryKind::measure, for_form(EntryKind::measure, raw), 5), raw);
}

TEST(ClaimFields, IncompleteEntryMessagesNameTheField) {
  EXPECT_EQ(incomplete_entry_message(*claim_field_for(scr::thru_date)),
            "Through date: key all eight digits as MM/DD/YYYY, or clear the field.");
  EXPECT_EQ(incomplete_entry_message(*claim_field_for(scr::weight)),
            "Weight (kg): key a number from 0 to 999.99 with at most two decimals.");
}

}  // namespace
}  // namespace qn::screen_qt
