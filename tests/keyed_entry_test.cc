// Keyed text into the screen data block: what each kind of entry takes, what
// it refuses and why, and the way back to what a person reads.
#include "records/keyed_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "records/screen_data_block.h"

namespace qn::keyed {
namespace {

// The sizes are asserted before the loop because it indexes the expected list by the position in
// inputs(); an added or dropped input would otherwise read past its end. Names are compared in
// order, so moving a field on the list fails here too.
TEST(KeyedEntry, InputsAreTheClaimFieldsInFormOrder) {
  const Field* expected[] = {&scr::provider_type, &scr::msa,    &scr::cbsa,      &scr::thru_date,
                             &scr::birth_date,    &scr::height, &scr::weight,    &scr::cond_code,
                             &scr::rev_code,      &scr::patient_id};
  auto all = inputs();
  ASSERT_EQ(all.size(), std::size(expected));
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].field->name, expected[i]->name);
  // The lists are compared whole, so the order of the choices counts as well as their spelling.
  // The provider type starts with an empty choice, while the condition code spells out NA for its
  // first.
  auto provider = input_for(scr::provider_type)->choices;
  EXPECT_EQ(std::vector<std::string_view>(provider.begin(), provider.end()),
            (std::vector<std::string_view>{"", "Hospital Based", "Independent"}));
  auto cond = input_for(scr::cond_code)->choices;
  EXPECT_EQ(std::vector<std::string_view>(cond.begin(), cond.end()),
            (std::vector<std::string_view>{"NA", "73", "74"}));
  // A result field of the block is not an input, so looking it up gives null. Code that calls
  // input_for with an arbitrary field must test the pointer before using it.
  EXPECT_EQ(input_for(scr::final_amt), nullptr);
}

TEST(KeyedEntry, KeyedTextAsBlockCharactersOrTheReasonNot) {
  // One row per keyed text. An empty want means the text must be refused, and refusal then holds
  // how the reason begins; an accepted row leaves refusal empty.
  struct Case {
    Kind kind;
    const char* keyed;
    std::size_t width;
    std::optional<std::string> want;
    const char* refusal;  // start of the reason when refused
  };
  // A measure is stored in hundredths with no point, filled with zeros on the left: 75.5 becomes
  // 7550 and then 07550, so five characters end at 999.99. Leading zeros do not count against that
  // limit, as 0999.99 shows. Digits, text and choices are filled with blanks on the right instead,
  // so 82 in three characters is stored with one blank after it.
  const Case cases[] = {
      {Kind::date, "12/31/2006", 8, "12312006", ""},
      {Kind::date, "12312006", 8, "12312006", ""},
      {Kind::date, "__/__/____", 8, "00000000", ""},   // nothing keyed
      {Kind::date, "", 8, "00000000", ""},
      {Kind::date, "12/3_/____", 8, std::nullopt, "is not a whole date"},  // partly keyed
      {Kind::date, "02/30/2007", 8, "02302007", ""},   // not a calendar date: the front end judges
      {Kind::date, "2006-12-31", 8, std::nullopt, "is not a date as MM/DD/YYYY"},
      {Kind::date, "1/2/2006", 8, std::nullopt, "is not a date as MM/DD/YYYY"},
      {Kind::date, "123/12006", 8, std::nullopt, "is not a date as MM/DD/YYYY"},
      {Kind::measure, "75.5", 5, "07550", ""},
      {Kind::measure, "170", 5, "17000", ""},
      {Kind::measure, "165.50", 5, "16550", ""},
      {Kind::measure, "999.99", 5, "99999", ""},
      {Kind::measure, "0999.99", 5, "99999", ""},
      {Kind::measure, ".05", 5, "00005", ""},
      {Kind::measure, "1.", 5, "00100", ""},
      {Kind::measure, "", 5, "00000", ""},
      {Kind::measure, "1000", 5, std::nullopt, "is 1000 or more"},
      {Kind::measure, "75.555", 5, std::nullopt, "has more than two decimals"},
      {Kind::measure, "165,50", 5, std::nullopt, "has a comma"},
      {Kind::measure, ".", 5, std::nullopt, "is not a number"},
      {Kind::measure, "-5", 5, std::nullopt, "is not a number"},
      {Kind::measure, "1.2.3", 5, std::nullopt, "is not a number"},
      {Kind::digits, "821", 3, "821", ""},
      {Kind::digits, "82", 3, "82 ", ""},
      {Kind::digits, "8a1", 3, std::nullopt, "holds a character that is not a digit"},
      {Kind::digits, "0821", 3, std::nullopt, "is longer than its 3 digits"},
      {Kind::text, "0012", 4, "0012", ""},
      {Kind::text, "  01", 4, "  01", ""},             // rural code keeps its leading spaces
      {Kind::text, "01", 5, "01   ", ""},
      {Kind::text, "123456", 5, std::nullopt, "is longer than its 5 characters"},
      {Kind::text, "AB\xe9", 4, std::nullopt, "holds a character that is not plain text"},
      {Kind::choice, "Independent", 14, "Independent   ", ""},
      {Kind::choice, "", 14, "              ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyed);
    Conversion got = to_block(c.kind, c.keyed, c.width);
    EXPECT_EQ(got.characters, c.want);
    // Only the start of the reason is compared, so its wording may go on. For an accepted row this
    // compares two empty strings and proves nothing; the next check is the one that catches a
    // reason given along with characters.
    EXPECT_EQ(got.refusal.substr(0, std::string_view(c.refusal).size()), c.refusal);
    EXPECT_EQ(got.characters.has_value(), got.refusal.empty());

    // Straight into a block: the same characters at the field, nothing
    // around it touched, and a refused text leaves the block as it was.
    const Field field = char_field("SCR-TEST", 3, c.width);
    const Input input{&field, c.kind, {}};
    // The field starts at offset 3 and the widest row takes 14 characters, so it ends at 17 and
    // leaves marks on both sides of the 24. A write that starts early or runs long changes one of
    // them.
    std::string block(24, '#'), refusal;
    bool put_in = put(input, c.keyed, block.data(), refusal);
    EXPECT_EQ(put_in, c.want.has_value());
    EXPECT_EQ(refusal, got.refusal);
    std::string expected(24, '#');
    // An accepted text fills the whole width, padding included, so no mark may survive inside the
    // field. A refused row skips this and expects all 24 marks.
    if (c.want) expected.replace(3, c.want->size(), *c.want);
    EXPECT_EQ(block, expected);
  }
  // A 35-character patient ID is refused, not cut to 13.
  EXPECT_EQ(to_block(*input_for(scr::patient_id), std::string(35, 'P')).refusal,
            "is longer than its 13 characters");
}

// Zeros stand for nothing keyed in both dates and measures, so they are shown as an empty field
// and not as a date or 0.00.
TEST(KeyedEntry, BlockCharactersAsShownAndBack) {
  EXPECT_EQ(to_shown(Kind::date, "12312006"), "12/31/2006");
  EXPECT_EQ(to_shown(Kind::date, "00000000"), "");
  EXPECT_EQ(to_shown(Kind::measure, "07550"), "75.50");
  EXPECT_EQ(to_shown(Kind::measure, "00005"), "0.05");
  EXPECT_EQ(to_shown(Kind::measure, "00000"), "");
  EXPECT_EQ(to_shown(Kind::measure, "07 50"), "07 50");  // not digits: as it stands
  EXPECT_EQ(to_shown(Kind::choice, "Independent   "), "Independent");
  EXPECT_EQ(to_shown(Kind::text, "  12"), "  12");
  for (const char* raw : {"12312006", "00000000"})
    EXPECT_EQ(to_block(Kind::date, to_shown(Kind::date, raw), 8).characters, raw);
  // Text that is shown and read back unaltered must give the same characters. For instance 99999
  // is shown as 999.99 and returns as 99999, and 00000 passes through the empty text.
  for (const char* raw : {"07550", "99999", "00000", "00001"})
    EXPECT_EQ(to_block(Kind::measure, to_shown(Kind::measure, raw), 5).characters, raw);
}

}  // namespace
}  // namespace qn::keyed
