// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qm {

// The day this program was built, "yyyy-MM-dd" in UTC, as the build system wrote it.
const char *buildDate();

} // namespace qm
