# Debian 12 packages the project needs, and a check that installs them.
# Sourced by scripts/run and scripts/test.

QN_BUILD_PACKAGES="g++ cmake ninja-build pkg-config binutils libgtest-dev libgmock-dev libbenchmark-dev \
qt6-base-dev libcups2-dev libmpfr-dev libgmp-dev"
# qnprice: CSV reading, its command line, JSON lines.
QN_BUILD_PACKAGES="$QN_BUILD_PACKAGES libcsv-dev libcli11-dev nlohmann-json3-dev"

QN_TEST_PACKAGES="cups cups-client cups-filters poppler-utils xvfb xauth clang libclang-rt-14-dev"
# The install and package tests: the desktop entry's validator, and the
# Debian package's Depends worked out by dpkg-shlibdeps.
QN_TEST_PACKAGES="$QN_TEST_PACKAGES desktop-file-utils dpkg-dev"

# The form's tests: Qt's private headers to switch its accessibility on, and
# the keyboard test under a private X display with a window manager.
QN_TEST_PACKAGES="$QN_TEST_PACKAGES qt6-base-private-dev xdotool openbox x11-utils imagemagick"

# qn_require_packages PKG...: installs what is missing when run as root,
# otherwise prints the exact apt command and fails.
qn_require_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}
