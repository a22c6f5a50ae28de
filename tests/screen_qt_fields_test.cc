// The screen layer's pure parts: how figures are written on the result
// pages, how keyed entries become data-block characters and back, the
// return-code meanings, what the result pages may claim, and the choice of
// a window-system platform.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/screen_qt/claim_fields.h"
#include "platform/screen_qt/display_probe.h"
#include "platform/screen_qt/figure_format.h"
#include "platform/screen_qt/result_fields.h"
#include "platform/screen_qt/return_code_meanings.h"
#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

TEST(FigureFormat, AmountsFactorsAndPercentages) {
  struct Case { std::string got; const char* want; };
  // The second argument is the number of implied decimals: 000123456 with 2 splits into 0001234
  // and 56, drops the leading zeros, groups by thousands and reads $1,234.56. At least one digit
  // stays before the point, so 7 cents show as $0.07 and 053711 with 5 as 0.53711. Trailing
  // decimals are kept: 11200 with 4 is 1.1200. Of these functions only dollars_or_blank turns a
  // zero into an empty string.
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

TEST(ClaimFields, TableCoversEveryInputOnceInTabOrder) {
  const Field* expected[] = {&scr::provider_type, &scr::msa,    &scr::cbsa,      &scr::thru_date,
                             &scr::birth_date,    &scr::height, &scr::weight,    &scr::cond_code,
                             &scr::rev_code,      &scr::patient_id};
  auto fields = claim_fields();
  // ASSERT rather than EXPECT, because the loop below indexes expected by the table's size and
  // would read past the array if the table were longer.
  ASSERT_EQ(fields.size(), std::size(expected));
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].field->name, expected[i]->name);
    EXPECT_TRUE(names.insert(fields[i].object_name).second) << fields[i].object_name;
    EXPECT_FALSE(fields[i].help.empty());
  }
  // The choice lists are compared in order: provider type begins with an empty choice, which
  // counts as not filled in, while the condition code begins with NA.
  auto provider = claim_field_for(scr::provider_type)->choices;
  EXPECT_EQ(std::vector<std::string_view>(provider.begin(), provider.end()),
            (std::vector<std::string_view>{"", "Hospital Based", "Independent"}));
  auto cond = claim_field_for(scr::cond_code)->choices;
  EXPECT_EQ(std::vector<std::string_view>(cond.begin(), cond.end()),
            (std::vector<std::string_view>{"NA", "73", "74"}));
  EXPECT_EQ(claim_field_for(scr::final_amt), nullptr);
}

TEST(ClaimFields, KeyedEntriesAsBlockCharacters) {
  // A want of nullopt means the entry is refused. width is the length of the block field, and an
  // accepted entry comes out exactly that long.
  struct Case { EntryKind kind; const char* keyed; std::size_t width; std::optional<std::string> want; };
  // A measure is padded to three whole and two decimal digits, so 75.5 becomes 07550 and .05
  // becomes 00005. Digits, text and choices are filled with spaces on the right. A date drops its
  // slashes; the untouched mask becomes eight zeros, while a partly filled one is refused.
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

// for_form undoes for_block: a measure loses its leading zeros but keeps one digit before the
// point and both decimals, so 07550 reads 75.50. Zero dates and zero measures are shown as empty
// text.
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
  // These cover the largest value, zero and the smallest step: 00000 is shown empty and an empty
  // measure gives 00000 again, while 00001 goes through 0.01. The dates above differ in that the
  // empty text is first replaced by the mask, which is how an empty date is keyed.
  for (const char* raw : {"07550", "99999", "00000", "00001"})
    EXPECT_EQ(for_block(EntryKind::measure, for_form(EntryKind::measure, raw), 5), raw);
}

TEST(ClaimFields, IncompleteEntryMessagesNameTheField) {
  EXPECT_EQ(incomplete_entry_message(*claim_field_for(scr::thru_date)),
            "Through date: key all eight digits as MM/DD/YYYY, or clear the field.");
  EXPECT_EQ(incomplete_entry_message(*claim_field_for(scr::weight)),
            "Weight (kg): key a number from 0 to 999.99 with at most two decimals.");
}

TEST(ReturnCodeMeanings, EveryCodeTheSystemProducesHasALine) {
  const char* codes[] = {"00", "01", "50", "52", "53", "54", "55", "56", "57", "58", "60", "61",
                         "62", "71", "72", "74", "75", "76", "90", "91", "92", "97", "98", "99"};
  // With the sizes equal and each of these distinct codes found below, the table has no room for
  // an extra code or a repeated one.
  ASSERT_EQ(return_code_meanings().size(), std::size(codes));
  for (const char* code : codes) {
    SCOPED_TRACE(code);
    const ReturnCodeMeaning* m = find_return_code(code);
    // A missing row must end the test here, since the next lines dereference m.
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->meaning.size(), 20u);
    EXPECT_EQ(m->meaning.find('\n'), std::string_view::npos);
  }
  EXPECT_EQ(describe_return_code("61").substr(0, 46), "61 CBSA code not found in the wage-index table");
  // The shipped tables hold only some codes: the not-found meanings say so.
  EXPECT_NE(meaning_of("60").find("only some"), std::string_view::npos);
  EXPECT_NE(meaning_of("61").find("only some"), std::string_view::npos);
  EXPECT_NE(meaning_of("97").find("could not be loaded"), std::string_view::npos);
  // An unknown code has no row, so find_return_code gives nullptr, which callers must test for;
  // describe_return_code still returns a readable text.
  EXPECT_EQ(find_return_code("63"), nullptr);
  EXPECT_NE(describe_return_code("63").find("not known"), std::string::npos);
  EXPECT_EQ(find_return_code("61")->field_to_check, &scr::cbsa);
  EXPECT_EQ(find_return_code("76")->field_to_check, &scr::birth_date);
}

TEST(ResultFields, ShownFromTheBlock) {
  // The block is cleared first so that fields not set here hold their start-up characters; the
  // zero figures checked below rely on that.
  ScreenDataBlock block;
  scr::clear(block.data());
  put_text(block.data(), scr::final_amt, "000123456");
  put_text(block.data(), scr::train_title, "Training");
  put_text(block.data(), scr::labor_pct, "053711");
  // Returns a copy of the row. An unknown name records a failure and falls back to the first row,
  // so the test can go on to its other checks.
  auto find = [](std::string_view name) {
    for (const ResultField& f : result_fields())
      if (f.object_name == name) return f;
    ADD_FAILURE() << name;
    return result_fields()[0];
  };
  EXPECT_EQ(shown_text(find("final_amt"), block.data()), "$1,234.56");
  EXPECT_EQ(shown_text(find("train_title"), block.data()), "Training");
  EXPECT_EQ(shown_text(find("labor_pct"), block.data()), "0.53711");
  // Zero figures: dollars on the final payment page, blank on the calculations page.
  EXPECT_EQ(shown_text(find("cbsa_wage_amt"), block.data()), "$0.00");
  EXPECT_EQ(shown_text(find("calc_cbsa_wage_amt"), block.data()), "");
  EXPECT_EQ(shown_text(find("train_amt"), block.data()), "$0");
}

TEST(ResultFields, WhatThePagesMayClaim) {
  // With the first argument false nothing has been priced, even though the code is 00. After
  // pricing, 00 makes the results current; the other codes tried give previous when the third
  // argument is true and none when it is false.
  EXPECT_EQ(results_state(false, "00", false), ResultsState::nothing_priced_yet);
  EXPECT_EQ(results_state(true, "00", true), ResultsState::current);
  EXPECT_EQ(results_state(true, "61", true), ResultsState::previous);
  EXPECT_EQ(results_state(true, "01", true), ResultsState::previous);  // no results were moved
  EXPECT_EQ(results_state(true, "76", false), ResultsState::none);
}

TEST(DisplayProbe, ChoosesOnlyAPlatformThatCanStart) {
  PlatformProbes probes{
      [](std::string_view name) {
        return name == "xcb" || name == "offscreen" || name == "minimal" || name == "eglfs";
      },
      [](std::string_view display) { return display == ":0"; }};
  struct Case { DisplayEnvironment env; bool usable; const char* platform; std::string_view tag; };
  // An xcb request needs a display that answers: with no display it gives tag_no_platform and with
  // :9 tag_x_refused, so the two causes can be told apart. Options after a colon stay in the
  // platform returned, although the probe knows only the bare name.
  const Case cases[] = {
      {{"", "", ""}, false, "", tag_no_display},
      {{"", ":0", ""}, true, "xcb", {}},
      {{"", ":9", ""}, false, "", tag_x_refused},
      {{"", "", "wayland-0"}, false, "", tag_no_platform},  // no wayland plugin here
      {{"offscreen", "", ""}, true, "offscreen", {}},
      {{"offscreen:fontengine=freetype", "", ""}, true, "offscreen:fontengine=freetype", {}},
      {{"xcb", "", ""}, false, "", tag_no_platform},
      {{"xcb", ":9", ""}, false, "", tag_x_refused},
      {{"wayland;xcb", ":0", ""}, true, "xcb", {}},
      {{"bogus", ":0", ""}, false, "", tag_no_platform},
      {{"eglfs", ":0", ""}, false, "", tag_no_platform},  // needs a device; not tried
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.qpa_platform + "|" + c.env.x_display + "|" + c.env.wayland_display);
    PlatformChoice got = choose_platform(c.env, probes);
    EXPECT_EQ(got.usable, c.usable);
    EXPECT_EQ(got.platform, c.platform);
    EXPECT_EQ(got.tag, c.tag);
    // A refusal must carry a four-character tag, whichever reason it gives.
    EXPECT_TRUE(got.usable || got.tag.size() == 4);
  }
}

}  // namespace
}  // namespace qn::screen_qt
