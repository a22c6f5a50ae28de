#!/bin/sh
# The real program QNHUB091 and its form on a private X display (Xvfb with a
# small window manager), driven with the keyboard only, as a user would:
#
#   1. a 2009 claim keyed field by field with Tab, CBSA 99999, Enter prices
#      it: return code 61, and the focus is on the CBSA with its content
#      selected, so the correction typed next (35084) replaces it and Enter
#      prices the claim;
#   2. the weight changed after pricing, Alt+R asks whether to print figures
#      that are not the keyed claim's, and Escape prints nothing;
#   3. the weight typed back, Alt+R prints without asking: the print file
#      holds the corrected claim and its payment;
#   4. the same form at QT_SCALE_FACTOR=2 fits the 1280 by 900 screen, and
#      so does its help, which F1 opens and Escape closes.
#
#   screen_qt_keyboard_test.sh PROGRAM SCREENSHOT_DIR
#
# The program runs with a home of its own under a temporary folder (the
# user's is never touched) and a print server that does not exist, so
# nothing reaches a printer.  Every process started here is ended by its id.
# Exits 77 (skipped) when a tool is missing.
set -eu

program=$1
shots=$2

for tool in Xvfb xdotool openbox xdpyinfo import; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (Debian packages xvfb xdotool openbox x11-utils imagemagick)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qn-keyboard-XXXXXX")
started=""
cleanup() {
  for pid in $started; do kill "$pid" 2>/dev/null || true; done
  for pid in $started; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*"
  [ -n "${DISPLAY:-}" ] && import -window root "$shots/keyboard_failure.png" 2>/dev/null &&
    echo "the screen at the failure: $shots/keyboard_failure.png"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
  done
  exit 1
}

# retry SECONDS COMMAND...: until the command succeeds, at most that long.
retry() {
  limit=$(($1 * 10))
  shift
  i=0
  until "$@" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -ge "$limit" ] && return 1
    sleep 0.1
  done
}

mkdir -p "$shots" "$work/home"
rm -f "$shots/keyboard_failure.png"
export HOME="$work/home"
unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR LPDEST PRINTER
export CUPS_SERVER="$work/no-print-server.sock"
export QT_QPA_PLATFORM=xcb

# A free display: Xvfb picks the number and writes it.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started="$started $!"
retry 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
retry 10 xdpyinfo >/dev/null || fail "display $DISPLAY does not answer"
openbox >"$work/openbox.log" 2>&1 &
started="$started $!"
sleep 0.5

step() { sleep 0.25; }
press() { xdotool key --clearmodifiers "$@"; step; }
type_text() { xdotool type --clearmodifiers --delay 30 "$1"; step; }
shot() { import -window root "$shots/$1"; }

window_of() { xdotool search --onlyvisible --pid "$1" | head -n 1 | grep .; }

start_program() {
  "$program" >"$work/program.log" 2>&1 &
  prog=$!
  started="$started $prog"
  retry 15 window_of "$prog" >/dev/null || fail "the form did not appear"
  win=$(window_of "$prog")
  xdotool windowactivate --sync "$win"
  step
}

# Leaves with Alt+X and waits for the program to end; its exit status must be 0.
leave() {
  press alt+x
  i=0
  while kill -0 "$prog" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -ge 100 ] && fail "the program did not end after Exit"
    sleep 0.1
  done
  status=0
  wait "$prog" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

question_shown() { xdotool search --onlyvisible --name '^Print anyway\?$' | grep -q .; }
print_file="$HOME/QNHUBV091/PRNTFILE.DAT"

# --- 1. a correction after 61 ------------------------------------------------
start_program
type_text "I"          # provider type: Independent
press Tab              # MSA: none for 2009
press Tab
type_text "99999"      # CBSA not in the tables
press Tab
type_text "06152009"
press Tab
type_text "09201972"
press Tab
type_text "165,5"      # a comma as the decimal mark
press Tab
type_text "48"
press Tab
type_text "7"          # condition code 73
press Tab
type_text "841"
press Tab
type_text "AUDIT-2009-07"
press Return           # Enter in a field prices
sleep 0.5
shot keyboard_61_cbsa_selected.png
type_text "35084"      # replaces the selected 99999
press Return
sleep 0.5
shot keyboard_corrected_and_priced.png

# --- 2. the stale-print question, and Escape prints nothing -----------------
press alt+w
type_text "75"
press alt+r
retry 5 question_shown || fail "Print after changing the weight did not ask first"
shot keyboard_stale_print_question.png
press Escape
sleep 0.3
question_shown && fail "Escape did not close the question"
[ -e "$print_file" ] && fail "Escape on the question printed"

# --- 3. the claim as priced prints without a question -----------------------
press alt+w
type_text "48"
press alt+r
retry 10 test -s "$print_file" || {
  question_shown && fail "Print of the claim as priced asked first"
  fail "Print did not write the print file"
}
sleep 0.5
question_shown && fail "Print of the claim as priced asked first"
for expected in 'CBSA: 35084' 'Weight:  48.00 kg.' 'Height: 165.50 cm.' 'Unique Patient ID: AUDIT-2009-07'; do
  grep -qF -- "$expected" "$print_file" || fail "the printout lacks \"$expected\""
done
grep -qE 'PPS Composite Rate +[$]203[.]46' "$print_file" || fail "the printout lacks the payment \$203.46"
shot keyboard_printed_printer_unreachable.png
leave

# --- 4. at scale 2 the form and its help fit the screen ---------------------
# fits WINDOW WHAT: the window lies within the 1280 x 900 screen.
fits() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 900 ] ||
    fail "at scale 2 the $2 ($WIDTH x $HEIGHT at $X,$Y) leaves the 1280 x 900 screen"
}
help_window() { xdotool search --onlyvisible --name '^Help - what each field takes$' | head -n 1 | grep .; }
export QT_SCALE_FACTOR=2
start_program
shot keyboard_scale2_fresh_form.png
fits "$win" window
press F1
retry 5 help_window >/dev/null || fail "F1 did not open the help"
fits "$(help_window)" help
shot keyboard_scale2_help.png
press Escape
sleep 0.3
help_window >/dev/null && fail "Escape did not close the help"
leave

echo "PASS"
