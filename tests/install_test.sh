#!/bin/sh
# The install tree as users and other programs meet it: installs the build
# tree into a scratch prefix and checks the layout, the desktop entry, the
# program reached through its link, and a C program built against the driver
# with pkg-config and with the CMake package, run from the install.
#
#   install_test.sh BUILD_DIR SOURCE_DIR INSTALL_FOLDER "DELIVERABLE..." "PROGRAM..."
#
# INSTALL_FOLDER is the deliverables' folder relative to the prefix; the
# deliverables are file names, the programs the names linked in bin/.
# Environment: CMAKE, CC, QN_GENERATOR, QN_MAKE_PROGRAM, QN_SANITIZE_FLAGS.
set -eu
build=$1 source=$2 folder_rel=$3 deliverables=$4 programs=$5

fail() { echo "install test: $*" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qn-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
folder=$prefix/$folder_rel

"$CMAKE" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

# The deliverables, and nothing else, side by side in one folder.
expected=$(for f in $deliverables; do echo "$f"; done | sort)
found=$(ls -A "$folder" | sort)
[ "$found" = "$expected" ] || fail "$folder holds
$found
expected
$expected"
for p in $programs; do
  [ -L "$prefix/bin/$p" ] || fail "bin/$p is not a link"
  [ "$(readlink -f "$prefix/bin/$p")" = "$(readlink -f "$folder/$p")" ] ||
    fail "bin/$p leads to $(readlink -f "$prefix/bin/$p")"
done
cmp -s "$prefix/include/qnsel091.h" "$source/include/qnsel091.h" || fail "include/qnsel091.h differs"

# The program through its link finds its screen layer in its folder: with no
# display, the form's own answer (tag NDSP), not a library that is missing.
case " $deliverables " in
  *" DSGRUN.so "*)
    mkdir "$scratch/home"
    status=0
    env -i HOME="$scratch/home" PATH=/usr/bin:/bin ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
      "$prefix/bin/QNHUB091" >"$scratch/run.out" 2>&1 || status=$?
    grep -q NDSP "$scratch/run.out" || { cat "$scratch/run.out" >&2; fail "QNHUB091 did not reach its screen layer"; }
    [ "$status" -ne 0 ] || fail "QNHUB091 without a display exited 0"
    ;;
esac

# The desktop entry is valid and names the installed program and icon.
desktop=$prefix/share/applications/qn-composite-rate.desktop
desktop-file-validate "$desktop" || fail "desktop entry refused"
exec_name=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -L "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not a program of bin/"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon.svg"

cflags=${QN_SANITIZE_FLAGS:-}
# pkg-config: the module names the deliverables' folder as libdir.
pcdir=$(dirname "$(find "$prefix" -name qnsel091.pc)")
export PKG_CONFIG_PATH="$pcdir"
[ "$(pkg-config --variable=libdir qnsel091)" = "$folder" ] ||
  fail "pkg-config libdir $(pkg-config --variable=libdir qnsel091), expected $folder"
# shellcheck disable=SC2046,SC2086
"$CC" $cflags -o "$scratch/price_claim_pc" "$source/tests/install_consumer/price_claim.c" \
  $(pkg-config --cflags --libs qnsel091) || fail "build with pkg-config failed"
"$scratch/price_claim_pc" || fail "the program built with pkg-config did not price the claim"

# CMake: find_package(qnsel091) and the imported target qnsel091::qnsel091.
# Without CMake's build-tree run-time path, as once installed: the target
# itself must carry the driver's folder.
"$CMAKE" -S "$source/tests/install_consumer" -B "$scratch/consumer" -G "$QN_GENERATOR" \
  -DCMAKE_MAKE_PROGRAM="$QN_MAKE_PROGRAM" -DCMAKE_C_COMPILER="$CC" -DCMAKE_C_FLAGS="$cflags" \
  -DCMAKE_SKIP_BUILD_RPATH=ON -DCMAKE_PREFIX_PATH="$prefix" >"$scratch/consumer.log" 2>&1 &&
  "$CMAKE" --build "$scratch/consumer" >>"$scratch/consumer.log" 2>&1 ||
  { cat "$scratch/consumer.log" >&2; fail "build with the CMake package failed"; }
"$scratch/consumer/price_claim" || fail "the program built with the CMake package did not price the claim"
echo "install test: layout, program, desktop entry, pkg-config and CMake package as expected"
