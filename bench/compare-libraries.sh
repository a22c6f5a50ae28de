#!/usr/bin/env bash
# Compares the pricing of two builds byte for byte: the same generated
# records (any bytes, realistic claims, and the calculators called directly)
# through the libraries of OLD_BIN and of NEW_BIN, every returned record and
# console line compared.  Exits non-zero at the first difference and names
# the record.
#   bench/compare-libraries.sh OLD_BIN NEW_BIN [COUNT] [SEED]
# COUNT records per mode (default 1000000), SEED default 1.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
old=$1 new=$2 count=${3:-1000000} seed=${4:-1}
tool=${QN_PRICING_COMPARE:-}
for candidate in "$top/build-test/bench/pricing_compare" "$top/build-test/bin/pricing_compare"; do
  [ -z "$tool" ] && [ -x "$candidate" ] && tool=$candidate
done
[ -n "$tool" ] || { echo "no pricing_compare in build-test (bench/ or bin/)" >&2; exit 1; }

status=0
for mode in bytes claims calculators; do
  case $mode in calculators) size=$((4 + 123 + 108 + 24 + 19)) ;; *) size=$((4 + 123 + 108)) ;; esac
  if out=$(cmp <("$tool" "$old" "$mode" "$seed" "$count") <("$tool" "$new" "$mode" "$seed" "$count") 2>&1); then
    echo "$mode: $count records, identical"
  else
    status=1
    byte=$(sed -n 's/.* byte \([0-9]*\).*/\1/p' <<<"$out")
    echo "$mode: DIFFERENT: $out${byte:+ (near record $(((byte - 1) / size)), console lines aside)}"
  fi
done
exit $status
