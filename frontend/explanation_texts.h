#pragma once
// The explanation texts of the result pages, rebuilt after every claim
// priced with return code "00": the training and home-dialysis section, the
// MSA part of the wage adjustment and the CBSA part, each a few fixed texts
// chosen by condition code, revenue center code, provider type, through
// year and calculator release, with the figures from the detail fields.

#include "records/decimal.h"

namespace qn::frontend {

// The MSA rate brought forward by 1.6 per cent, once (UPDATE-1) and twice
// (UPDATE-2), each rounded half up to the cent; the rate's sign is dropped.
struct MsaUpdates {
  Decimal once;
  Decimal twice;
};
MsaUpdates msa_updates(const Decimal& msa_rate);

// `thru_year` is the claim's through year; the blend percentages are read
// from the payment record's detail fields.
void build_explanation_texts(char* screen, const char* bill, const char* pps, int thru_year);

}  // namespace qn::frontend
