/*
 * Pins down the byte layout of the fixed-length records and the start-up contents their clear and
 * prepare routines give them. Where a record is first filled with '#', a byte that should have
 * been written but was not stays visible. The expected strings and offsets are literals, so moving
 * or resizing a field means changing them here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "records/bill_record.h"
#include "records/cbsa_wage_record.h"
#include "records/dialog_control_block.h"
#include "records/msa_rate_record.h"
#include "records/pps_record.h"
#include "records/screen_data_block.h"

namespace qn {
namespace {

TEST(RecordLayout, ClearedClaimRecord) {
  BillRecord b;
  b.fill('#');
  bill::clear(b.data());
  std::string s(b.data(), b.size());
  // cond, rev, height, weight, thru, birth, detail area 1 (digits then 3 spare),
  // reserved, msa, cbsa, ind, type, special index, facility rate, detail area 2.
  EXPECT_EQ(s, std::string(6, ' ') + std::string(34, '0') + std::string(17, '0') + "   " +
                   std::string(16, ' ') + std::string(12, ' ') + std::string(15, '0') +
                   std::string(6, '0') + "        " + "000" + "   ");
}

// The slices meet end to end (2 + 9 + 15 + 31 + 31 + 20 = 108), so no position in that span goes
// unchecked. A shorter record fails at the last slice, because substr stops at the end.
TEST(RecordLayout, ClearedPaymentRecord) {
  PpsRecord p;
  p.fill('#');
  pps::clear(p.data());
  std::string s(p.data(), p.size());
  EXPECT_EQ(s.substr(0, 2), "00");
  EXPECT_EQ(s.substr(2, 9), std::string(9, ' '));
  EXPECT_EQ(s.substr(11, 15), std::string(15, '0'));
  EXPECT_EQ(s.substr(26, 31), std::string(31, ' '));  // version, codes, detail area 3
  EXPECT_EQ(s.substr(57, 31), std::string(31, '0'));  // shares and factors
  EXPECT_EQ(s.substr(88, 20), std::string(20, ' '));  // detail area 4
}

TEST(RecordLayout, WageRecordsAndFieldPositions) {
  MsaRateRecord m;
  msa_rate::clear(m.data());
  EXPECT_EQ(std::string(m.data(), m.size()), "    " + std::string(20, '0'));
  CbsaWageRecord c;
  cbsa_wage::clear(c.data());
  EXPECT_EQ(std::string(c.data(), c.size()), "     " + std::string(14, '0'));
  // Position 122 is the last of the 123 bytes that ClearedClaimRecord spells out, so
  // detail_request closes the record.
  EXPECT_EQ(bill::detail_request.pos, 122u);
  EXPECT_EQ(pps::dtl_cbsa_pct.end(), pps::length);
}

TEST(RecordLayout, ScreenBlockStartUpState) {
  ScreenDataBlock s;
  s.fill('#');
  scr::clear(s.data());
  EXPECT_EQ(s[0], '0');
  EXPECT_EQ(s[1], ' ');
  EXPECT_EQ(std::string(s.data() + 1146, 8), "00000000");
  EXPECT_EQ(std::string(s.data() + 1438, 18), std::string(18, '0'));
  EXPECT_EQ(text(s.data(), scr::event), std::string(11, ' '));
  EXPECT_EQ(text(s.data(), scr::height), "00000");
  EXPECT_EQ(text(s.data(), scr::rtc), "00");
  EXPECT_EQ(std::string(s.data(), s.size()).find('#'), std::string::npos);
}

TEST(RecordLayout, ControlBlockPrepared) {
  DialogControlBlock b;
  b.fill('#');
  dcb::prepare(b.data());
  EXPECT_EQ(static_cast<int>(b[3]), 27);
  EXPECT_EQ(static_cast<int>(b[4]), 2);
  EXPECT_EQ(dcb::error_code(b.data()), 0);
  EXPECT_EQ(b[96], 'N');
  EXPECT_EQ(std::string(b.data() + 144, 8), "RIDEREV ");
  dcb::set_error(b.data(), 0x0102, "ab");
  EXPECT_EQ(dcb::error_code(b.data()), 0x0102);
  // Without the explicit length the expected text would end at its first NUL, and the zero padding
  // after the short text could not be compared.
  EXPECT_EQ(std::string(b.data() + 8, 4), std::string("ab\0\0", 4));
}

}  // namespace
}  // namespace qn
