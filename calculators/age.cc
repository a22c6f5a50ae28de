#include "calculators/age.h"

namespace qn::calc {

int patient_age(long long thru_date, long long birth_date) {
  long long thru_year = thru_date / 10000, thru_month = thru_date / 100 % 100;
  long long birth_year = birth_date / 10000, birth_month = birth_date / 100 % 100;
  long long age = thru_year - birth_year;
  if (thru_month < birth_month) --age;
  if (age < 0) return 0;
  if (age > 999) return 999;
  return static_cast<int>(age);
}

Constant age_factor(int age) {
  if (age <= 17) return stored("1620", 3);
  if (age <= 44) return stored("1223", 3);
  if (age <= 59) return stored("1055", 3);
  if (age <= 69) return stored("1000", 3);
  if (age <= 79) return stored("1094", 3);
  return stored("1174", 3);
}

}  // namespace qn::calc
