// What the form marks on the claim fields as keyed: what a field cannot
// hold, with the system's reason, and, once pricing was asked for, every
// needed field left empty, the wage areas by the through year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen_qt/claim_fields.h"
#include "platform/screen_qt/entry_marks.h"
#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

// The fields' texts in claim_fields() order, starting from a claim that
// is complete for a 2007 through date.
struct Texts {
  // Runs parallel to claim_fields(): v[i] is the text of claim_fields()[i], and entry_marks takes
  // and returns vectors in that same order.
  std::vector<std::string> v;
  // Fields are matched by the address of their scr descriptor, not by name. The patient ID has no
  // line here and stays empty, which draws no mark even after pricing was asked for.
  Texts() {
    for (const ClaimField& f : claim_fields()) {
      const char* t = "";
      if (f.field == &scr::provider_type) t = "Independent";
      if (f.field == &scr::msa) t = "0012";
      if (f.field == &scr::cbsa) t = "35084";
      if (f.field == &scr::thru_date) t = "03/15/2007";
      if (f.field == &scr::birth_date) t = "06/01/1948";
      if (f.field == &scr::height) t = "172.5";
      if (f.field == &scr::weight) t = "81,25";
      if (f.field == &scr::cond_code) t = "NA";
      if (f.field == &scr::rev_code) t = "821";
      v.push_back(t);
    }
  }
  // Replaces one text and returns the object so calls can be chained. A field that is not in
  // claim_fields() changes nothing.
  Texts& set(const Field& field, std::string text) {
    for (std::size_t i = 0; i < claim_fields().size(); ++i)
      if (claim_fields()[i].field == &field) v[i] = std::move(text);
    return *this;
  }
};

// The fallback text differs from an empty mark, so asking for a field outside the table fails a
// comparison with "" instead of passing as unmarked.
std::string mark_of(const std::vector<std::string>& marks, const Field& field) {
  for (std::size_t i = 0; i < claim_fields().size(); ++i)
    if (claim_fields()[i].field == &field) return marks[i];
  return "no such field";
}

// Keeps the order of the fields, so comparing the result with a list also checks the order of the
// messages.
std::vector<std::string> marked(const std::vector<std::string>& marks) {
  std::vector<std::string> out;
  for (const std::string& m : marks)
    if (!m.empty()) out.push_back(m);
  return out;
}

TEST(EntryMarks, ACommaIsTheDecimalMarkAndNothingIsCutOrRounded) {
  struct Case {
    const Field* field;
    const char* text;
    const char* characters;  // nullptr: refused
    const char* mark;
  };
  // A height or weight becomes five digits with two implied decimals: 165,5 is read as 165.50 and
  // gives 16550. In 1,234.5 the comma is not taken as a thousands separator, so the text is
  // refused. It is read_entry that accepts the comma; for_block given 7,5 directly returns
  // nothing.
  const Case cases[] = {
      {&scr::height, "165,50", "16550", ""},
      {&scr::height, "165,5", "16550", ""},
      {&scr::weight, "48.555", nullptr, "Weight (kg) has more than two decimals."},
      {&scr::weight, "48,555", nullptr, "Weight (kg) has more than two decimals."},
      {&scr::height, "1000", nullptr, "Height (cm) is 1000 or more."},
      {&scr::height, "1,234.5", nullptr, "Height (cm) is not a number."},
      {&scr::patient_id, "A23456789012345678901234567890ABCDE", nullptr,
       "Patient ID is longer than its 13 characters."},
      {&scr::patient_id, "\xc3\xa9tude", nullptr,
       "Patient ID holds a character that is not plain text (ASCII)."},
      {&scr::cbsa, "350841", nullptr, "CBSA is longer than its 5 characters."},
      {&scr::rev_code, "82a", nullptr, "Revenue code holds a character that is not a digit."},
      {&scr::thru_date, "03/1_/2007", nullptr, "Through date is not a whole date as MM/DD/YYYY."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ClaimField& entry = *claim_field_for(*c.field);
    keyed::Conversion read = read_entry(entry, c.text);
    if (c.characters)
      EXPECT_EQ(read.characters, std::string(c.characters));
    else
      EXPECT_FALSE(read.characters);
    // Refusals are marked as typed, before any pricing was asked for.
    std::vector<std::string> marks = entry_marks(Texts().set(*c.field, c.text).v, false);
    EXPECT_EQ(mark_of(marks, *c.field), c.mark);
    // The other texts come from the complete claim, so the count shows that one bad entry does not
    // mark its neighbours. An empty c.mark starts with NUL, which makes the expected count 0.
    EXPECT_EQ(marked(marks).size(), *c.mark ? 1u : 0u);
  }
}

TEST(EntryMarks, ABlankFormIsMarkedAtOnceAfterPricingWasAsked) {
  Texts fresh;
  for (std::string& t : fresh.v) t.clear();
  // A fresh form: the condition code's list starts on NA, the dates show their mask.
  std::vector<std::string> blank = fresh.set(scr::cond_code, "NA")
                                       .set(scr::thru_date, "__/__/____")
                                       .set(scr::birth_date, "__/__/____")
                                       .v;
  EXPECT_TRUE(marked(entry_marks(blank, false)).empty());  // nothing before the first Price
  std::vector<std::string> marks = entry_marks(blank, true);
  // MSA and CBSA are absent because without a through year nothing says which is needed. The
  // condition code already holds NA and the patient ID may be blank, so six of the ten fields are
  // listed.
  EXPECT_EQ(marked(marks),
            (std::vector<std::string>{
                "Provider type is empty: choose Hospital Based or Independent.",
                "Through date is empty: key the claim's through date as MM/DD/YYYY.",
                "Birth date is empty: key the patient's birth date as MM/DD/YYYY.",
                "Height (cm) is empty or zero: key the height in centimetres, e.g. 170.50.",
                "Weight (kg) is empty or zero: key the weight in kilograms, e.g. 75.50.",
                "Revenue code is empty: key the last three digits of the revenue center code.",
            }));
}

// Which wage-area code is needed follows the claim's through year.
TEST(EntryMarks, TheThroughYearDecidesWhichWageAreaIsNeeded) {
  struct Case {
    const char* thru_date;
    bool msa_needed;
    bool cbsa_needed;
  };
  // The rows sit on both sides of the year changes: the MSA is needed through 2008 and the CBSA
  // from 2006 on, so claims of 2006 to 2008 need both.
  const Case cases[] = {
      {"06/15/2005", true, false},  {"01/02/2006", true, true},  {"12/31/2008", true, true},
      {"01/01/2009", false, true},  {"02/30/2009", false, true},  // not a real date, but its year is
                                                                  // plain
      {"__/__/____", false, false},                               // no year: nothing can be said
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thru_date);
    std::vector<std::string> marks = entry_marks(
        Texts().set(scr::thru_date, c.thru_date).set(scr::msa, "").set(scr::cbsa, "").v, true);
    // The text from position 6 of MM/DD/YYYY is the year. For the empty mask this gives ____,
    // which goes unused because neither code is needed in that row.
    std::string year = std::string(c.thru_date).substr(6);
    EXPECT_EQ(mark_of(marks, scr::msa), c.msa_needed ? "MSA is empty; a claim of " + year +
                                                           " needs it: key the MSA wage-area code."
                                                     : "");
    EXPECT_EQ(mark_of(marks, scr::cbsa), c.cbsa_needed ? "CBSA is empty; a claim of " + year +
                                                             " needs it: key the CBSA wage-area code."
                                                       : "");
  }
}

TEST(EntryMarks, AWageAreaCodeBlankedForItsYearIsExplained) {
  const ClaimField& msa = *claim_field_for(scr::msa);
  const ClaimField& cbsa = *claim_field_for(scr::cbsa);
  // The arguments are the field, the code as keyed, the code the block holds afterwards and the
  // through year. A note is written when a keyed code ended up blank in a year that does not use
  // that area. Spaces are trimmed in the message, so "  12" is reported as 12.
  EXPECT_EQ(unused_code_note(msa, "1234", "    ", 2009),
            "MSA 1234 was not used: the wage adjustment of a 2009 claim rests on the CBSA alone.");
  EXPECT_EQ(unused_code_note(cbsa, "35084", "     ", 2005),
            "CBSA 35084 was not used: the wage adjustment of a 2005 claim rests on the MSA alone.");
  EXPECT_EQ(unused_code_note(msa, "  12", "    ", 2009),
            "MSA 12 was not used: the wage adjustment of a 2009 claim rests on the CBSA alone.");
  // Kept, normalised, never keyed, or refused for want of a digit in a year that needs it.
  EXPECT_EQ(unused_code_note(msa, "KQTV", "KQTV", 2009), "");
  EXPECT_EQ(unused_code_note(msa, "0012", "  12", 2007), "");
  EXPECT_EQ(unused_code_note(cbsa, "     ", "     ", 2005), "");
  EXPECT_EQ(unused_code_note(msa, "AB  ", "    ", 2007), "");
  EXPECT_EQ(unused_code_note(msa, "1234", "    ", std::nullopt), "");
}

TEST(EntryMarks, ThroughYearOfTheBlockDate) {
  // The year is the last four of exactly eight digits, taken without judging month and day, so
  // month 13 still gives 2007. All zeros mean no date, and a short or non-digit text gives no
  // year.
  EXPECT_EQ(thru_year_of("06152009"), 2009);
  EXPECT_EQ(thru_year_of("13452007"), 2007);
  EXPECT_EQ(thru_year_of("00000000"), std::nullopt);
  EXPECT_EQ(thru_year_of("0615200"), std::nullopt);
  EXPECT_EQ(thru_year_of("06_52009"), std::nullopt);
}

}  // namespace
}  // namespace qn::screen_qt
