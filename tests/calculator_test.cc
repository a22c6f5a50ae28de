/*
 * Prices claims and compares what the calculator leaves in the payment record and in the bill,
 * which it both reads and writes. A typical test takes the valid 2009 claim built by Claim,
 * changes the fields it is about, calls price and reads the results back with get. Loops over
 * every_release hold a rule across releases, while the worked amounts belong to release 9.1. Some
 * tests go round price: to a single pricing step, to the library entries, or to the wrapper that
 * turns an exception into a status.
 */
#include "calculators/calculator.h"

#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "calculator_records.h"
#include "calculators/exact_body_size.h"
#include "platform/library_loader.h"

namespace qn::calc {
namespace {

using testing::Claim;
using testing::get;
using testing::put;

TEST(Calculator, WorkedExampleHospitalBased) {
  Claim claim;
  claim.price(release_091);
  EXPECT_EQ(claim.rtc(), "00");
  // 133.81 x 1.000 (age 65) x 0.9891 (surface area) x 1.0000 (mass index) x 0.9116 x 1.1520 =
  // 138.99.
  EXPECT_EQ(get(claim.pps, pps::final_amt), "000013899");
  EXPECT_EQ(get(claim.pps, pps::wage_adj_rate), "013381");
  EXPECT_EQ(get(claim.pps, pps::calc_version), "C09.1");
  EXPECT_EQ(get(claim.pps, pps::pay_msa_code), "5120");
  EXPECT_EQ(get(claim.pps, pps::pay_cbsa_code), "33460");
  EXPECT_EQ(get(claim.pps, pps::pay_cond_code), "  ");
  EXPECT_EQ(get(claim.pps, pps::pay_rev_center_code), "0821");
  // The two shares add up to 1.00000, so a wage index of 1.0000 gives the unadjusted rate back:
  // 71.87 + 61.94 = 133.81.
  EXPECT_EQ(get(claim.pps, pps::labor_pct), "053711");
  EXPECT_EQ(get(claim.pps, pps::nonlabor_pct), "046289");
  EXPECT_EQ(get(claim.pps, pps::age_factor), "1000");
  EXPECT_EQ(get(claim.pps, pps::bsa_factor), "09891");
  EXPECT_EQ(get(claim.pps, pps::bmi_factor), "10000");
  EXPECT_EQ(get(claim.pps, pps::bud_ntr_factor), "09116");
  // Detail mode.
  EXPECT_EQ(get(claim.pps, pps::detail_area_3), "013000010000053711  ");
  EXPECT_EQ(get(claim.pps, pps::detail_area_4), std::string(14, ' ') + "000100");
  EXPECT_EQ(get(claim.bill, bill::facility_rate), "000013899");
  EXPECT_EQ(get(claim.bill, bill::detail_area_1), "11520000000013381   ");
  // Reads as the wage amount 133.81, the eight-character training text, the age 065, two spaces
  // and the request T.
  EXPECT_EQ(get(claim.bill, bill::detail_area_2), "013381 A 00   065  T");
}

TEST(Calculator, WorkedExampleIndependentChildAtHome) {
  Claim claim;
  put(claim.bill, bill::provider_type, "41");
  // Birth and through date share the month of March, so the age is the plain difference of the
  // years, 15. Under 18 the age factor is 1.620 and both body-size factors stay at 1.0000.
  put(claim.bill, bill::birth_date, "19940301");
  put(claim.bill, bill::cond_code, "74");
  put(claim.bill, bill::rev_center_code, "0841");
  put(claim.cbsa, cbsa_wage::cbsa_wage_index, "012345");
  claim.price(release_091);
  EXPECT_EQ(claim.rtc(), "00");
  // 133.81 x (0.53711 x 1.2345 + 0.46289) = 150.66: the index scales the labor share alone.
  EXPECT_EQ(get(claim.bill, bill::dtl_cbsa_wage_amt), "015066");
  // 150.66 x 1.620 x 0.9116 x 1.1520 = 256.31, the amount before the home dialysis fraction is
  // applied.
  EXPECT_EQ(get(claim.bill, bill::facility_rate), "000025631");
  // Condition 74 with revenue code 0841 pays the fraction 0.428571 of the facility rate: 256.31 x
  // 0.428571 = 109.85.
  EXPECT_EQ(get(claim.pps, pps::final_amt), "000010985");
  EXPECT_EQ(get(claim.pps, pps::wage_adj_rate), "015066");
  EXPECT_EQ(get(claim.bill, bill::dtl_training), "00428571");
  // Provider type 41 selects the independent MSA rate, 125.50; type 40 in the example above shows
  // 130.00.
  EXPECT_EQ(get(claim.pps, pps::dtl_msa_rate), "012550");
  EXPECT_EQ(get(claim.pps, pps::age_factor), "1620");
  EXPECT_EQ(get(claim.pps, pps::bsa_factor), "10000");
  EXPECT_EQ(get(claim.bill, bill::dtl_age), "015");
}

// The outcome hangs on the pair of codes, not on either alone. Condition 73 adds 20.00 for 0821,
// 0831 and 0851 (138.99 + 20.00 = 158.99) but 12.00 for 0841. Condition 74 with 0841 or 0851
// multiplies instead: 138.99 x 0.428571 = 59.57. The remaining pairs leave 138.99 as it is.
TEST(Calculator, TrainingAddOnAndHomeDialysisRate) {
  struct Case { const char* cond; const char* rev; const char* final_amt; const char* training; };
  const Case cases[] = {
      {"73", "0821", "000015899", " A 20   "}, {"73", "0831", "000015899", " A 20   "},
      {"73", "0851", "000015899", " A 20   "}, {"73", "0841", "000015099", " A 12   "},
      {"73", "0880", "000013899", " A 00   "}, {"73", "0881", "000013899", " A 00   "},
      {"74", "0841", "000005957", "00428571"}, {"74", "0851", "000005957", "00428571"},
      {"74", "0821", "000013899", " A 00   "}, {"74", "0831", "000013899", " A 00   "},
      {"74", "0880", "000013899", " A 00   "}, {"  ", "0841", "000013899", " A 00   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cond) + "/" + c.rev);
    Claim claim;
    put(claim.bill, bill::cond_code, c.cond);
    put(claim.bill, bill::rev_center_code, c.rev);
    claim.price(release_091);
    EXPECT_EQ(claim.final_amt(), c.final_amt);
    EXPECT_EQ(get(claim.bill, bill::dtl_training), c.training);
    EXPECT_EQ(get(claim.bill, bill::facility_rate), "000013899");  // before the add-on
    EXPECT_EQ(get(claim.pps, pps::pay_cond_code), c.cond);
  }
}

TEST(Calculator, WithoutDetailModeTheDetailAreasAreBlank) {
  for (const Release* r : every_release) {
    SCOPED_TRACE(r->version);
    Claim detail, plain;
    put(plain.bill, bill::detail_request, " ");
    // The X's show that pricing without detail blanks the area actively; text left from an earlier
    // run must not survive.
    put(plain.bill, bill::detail_area_1, "XXXXXXXXXXXXXXXXXXXX");
    detail.price(*r);
    plain.price(*r);
    EXPECT_EQ(plain.rtc(), "00");
    EXPECT_EQ(plain.final_amt(), detail.final_amt());
    EXPECT_EQ(get(plain.bill, bill::facility_rate), get(detail.bill, bill::facility_rate));
    EXPECT_EQ(get(plain.bill, bill::detail_area_1), std::string(20, ' '));
    EXPECT_EQ(get(plain.bill, bill::detail_area_2), std::string(20, ' '));
    EXPECT_EQ(get(plain.pps, pps::detail_area_3), std::string(20, ' '));
    EXPECT_EQ(get(plain.pps, pps::detail_area_4), std::string(20, ' '));
    EXPECT_EQ(get(plain.pps, pps::calc_version), r->version);
    // Guards the comparison itself: if the detail claim were blank too, the checks above would not
    // show that the request makes a difference.
    EXPECT_NE(get(detail.pps, pps::detail_area_4), std::string(20, ' '));
  }
}

// Only "T" asks for detail: any other DETAIL-REQUEST, a lower-case "t"
// among them, is priced as a claim without detail mode.
TEST(Calculator, OnlyCapitalTAsksForDetail) {
  for (const Release* r : every_release) {
    Claim plain;
    put(plain.bill, bill::detail_request, " ");
    plain.price(*r);
    for (const char* request : {"t", "Y", "1", "F", "\0"}) {
      SCOPED_TRACE(std::string(r->version) + " [" + request + "]");
      Claim claim;
      // The explicit length makes the NUL case a one-character text. Converted from the bare
      // pointer it would be empty, shorter than put asks for.
      put(claim.bill, bill::detail_request, std::string_view(request, 1));
      claim.price(*r);
      EXPECT_EQ(claim.pps, plain.pps);
      // The two bills went in with different request characters, so equality of the whole records
      // also requires pricing to leave the same byte at DETAIL-REQUEST.
      EXPECT_EQ(claim.bill, plain.bill);
      EXPECT_EQ(get(claim.bill, bill::detail_area_2), std::string(20, ' '));
    }
  }
}

TEST(Calculator, ProviderType05IsPricedAsHospitalBased) {
  for (const Release* r : every_release) {
    // Release 5.6 is left out, so the equality is asserted for the other releases only.
    if (r == &release_056) continue;
    Claim hospital, type05;
    put(type05.bill, bill::provider_type, "05");
    hospital.price(*r);
    type05.price(*r);
    EXPECT_EQ(type05.pps, hospital.pps) << r->version;
  }
}

// An overpunched last character carries both a digit and the sign: } is 0 with minus, { is 0 with
// plus, N is 5 with minus. With index zero the labor share drops out: 133.81 x 0.46289 = 61.94,
// and the case-mix, 0.9116 and 1.1520 factors bring it to 64.34.
TEST(Calculator, SignedWageIndexIsUsedByItsMagnitude) {
  struct Case { const char* index; const char* final_amt; const char* dtl_index; };
  const Case cases[] = {
      {"010000", "000013899", "010000"},
      {"01000}", "000013899", "010000"},  // -1.0000
      {"01000{", "000013899", "010000"},  // +1.0000
      {"01000 ", "000013899", "010000"},  // not a digit nor an overpunch: 0
      {"000000", "000006434", "000000"},  // the non-labor portion alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Claim claim;
    put(claim.cbsa, cbsa_wage::cbsa_wage_index, c.index);
    claim.price(release_091);
    EXPECT_EQ(claim.final_amt(), c.final_amt);
    EXPECT_EQ(get(claim.pps, pps::dtl_wage_index), c.dtl_index);
  }
  // An overpunched -1.2345 prices the independent example as +1.2345.
  Claim negative;
  put(negative.bill, bill::provider_type, "41");
  put(negative.cbsa, cbsa_wage::cbsa_wage_index, "01234N");
  negative.price(release_091);
  EXPECT_EQ(get(negative.bill, bill::dtl_cbsa_wage_amt), "015066");
}

// No wage record can make WAGE-TOTAL reach 10000.00 (the largest is about
// 9442 in release 6.2), so the store is shown on the steps directly.
TEST(Calculator, WageTotalBeyondSixDigitsIsCutOnlyInWageAdjRate) {
  Claim claim;
  WorkValues work;
  work.wage_total = Amount::from_units(1234567);
  work.drug_factor = release_091.drug_factor;
  work.age_factor = age_factor(65);  // 1.000
  // Age 17 is passed just to get neutral size factors; from 18 on this height and weight would
  // give 0.9891. It need not agree with the 65 used for the age factor.
  work.size = size_factors(17000, 7000, 17);  // 1.0000 and 1.0000
  adjust_for_case_mix_and_training(release_091, work, claim.bill.data(), claim.pps.data());
  // 12345.67 loses its leading 1 in the six-digit field, while the final amount is still worked
  // out from the full value.
  EXPECT_EQ(get(claim.pps, pps::wage_adj_rate), "234567");
  EXPECT_EQ(claim.final_amt(), "001296497");  // 12345.67 x 0.9116 x 1.1520
}

TEST(Calculator, EveryResultByteIsWrittenOverWhateverWasThere) {
  Claim clean, dirty;
  // The clean record starts from pps::clear and this one from X's, so a byte that pricing skips
  // shows up as a difference.
  dirty.pps.fill('X');
  put(dirty.bill, bill::detail_area_1, "XXXXXXXXXXXXXXXXXXXX");
  put(dirty.bill, bill::dtl_base_rate, "XXXXXX");
  put(dirty.bill, bill::dtl_training, "XXXXXXXX");
  put(dirty.bill, bill::dtl_age, "XXX");
  clean.price(release_080);
  dirty.price(release_080);
  EXPECT_EQ(dirty.pps, clean.pps);
  EXPECT_EQ(std::string(dirty.bill.data(), 57), std::string(clean.bill.data(), 57));
  EXPECT_EQ(get(dirty.bill, bill::dtl_age), get(clean.bill, bill::dtl_age));
  EXPECT_EQ(get(dirty.bill, bill::dtl_training), get(clean.bill, bill::dtl_training));
}

// Bytes of every kind in every field the calculator reads: the result is
// one of the calculator's codes with well-formed digit fields, never a crash
// (the sanitizer build checks for undefined behaviour on the way).
TEST(Calculator, AnyBytesGiveAReturnCodeAndWellFormedFields) {
  const Field* fields[] = {&bill::cond_code,     &bill::rev_center_code, &bill::patient_height,
                           &bill::patient_weight, &bill::thru_date,      &bill::birth_date,
                           &bill::special_pmt_ind, &bill::provider_type, &bill::detail_request};
  // Digits, overpunch characters, the request letter T and bytes outside printable ASCII. The
  // count 24 must match the literal: a larger one would read past its end. NUL is appended
  // separately.
  const std::string palette = std::string("0123456789 {}ABIJRT-.\x7f\x80\xff", 24) + '\0';
  // The fixed seed repeats the same claims on each run, so a failure can be reproduced.
  std::mt19937 rng(20090315);
  auto random_text = [&](std::size_t n) {
    std::string s(n, ' ');
    for (char& c : s) c = palette[rng() % palette.size()];
    return s;
  };
  // 97 is not among these codes: it is written by priced_or_refused when something is thrown, and
  // price calls price_claim without that wrapper.
  const std::string codes = "00 52 53 54 55 56 57 58 71 72";
  for (int i = 0; i < 20000; ++i) {
    Claim claim;
    // Each field is replaced about one time in three, so many claims carry only a few odd fields
    // and are not all refused for the same reason.
    for (const Field* f : fields)
      if (rng() % 3 == 0) put(claim.bill, *f, random_text(f->width));
    if (rng() % 2) put(claim.msa, msa_rate::msa_hosp_rate, random_text(6));
    if (rng() % 2) put(claim.msa, msa_rate::msa_indep_rate, random_text(6));
    if (rng() % 2) put(claim.cbsa, cbsa_wage::cbsa_wage_index, random_text(6));
    const Release& r = *every_release[rng() % std::size(every_release)];
    claim.price(r);
    const std::string code = claim.rtc();
    ASSERT_NE(codes.find(code), std::string::npos) << code;
    ASSERT_EQ(get(claim.pps, pps::calc_version), r.version);
    for (const Field& f : pps::fields) {
      if (f.kind == FieldKind::digits) {
        ASSERT_TRUE(is_numeric(claim.pps.data(), f)) << f.name;
      }
    }
    // FACILITY-RATE lies in the bill, and this test asks for digits there only when the claim was
    // priced.
    if (code == "00") {
      ASSERT_TRUE(is_numeric(claim.bill.data(), bill::facility_rate));
    }
  }
}

// Work values live on each call's stack: claims priced on several threads at
// once come out as they do one at a time.
TEST(Calculator, ClaimsPricedOnSeveralThreadsAgree) {
  // Both numbers stay at five digits, which with the four zeros fill the nine-character fields.
  // For i below 2000 heights run from 100.00 to 239.93 and weights from 100.00 to 359.87; i = 1
  // gives 000010007 and 000010013.
  auto claim_for = [](int i) {
    Claim c;
    std::string height = "0000" + std::to_string(10000 + i * 7 % 19000);
    std::string weight = "0000" + std::to_string(10000 + i * 13 % 30000);
    put(c.bill, bill::patient_height, height);
    put(c.bill, bill::patient_weight, weight);
    return c;
  };
  constexpr int n = 2000;
  std::vector<PpsRecord> expected(n);
  for (int i = 0; i < n; ++i) {
    Claim c = claim_for(i);
    c.price(*every_release[i % 6]);
    expected[i] = c.pps;
  }
  // One counter per thread, so the threads never write to the same element and need no lock;
  // expected is only read while they run.
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // Each thread prices the full set rather than a share of it, so the same claims and releases
      // can overlap in time.
      for (int i = 0; i < n; ++i) {
        Claim c = claim_for(i);
        c.price(*every_release[i % 6]);
        if (c.pps != expected[i]) ++mismatches[t];
        // The exact path too, which holds MPFR state only for the call.
        if (exact_bsa_factor_units(18097 + i % 50 + t) !=
            exact_bsa_factor_units(18097 + i % 50 + t))
          ++mismatches[t];
      }
    });
  // The counters may be read only after the joins.
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

// The six deliverables, loaded from the bin folder as the driver loads them.
TEST(Calculator, EntriesOfTheLoadedLibrariesPriceAsTheSequence) {
  auto loader = platform::DirectoryLibraryLoader::in_folder(QN_TEST_BIN_DIR);
  using Entry4 = int (*)(char*, char*, char*, char*);
  using Entry3 = int (*)(char*, char*, char*);
  for (const Release* r : every_release) {
    SCOPED_TRACE(r->entry);
    std::string error;
    void* entry = loader.entry(r->entry, &error);
    // Must stop the test here, since the pointer is called below. The cast there has to match the
    // release's own parameter list: three records for 5.6, four for the others.
    ASSERT_NE(entry, nullptr) << error;
    for (const char* type : {"40", "41", "05", "77"}) {
      Claim direct, loaded;
      put(direct.bill, bill::provider_type, type);
      put(loaded.bill, bill::provider_type, type);
      direct.price(*r);
      int status = r == &release_056
                       ? reinterpret_cast<Entry3>(entry)(loaded.bill.data(), loaded.pps.data(),
                                                         loaded.msa.data())
                       : reinterpret_cast<Entry4>(entry)(loaded.bill.data(), loaded.pps.data(),
                                                         loaded.msa.data(), loaded.cbsa.data());
      // The status is separate from the return code in the payment record: 1 stands for an
      // exception or a missing record, as the tests below show.
      EXPECT_EQ(status, 0);
      EXPECT_EQ(loaded.pps, direct.pps) << type;
      EXPECT_EQ(loaded.bill, direct.bill) << type;
      EXPECT_EQ(get(loaded.pps, pps::calc_version), r->version);
    }
  }
}

// Nothing thrown beneath an entry reaches its C caller: the claim is not
// priced, in the release's name.
TEST(Calculator, WhatIsThrownBeneathTheEntryStopsThere) {
  PpsRecord pps;
  // The filler proves that a refusal clears the entire record before setting the version and code
  // 97, rather than just those two fields.
  pps.fill('#');
  EXPECT_EQ(priced_or_refused(release_080, pps.data(), [] { throw std::bad_alloc(); }), 1);
  PpsRecord expected;
  pps::clear(expected.data());
  put_text(expected.data(), pps::calc_version, "C08.0");
  put_text(expected.data(), pps::pay_rtc, "97");
  EXPECT_EQ(pps, expected);
  // An int is not a std::exception, so this passes only if the wrapper catches whatever type is
  // thrown.
  EXPECT_EQ(priced_or_refused(release_080, pps.data(), [] { throw 1; }), 1);
  PpsRecord untouched;
  untouched.fill('#');
  // Work that returns normally gives 0, and the wrapper itself must not touch the record.
  EXPECT_EQ(priced_or_refused(release_080, untouched.data(), [] {}), 0);
  EXPECT_EQ(std::string(untouched.data(), untouched.size()), std::string(pps::length, '#'));
}

// Unlike an exception, a missing record leaves no code 97 behind: the caller learns of it from the
// status 1 alone.
TEST(Calculator, AMissingRecordIsRefusedWithoutWriting) {
  Claim claim;
  const PpsRecord before = claim.pps;
  EXPECT_EQ(calculator_entry(release_091, claim.bill.data(), claim.pps.data(), claim.msa.data(),
                             nullptr), 1);
  EXPECT_EQ(calculator_entry(release_091, claim.bill.data(), nullptr, claim.msa.data(),
                             claim.cbsa.data()), 1);
  EXPECT_EQ(claim.pps, before);
  // Release 5.6 reads no CBSA wage record.
  EXPECT_EQ(calculator_entry(release_056, claim.bill.data(), claim.pps.data(), claim.msa.data(),
                             nullptr), 0);
  EXPECT_EQ(claim.rtc(), "00");
}

}  // namespace
}  // namespace qn::calc
