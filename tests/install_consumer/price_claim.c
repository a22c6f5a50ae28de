/* Another program that prices one claim through the installed driver:
   built against the install with pkg-config or with the CMake package
   qnsel091, it must find QNSEL091.so, and the driver its calculators, in
   the installed folder.  The claim is one of 2009 whose figures were
   worked out by hand from the release 9.1 rules (CBSA 14600, wage index
   1.0461, independent, age 59, height 180.00 cm, weight 55.00 kg, CAPD
   training): PPS composite rate 172.71.  Prints the outcome and exits 0
   only when it is that one. */

#include <stdio.h>
#include <string.h>

#include <qnsel091.h>

static void put(char *record, int pos, const char *text) { memcpy(record + pos, text, strlen(text)); }

int main(void) {
  char bill[QNSEL091_BILL_RECORD_LENGTH];
  char pps[QNSEL091_PPS_RECORD_LENGTH];
  memset(bill, ' ', sizeof bill);
  memset(pps, ' ', sizeof pps);
  put(bill, 0, "73");         /* COND-CODE */
  put(bill, 2, "0841");       /* REV-CENTER-CODE */
  put(bill, 6, "000018000");  /* PATIENT-HEIGHT */
  put(bill, 15, "000005500"); /* PATIENT-WEIGHT */
  put(bill, 24, "20090810");  /* THRU-DATE */
  put(bill, 32, "19500620");  /* BIRTH-DATE */
  put(bill, 80, "14600");     /* CBSA-CODE; MSA-CODE stays blank */
  put(bill, 86, "41");        /* PROVIDER-TYPE */
  put(bill, 88, "000000");    /* SPECIAL-WAGE-INDEX */
  put(bill, 94, "000000000"); /* FACILITY-RATE */
  put(bill, 122, "T");        /* DETAIL-REQUEST */

  int status = QNSEL091(bill, pps);
  printf("status %d PAY-RTC %.2s FINAL-AMT %.9s CALC-VERSION %.5s\n", status, pps, pps + 17, pps + 26);
  int ok = status == QNSEL091_STATUS_OK && memcmp(pps, QN_RTC_CLAIM_PAID, 2) == 0 &&
           memcmp(pps + 17, "000017271", 9) == 0 && memcmp(pps + 26, QN_CALC_VERSION_9_1, 5) == 0;
  return ok ? 0 : 1;
}
