# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the date of this build into OUT from the template IN. Run at every build
# (not at configure time), so a later rebuild shows its own day; configure_file
# rewrites OUT only when the date changed, so an ordinary rebuild recompiles
# nothing. SOURCE_DATE_EPOCH, when set, fixes the date for a reproducible build.
string(TIMESTAMP QM_BUILD_DATE "%Y-%m-%d" UTC)
configure_file("${IN}" "${OUT}" @ONLY)
