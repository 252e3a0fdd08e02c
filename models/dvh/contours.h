// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The contours of a DICOM RT Structure Set and the dose-volume histogram of
// each structure in a dose grid.
//
// A structure is the stack of its closed planar contours. In each plane its
// area is the even-odd union of the plane's polygons (a polygon inside another
// is a hole, one inside that an island again), whatever their orientation. Each
// plane stands for a slab reaching halfway to the neighbouring planes; above the
// top and below the bottom contour, and on both sides of a gap (a step of more
// than twice the structure's usual plane spacing), it reaches half the usual
// spacing. Points and open contours have no volume and are left out, with a note.
//
// The histogram samples each slab on lines along x, half the dose grid's row
// spacing apart (closer for a small structure), and in sub-planes at most half
// the dose plane spacing thick, cut at every dose plane; along each line the
// trilinear dose is exact (linear between the grid's columns), so each piece of
// a line adds its volume spread evenly over its dose range, widened by the
// dose's slopes across the line's width and the sub-plane's thickness. The part
// of a structure outside the dose grid counts as 0 Gy, and its volume is
// reported.

#include "models/dvh/dosegrid.h"
#include "models/dvh/dvhfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace dvh {

struct Polygon
{
    std::vector<double> x, y; // mm; the first point not repeated at the end
};

struct ContourPlane
{
    double z = 0;
    std::vector<Polygon> polygons;
};

struct Roi
{
    int number = 0;
    QString name;
    QString frameOfReference;
    std::vector<ContourPlane> planes; // z rising
    int pointContours = 0;
    int openContours = 0;
    int otherContours = 0; // not in one axial plane, or no usable points
};

struct StructureSet
{
    std::vector<Roi> rois; // in the order of the Structure Set ROI Sequence
    QString frameOfReference;
    QString refusal;
};

StructureSet readStructureSetContours(const QByteArray &bytes, const QString &fileName);

// The usual plane spacing of a structure: its most common step (0 with fewer
// than two planes).
double usualSpacing(const Roi &roi);

struct Histogram
{
    Structure structure; // cumulative points in Gy and cm³, volumeCc set
    double outsideCc = 0; // of the volume, outside the grid (at 0 Gy)
    double volumeCc = 0;
};

// `binWidth` in Gy; `fallbackSpacing` is the slab of a structure of a single
// plane (mm).
Histogram histogramOf(const Roi &roi, const DoseGrid &grid, double binWidth, double fallbackSpacing);

// The bin width the histograms of a grid use: 0.01 Gy up to 100 Gy, else a
// ten-thousandth of the highest dose.
double binWidthFor(const DoseGrid &grid);

} // namespace dvh
