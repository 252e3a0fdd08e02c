// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a plan's dose-volume histograms from the files planning systems and
// QA programs write: this program's CSV, the text exports of Eclipse,
// RayStation, Monaco, Oncentra MasterPlan, TomoTherapy, Brainlab, PlanIQ and
// 3D Slicer, a Pinnacle script export folder, and DICOM RT Dose with a DVH
// Sequence (names from an RT Structure Set). A file is recognised by its
// content, never by its name. Each reader takes the whole file and either gives
// every structure or refuses the file with one message naming the file, the
// line or DICOM tag, and why; nothing of a refused file is used.
//
// Every histogram follows one bin convention (README, "DVH files read"): the
// cumulative points are bin edges, the volume between two points lies evenly
// between their doses, and a differential row's dose is the centre of its bin.

#include "models/dvh/formulas.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>
#include <vector>

class DcmFileFormat;

namespace dvh {

// Larger files are refused before they are read.
constexpr qint64 kMaxFileBytes = 100 * 1024 * 1024;
// DICOM sequences nested deeper than this are refused before DCMTK reads them
// (it recurses once per level); RT objects nest four or five.
constexpr int kMaxDicomDepth = 32;

struct Structure
{
    QString name;
    int roiNumber = 0; // DICOM only: the ROI the histogram belongs to
    // Both forms, in Gy: the one read and the one derived from it. Volumes in
    // the file's unit (cm³ or percent).
    Cumulative points;
    Differential bins;
    bool percent = false;
    double volumeCc = std::numeric_limits<double>::quiet_NaN(); // where the file gives it
    // The plan and course a block names (Eclipse), else empty.
    QString plan;
    QString course;
    // What a user must know of this structure's histogram, one sentence each:
    // a rounded volume, a histogram not starting at 100 % or not reaching 0,
    // one stopping below the structure's stated maximum dose.
    QStringList warnings;
};

struct Contents
{
    // "CSV", "Eclipse text export", "RayStation text export", "Monaco text
    // export", "Oncentra MasterPlan text export", "TomoTherapy CSV", "PlanIQ
    // text export", "Brainlab text export", "3D Slicer CSV", "Pinnacle export",
    // "DICOM RT Dose"
    QString format;
    std::vector<Structure> structures;
    // What holds for the whole file (a Gy column that looks like cGy).
    QStringList warnings;
};

struct Read
{
    Contents contents;
    QString refusal; // empty when the file was read
    QString sha256;  // of the very bytes read (readFile), in hex
    // DICOM only: the file is an RT Dose, and whether it has a DVH Sequence
    // (3004,0050). An RT Dose without one is refused here with isRtDose set and
    // hasDvhSequence false: the histograms must come from its dose grid.
    bool isRtDose = false;
    bool hasDvhSequence = false;
    bool ok() const { return refusal.isEmpty(); }
};

// `fileName` only names the file in messages.
Read readCsv(const QByteArray &bytes, const QString &fileName);
// The Eclipse text export.
Read readTextExport(const QByteArray &bytes, const QString &fileName);
// Any text layout, recognised by its first lines; a relative-dose file (Brainlab,
// Monaco in %) needs the dose of 100 % in Gy, `referenceDoseGy`.
Read readText(const QByteArray &bytes, const QString &fileName,
              double referenceDoseGy = std::numeric_limits<double>::quiet_NaN());
// Dose Units RELATIVE need `referenceDoseGy`, the dose of relative dose 1.
Read readRtDose(const QByteArray &bytes, const QString &fileName,
                double referenceDoseGy = std::numeric_limits<double>::quiet_NaN());

// The ROI names of an RT Structure Set, by ROI number.
struct Names
{
    QMap<int, QString> byNumber;
    QString refusal;
};
Names readStructureSet(const QByteArray &bytes, const QString &fileName);

// Any of them by its content, from a file on disk; files over kMaxFileBytes and
// anything but a regular file (a folder, a FIFO, a device) are refused unread.
// A Pinnacle folder's Data/Info.csv reads every ROI file it lists.
Read readFile(const QString &path);
Read readFile(const QString &path, double referenceDoseGy);
Names readStructureSetFile(const QString &path);

// A DICOM file's structures named from a structure set ("ROI n" where it has no name).
void applyNames(Contents &contents, const Names &names);

// For every reader of DICOM files (the dose grid's too).
// The bytes of a regular file of at most kMaxFileBytes, or why not (naming the file).
QByteArray fileBytes(const QString &path, QString *why);
// DICOM by its first bytes: "DICM" after the 128-byte preamble, or a data set
// starting at byte 0 (group 0002 or 0008, little endian).
bool looksLikeDicom(const QByteArray &bytes);
// Empty when the file's sequences nest at most kMaxDicomDepth deep and no
// element's length runs past the end (DCMTK would allocate it whole); else the
// refusal's text.
QString dicomNestingRefusal(const QByteArray &bytes);
// The data set, read by DCMTK after the nesting check, with or without the
// preamble; null with the reason (not naming the file) when it cannot be read.
std::unique_ptr<DcmFileFormat> loadDicom(const QByteArray &bytes, QString *why);

} // namespace dvh
