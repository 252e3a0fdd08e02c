.pragma library
// SPDX-License-Identifier: GPL-3.0-or-later

// The research-use clause of the terms of use, also printed at the foot of every
// report page.
var researchUse = "The software is provided for research "
    + "and teaching. It has not been reviewed, cleared or approved by any regulatory agency and is not "
    + "a medical device. It must not be used to diagnose, treat or make any decision about the care of "
    + "a patient.";
