// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/registry.h"

#include <QByteArray>

namespace calc {

// quillometry-calc OBJECT --describe: every result the object's model
// declares (qm::declareResults), one a line, tab-separated: name, label,
// unit, decimals ("3", "up to 3" or "4 significant"), description. The label
// and unit as declared, the tiles' own metadata: subscripts marked "_{...}",
// "$Name" standing for the value of the input Name.
QByteArray describeResults(const CalcObject &object);

} // namespace calc
