/*
 * Prices raw claim records one line at a time through the driver and appends each answer to the
 * batch's output.
 */
#include "batch/claim_records.h"

#include <cstring>

#include "records/bill_record.h"
#include "records/field.h"
#include "records/pps_record.h"

namespace qn::batch {

ClaimRecords::ClaimRecords(platform::LibraryLoader& loader) : driver_(loader, nullptr) {}

void ClaimRecords::process(Batch& batch) {
  BillRecord bill{};
  PpsRecord pps{};
  for (const BatchRecord& r : batch.records) {
    ++batch.tally.rows;
    std::string_view line = batch.bytes(r);
    // The length is checked before the copy below, which takes exactly bill::length bytes. A
    // refused line still gets its LF, so answers stay level with input lines.
    if (r.oversized || line.size() != bill::length) {
      ++batch.tally.input_errors;
      batch.output.push_back('\n');
      continue;
    }
    std::memcpy(bill.data(), line.data(), bill::length);
    driver_.reset();
    driver_.price(bill.data(), pps.data());
    batch.tally.count_code(text(pps.data(), pps::pay_rtc));
    batch.output.append(bill.data(), bill::length);
    batch.output.append(pps.data(), pps::length);
    batch.output.push_back('\n');
  }
}

}  // namespace qn::batch
