// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// quillometry-calc OBJECT --inputs: every declared input of the object, one a
// line, read from the declarations alone (core/declared.h, core/defaults.h).

#include "cli/registry.h"

#include <QByteArray>

namespace calc {

// One line per declared input, in property order, its fields separated by tabs:
// the name, the label (plain; empty where the page words it), the unit, the
// range ("0.01..30", and a bound that follows another input: "1..150, at most
// End - 2"), the default as a fresh object holds it, and the description.
QByteArray listInputs(const CalcObject &object);

} // namespace calc
