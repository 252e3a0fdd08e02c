#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages Quillometry needs to build, run and test, if any are missing.
#   deps.sh [--program-only]   (only what building and starting the program needs)
set -euo pipefail

packages=(
  cmake g++ make ccache
  # Ninja schedules the build better than make; lld links the many test programs
  # in a fraction of ld's time
  ninja-build lld
  qtbase5-dev qtdeclarative5-dev qtdeclarative5-dev-tools libxcb1-dev
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-layouts
  qml-module-qtquick-controls qml-module-qttest
  # the window draws its shadows itself; the tests hold them against these effects
  qml-module-qtgraphicaleffects
  libqt5svg5
  # DICOM RT Dose and RT Structure Set files (the DVH calculator)
  libdcmtk-dev
  xvfb xauth
  fonts-roboto-unhinted
  libbenchmark-dev
  # the report tests read the PDFs back (pdftotext, pdftoppm)
  poppler-utils
  # the .deb (cpack runs dpkg-shlibdeps, which needs file) and its validators
  dpkg-dev file desktop-file-utils appstream man-db
  # what the .deb depends on beyond the packages above: its test installs it
  libxcursor1
  # the population tables' build script and its test, the BEIR VII smoke check
  # (the figures of docs/, drawn with python3-matplotlib, are not part of either command)
  python3
  # the job-array test starts a single-node Slurm (scripts/slurm/test_slurm.sh)
  slurm-wlm munge
  # the sanitizer build and the fuzzer
  clang libclang-rt-14-dev llvm
)

if [[ "${1:-}" == "--program-only" ]]; then
  packages=(
    cmake g++ ccache ninja-build lld
    qtbase5-dev qtdeclarative5-dev qtdeclarative5-dev-tools libxcb1-dev
    qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-layouts
    qml-module-qtquick-controls libqt5svg5 libdcmtk-dev fonts-roboto-unhinted libxcursor1
  )
fi

# A package whose files are unpacked and configured counts as installed, also
# while dpkg still owes it a trigger run (triggers-pending, triggers-awaited):
# its files are all there, and another dpkg run will run the triggers.
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    "install ok installed" | "install ok triggers-pending" | "install ok triggers-awaited"|\
    "hold ok installed" | "hold ok triggers-pending" | "hold ok triggers-awaited") ;;
    *) missing+=("$p") ;;
  esac
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt or dpkg (an unattended upgrade, a second build) may hold the
# lock: apt waits for it (up to QM_DPKG_LOCK_WAIT seconds, 10 minutes unless
# set) instead of failing at once.
lock_wait=(-o "DPkg::Lock::Timeout=${QM_DPKG_LOCK_WAIT:-600}")
"${as_root[@]}" apt-get "${lock_wait[@]}" update -q
"${as_root[@]}" apt-get "${lock_wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
