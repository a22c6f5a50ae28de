#pragma once
// The patient's age on the claim and its case-mix factor.
//
// The age is the difference of the years of the through date and the birth
// date, less one when the through date's month comes before the birth
// month; the day of the month is not looked at.  It is held in three
// digits without a sign, so a birth date after the through date gives age 0,
// and an age of 1000 years or more (a birth year such as 0001, which the
// edits let through) is held at 999 rather than losing its high digits and
// pricing an adult as a child.

#include "calculators/release.h"
#include "records/decimal.h"

namespace qn::calc {

// An age factor: 4 digits, 3 decimals.
using AgeFactor = Constant<3, all_nines(4)>;

// Age in whole years, 0 to 999, from two CCYYMMDD dates given as integers.
int patient_age(long long thru_date, long long birth_date);

// The age band's factor: 1.620 up to 17, 1.223 to 44, 1.055 to 59, 1.000
// to 69, 1.094 to 79, 1.174 from 80.
AgeFactor age_factor(int age);

}  // namespace qn::calc
