// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A plan's histograms from the files the user names: one histogram file of any
// form the readers know (dvh::readFile), or the RT Dose files of one plan with
// the plan's RT Structure Set. An RT Dose with a DVH Sequence gives the
// planning system's histograms (named from the structure set); one without it,
// several RT Dose files (summed into one grid, a plan sum), or `computeFromGrid`
// give histograms computed from the dose grid and the contours (contours.h).
//
// Plans are kept per process, keyed by the paths and each file's size and
// modification time: a batch naming one plan in many rows reads it once, on
// whichever thread asks first, while the others wait for it.

#include "models/dvh/dvhfile.h"

#include <QString>
#include <QStringList>

#include <limits>

namespace dvh {

// The two sources a plan's histograms come from, as the page says them.
extern const char *const kFromPlanningSystem; // "from the planning system"
extern const char *const kFromDoseGrid;       // "computed from the dose grid"
// Contents::format of histograms computed from the dose grid.
extern const char *const kComputedFormat;

struct Plan
{
    Read read;
    QString source;    // kFromPlanningSystem or kFromDoseGrid; empty when refused
    QStringList notes; // what the user should know: files summed, contours left out, parts outside the grid
};

// `referenceDoseGy` is the dose of 100 % for files whose doses are relative to a
// dose they do not state (Brainlab, Monaco in %, DICOM RELATIVE); NaN: none,
// and such a file is refused with that reason.
Plan loadPlan(const QStringList &doseFiles, const QString &structureSetPath, bool computeFromGrid,
              double referenceDoseGy = std::numeric_limits<double>::quiet_NaN());
Read readPlan(const QStringList &doseFiles, const QString &structureSetPath, bool computeFromGrid,
              double referenceDoseGy = std::numeric_limits<double>::quiet_NaN());

// The histograms of RT Dose files and a structure set already in memory
// (`names` name them in messages): what loadPlan does after reading the files.
Plan computePlan(const QList<QByteArray> &doses, const QStringList &names, const QByteArray &structureSet,
                 const QString &structureSetName);

// Whether the file is a DICOM RT Structure Set (read by its content): how the
// files of a plan opened or dropped together are told apart.
bool isStructureSet(const QString &path);

// Forgets the kept plans that name any of these files: a file opened again is
// read again even where its size and time have not changed (a quick rewrite).
void forgetPlans(const QStringList &paths);
// Forgets every kept plan (tests).
void clearPlanCache();

} // namespace dvh
