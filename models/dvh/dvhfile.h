#pragma once

// Reading a plan's dose-volume histograms from the three forms planning
// systems give them in: this program's CSV, the common text export, and DICOM
// RT Dose with a DVH Sequence (names from an RT Structure Set). Each reader
// takes the whole file and either gives every structure or refuses the file
// with one message naming the file, the line or DICOM tag, and why; nothing of
// a refused file is used.

#include "models/dvh/formulas.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <limits>
#include <vector>

namespace dvh {

// Larger files are refused before they are read.
constexpr qint64 kMaxFileBytes = 100 * 1024 * 1024;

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
};

struct Contents
{
    QString format; // "CSV", "Text export", "DICOM RT Dose"
    std::vector<Structure> structures;
};

struct Read
{
    Contents contents;
    QString refusal; // empty when the file was read
    QString sha256;  // of the very bytes read (readFile), in hex
    bool ok() const { return refusal.isEmpty(); }
};

// `fileName` only names the file in messages.
Read readCsv(const QByteArray &bytes, const QString &fileName);
Read readTextExport(const QByteArray &bytes, const QString &fileName);
Read readRtDose(const QByteArray &bytes, const QString &fileName);

// The ROI names of an RT Structure Set, by ROI number.
struct Names
{
    QMap<int, QString> byNumber;
    QString refusal;
};
Names readStructureSet(const QByteArray &bytes, const QString &fileName);

// Any of the three by its content (a DICOM preamble, a CSV header, or the text
// export), from a file on disk; files over kMaxFileBytes are refused unread.
Read readFile(const QString &path);
Names readStructureSetFile(const QString &path);

// A DICOM file's structures named from a structure set ("ROI n" where it has no name).
void applyNames(Contents &contents, const Names &names);

} // namespace dvh
