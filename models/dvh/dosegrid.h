// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The dose grid of a DICOM RT Dose file, in Gy, on an axial grid of the
// patient coordinate system: columns along +x, rows along +y, planes along +z
// (whatever the patient position and the order the file stores them in), and
// the dose at any point by trilinear interpolation between the voxel centres.
// Several files of one plan are summed onto the first one's grid.

#include "models/dvh/dvhfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <limits>
#include <vector>

class DcmFileFormat;

namespace dvh {

struct DoseGrid
{
    int columns = 0; // along x
    int rows = 0;    // along y
    int planes = 0;  // along z
    double x0 = 0, y0 = 0; // the centre of voxel (0, 0) of every plane, mm
    double dx = 0, dy = 0; // spacing, mm, positive
    std::vector<double> z; // plane positions, mm, rising
    std::vector<float> dose; // Gy, at ((plane * rows) + row) * columns + column
    QString frameOfReference;
    QString sopInstance;
    QString summationType;
    double maxDose = 0;

    float at(int column, int row, int plane) const
    {
        return dose[(size_t(plane) * size_t(rows) + size_t(row)) * size_t(columns) + size_t(column)];
    }
    // The grid covers its voxels: from half a spacing before the first centre to
    // half a spacing after the last (z: half the first and last plane steps).
    double xMin() const { return x0 - 0.5 * dx; }
    double xMax() const { return x0 + (columns - 0.5) * dx; }
    double yMin() const { return y0 - 0.5 * dy; }
    double yMax() const { return y0 + (rows - 0.5) * dy; }
    double zMin() const { return z.front() - 0.5 * (z[1] - z[0]); }
    double zMax() const { return z.back() + 0.5 * (z.back() - z[z.size() - 2]); }
    // Trilinear between the centres, the nearest centre's value in the outer
    // half voxel; 0 outside the grid.
    double doseAt(double x, double y, double zz) const;
    bool sameGeometry(const DoseGrid &other) const;
};

struct GridRead
{
    DoseGrid grid;
    QString refusal; // names the file, the tag and why
    bool hasDvhSequence = false;
    bool isRtDose = false; // an RT Dose object (read or refused as one)
    QStringList notes;
};

// `fileName` only names the file in messages. Without `gridWithDvhs`, a file
// with a DVH Sequence is only recognised (its grid is not decoded). Dose Units
// RELATIVE are read as fractions of `referenceDoseGy` (1 is the reference), and
// refused without it.
GridRead readDoseGrid(const QByteArray &bytes, const QString &fileName, bool gridWithDvhs = true,
                      double referenceDoseGy = std::numeric_limits<double>::quiet_NaN());

// Adds `other` to `sum`: voxel by voxel on the same geometry, else sampled
// trilinearly at `sum`'s voxel centres (0 where `other` has no dose). Returns
// whether some of `sum`'s voxels lie outside `other`.
bool addDose(DoseGrid &sum, const DoseGrid &other);

// A DICOM object from memory, with or without the 128-byte preamble and the
// file meta group; null with the reason when it is none.
std::unique_ptr<DcmFileFormat> dicomFromBytes(const QByteArray &bytes, QString *why);

} // namespace dvh
