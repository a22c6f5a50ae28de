#!/bin/sh
# The Debian package: builds it from the build tree with cpack -G DEB into a
# scratch folder and checks its control fields and contents.
#
#   package_test.sh BUILD_DIR VERSION INSTALL_FOLDER "DELIVERABLE..."
#
# INSTALL_FOLDER is the deliverables' folder relative to the prefix (/usr),
# the deliverables are file names.  Environment: CPACK.
set -eu
build=$1 version=$2 folder_rel=$3 deliverables=$4

fail() { echo "package test: $*" >&2; exit 1; }
command -v dpkg-deb >/dev/null || { echo "package test: no dpkg-deb; skipped"; exit 77; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qn-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

"$CPACK" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
set -- "$scratch"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one package in $scratch/out"
deb=$1

[ "$(dpkg-deb -f "$deb" Package)" = qn-composite-rate ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libcups2 libmpfr6 qt6-qpa-plugins; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$library\( \|$\)" || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root
for f in $deliverables; do
  [ -f "$root/usr/$folder_rel/$f" ] || fail "package lacks /usr/$folder_rel/$f"
done
for f in include/qnsel091.h share/applications/qn-composite-rate.desktop \
         share/icons/hicolor/scalable/apps/qn-composite-rate.svg; do
  [ -f "$root/usr/$f" ] || fail "package lacks /usr/$f"
done
[ "$(readlink "$root/usr/bin/QNHUB091")" = "../$folder_rel/QNHUB091" ] ||
  fail "/usr/bin/QNHUB091 links to '$(readlink "$root/usr/bin/QNHUB091")'"
pc=$(find "$root/usr" -name qnsel091.pc)
grep -qx 'prefix=/usr' "$pc" || fail "the pkg-config module's prefix is not /usr: $(grep prefix= "$pc")"
[ -n "$(find "$root/usr" -name qnsel091-config.cmake)" ] || fail "package lacks the CMake package qnsel091"
echo "package test: $(basename "$deb"), Depends: $depends"
