// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/dosegrid.h"
#include "models/dvh/dicomtext.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcistrmb.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcvrds.h>
#include <dcmtk/dcmdata/dcxfer.h>
#include <dcmtk/oflog/oflog.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dvh {

namespace {




// The decimal numbers of a DS element; empty when missing or not numbers.
std::vector<double> decimals(DcmItem *item, const DcmTagKey &tag)
{
    // Every failure gives an empty list, so callers need only check the number of values. The VR
    // is compared before the cast because the cast itself checks nothing.
    DcmElement *element = nullptr;
    OFVector<Float64> values;
    if (item->findAndGetElement(tag, element).bad() || !element || element->ident() != EVR_DS
        || static_cast<DcmDecimalString *>(element)->getFloat64Vector(values).bad())
        return {};
    std::vector<double> out(values.begin(), values.end());
    // One infinite or NaN value discards the whole list, so the range checks on spacings,
    // positions and offsets work with finite numbers only.
    for (double v : out)
        if (!std::isfinite(v))
            return {};
    return out;
}

QString number(double v)
{
    return QString::number(v, 'g', 10);
}

// Carries a finished message from any depth of readGrid to the handler in readDoseGrid, where it
// becomes the result's refusal text.
struct Refusal
{
    QString text;
};

} // namespace

// The readers' loader: the same checks (nesting depth, lengths past the end)
// before DCMTK parses, for dose grids and structure sets alike.
std::unique_ptr<DcmFileFormat> dicomFromBytes(const QByteArray &bytes, QString *why)
{
    return loadDicom(bytes, why);
}

namespace {

// One axis of the file's grid (its columns or its rows) as it lies along the
// patient's x or y: which, and in which direction.
struct Axis
{
    // Stays -1 for a direction along neither axis, which readGrid takes as an oblique grid.
    int patientAxis = -1; // 0 x, 1 y
    int sign = 0;
};

// Takes the direction cosines of one file axis. (0, -1, 0) gives patient axis 1 with sign -1. The
// tolerance admits rounded cosines: a tilt of 1e-4 moves a point 500 mm away by only 0.05 mm.
Axis axisOf(double cx, double cy, double cz)
{
    constexpr double tolerance = 1e-4;
    if (std::abs(cz) > tolerance)
        return {};
    if (std::abs(std::abs(cx) - 1) < tolerance && std::abs(cy) < tolerance)
        return {0, cx > 0 ? 1 : -1};
    if (std::abs(std::abs(cy) - 1) < tolerance && std::abs(cx) < tolerance)
        return {1, cy > 0 ? 1 : -1};
    return {};
}

// Either returns a filled result or throws Refusal. The header checks come first, then the
// geometry, then the pixel data, so that the array is allocated only once its size and the
// source's length are known to fit.
GridRead readGrid(DcmDataset *data, const QString &fileName, bool gridWithDvhs, double referenceDoseGy)
{
    GridRead read;
    // Never returns: the code after each call relies on the checked condition holding.
    auto refuse = [&](const DcmTagKey &tag, const char *name, const QString &why) {
        throw Refusal{QStringLiteral("%1: %2: %3").arg(fileName, tagText(tag, name), why)};
    };
    DcmSequenceOfItems *dvhs = nullptr;
    read.hasDvhSequence = data->findAndGetSequence(DCM_DVHSequence, dvhs).good() && dvhs && dvhs->card() > 0;
    // One of the three signs is enough, so a file with a wrong or missing Modality still counts if
    // it has a dose scaling or a DVH sequence.
    read.isRtDose = stringOf(data, DCM_Modality, true) == QLatin1String("RTDOSE") || data->tagExists(DCM_DoseGridScaling)
                    || read.hasDvhSequence;
    if (!read.isRtDose)
        throw Refusal{QStringLiteral("%1: not an RT Dose object (Modality (0008,0060) \"%2\")")
                          .arg(fileName, stringOf(data, DCM_Modality, true))};
    // The file's own histograms take precedence unless the caller asked for the grid. The grid is
    // then left empty without a refusal, so hasDvhSequence has to be looked at before the grid is
    // used.
    if (read.hasDvhSequence && !gridWithDvhs)
        return read;
    if (!data->tagExists(DCM_PixelData))
        refuse(DCM_PixelData, "Pixel Data", QStringLiteral("none: this RT Dose has no dose grid"));

    DoseGrid &g = read.grid;
    // The starting values decide what a missing element means. Rows, Columns and Bits Allocated
    // are required; Samples per Pixel, Bits Stored and Pixel Representation are checked only when
    // present.
    Uint16 rows = 0, columns = 0, bits = 0, stored = 0, representation = 0, samples = 1;
    if (data->findAndGetUint16(DCM_Rows, rows).bad() || rows == 0)
        refuse(DCM_Rows, "Rows", QStringLiteral("missing or 0"));
    if (data->findAndGetUint16(DCM_Columns, columns).bad() || columns == 0)
        refuse(DCM_Columns, "Columns", QStringLiteral("missing or 0"));
    if (data->findAndGetUint16(DCM_SamplesPerPixel, samples).good() && samples != 1)
        refuse(DCM_SamplesPerPixel, "Samples per Pixel", QStringLiteral("%1, not 1").arg(samples));
    if (data->findAndGetUint16(DCM_BitsAllocated, bits).bad() || (bits != 16 && bits != 32))
        refuse(DCM_BitsAllocated, "Bits Allocated", QStringLiteral("%1, not 16 or 32").arg(bits));
    if (data->findAndGetUint16(DCM_BitsStored, stored).good() && stored != bits)
        refuse(DCM_BitsStored, "Bits Stored", QStringLiteral("%1 where Bits Allocated is %2").arg(stored).arg(bits));
    if (data->findAndGetUint16(DCM_PixelRepresentation, representation).good() && representation != 0)
        refuse(DCM_PixelRepresentation, "Pixel Representation",
               QStringLiteral("signed values (a dose error grid), not a dose"));
    // A file without Number of Frames counts as one frame and is refused below for having a single
    // plane.
    Sint32 frames = 1;
    if (data->tagExists(DCM_NumberOfFrames)
        && (data->findAndGetSint32(DCM_NumberOfFrames, frames).bad() || frames < 1))
        refuse(DCM_NumberOfFrames, "Number of Frames", QStringLiteral("not a positive number"));
    // Two planes are also what the later code needs: the direction of z is taken from the first
    // two, and doseAt interpolates between plane k and k + 1.
    if (frames < 2)
        refuse(DCM_NumberOfFrames, "Number of Frames",
               QStringLiteral("one dose plane: a volume histogram needs a grid of two or more planes"));

    const QString units = stringOf(data, DCM_DoseUnits, true);
    // RELATIVE: fractions of a reference dose the file does not state; 1 is the
    // reference (as DVH Normalization Dose Value (3004,0042) defines it).
    double relativeScale = 1;
    if (units == QLatin1String("RELATIVE")) {
        // Written as a negation so that NaN is refused along with zero and negative doses.
        if (!(referenceDoseGy > 0))
            refuse(DCM_DoseUnits, "Dose Units",
                   QStringLiteral("RELATIVE: doses relative to a reference dose the file does not state: the dose "
                                  "of 100 % in Gy is needed (the reference dose)"));
        relativeScale = referenceDoseGy;
        read.notes << QStringLiteral("%1: Dose Units RELATIVE: relative dose 1 taken as the reference dose %2 Gy")
                          .arg(fileName, number(referenceDoseGy));
    } else if (units != QLatin1String("GY")) {
        refuse(DCM_DoseUnits, "Dose Units", QStringLiteral("unknown unit \"%1\" (GY or RELATIVE)").arg(units));
    }
    const QString type = stringOf(data, DCM_DoseType, true);
    if (type == QLatin1String("ERROR"))
        refuse(DCM_DoseType, "Dose Type", QStringLiteral("ERROR: a grid of dose differences, not a dose"));
    if (type == QLatin1String("EFFECTIVE"))
        read.notes << QStringLiteral("%1: Dose Type EFFECTIVE (a physical dose weighted, e.g. by RBE)").arg(fileName);
    g.summationType = stringOf(data, DCM_DoseSummationType, true);
    if (g.summationType.endsWith(QLatin1String("_SESSION")))
        read.notes << QStringLiteral("%1: Dose Summation Type %2: the dose of one session, not of the whole course")
                          .arg(fileName, g.summationType);

    const std::vector<double> scaling = decimals(data, DCM_DoseGridScaling);
    if (scaling.size() != 1 || !(scaling[0] > 0))
        refuse(DCM_DoseGridScaling, "Dose Grid Scaling", QStringLiteral("missing or not a positive number"));
    const std::vector<double> spacing = decimals(data, DCM_PixelSpacing);
    if (spacing.size() != 2 || !(spacing[0] > 0) || !(spacing[1] > 0))
        refuse(DCM_PixelSpacing, "Pixel Spacing", QStringLiteral("missing or not two positive numbers"));
    // Spacings and positions any dose grid has (mm): beyond them the file is no grid.
    constexpr double kFinest = 0.01, kCoarsest = 1000, kFarthest = 1e6;
    if (spacing[0] < kFinest || spacing[1] < kFinest || spacing[0] > kCoarsest || spacing[1] > kCoarsest)
        refuse(DCM_PixelSpacing, "Pixel Spacing",
               QStringLiteral("%1\\%2 mm, not a dose grid's spacing").arg(number(spacing[0]), number(spacing[1])));
    const std::vector<double> position = decimals(data, DCM_ImagePositionPatient);
    if (position.size() != 3)
        refuse(DCM_ImagePositionPatient, "Image Position (Patient)", QStringLiteral("missing or not three numbers"));
    for (double v : position)
        if (std::abs(v) > kFarthest)
            refuse(DCM_ImagePositionPatient, "Image Position (Patient)",
                   QStringLiteral("%1 mm, beyond any patient").arg(number(v)));
    const std::vector<double> o = decimals(data, DCM_ImageOrientationPatient);
    if (o.size() != 6)
        refuse(DCM_ImageOrientationPatient, "Image Orientation (Patient)",
               QStringLiteral("missing or not six numbers"));
    // Along a row (the column index rising) and down a column (the row index rising).
    const Axis along = axisOf(o[0], o[1], o[2]);
    const Axis down = axisOf(o[3], o[4], o[5]);
    // Both file axes on the same patient axis would span no plane, so that is refused together
    // with the oblique case.
    if (along.patientAxis < 0 || down.patientAxis < 0 || along.patientAxis == down.patientAxis) {
        QStringList text;
        for (double v : o)
            text << number(v);
        refuse(DCM_ImageOrientationPatient, "Image Orientation (Patient)",
               QStringLiteral("%1: an oblique grid (its rows and columns do not run along the patient's x and y "
                              "axes), which is not read")
                   .arg(text.join(QLatin1Char('\\'))));
    }
    // The planes' normal, row direction × column direction: +z or -z.
    const double normalZ = o[0] * o[4] - o[1] * o[3];

    // One offset per frame is required, which also guarantees the two values that the direction
    // test below reads.
    const std::vector<double> offsets = decimals(data, DCM_GridFrameOffsetVector);
    if (offsets.size() != size_t(frames))
        refuse(DCM_GridFrameOffsetVector, "Grid Frame Offset Vector",
               QStringLiteral("%1 values for %2 frames").arg(offsets.size()).arg(frames));
    std::vector<double> z(offsets.size());
    // With the first plane at z 100, offsets 0, 3, 6 and a normal of -1, the planes lie at 100, 97
    // and 94. The normal's sign matters here because the offsets count along it, not along the
    // patient's z.
    if (offsets[0] == 0) {
        // Offsets along the normal from the first plane.
        for (size_t k = 0; k < offsets.size(); ++k)
            z[k] = position[2] + offsets[k] * normalZ;
    } else if (std::abs(offsets[0] - position[2]) < 1e-3) {
        // The other form the standard allows: each plane's own z.
        z = offsets;
    } else {
        refuse(DCM_GridFrameOffsetVector, "Grid Frame Offset Vector",
               QStringLiteral("first value %1 is neither 0 (offsets from the first plane) nor the z %2 of Image "
                              "Position (Patient) (positions)")
                   .arg(number(offsets[0]), number(position[2])));
    }
    // The first step sets the direction that every later step must follow.
    const bool rising = z[1] > z[0];
    for (size_t k = 1; k < z.size(); ++k) {
        // Strict order is needed twice over: doseAt searches the planes by bisection and divides
        // by the distance between neighbours, which must not be 0.
        if (!(rising ? z[k] > z[k - 1] : z[k] < z[k - 1]))
            refuse(DCM_GridFrameOffsetVector, "Grid Frame Offset Vector",
                   QStringLiteral("plane positions not strictly monotonic at frame %1").arg(k + 1));
        if (std::abs(z[k] - z[k - 1]) < kFinest || std::abs(z[k] - z[k - 1]) > kCoarsest || std::abs(z[k]) > kFarthest)
            refuse(DCM_GridFrameOffsetVector, "Grid Frame Offset Vector",
                   QStringLiteral("frame %1 at %2 mm, not a dose grid's plane").arg(k + 1).arg(number(z[k])));
    }

    // The stored values, after their transfer syntax's order is undone.
    DcmElement *pixels = nullptr;
    Uint8 *raw = nullptr;
    const DcmXfer xfer(data->getOriginalXfer());
    // The loop below indexes the values at fixed offsets, which compressed frames do not allow.
    if (xfer.isEncapsulated())
        refuse(DCM_PixelData, "Pixel Data", QStringLiteral("compressed (%1), which is not read").arg(QLatin1String(xfer.getXferName())));
    if (data->findAndGetElement(DCM_PixelData, pixels).bad() || !pixels || pixels->getUint8Array(raw).bad() || !raw)
        refuse(DCM_PixelData, "Pixel Data", QStringLiteral("unreadable"));
    // The product is formed in double because three 16-bit counts multiplied as int could
    // overflow. The limit of 4e8 voxels means at most 1.6 GB of floats, and it is checked before
    // anything is allocated.
    if (frames > 65535 || double(rows) * columns * frames > 4e8)
        refuse(DCM_NumberOfFrames, "Number of Frames",
               QStringLiteral("%1 frames of %2 × %3: more voxels than a dose grid has").arg(frames).arg(columns).arg(rows));
    const size_t count = size_t(rows) * columns * size_t(frames);
    const size_t bytes = count * (bits / 8);
    // Keeps the copies in the loop below inside the buffer. A longer element is accepted, as pixel
    // data may carry padding; the surplus is not read.
    if (pixels->getLength() < bytes)
        refuse(DCM_PixelData, "Pixel Data",
               QStringLiteral("%1 bytes where %2 × %3 × %4 values of %5 bits need %6")
                   .arg(pixels->getLength())
                   .arg(columns)
                   .arg(rows)
                   .arg(frames)
                   .arg(bits)
                   .arg(bytes));
    if (bits == 32 && xfer.isBigEndian())
        refuse(DCM_PixelData, "Pixel Data", QStringLiteral("32-bit values in big-endian order, which are not read"));

    // The file's axes onto x, y and rising z.
    const int nx = along.patientAxis == 0 ? columns : rows;
    const int ny = along.patientAxis == 1 ? columns : rows;
    // Pixel Spacing gives the distance between rows first and between columns second. Where the
    // column index runs along x, x therefore takes the second value, otherwise the first.
    const double sx = along.patientAxis == 0 ? spacing[1] : spacing[0];
    const double sy = along.patientAxis == 1 ? spacing[1] : spacing[0];
    // The patient x and y of the file's first voxel and the step of each file index.
    const double stepColumnX = o[0] * spacing[1], stepColumnY = o[1] * spacing[1];
    const double stepRowX = o[3] * spacing[0], stepRowY = o[4] * spacing[0];
    // The centre of the voxel diagonally opposite the first one. Each patient axis is moved by
    // only one of the two file indices, the other step being practically 0.
    const double lastX = position[0] + stepColumnX * (columns - 1) + stepRowX * (rows - 1);
    const double lastY = position[1] + stepColumnY * (columns - 1) + stepRowY * (rows - 1);
    g.columns = nx;
    g.rows = ny;
    g.planes = frames;
    g.dx = sx;
    g.dy = sy;
    // The origin is the lowest centre, whichever way the file runs. With a first x of 200 mm, 81
    // columns 2.5 mm apart and direction -1, the last x is 200 - 80 × 2.5 = 0, so x0 is 0.
    g.x0 = std::min(position[0], lastX);
    g.y0 = std::min(position[1], lastY);
    g.z = z;
    // Must agree with the plane index in the loop below, which mirrors the frames in the same
    // case.
    if (!rising)
        std::reverse(g.z.begin(), g.z.end());
    g.dose.assign(count, 0.f);
    // Joins both factors so that the grid is in Gy from the start. A stored 20000 with scaling
    // 0.00005 is a relative dose of 1, which becomes 60 Gy for a reference dose of 60 Gy; for
    // units GY the second factor is 1.
    const double scale = scaling[0] * relativeScale;
    double maxDose = 0;
    for (int k = 0; k < frames; ++k) {
        // With five falling frames, frame 0 goes to plane 4 and frame 4 to plane 0.
        const int plane = rising ? k : frames - 1 - k;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // The file's order: the column runs fastest, then the row, then the frame. The sum
                // starts in size_t so that it cannot overflow an int.
                const size_t index = (size_t(k) * rows + r) * columns + c;
                double value;
                if (bits == 16) {
                    // Copied rather than read through a cast pointer, since the bytes need not be
                    // aligned for a wider type.
                    Uint16 v;
                    std::memcpy(&v, raw + index * 2, 2);
                    value = v;
                } else {
                    Uint32 v;
                    std::memcpy(&v, raw + index * 4, 4);
                    value = v;
                }
                // These are the file indices that run along x and y. An axis running against the
                // patient's is mirrored: with nx = 81 and sign -1, file index 0 lands at 80, which
                // matches x0 being the lowest centre.
                const int fileX = along.patientAxis == 0 ? c : r;
                const int fileY = along.patientAxis == 0 ? r : c;
                const int signX = along.patientAxis == 0 ? along.sign : down.sign;
                const int signY = along.patientAxis == 0 ? down.sign : along.sign;
                const int ix = signX > 0 ? fileX : nx - 1 - fileX;
                const int iy = signY > 0 ? fileY : ny - 1 - fileY;
                const double dose = value * scale;
                // The grid's own order, which addDose relies on too: x fastest, then y, then z.
                // The value is narrowed to float here, while the maximum is kept in double.
                g.dose[(size_t(plane) * ny + iy) * nx + ix] = float(dose);
                maxDose = std::max(maxDose, dose);
            }
    }
    // Beyond any treatment's dose (and beyond what the histograms' arithmetic holds).
    if (!(maxDose <= 1e5))
        refuse(DCM_DoseGridScaling, "Dose Grid Scaling",
               QStringLiteral("gives doses up to %1 Gy, beyond any treatment").arg(number(maxDose)));
    g.maxDose = maxDose;
    g.frameOfReference = stringOf(data, DCM_FrameOfReferenceUID, true);
    g.sopInstance = stringOf(data, DCM_SOPInstanceUID, true);
    return read;
}

} // namespace

GridRead readDoseGrid(const QByteArray &bytes, const QString &fileName, bool gridWithDvhs, double referenceDoseGy)
{
    QString why;
    // Declared outside the try block so that the handler can still look into the dataset.
    const std::unique_ptr<DcmFileFormat> file = dicomFromBytes(bytes, &why);
    if (!file) {
        GridRead r;
        r.refusal = QStringLiteral("%1: %2").arg(fileName, why);
        return r;
    }
    try {
        return readGrid(file->getDataset(), fileName, gridWithDvhs, referenceDoseGy);
    } catch (const Refusal &refusal) {
        // What readGrid had gathered is lost when it throws, so the result starts afresh, without
        // notes or a partly filled grid. The two flags are worked out again by the same rules, so
        // a caller can still tell a refused dose file from another object, or find its histograms.
        GridRead r;
        r.refusal = refusal.text;
        DcmDataset *data = file->getDataset();
        DcmSequenceOfItems *dvhs = nullptr;
        r.hasDvhSequence = data->findAndGetSequence(DCM_DVHSequence, dvhs).good() && dvhs && dvhs->card() > 0;
        r.isRtDose = stringOf(data, DCM_Modality, true) == QLatin1String("RTDOSE") || data->tagExists(DCM_DoseGridScaling)
                     || r.hasDvhSequence;
        return r;
    }
}

namespace {

// The interpolation position along one axis of centres c0 + i * step: the lower
// index and the weight of the upper one; the outer half voxel takes the end value.
inline void locate(double u, double c0, double step, int n, int *index, double *t)
{
    // For centres from 0 in steps of 2.5 and u = 6, f is 2.4: index 2 with weight 0.4 for index 3.
    double f = (u - c0) / step;
    if (n == 1 || f <= 0) {
        *index = 0;
        *t = 0;
        return;
    }
    // At or past the last centre the index is n - 2 with weight 1, not n - 1 with weight 0, so the
    // upper neighbour exists.
    if (f >= n - 1) {
        *index = n - 2;
        *t = 1;
        return;
    }
    // Truncation equals rounding down here, since f is positive once the first case is ruled out.
    const int i = int(f);
    *index = i;
    *t = f - i;
}

} // namespace

// Interpolates along x on four edges of the surrounding cell, then along y, then along z. It needs
// a grid of at least two planes, while a single column or row is allowed.
double DoseGrid::doseAt(double x, double y, double zz) const
{
    // Outside the grid the dose is 0, and the negated test sends NaN coordinates the same way. A
    // caller that must tell this 0 from a real one has to test the bounds itself, as addDose does.
    if (!(x >= xMin() && x <= xMax() && y >= yMin() && y <= yMax() && zz >= zMin() && zz <= zMax()))
        return 0;
    int i, j, k;
    double tx, ty, tz;
    locate(x, x0, dx, columns, &i, &tx);
    locate(y, y0, dy, rows, &j, &ty);
    // Planes may be unevenly spaced.
    if (zz <= z.front()) {
        // Below the first centre but still within the grid, the first plane's dose is taken
        // unchanged; the last plane is treated likewise.
        k = 0;
        tz = 0;
    } else if (zz >= z.back()) {
        k = planes - 2;
        tz = 1;
    } else {
        // The search finds the first plane above zz, so the one before it is the lower neighbour.
        // With planes at 0, 3 and 8 and zz = 4 it finds index 2, giving k = 1 and tz = (4 - 3) / 5
        // = 0.2.
        k = int(std::upper_bound(z.begin(), z.end(), zz) - z.begin()) - 1;
        k = std::min(k, planes - 2);
        tz = (zz - z[k]) / (z[k + 1] - z[k]);
    }
    // With a single column or row, index + 1 would lie outside the grid; both ends then use the
    // same voxel.
    const int i1 = std::min(i + 1, columns - 1), j1 = std::min(j + 1, rows - 1);
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    // In these names the first digit is the row (j or j1) and the second the plane (k or k + 1).
    const double c00 = lerp(at(i, j, k), at(i1, j, k), tx);
    const double c10 = lerp(at(i, j1, k), at(i1, j1, k), tx);
    const double c01 = lerp(at(i, j, k + 1), at(i1, j, k + 1), tx);
    const double c11 = lerp(at(i, j1, k + 1), at(i1, j1, k + 1), tx);
    return lerp(lerp(c00, c10, ty), lerp(c01, c11, ty), tz);
}

// Compares only the voxel positions, not the frame of reference, dose type or summation type.
bool DoseGrid::sameGeometry(const DoseGrid &o) const
{
    constexpr double tolerance = 1e-3; // mm
    // The counts come first, so the loop below can index both z lists by the same k.
    if (columns != o.columns || rows != o.rows || planes != o.planes)
        return false;
    if (std::abs(x0 - o.x0) > tolerance || std::abs(y0 - o.y0) > tolerance || std::abs(dx - o.dx) > tolerance
        || std::abs(dy - o.dy) > tolerance)
        return false;
    for (int k = 0; k < planes; ++k)
        if (std::abs(z[k] - o.z[k]) > tolerance)
            return false;
    return true;
}

// Adds in place on the geometry of sum, which stays as it is. Returns true if at least one voxel
// centre of sum lies outside the other grid, where the other dose counts as 0.
bool addDose(DoseGrid &sum, const DoseGrid &other)
{
    bool partial = false;
    if (sum.sameGeometry(other)) {
        // Equal counts and positions mean that the same index is the same point, so no
        // interpolation is needed.
        for (size_t n = 0; n < sum.dose.size(); ++n)
            sum.dose[n] += other.dose[n];
    } else {
        for (int k = 0; k < sum.planes; ++k)
            for (int j = 0; j < sum.rows; ++j)
                for (int i = 0; i < sum.columns; ++i) {
                    const double x = sum.x0 + i * sum.dx, y = sum.y0 + j * sum.dy, z = sum.z[k];
                    // The same bounds as in doseAt, tested here because its result of 0 does not
                    // show whether the point was outside.
                    if (!(x >= other.xMin() && x <= other.xMax() && y >= other.yMin() && y <= other.yMax()
                          && z >= other.zMin() && z <= other.zMax()))
                        partial = true;
                    sum.dose[(size_t(k) * sum.rows + j) * sum.columns + i] += float(other.doseAt(x, y, z));
                }
    }
    // Found anew from the summed voxels, as the two maxima may lie in different places: peaks of
    // 40 and 30 Gy need not give 70 Gy anywhere.
    sum.maxDose = 0;
    for (float d : sum.dose)
        sum.maxDose = std::max(sum.maxDose, double(d));
    return partial;
}

} // namespace dvh
