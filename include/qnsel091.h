#ifndef QNSEL091_H
#define QNSEL091_H
/*
 * QNSEL091, the pricing driver of the ESRD composite-rate pricer, for
 * outpatient dialysis claims with through-dates from 1 April 2005 to
 * 31 December 2009.
 *
 * The caller loads QNSEL091.so and calls its one entry, QNSEL091, with a
 * claim record (BILL-RECORD) and a payment record (PPS-RECORD), both
 * fixed-width character records without terminators.  The driver checks the
 * claim, looks up the wage data of its wage-area codes and calls the rate
 * calculator of the release that covers the through-date (QNRAT056 ..
 * QNRAT091, loaded by name from the folder of QNSEL091.so only).  The
 * outcome is the return code PAY-RTC, the first two characters of the
 * payment record; CALC-VERSION (5 characters at position 26) tells which
 * code priced the claim.
 *
 * Threads: the entry may be called from several threads at once.  The
 * driver keeps its wage records and the loaded calculators between calls,
 * so the entry lets one claim through at a time (a mutex; uncontended it
 * costs about 10 ns beside the 0.25 to 0.35 microseconds a claim takes, as
 * bench/driver_entry_bench.cc and bench/pricing_bench.cc measure it) and
 * each claim is priced whole, as if the calls had come one after the other.
 * Calls from several threads therefore do not run faster than from one.
 */

#ifdef __cplusplus
extern "C" {
#endif

/* Record lengths, in characters. */
#define QNSEL091_BILL_RECORD_LENGTH 123
#define QNSEL091_PPS_RECORD_LENGTH 108

/* Return status of the entry. */
#define QNSEL091_STATUS_OK 0 /* the payment record holds the outcome in PAY-RTC */
/* The calculator of the claim's release could not be found or loaded (its
   file missing, damaged or not a library, or no memory to load it), or it
   could not price the claim: PAY-RTC "97", CALC-VERSION "D09.1", every
   other payment field cleared. */
#define QNSEL091_STATUS_CALCULATOR_UNAVAILABLE 1
/* A record pointer was null: nothing was read or written. */
#define QNSEL091_STATUS_NO_RECORD 2

/* Return codes in PAY-RTC.  Below 50 the claim was paid; 50 and above it
   was not priced. */
#define QN_RTC_CLAIM_PAID "00"          /* priced; FINAL-AMT holds the PPS composite rate */
#define QN_RTC_RATE_ON_BILL "01"        /* FACILITY-RATE above zero paid as billed; no calculator ran */
#define QN_RTC_FACILITY_RATE_PROB "50"  /* FACILITY-RATE not all digits */
#define QN_RTC_PROVIDER_TYPE_PROB "52"  /* provider type not accepted */
#define QN_RTC_SPECIAL_PMT_PROB "53"    /* SPECIAL-PMT-IND neither "1" nor space */
#define QN_RTC_BIRTH_PROB "54"          /* birth date zero or not numeric */
#define QN_RTC_WEIGHT_PROB "55"         /* weight zero or not numeric */
#define QN_RTC_HEIGHT_PROB "56"         /* height zero or not numeric */
#define QN_RTC_REV_CENTER_PROB "57"     /* revenue center code not accepted */
#define QN_RTC_COND_CODE_PROB "58"      /* condition code not accepted */
#define QN_RTC_MSA_CBSA_PROB "60"       /* MSA code not in the driver's MSA table */
#define QN_RTC_CBSA_NOT_FOUND "61"      /* CBSA code not in the driver's CBSA table */
#define QN_RTC_CBSA_NOT_IN_YEAR "62"    /* CBSA code not valid in the claim's year */
#define QN_RTC_EXCEED_HEIGHT_PROB "71"  /* height above the limit */
#define QN_RTC_EXCEED_WEIGHT_PROB "72"  /* weight above the limit */
#define QN_RTC_CALCULATOR_UNAVAILABLE "97" /* calculator of the release missing; not priced */
#define QN_RTC_THRU_DATE_PROB "98"      /* through-date not numeric, before 20050401, or after 20091231 with a valid CBSA code */
/* Front-end codes: set by the desktop program's own checks before it calls
   the driver; the driver never returns them. */
#define QN_RTC_BIRTH_NOT_BEFORE_THRU "74" /* front end: birth date not earlier than the through-date */
#define QN_RTC_THRU_DATE_INVALID "75"     /* front end: through-date invalid or in 2004 or earlier */
#define QN_RTC_BIRTH_DATE_INVALID "76"    /* front end: birth date invalid or in 1890 or earlier */
#define QN_RTC_PROVIDER_TYPE_TEXT "90"    /* front end: provider type not one of the accepted texts */
#define QN_RTC_MSA_CODE_INVALID "91"      /* front end: MSA code missing or without a digit */
#define QN_RTC_CBSA_CODE_INVALID "92"     /* front end: CBSA code missing or malformed */
#define QN_RTC_FUTURE_YEAR "99"           /* front end: through-date in a later year than today */

/* Version texts in CALC-VERSION. */
#define QNSEL091_VERSION "D09.1" /* the driver returned without a calculator */
#define QN_CALC_VERSION_5_6 "C05.6" /* through-dates 20050401 .. 20051231 */
#define QN_CALC_VERSION_6_2 "C06.2" /* 20060101 .. 20061231 */
#define QN_CALC_VERSION_7_0 "C07.0" /* 20070101 .. 20070331 */
#define QN_CALC_VERSION_7_1 "C07.1" /* 20070401 .. 20071231 */
#define QN_CALC_VERSION_8_0 "C08.0" /* 20080101 .. 20081231 */
#define QN_CALC_VERSION_9_1 "C09.1" /* 20090101 .. 20091231 */

/* Prices one claim.  `bill_record` points at QNSEL091_BILL_RECORD_LENGTH
   characters, `pps_record` at QNSEL091_PPS_RECORD_LENGTH; both are read
   and written in place (the calculator fills the claim record's detail
   fields and FACILITY-RATE).  Any bytes are accepted; a field outside its
   content gets its return code.  Fields that no check covers are read as
   follows: with SPECIAL-PMT-IND "1", SPECIAL-WAGE-INDEX is used as given
   (a sign may be overpunched in its last place: "{", "A".."I" +0..+9,
   "}", "J".."R" -0..-9; the magnitude is used), and any other byte that is
   not a digit counts as the digit 0.  A birth date later than the
   through-date gives age 0; an age of 1000 years or more is held at 999.
   A through-date after 20091231 whose claim passes the rate-on-bill and
   CBSA checks gets 98 and writes the line
   "<THRU-DATE> THRU-DATE ERROR.   PROGRAM MAY ABORT" to standard output.
   Returns a QNSEL091_STATUS_ value. */
int QNSEL091(char *bill_record, char *pps_record);

#ifdef __cplusplus
}
#endif

#endif /* QNSEL091_H */
