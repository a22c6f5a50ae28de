#!/bin/sh
# Surroundings of the end-to-end print tests, made before them and removed
# after them (a CTest fixture).  Everything lives in DIR:
#
#   DIR/program/   a copy of the scripted folder (the program, the scripted
#                  screen layer, the driver and the calculators), readable by
#                  anyone, so the throwaway user can run it wherever the build
#                  tree is
#   DIR/home/      the home directory of the throwaway user USER
#   DIR/cups/NAME  private schedulers: "default" (capture queue as default
#                  destination), "nodefault" (no default destination) and
#                  "stopped" (running, for a test that stops it)
#
#   print-e2e-fixture.sh setup DIR USER SCRIPTED_DIR CUPS_SCRIPT WITH_CUPS
#   print-e2e-fixture.sh cleanup DIR USER CUPS_SCRIPT
#
# The program finds its working folder under the home directory of the user
# database, so the tests run it as USER, created here (as root only; as
# anyone else no user is made and the tests skip).  A user of that name is
# removed only when its home directory is DIR/home, so no other account is
# ever touched.  WITH_CUPS is 1 when cupsd is installed.
set -eu

usage() {
  echo "usage: $0 setup DIR USER SCRIPTED_DIR CUPS_SCRIPT WITH_CUPS | cleanup DIR USER CUPS_SCRIPT" >&2
  exit 2
}

servers="default nodefault stopped"

# The home directory the user database gives USER, empty when there is none.
home_of() {
  getent passwd "$1" 2>/dev/null | cut -d: -f6
}

cleanup() {
  dir=$1 user=$2 cups_script=$3
  for name in $servers; do
    [ -d "$dir/cups/$name" ] && "$cups_script" stop "$dir/cups/$name"
  done
  if [ "$(id -u)" -eq 0 ] && [ "$(home_of "$user")" = "$dir/home" ]; then
    userdel "$user" 2>/dev/null || { echo "print-e2e-fixture: userdel $user failed" >&2; return 1; }
    if getent group "$user" >/dev/null 2>&1; then groupdel "$user" 2>/dev/null || true; fi
  fi
  rm -rf "$dir"
}

setup() {
  dir=$1 user=$2 scripted=$3 cups_script=$4 with_cups=$5
  cleanup "$dir" "$user" "$cups_script"

  old_umask=$(umask)
  umask 022
  mkdir -p "$dir/program" "$dir/home"
  chmod 0755 "$dir" "$dir/program"
  for f in "$scripted"/*; do
    cp -L "$f" "$dir/program/"
  done
  chmod -R a+rX "$dir/program"

  if [ "$(id -u)" -ne 0 ]; then
    echo "print-e2e-fixture: not root, no throwaway user: the tests that run the program skip"
  elif ! command -v useradd >/dev/null 2>&1; then
    echo "print-e2e-fixture: useradd is missing (Debian package passwd): the tests that run the program skip"
  else
    if getent passwd "$user" >/dev/null 2>&1; then
      echo "print-e2e-fixture: a user $user exists whose home is not $dir/home; not touching it" >&2
      exit 1
    fi
    useradd --system --no-create-home --home-dir "$dir/home" --shell /usr/sbin/nologin \
      --user-group "$user"
    chown "$user:$user" "$dir/home"
  fi

  if [ "$with_cups" = 1 ]; then
    mkdir -p "$dir/cups"
    "$cups_script" start "$dir/cups/default"
    "$cups_script" start "$dir/cups/nodefault" --no-default
    "$cups_script" start "$dir/cups/stopped"
  fi
  umask "$old_umask"
}

[ $# -ge 1 ] || usage
case $1 in
  setup) [ $# -eq 6 ] || usage; setup "$2" "$3" "$4" "$5" "$6" ;;
  cleanup) [ $# -eq 4 ] || usage; cleanup "$2" "$3" "$4" ;;
  *) usage ;;
esac
