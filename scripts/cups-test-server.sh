#!/bin/sh
# A private CUPS scheduler for tests, reached only through its own socket.
#
#   scripts/cups-test-server.sh start DIR [--no-default]
#   scripts/cups-test-server.sh stop DIR
#
# start: runs cupsd with every file under DIR (created if missing) and its
# socket at DIR/sock, adds the raw queue "capture" whose backend copies each
# job's document, byte for byte, to DIR/jobs/job-<id> (written under a
# temporary name first, then renamed), and makes it the default destination
# unless --no-default is given.  On success the last line printed is
#   CUPS_SERVER=DIR/sock
# which clients (lp, lpstat, libcups) use to reach it.  Nothing outside DIR
# is written; the system's scheduler, if any, is not touched.
#
# stop: ends that scheduler and everything it started, waits until it is
# gone, and removes the socket.  Stopping a server that is not running is
# not an error.
#
# Works as root (the scheduler itself runs filters as user lp, but the
# capture backend as root) and as an ordinary user.
set -eu

usage() {
  echo "usage: $0 start DIR [--no-default] | stop DIR" >&2
  exit 2
}

[ $# -ge 2 ] || usage
action=$1
dir=$2
shift 2
with_default=yes
for arg in "$@"; do
  case $arg in
    --no-default) with_default=no ;;
    *) usage ;;
  esac
done

find_tool() {
  for d in /usr/sbin /usr/bin /sbin /bin; do
    if [ -x "$d/$1" ]; then echo "$d/$1"; return 0; fi
  done
  command -v "$1" 2>/dev/null || return 1
}

# The pid recorded at start, when that process is still our scheduler (its
# command line names our configuration), so a reused pid is never signalled.
running_pid() {
  [ -f "$dir/cupsd.pid" ] || return 1
  pid=$(cat "$dir/cupsd.pid" 2>/dev/null) || return 1
  case $pid in '' | *[!0-9]*) return 1 ;; esac
  [ -r "/proc/$pid/cmdline" ] || return 1
  tr '\0' ' ' < "/proc/$pid/cmdline" | grep -qF -- "$dir/cupsd.conf" || return 1
  echo "$pid"
}

stop_server() {
  if pid=$(running_pid); then
    # The scheduler leads its own process group (setsid at start): signal the
    # whole group so no backend or filter outlives it.
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
    i=0
    while [ -d "/proc/$pid" ] && [ $i -lt 100 ]; do
      # A zombie is gone for every purpose but the table.
      state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$pid/status" 2>/dev/null || true)
      [ "$state" = Z ] && break
      sleep 0.1
      i=$((i + 1))
    done
    if [ -d "/proc/$pid" ] && [ "${state:-}" != Z ]; then
      kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
      sleep 0.2
    fi
  fi
  rm -f "$dir/cupsd.pid" "$dir/sock"
}

case $action in
  stop)
    dir=$(cd "$dir" 2>/dev/null && pwd) || exit 0
    stop_server
    exit 0
    ;;
  start) ;;
  *) usage ;;
esac

cupsd=$(find_tool cupsd) || { echo "cups-test-server: cupsd is not installed (Debian package cups)" >&2; exit 3; }
lpadmin=$(find_tool lpadmin) || { echo "cups-test-server: lpadmin is not installed (Debian package cups-client)" >&2; exit 3; }
lpstat=$(find_tool lpstat) || { echo "cups-test-server: lpstat is not installed (Debian package cups-client)" >&2; exit 3; }
[ -d /usr/lib/cups/filter ] || { echo "cups-test-server: /usr/lib/cups is missing (Debian package cups)" >&2; exit 3; }

mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
sock=$dir/sock
# The kernel keeps at most 107 bytes of a socket's name.
if [ ${#sock} -gt 100 ]; then
  echo "cups-test-server: the socket path $sock is too long; choose a shorter DIR" >&2
  exit 2
fi

# A scheduler left behind by an earlier run of the same DIR is ended first.
stop_server

rm -rf "$dir/root" "$dir/bin" "$dir/spool" "$dir/cache" "$dir/state" "$dir/tmp" "$dir/log" "$dir/jobs"
mkdir -p "$dir/root/ppd" "$dir/root/ssl" "$dir/bin/backend" "$dir/spool" "$dir/cache" "$dir/state" \
  "$dir/tmp" "$dir/log" "$dir/jobs"

if [ "$(id -u)" -eq 0 ]; then
  user=lp
  group=lp
  getent group lpadmin >/dev/null 2>&1 && system_group=lpadmin || system_group=root
  chown "root:$group" "$dir/spool" "$dir/tmp" "$dir/cache"
  chmod 0770 "$dir/spool" "$dir/cache"
  chmod 1770 "$dir/tmp"
else
  user=$(id -un)
  group=$(id -gn)
  system_group=$group
fi

# ServerBin of our own: the capture backend beside links to the system's
# filters and helpers.
for part in filter daemon cgi-bin notifier monitor driver; do
  [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$dir/bin/$part"
done
cat > "$dir/bin/backend/capture" <<'EOF'
#!/bin/sh
# capture:FOLDER - copies the job's document to FOLDER/job-<id>.
if [ $# -eq 0 ]; then
  echo 'file capture "Unknown" "Copy of each job for tests"'
  exit 0
fi
umask 022
folder=${DEVICE_URI#capture:}
part="$folder/.job-$1.part"
if [ $# -ge 6 ]; then
  cat "$6" > "$part" || exit 1
else
  cat > "$part" || exit 1
fi
mv -f "$part" "$folder/job-$1" || exit 1
exit 0
EOF
# The scheduler runs a backend that others may not execute as root, so the
# captured jobs need no folder that user lp can reach.
chmod 0700 "$dir/bin/backend/capture"

cat > "$dir/cupsd.conf" <<EOF
# Private scheduler for tests: its own socket only, no network, no browsing.
Listen $sock
LogLevel warn
MaxLogSize 0
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
JobRetryLimit 0
PreserveJobFiles No
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
EOF

cat > "$dir/cups-files.conf" <<EOF
ServerRoot $dir/root
ServerBin $dir/bin
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
User $user
Group $group
SystemGroup $system_group
FileDevice No
Sandboxing Relaxed
EOF

# In its own session and process group, with no terminal and none of the
# caller's descriptors, so that a test runner waiting on its output does
# not wait on the scheduler.
setsid "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
  < /dev/null > "$dir/log/cupsd.out" 2>&1 &
echo $! > "$dir/cupsd.pid"

fail() {
  echo "cups-test-server: $1" >&2
  [ -f "$dir/log/error_log" ] && tail -n 20 "$dir/log/error_log" >&2
  [ -f "$dir/log/cupsd.out" ] && tail -n 20 "$dir/log/cupsd.out" >&2
  stop_server
  exit 1
}

# Until it answers on its socket the scheduler is judged alive by its pid
# alone: for a moment after the fork that process is still this shell, not
# yet cupsd, so its command line proves nothing.
started=$(cat "$dir/cupsd.pid")
i=0
until [ -S "$sock" ] && CUPS_SERVER=$sock "$lpstat" -r 2>/dev/null | grep -q 'is running'; do
  if ! kill -0 "$started" 2>/dev/null ||
     grep -q '^State:[[:space:]]*Z' "/proc/$started/status" 2>/dev/null; then
    fail "cupsd did not start (it ended at once)"
  fi
  i=$((i + 1))
  [ $i -le 300 ] || fail "cupsd did not answer on $sock within 30 seconds"
  sleep 0.1
done
running_pid >/dev/null || fail "the process answering on $sock is not the scheduler started here"

CUPS_SERVER=$sock "$lpadmin" -p capture -E -v "capture:$dir/jobs" -m raw > "$dir/log/lpadmin.out" 2>&1 ||
  fail "lpadmin could not add the capture queue: $(cat "$dir/log/lpadmin.out")"
if [ $with_default = yes ]; then
  CUPS_SERVER=$sock "$lpadmin" -d capture > "$dir/log/lpadmin.out" 2>&1 ||
    fail "lpadmin could not make capture the default: $(cat "$dir/log/lpadmin.out")"
fi

echo "CUPS_SERVER=$sock"
