#pragma once
// The screen data block SCREEN-DATA-BLOCK, 1456 characters, shared by the
// main program and the screen layer (the screen set "RIDEREV", data-block
// layout version 27).  "in" fields carry what the user keyed, "out" fields
// what the program shows; every position not listed is reserved for the
// screen layer and is set once at start-up.

#include <array>
#include <cstddef>
#include <utility>

#include "records/field.h"

namespace qn::scr {

inline constexpr Field provider_type = char_field("SCR-PROVIDER-TYPE", 68, 14);      // in
inline constexpr Field event = char_field("SCR-EVENT", 85, 11);                      // both
inline constexpr Field msg_file = char_field("SCR-MSG-FILE", 184, 13);               // out
inline constexpr Field msg_code = char_field("SCR-MSG-CODE", 197, 2);                // out
inline constexpr Field msg_text = char_field("SCR-MSG-TEXT", 199, 69);               // out
inline constexpr Field msg_flag = char_field("SCR-MSG-FLAG", 268, 1);                // out
inline constexpr Field first_date = char_field("SCR-FIRST-DATE", 454, 18);           // out
inline constexpr Field last_date = char_field("SCR-LAST-DATE", 472, 18);             // out
inline constexpr Field version = char_field("SCR-VERSION", 490, 13);                 // out
inline constexpr Field msa = char_field("SCR-MSA", 503, 4);                          // both
inline constexpr Field cbsa = char_field("SCR-CBSA", 534, 5);                        // both
inline constexpr Field msa_pct = digit_field("SCR-MSA-PCT", 566, 3);                 // out
inline constexpr Field cbsa_pct = digit_field("SCR-CBSA-PCT", 569, 3);               // out
inline constexpr Field patient_id = char_field("SCR-PATIENT-ID", 572, 13);           // in
inline constexpr Field thru_date_shown = char_field("SCR-THRU-DATE-SHOWN", 585, 10); // out
inline constexpr Field train_title = char_field("SCR-TRAIN-TITLE", 595, 25);         // out
inline constexpr Field train_line_1 = char_field("SCR-TRAIN-LINE-1", 620, 45);       // out
inline constexpr Field train_line_2 = char_field("SCR-TRAIN-LINE-2", 665, 45);       // out
inline constexpr Field train_line_3 = char_field("SCR-TRAIN-LINE-3", 710, 45);       // out
inline constexpr Field train_amt = digit_field("SCR-TRAIN-AMT", 755, 2);             // out
inline constexpr Field msa_amt_2 = digit_field("SCR-MSA-AMT-2", 757, 6, 2);          // out
inline constexpr Field msa_amt_3 = digit_field("SCR-MSA-AMT-3", 763, 6, 2);          // out
inline constexpr Field msa_amt_4 = digit_field("SCR-MSA-AMT-4", 769, 6, 2);          // out
inline constexpr Field msa_amt_5 = digit_field("SCR-MSA-AMT-5", 775, 6, 2);          // out
inline constexpr Field msa_line_1 = char_field("SCR-MSA-LINE-1", 781, 31);           // out
inline constexpr Field msa_line_2 = char_field("SCR-MSA-LINE-2", 812, 31);
inline constexpr Field msa_line_3 = char_field("SCR-MSA-LINE-3", 843, 31);
inline constexpr Field msa_line_4 = char_field("SCR-MSA-LINE-4", 874, 31);
inline constexpr Field msa_line_5 = char_field("SCR-MSA-LINE-5", 905, 31);
inline constexpr Field cbsa_line_1 = char_field("SCR-CBSA-LINE-1", 936, 31);         // out
inline constexpr Field cbsa_line_2 = char_field("SCR-CBSA-LINE-2", 967, 31);
inline constexpr Field cbsa_line_3 = char_field("SCR-CBSA-LINE-3", 998, 31);
inline constexpr Field cbsa_line_4 = char_field("SCR-CBSA-LINE-4", 1029, 31);
inline constexpr Field cbsa_line_5 = char_field("SCR-CBSA-LINE-5", 1060, 31);
inline constexpr Field cbsa_line_6 = char_field("SCR-CBSA-LINE-6", 1091, 31);
inline constexpr Field cond_code = char_field("SCR-COND-CODE", 1122, 2);             // in
inline constexpr Field rev_code = char_field("SCR-REV-CODE", 1124, 3);               // in
inline constexpr Field height = digit_field("SCR-HEIGHT", 1128, 5, 2);               // in
inline constexpr Field weight = digit_field("SCR-WEIGHT", 1133, 5, 2);               // in
inline constexpr Field thru_date = digit_field("SCR-THRU-DATE", 1138, 8);            // in, MMDDYYYY
inline constexpr Field birth_date = digit_field("SCR-BIRTH-DATE", 1154, 8);          // in, MMDDYYYY
inline constexpr Field drug_factor = digit_field("SCR-DRUG-FACTOR", 1190, 5, 4);     // out
inline constexpr Field msa_wage_amt = digit_field("SCR-MSA-WAGE-AMT", 1195, 6, 2);   // out
inline constexpr Field cbsa_wage_amt = digit_field("SCR-CBSA-WAGE-AMT", 1201, 6, 2); // out
inline constexpr Field case_mix_rate = digit_field("SCR-CASE-MIX-RATE", 1253, 9, 2); // out
inline constexpr Field base_rate = digit_field("SCR-BASE-RATE", 1282, 6, 2);         // out
inline constexpr Field rtc = digit_field("SCR-RTC", 1310, 2);                        // out
inline constexpr Field wage_adj_rate = digit_field("SCR-WAGE-ADJ-RATE", 1321, 6, 2); // out
inline constexpr Field final_amt = digit_field("SCR-FINAL-AMT", 1327, 9, 2);         // out
inline constexpr Field calc_version = char_field("SCR-CALC-VERSION", 1336, 5);       // out
inline constexpr Field msa_amt_1 = digit_field("SCR-MSA-AMT-1", 1367, 6, 2);         // out
inline constexpr Field wage_index = digit_field("SCR-WAGE-INDEX", 1373, 6, 4);       // out
inline constexpr Field labor_pct = digit_field("SCR-LABOR-PCT", 1387, 6, 5);         // out
inline constexpr Field nonlabor_pct = digit_field("SCR-NONLABOR-PCT", 1393, 6, 5);   // out
inline constexpr Field age_factor = digit_field("SCR-AGE-FACTOR", 1399, 4, 3);       // out
inline constexpr Field bsa_factor = digit_field("SCR-BSA-FACTOR", 1403, 5, 4);       // out
inline constexpr Field bmi_factor = digit_field("SCR-BMI-FACTOR", 1408, 5, 4);       // out
inline constexpr Field bud_ntr_factor = digit_field("SCR-BUD-NTR-FACTOR", 1413, 5, 4); // out
inline constexpr Field msa_ratio = digit_field("SCR-MSA-RATIO", 1432, 3, 2);         // out
inline constexpr Field cbsa_ratio = digit_field("SCR-CBSA-RATIO", 1435, 3, 2);       // out

inline constexpr Field fields[] = {
    provider_type, event,        msg_file,     msg_code,     msg_text,     msg_flag,
    first_date,    last_date,    version,      msa,          cbsa,         msa_pct,
    cbsa_pct,      patient_id,   thru_date_shown, train_title, train_line_1, train_line_2,
    train_line_3,  train_amt,    msa_amt_2,    msa_amt_3,    msa_amt_4,    msa_amt_5,
    msa_line_1,    msa_line_2,   msa_line_3,   msa_line_4,   msa_line_5,   cbsa_line_1,
    cbsa_line_2,   cbsa_line_3,  cbsa_line_4,  cbsa_line_5,  cbsa_line_6,  cond_code,
    rev_code,      height,       weight,       thru_date,    birth_date,   drug_factor,
    msa_wage_amt,  cbsa_wage_amt, case_mix_rate, base_rate,  rtc,          wage_adj_rate,
    final_amt,     calc_version, msa_amt_1,    wage_index,   labor_pct,    nonlabor_pct,
    age_factor,    bsa_factor,   bmi_factor,   bud_ntr_factor, msa_ratio,  cbsa_ratio,
};

inline constexpr std::size_t length = 1456;
static_assert(layout_length(fields) <= length);
static_assert(layout_is_disjoint(fields));

// Reserved positions that hold "0" from start-up on (first, last inclusive);
// every other reserved position holds a space.
inline constexpr std::pair<std::size_t, std::size_t> reserved_zero_ranges[] = {
    {0, 0},       {51, 51},     {96, 96},     {102, 102},   {105, 107},   {182, 183},
    {346, 346},   {445, 445},   {1146, 1153}, {1162, 1169}, {1238, 1252}, {1291, 1292},
    {1296, 1306}, {1379, 1384}, {1418, 1431}, {1438, 1455},
};

// The start-up state of the whole block: listed digit fields zeros, listed
// character fields spaces, reserved positions as above.  The start-up texts
// (covered period, version label, condition code "NA") are the front end's.
void clear(char* block);

}  // namespace qn::scr

namespace qn {
using ScreenDataBlock = std::array<char, scr::length>;
}
