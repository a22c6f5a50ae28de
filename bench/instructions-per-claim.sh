#!/usr/bin/env bash
# Instructions per claim under callgrind, for each release with detail mode
# on and off and for the naive pricer: claim_loop runs 2000 and 4000 claims,
# and the difference of the two instruction counts is divided by 2000, so the
# loading and the start-up cancel out.
#   bench/instructions-per-claim.sh [LIBRARY_FOLDER]    default: build-test/bin
# The libraries of any build (an older one too) are measured with the
# claim_loop of this tree's build-test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
libs=${1:-$top/build-test/bin}
loop=${QN_CLAIM_LOOP:-}
for candidate in "$top/build-test/bench/claim_loop" "$top/build-test/bin/claim_loop"; do
  [ -z "$loop" ] && [ -x "$candidate" ] && loop=$candidate
done
[ -n "$loop" ] || { echo "no claim_loop in build-test (bench/ or bin/)" >&2; exit 1; }

instructions() { # RELEASE MODE COUNT
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$loop" "$libs" "$@" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
per_claim() { # RELEASE MODE
  local a b
  a=$(instructions "$1" "$2" 2000)
  b=$(instructions "$1" "$2" 4000)
  echo $(((b - a) / 2000))
}

printf '%-8s %12s %12s\n' release detail "no detail"
for r in 5.6 6.2 7.0 7.1 8.0 9.1; do
  printf '%-8s %12s %12s\n' "$r" "$(per_claim "$r" detail)" "$(per_claim "$r" plain)"
done
printf '%-8s %12s\n' naive "$(per_claim naive detail)"
