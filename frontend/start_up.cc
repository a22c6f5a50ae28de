/*
 * Brings the program state to the point where a first claim or dialog turn can use it. Records and
 * blocks are cleared before the opening texts are written, because clearing the data block later
 * would wipe them. The print header takes its date from the stored digits, so form and printout
 * share a single reading of the clock.
 */
#include "frontend/start_up.h"

#include "frontend/program_state.h"
#include "platform/clock.h"
#include "printout/print_session.h"
#include "records/field.h"

namespace qn::frontend {

void start_up_state(ProgramState& state, const platform::CalendarDate& today) {
  // Fills the places from the right and drops digits that do not fit: month 3 in two places gives
  // "03", and year 12005 in four places gives "2005".
  auto put = [&](int at, int width, int n) {
    if (n < 0) n = -n;
    for (int i = at + width - 1; i >= at; --i, n /= 10)
      state.start_date[static_cast<std::size_t>(i)] = static_cast<char>('0' + n % 10);
  };
  put(0, 4, today.year);
  put(4, 2, today.month);
  put(6, 2, today.day);
  state.start_year = today.year;
  state.start_month = today.month;

  char* screen = state.screen.data();
  bill::clear(state.bill.data());
  pps::clear(state.pps.data());
  scr::clear(screen);
  dcb::prepare(state.control.data());
  state.first_event_flag = 'Y';

  put_text(screen, scr::first_date, "April 1, 2005");
  put_text(screen, scr::last_date, "December 31, 2009");
  put_text(screen, scr::cond_code, "NA");
  put_text(screen, scr::version, version_label);

  // The remainder keeps the year within four digits: 2009 gives 2010, and 9999 gives 0.
  state.next_year = (today.year + 1) % 10000;
  put_text(screen, scr::event, "");
}

void start_up(ProgramState& state, const platform::Clock& clock, printout::PrintSession& printing) {
  start_up_state(state, clock.today());
  // CCYYMMDD, NUL-terminated for the print header.
  char date[9] = {};
  for (int i = 0; i < 8; ++i) date[i] = state.start_date[static_cast<std::size_t>(i)];
  printing.start_up(date, version_label);
}

}  // namespace qn::frontend
