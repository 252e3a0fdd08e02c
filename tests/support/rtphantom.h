// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Analytic RT Dose and RT Structure Set phantoms, written with DCMTK (no
// patient data): a dose given as a function of the patient coordinates on a
// grid stored in any patient position, and structures given as polygons per
// plane. Used by the dose-grid tests, the benchmark and the fuzzer's seeds.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace phantom {

// Grid::frame and structureSetFile both default to this frame of reference UID, so a dose and a
// structure set built with their defaults belong together. To get a pair that does not match, give
// one of them another UID.
constexpr const char *kFrame = "1.2.826.0.1.3680043.2.1143.77.1";

// The physical grid: nx × ny × nz voxel centres from (x0, y0, z0) in steps of
// (dx, dy, dz), x, y and z rising.
struct Grid
{
    // Counts along the patient's x, y and z, not the file's columns and rows: doseFile swaps nx
    // and ny when a row runs along y. Each must be at least 1, since the first plane's z gives the
    // image position.
    int nx = 2, ny = 2, nz = 2;
    double x0 = 0, y0 = 0, z0 = 0;
    double dx = 1, dy = 1, dz = 1;
    // Must be set before doseFile, because calling an empty std::function throws. It gets patient
    // coordinates, so the same function describes the same dose in whatever orientation the file
    // stores it.
    std::function<double(double, double, double)> dose;
    // How the file stores it: the row and column direction cosines (in the
    // patient's xy plane; HFS 1\0\0\0\1\0), planes in falling z, the offset
    // vector as positions rather than offsets, 16 or 32 bits.
    double row[3] = {1, 0, 0};
    double column[3] = {0, 1, 0};
    bool falling = false;
    bool absolute = false;
    // 16 takes the Uint16 path in doseFile and any other value the Uint32 path, while the bit tags
    // are written from the number itself. Only 16 and 32 therefore give tags that agree with the
    // pixel data.
    int bits = 16;
    const char *units = "GY";
    const char *summation = "PLAN";
    QString frame = QString::fromLatin1(kFrame);
    QString uid = QStringLiteral("1.2.826.0.1.3680043.2.1143.77.2");
    bool preamble = true;
    bool dvhSequence = false; // one DVH item, for the files that have one
};

inline QString scratch()
{
    // One directory serves the whole program, because a static of an inline function is shared by
    // all translation units. QTemporaryDir removes it with its contents at exit, so a path from
    // here must not outlive the process.
    static QTemporaryDir dir;
    return dir.path();
}

// Goes through a real file: DCMTK writes it and Qt reads it back. The name is fixed and each call
// overwrites the last file, so calls must not overlap. With the preamble the data are explicit VR,
// without it a bare implicit VR data set; an empty array means that saving or opening failed.
inline QByteArray bytesOf(DcmFileFormat &file, bool preamble)
{
    const QString path = scratch() + QStringLiteral("/phantom.dcm");
    const OFCondition status =
        preamble ? file.saveFile(path.toLocal8Bit().constData(), EXS_LittleEndianExplicit)
                 : file.getDataset()->saveFile(path.toLocal8Bit().constData(), EXS_LittleEndianImplicit);
    if (status.bad())
        return QByteArray();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Joins numbers into a DICOM decimal string with backslashes: 1.5, -2 and 0.25 give 1.5\-2\0.25.
// Ten significant digits keep a number within the 16 characters the format allows as long as its
// exponent has two digits.
inline QByteArray ds(const std::vector<double> &values)
{
    QByteArray text;
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? "\\" : "") + QByteArray::number(values[i], 'g', 10);
    return text;
}

inline QByteArray doseFile(const Grid &g)
{
    DcmFileFormat file;
    DcmDataset *data = file.getDataset();
    data->putAndInsertString(DCM_SOPClassUID, UID_RTDoseStorage);
    data->putAndInsertString(DCM_SOPInstanceUID, g.uid.toLatin1().constData());
    data->putAndInsertString(DCM_Modality, "RTDOSE");
    data->putAndInsertString(DCM_PatientName, "Phantom^Analytic");
    data->putAndInsertString(DCM_FrameOfReferenceUID, g.frame.toLatin1().constData());
    data->putAndInsertString(DCM_DoseUnits, g.units);
    data->putAndInsertString(DCM_DoseType, "PHYSICAL");
    data->putAndInsertString(DCM_DoseSummationType, g.summation);
    // The file's axes: along a row and down a column; which physical axis each is.
    const bool alongX = std::abs(g.row[0]) > 0.5;
    // With row 0,1,0 and column -1,0,0, nx = 4 and ny = 3 become 3 columns and 4 rows, and the
    // step along a row is dy. The 0.5 threshold only tells an axis along x from one along y;
    // oblique directions are not provided for.
    const int columns = alongX ? g.nx : g.ny, rows = alongX ? g.ny : g.nx;
    const double stepAlong = alongX ? g.dx : g.dy, stepDown = alongX ? g.dy : g.dx;
    const double xMax = g.x0 + (g.nx - 1) * g.dx, yMax = g.y0 + (g.ny - 1) * g.dy;
    // The first voxel is the corner the directions start from.
    const double sx = alongX ? g.row[0] : g.column[0];
    const double sy = alongX ? g.column[1] : g.row[1];
    // A negative direction starts at the far end: row -1,0,0 with x0 = 0, nx = 3 and dx = 2 puts
    // the first voxel at x = 4, and the columns then run down to 0.
    const double px = sx > 0 ? g.x0 : xMax, py = sy > 0 ? g.y0 : yMax;
    std::vector<double> zs;
    for (int k = 0; k < g.nz; ++k)
        zs.push_back(g.z0 + k * g.dz);
    if (g.falling)
        std::reverse(zs.begin(), zs.end());
    // The z component of row × column, 1 or -1 for axis-aligned unit vectors. Relative offsets
    // count along this normal, so planes at z = 0, 2, 4 with a normal of -1 get offsets 0, -2, -4.
    const double normalZ = g.row[0] * g.column[1] - g.row[1] * g.column[0];
    std::vector<double> offsets;
    for (double z : zs)
        offsets.push_back(g.absolute ? z : (z - zs[0]) / normalZ);
    data->putAndInsertString(DCM_ImagePositionPatient, ds({px, py, zs[0]}).constData());
    data->putAndInsertString(DCM_ImageOrientationPatient,
                             ds({g.row[0], g.row[1], g.row[2], g.column[0], g.column[1], g.column[2]}).constData());
    // DICOM gives the distance between rows first and between columns second, hence stepDown
    // before stepAlong. A grid with dx equal to dy would not show a swap.
    data->putAndInsertString(DCM_PixelSpacing, ds({stepDown, stepAlong}).constData());
    data->putAndInsertString(DCM_GridFrameOffsetVector, ds(offsets).constData());
    data->putAndInsertString(DCM_NumberOfFrames, QByteArray::number(g.nz).constData());
    data->putAndInsertUint16(DCM_Rows, Uint16(rows));
    data->putAndInsertUint16(DCM_Columns, Uint16(columns));
    data->putAndInsertUint16(DCM_SamplesPerPixel, 1);
    data->putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    data->putAndInsertUint16(DCM_BitsAllocated, Uint16(g.bits));
    data->putAndInsertUint16(DCM_BitsStored, Uint16(g.bits));
    data->putAndInsertUint16(DCM_HighBit, Uint16(g.bits - 1));
    data->putAndInsertUint16(DCM_PixelRepresentation, 0);
    std::vector<double> values;
    double top = 0;
    for (int k = 0; k < g.nz; ++k)
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                // The same mapping a reader applies to position, orientation and spacing, so the
                // dose is sampled where the file says the voxel lies. The loops run frame, row,
                // column, which is the order of the pixel data.
                const double x = px + i * stepAlong * g.row[0] + j * stepDown * g.column[0];
                const double y = py + i * stepAlong * g.row[1] + j * stepDown * g.column[1];
                const double d = std::max(0.0, g.dose(x, y, zs[size_t(k)]));
                values.push_back(d);
                top = std::max(top, d);
            }
    const double full = g.bits == 16 ? 65535.0 : 4294967295.0;
    // The highest dose gets the largest stored number: a 16-bit maximum of 65.535 gives a scaling
    // of 0.001, and a dose of 10 is stored as 10000. A grid of zeros takes 1, which avoids
    // dividing by zero below.
    const double scaling = top > 0 ? top / full : 1;
    data->putAndInsertString(DCM_DoseGridScaling, QByteArray::number(scaling, 'e', 9).constData());
    if (g.bits == 16) {
        std::vector<Uint16> stored;
        for (double v : values)
            stored.push_back(Uint16(std::lround(v / scaling)));
        data->putAndInsertUint16Array(DCM_PixelData, stored.data(), static_cast<unsigned long>(stored.size()));
    } else {
        std::vector<Uint32> stored;
        for (double v : values)
            stored.push_back(Uint32(std::llround(v / scaling)));
        data->putAndInsertUint8Array(DCM_PixelData, reinterpret_cast<const Uint8 *>(stored.data()),
                                     static_cast<unsigned long>(stored.size() * 4));
    }
    if (g.dvhSequence) {
        DcmItem *item = nullptr;
        // Index -2 makes DCMTK append a new item, here and in structureSetFile.
        data->findOrCreateSequenceItem(DCM_DVHSequence, item, -2);
        item->putAndInsertString(DCM_DVHType, "CUMULATIVE");
        item->putAndInsertString(DCM_DoseUnits, "GY");
        item->putAndInsertString(DCM_DoseType, "PHYSICAL");
        item->putAndInsertString(DCM_DVHVolumeUnits, "CM3");
        item->putAndInsertString(DCM_DVHDoseScaling, "1");
        item->putAndInsertString(DCM_DVHNumberOfBins, "3");
        // Pairs of bin width and volume: three bins of 10 holding 10, 5 and 0. The number of bins
        // above must stay half the number of values here.
        item->putAndInsertString(DCM_DVHData, "10\\10\\10\\5\\10\\0");
        DcmItem *reference = nullptr;
        item->findOrCreateSequenceItem(DCM_DVHReferencedROISequence, reference, -2);
        reference->putAndInsertString(DCM_ReferencedROINumber, "1");
    }
    return bytesOf(file, g.preamble);
}

struct Contour
{
    double z;
    std::vector<std::pair<double, double>> points;
    const char *type = "CLOSED_PLANAR";
};

struct Structure
{
    int number;
    QString name;
    std::vector<Contour> contours;
    QString frame; // empty: the structure set's
};

inline QByteArray structureSetFile(const std::vector<Structure> &structures,
                                   const QString &frame = QString::fromLatin1(kFrame))
{
    DcmFileFormat file;
    DcmDataset *data = file.getDataset();
    data->putAndInsertString(DCM_SOPClassUID, UID_RTStructureSetStorage);
    data->putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.2.1143.77.3");
    data->putAndInsertString(DCM_Modality, "RTSTRUCT");
    data->putAndInsertString(DCM_PatientName, "Phantom^Analytic");
    DcmItem *reference = nullptr;
    data->findOrCreateSequenceItem(DCM_ReferencedFrameOfReferenceSequence, reference, -2);
    reference->putAndInsertString(DCM_FrameOfReferenceUID, frame.toLatin1().constData());
    for (const Structure &s : structures) {
        DcmItem *roi = nullptr;
        data->findOrCreateSequenceItem(DCM_StructureSetROISequence, roi, -2);
        roi->putAndInsertString(DCM_ROINumber, QByteArray::number(s.number).constData());
        roi->putAndInsertString(DCM_ROIName, s.name.toLatin1().constData());
        // A structure's own frame is written only here; the referenced frame sequence above lists
        // just the structure set's.
        roi->putAndInsertString(DCM_ReferencedFrameOfReferenceUID,
                                (s.frame.isEmpty() ? frame : s.frame).toLatin1().constData());
    }
    // In reverse order: the reader matches contours by ROI number.
    for (size_t n = structures.size(); n-- > 0;) {
        const Structure &s = structures[n];
        DcmItem *item = nullptr;
        data->findOrCreateSequenceItem(DCM_ROIContourSequence, item, -2);
        item->putAndInsertString(DCM_ReferencedROINumber, QByteArray::number(s.number).constData());
        for (const Contour &c : s.contours) {
            DcmItem *contour = nullptr;
            item->findOrCreateSequenceItem(DCM_ContourSequence, contour, -2);
            contour->putAndInsertString(DCM_ContourGeometricType, c.type);
            contour->putAndInsertString(DCM_NumberOfContourPoints, QByteArray::number(int(c.points.size())).constData());
            // Three values per point, the z repeated from the contour, so the list is three times
            // as long as the point count written above.
            std::vector<double> xyz;
            for (const auto &[x, y] : c.points) {
                xyz.push_back(x);
                xyz.push_back(y);
                xyz.push_back(c.z);
            }
            contour->putAndInsertString(DCM_ContourData, ds(xyz).constData());
        }
    }
    return bytesOf(file, true);
}

// A regular polygon of n vertices with the area of the circle of radius r (its
// vertices a little outside the circle), counter-clockwise.
inline std::vector<std::pair<double, double>> circle(double cx, double cy, double r, int n = 128)
{
    const double pi = 3.14159265358979323846;
    // A polygon with vertices at radius R has the area n/2 · R² · sin(2π/n); setting that equal to
    // πr² gives R = r · scale. For n = 4 the scale is about 1.253, for 128 about 1.0002. n must be
    // at least 3.
    const double scale = std::sqrt(2 * pi / (n * std::sin(2 * pi / n)));
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * pi * i / n;
        points.push_back({cx + r * scale * std::cos(a), cy + r * scale * std::sin(a)});
    }
    return points;
}

} // namespace phantom
