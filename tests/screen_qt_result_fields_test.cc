// The figures of the result pages taken from the block, and what the pages
// may claim about them.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen_qt/result_fields.h"
#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

TEST(ResultFields, ShownFromTheBlock) {
  ScreenDataBlock block;
  scr::clear(block.data());
  put_text(block.data(), scr::final_amt, "000123456");
  put_text(block.data(), scr::train_title, "Training");
  put_text(block.data(), scr::labor_pct, "053711");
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
  EXPECT_EQ(results_state(false, "00", false), ResultsState::nothing_priced_yet);
  EXPECT_EQ(results_state(true, "00", true), ResultsState::current);
  EXPECT_EQ(results_state(true, "00", true, true), ResultsState::changed);
  EXPECT_EQ(results_state(true, "61", true, true), ResultsState::previous);
  EXPECT_EQ(results_state(true, "61", true), ResultsState::previous);
  EXPECT_EQ(results_state(true, "01", true), ResultsState::previous);  // no results were moved
  EXPECT_EQ(results_state(true, "76", false), ResultsState::none);
}

}  // namespace
}  // namespace qn::screen_qt
