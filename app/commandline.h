// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCoreApplication;

namespace qm {

// The program's options, in the conventions of Debian's tools: --help and
// --version print on standard output and exit with 0, without opening a
// display; an unknown option prints a line on standard error and exits with 1.

// Answers --help or --version and returns the exit status, or -1 when neither
// was asked for and the program should start. Call before the application object exists.
int answerHelpOrVersion(int argc, char *argv[]);

// Without a usable display: one line on standard error and exit status 1.
// Call before the application object exists.
void exitWithoutDisplay(int argc, char *argv[]);

// Exits on an unknown option or a stray argument (and answers --help-all,
// which lists the display's own options); returns the case file to open
// ("quillometry case.qmcase", as the desktop opens one), or an empty text.
// Call once the application object exists.
QString checkOptions(QCoreApplication &app);

} // namespace qm
