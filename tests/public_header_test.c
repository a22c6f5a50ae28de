/* The public header as a C program uses it: it compiles as C, and a claim
   with a rate on the bill comes back paid at that rate by the driver. */

#include <stdio.h>
#include <string.h>

#include "qnsel091.h"

_Static_assert(QNSEL091_BILL_RECORD_LENGTH == 123, "claim record length");
_Static_assert(QNSEL091_PPS_RECORD_LENGTH == 108, "payment record length");

static int check(int ok, const char *what) {
  if (!ok) fprintf(stderr, "public header test: %s\n", what);
  return ok ? 0 : 1;
}

int main(void) {
  char bill[QNSEL091_BILL_RECORD_LENGTH];
  char pps[QNSEL091_PPS_RECORD_LENGTH];
  int failures = 0;
  memset(bill, ' ', sizeof bill);
  memset(pps, '#', sizeof pps);
  memcpy(bill + 24, "20090615", 8);  /* THRU-DATE */
  memcpy(bill + 76, "  01", 4);      /* MSA-CODE */
  memcpy(bill + 80, "   01", 5);     /* CBSA-CODE */
  memcpy(bill + 88, "000000", 6);    /* SPECIAL-WAGE-INDEX */
  memcpy(bill + 94, "000012500", 9); /* FACILITY-RATE 125.00 */

  failures += check(QNSEL091(bill, pps) == QNSEL091_STATUS_OK, "status");
  failures += check(memcmp(pps, QN_RTC_RATE_ON_BILL, 2) == 0, "PAY-RTC 01");
  failures += check(memcmp(pps + 17, "000012500", 9) == 0, "FINAL-AMT 125.00");
  failures += check(memcmp(pps + 26, QNSEL091_VERSION, 5) == 0, "CALC-VERSION D09.1");
  failures += check(QNSEL091(NULL, pps) == QNSEL091_STATUS_NO_RECORD, "null claim record");
  return failures == 0 ? 0 : 1;
}
