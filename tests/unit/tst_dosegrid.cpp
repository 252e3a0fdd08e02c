// SPDX-License-Identifier: GPL-3.0-or-later
// The dose-volume histogram computed from an RT Dose grid and an RT Structure
// Set, against analytic phantoms whose histograms are known in closed form.

#include "models/dvh/contours.h"
#include "models/dvh/dosegrid.h"
#include "models/dvh/plan.h"
#include "tests/support/rtphantom.h"

#include <QtTest>

#include <cmath>
#include <thread>

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Shape { Sphere, CylinderAlongZ, CylinderAcrossX, Cone };

// The shapes and their exact histograms. Every dose is linear, D = a + s (Gy,
// s in mm along the gradient), which trilinear interpolation reproduces
// exactly, so what is tested is the geometry: the contours, the slabs and the
// in-plane sampling. With f(s) the fraction of the volume at s or beyond:
//
// Sphere, radius R, gradient u = (1, 2, 2) / 3, s = u·(p - centre),
//   D = R + 5 Gy + s (5 Gy at its coldest point): the part beyond s is a
//   spherical cap of height h = R - s, volume pi h² (3R - h) / 3, so
//   f(s) = (R - s)² (2R + s) / (4 R³); by symmetry the mean is the centre's
//   dose, R + 5 Gy. Volume 4/3 pi R³.
// Cylinder along z, radius r, height H, s = z - bottom, D = 5 + s: every height
//   holds the same area, f(s) = 1 - s / H; mean 5 + H / 2. Volume pi r² H.
// Cylinder with the gradient across it, s = x - axis, D = 25 + s: the part beyond
//   s is a circular segment, f(s) = (r² acos(s / r) - s sqrt(r² - s²)) / (pi r²);
//   mean 25 Gy by symmetry.
// Cone, base radius r at the bottom, apex H above it, s = z - bottom, D = 5 + s:
//   the part beyond s is a cone of height H - s, f(s) = (1 - s / H)³; the mean
//   height of a cone is H / 4 above its base, mean 5 + H / 4. Volume pi r² H / 3.
// D_p (the lowest dose of the hottest p %) is a + s where f(s) = p / 100, found by
// bisection (f falls monotonically).
struct Exact
{
    double volumeCc;
    double mean;
    double offset; // a
    double low, high; // the range of s
    std::function<double(double)> fraction;

    double dose(double percent) const
    {
        double lo = low, hi = high;
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            (fraction(mid) > percent / 100 ? lo : hi) = mid;
        }
        return offset + 0.5 * (lo + hi);
    }
};

// Shapes off the grid's and the planes' lattice, as a patient is.
constexpr double kCx = 0.3, kCy = -0.6;
constexpr double kHeight = 42; // cylinders and cone

struct Case
{
    phantom::Grid grid;
    std::vector<phantom::Structure> structures;
    Exact exact;
};

Case makeCase(Shape shape, double size, double planeStep, double gridStep)
{
    Case c;
    phantom::Structure s{1, QStringLiteral("Shape"), {}, {}};
    double zLow, zHigh, radius = size;
    const double bottom = -planeStep / 2; // the flat ends lie halfway between planes
    switch (shape) {
    case Shape::Sphere: {
        const double R = size, cz = 0.4;
        zLow = cz - R;
        zHigh = cz + R;
        for (int k = int(std::floor(zLow / planeStep)); k * planeStep < zHigh; ++k) {
            const double z = k * planeStep;
            const double r2 = R * R - (z - cz) * (z - cz);
            if (r2 > 0.01)
                s.contours.push_back({z, phantom::circle(kCx, kCy, std::sqrt(r2))});
        }
        const double a = R + 5;
        c.grid.dose = [=](double x, double y, double z) {
            return a + (1 * (x - kCx) + 2 * (y - kCy) + 2 * (z - cz)) / 3;
        };
        c.exact = {4.0 / 3 * kPi * R * R * R / 1000, a, a, -R, R,
                   [R](double t) { return (R - t) * (R - t) * (2 * R + t) / (4 * R * R * R); }};
        break;
    }
    case Shape::CylinderAlongZ:
    case Shape::CylinderAcrossX: {
        const double r = size;
        zLow = bottom;
        zHigh = bottom + kHeight;
        for (int k = 0; k * planeStep < zHigh; ++k)
            s.contours.push_back({k * planeStep, phantom::circle(kCx, kCy, r)});
        if (shape == Shape::CylinderAlongZ) {
            c.grid.dose = [=](double, double, double z) { return 5 + (z - bottom); };
            c.exact = {kPi * r * r * kHeight / 1000, 5 + kHeight / 2, 5, 0, kHeight,
                       [](double t) { return 1 - t / kHeight; }};
        } else {
            c.grid.dose = [=](double x, double, double) { return 25 + (x - kCx); };
            c.exact = {kPi * r * r * kHeight / 1000, 25, 25, -r, r, [r](double t) {
                           return (r * r * std::acos(t / r) - t * std::sqrt(r * r - t * t)) / (kPi * r * r);
                       }};
        }
        break;
    }
    case Shape::Cone: {
        const double r = size;
        zLow = bottom;
        zHigh = bottom + kHeight;
        for (int k = 0; k * planeStep < zHigh; ++k) {
            const double rz = r * (1 - (k * planeStep - bottom) / kHeight);
            if (rz > 0.05)
                s.contours.push_back({k * planeStep, phantom::circle(kCx, kCy, rz)});
        }
        c.grid.dose = [=](double, double, double z) { return 5 + (z - bottom); };
        c.exact = {kPi * r * r * kHeight / 3 / 1000, 5 + kHeight / 4, 5, 0, kHeight,
                   [](double t) { return std::pow(1 - t / kHeight, 3); }};
        break;
    }
    }
    // A grid 6 mm beyond the shape on every side, its lattice off the shape's.
    const double margin = 6;
    phantom::Grid &g = c.grid;
    g.dx = g.dy = g.dz = gridStep;
    g.x0 = kCx - radius - margin - 0.37;
    g.y0 = kCy - radius - margin - 0.21;
    g.z0 = zLow - margin - 0.13;
    g.nx = int(std::ceil((2 * radius + 2 * margin) / gridStep)) + 1;
    g.ny = g.nx;
    g.nz = int(std::ceil((zHigh - zLow + 2 * margin) / gridStep)) + 1;
    c.structures = {s};
    return c;
}

dvh::Plan planOf(const QList<QByteArray> &doses, const std::vector<phantom::Structure> &structures)
{
    QStringList names;
    for (int i = 0; i < doses.size(); ++i)
        names << QStringLiteral("RD%1.dcm").arg(i + 1);
    return dvh::computePlan(doses, names, phantom::structureSetFile(structures), QStringLiteral("RS.dcm"));
}

double percentOff(double value, double exact)
{
    return 100 * std::abs(value - exact) / std::abs(exact);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

} // namespace

Q_DECLARE_METATYPE(Shape)

class TestDoseGrid : public QObject
{
    Q_OBJECT

private slots:
    // Volume, mean, D99, D95, D5 and D1 of each phantom on planes 1, 2 and 3 mm
    // apart, in grids of 1, 2 and 3 mm, within the tolerances reached (percent,
    // volume, mean and dose points: the worst case was below 0.05, 0.02 and
    // 0.51 (D99 at 10.9 Gy) for the largest sphere (grids of 2 and 3 mm), 0.14, 0.08 and 0.66 for the middle one,
    // 1.22, 0.37 and 2.85 (D99 at 5.8 Gy) for the small one, 0.06, 0 and 0.01
    // for the cylinders, 0.13, 0.26 and 0.70 for the cone). The cylinders' ends lie
    // where the end-cap rule puts them, so only sampling errors remain; the
    // sphere's and the cone's curved ends show the slab model's own error.
    void phantomsMatchTheirClosedForms_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("planes");
        QTest::addColumn<double>("grid");
        QTest::addColumn<double>("volumeTolerance");
        QTest::addColumn<double>("meanTolerance");
        QTest::addColumn<double>("doseTolerance");
        struct Row
        {
            const char *name;
            Shape shape;
            double size; // radius, mm
            double volume, mean, dose;
            double finestGrid = 1; // mm (a 1 mm grid around the largest sphere takes long)
        };
        const Row rows[] = {
            {"sphere 524 cm³", Shape::Sphere, 50, 0.05, 0.02, 0.6, 2},
            {"sphere 33.5 cm³", Shape::Sphere, 20, 0.25, 0.15, 1},
            {"sphere 1.44 cm³", Shape::Sphere, 7, 1.5, 0.5, 3},
            {"cylinder 29.7 cm³, gradient along", Shape::CylinderAlongZ, 15, 0.1, 0.02, 0.05},
            {"cylinder 29.7 cm³, gradient across", Shape::CylinderAcrossX, 15, 0.1, 0.02, 0.05},
            {"cylinder 1.32 cm³, gradient across", Shape::CylinderAcrossX, 3.16, 0.1, 0.02, 0.05},
            {"cone 17.6 cm³", Shape::Cone, 20, 0.2, 0.3, 1},
        };
        for (const Row &row : rows)
            for (double planes : {1.0, 2.0, 3.0})
                for (double grid : {1.0, 2.0, 3.0})
                    if (grid >= row.finestGrid)
                        QTest::addRow("%s, planes %g mm, grid %g mm", row.name, planes, grid)
                            << row.shape << row.size << planes << grid << row.volume << row.mean << row.dose;
    }
    void phantomsMatchTheirClosedForms()
    {
        QFETCH(Shape, shape);
        QFETCH(double, size);
        QFETCH(double, planes);
        QFETCH(double, grid);
        QFETCH(double, volumeTolerance);
        QFETCH(double, meanTolerance);
        QFETCH(double, doseTolerance);
        const Case c = makeCase(shape, size, planes, grid);
        const dvh::Plan plan = planOf({phantom::doseFile(c.grid)}, c.structures);
        QVERIFY2(plan.read.ok(), qPrintable(plan.read.refusal));
        QCOMPARE(plan.source, QString::fromLatin1(dvh::kFromDoseGrid));
        QCOMPARE(int(plan.read.contents.structures.size()), 1);
        const dvh::Structure &s = plan.read.contents.structures.front();
        QVERIFY(!s.percent);
        QCOMPARE(s.volumeCc, s.points.front().volume);
        const auto check = [&](const char *what, double value, double exact, double tolerance) {
            QVERIFY2(percentOff(value, exact) <= tolerance,
                     qPrintable(QStringLiteral("%1 %2, exact %3: %4 % off (tolerance %5 %)")
                                    .arg(QLatin1String(what))
                                    .arg(value)
                                    .arg(exact)
                                    .arg(percentOff(value, exact))
                                    .arg(tolerance)));
        };
        check("volume", s.volumeCc, c.exact.volumeCc, volumeTolerance);
        check("mean", dvh::meanDose(s.bins), c.exact.mean, meanTolerance);
        for (double p : {99.0, 95.0, 5.0, 1.0})
            check(qPrintable(QStringLiteral("D%1").arg(p)), dvh::doseAtVolume(s.points, p), c.exact.dose(p), doseTolerance);
    }

    // HFS, FFS, HFP, FFP and the decubitus positions, planes stored rising or
    // falling, offsets or positions, 16 or 32 bits, with or without the
    // preamble: one physical dose, read the same.
    void everyStorageGivesTheSameDose_data()
    {
        QTest::addColumn<QVector<double>>("orientation");
        QTest::addColumn<bool>("falling");
        QTest::addColumn<bool>("absolute");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("preamble");
        QTest::newRow("HFS") << QVector<double>{1, 0, 0, 0, 1, 0} << false << false << 16 << true;
        QTest::newRow("FFS") << QVector<double>{-1, 0, 0, 0, 1, 0} << false << false << 16 << true;
        QTest::newRow("HFP") << QVector<double>{-1, 0, 0, 0, -1, 0} << false << false << 16 << true;
        QTest::newRow("FFP") << QVector<double>{1, 0, 0, 0, -1, 0} << false << false << 16 << true;
        QTest::newRow("HFDL") << QVector<double>{0, -1, 0, 1, 0, 0} << false << false << 16 << true;
        QTest::newRow("HFDR") << QVector<double>{0, 1, 0, -1, 0, 0} << false << false << 16 << true;
        QTest::newRow("planes falling (as GammaPlan)") << QVector<double>{1, 0, 0, 0, 1, 0} << true << false << 16 << true;
        QTest::newRow("FFS, planes falling") << QVector<double>{-1, 0, 0, 0, 1, 0} << true << false << 16 << true;
        QTest::newRow("positions, not offsets") << QVector<double>{1, 0, 0, 0, 1, 0} << false << true << 16 << true;
        QTest::newRow("32 bits") << QVector<double>{1, 0, 0, 0, 1, 0} << false << false << 32 << true;
        QTest::newRow("no preamble (as Monaco)") << QVector<double>{1, 0, 0, 0, 1, 0} << false << false << 16 << false;
    }
    void everyStorageGivesTheSameDose()
    {
        QFETCH(QVector<double>, orientation);
        QFETCH(bool, falling);
        QFETCH(bool, absolute);
        QFETCH(int, bits);
        QFETCH(bool, preamble);
        phantom::Grid g;
        g.nx = 9;
        g.ny = 7;
        g.nz = 6;
        g.x0 = -10.5;
        g.y0 = 3.25;
        g.z0 = -7;
        g.dx = 2.5;
        g.dy = 2;
        g.dz = 3;
        const auto dose = [](double x, double y, double z) { return 30 + 0.5 * x + 0.3 * y + 0.2 * z; };
        g.dose = dose;
        std::copy(orientation.begin(), orientation.begin() + 3, g.row);
        std::copy(orientation.begin() + 3, orientation.end(), g.column);
        g.falling = falling;
        g.absolute = absolute;
        g.bits = bits;
        g.preamble = preamble;
        const QByteArray bytes = phantom::doseFile(g);
        QVERIFY(dvh::looksLikeDicom(bytes));
        const dvh::GridRead read = dvh::readDoseGrid(bytes, QStringLiteral("RD.dcm"));
        QVERIFY2(read.refusal.isEmpty(), qPrintable(read.refusal));
        const dvh::DoseGrid &grid = read.grid;
        QCOMPARE(grid.columns, 9);
        QCOMPARE(grid.rows, 7);
        QCOMPARE(grid.planes, 6);
        QCOMPARE(grid.x0, -10.5);
        QCOMPARE(grid.y0, 3.25);
        QCOMPARE(grid.z.front(), -7.0);
        QCOMPARE(grid.z.back(), 8.0);
        // Between the centres and in the outer half voxel; 16-bit storage rounds
        // to a 65535th of the highest dose.
        const double tolerance = 50.0 / 65535;
        for (const auto &[x, y, z] : {std::tuple{-9.7, 4.1, -6.2}, {0.0, 10.0, 0.0}, {9.4, 15.2, 7.9}, {-3.3, 8.8, 2.2}})
            QVERIFY2(std::abs(grid.doseAt(x, y, z) - dose(x, y, z)) < tolerance,
                     qPrintable(QStringLiteral("%1 at %2,%3,%4").arg(grid.doseAt(x, y, z)).arg(x).arg(y).arg(z)));
        QCOMPARE(grid.doseAt(-10.5, 3.25, -8.4), grid.doseAt(-10.5, 3.25, -7)); // the half voxel below
        QCOMPARE(grid.doseAt(-12, 3.25, -7), 0.0);                              // beyond it
    }

    // Refused with the file, the tag and why: nothing is guessed.
    void badGridsAreRefused_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("oblique") << 0 << "RD.dcm: (0020,0037) Image Orientation (Patient): 0.8660254038\\0.5\\0\\-0.5\\0.8660254038\\0: an oblique grid";
        QTest::newRow("relative dose, no reference dose") << 1 << "RD.dcm: (3004,0002) Dose Units: RELATIVE: doses relative to a reference dose the file does not state: the dose of 100 % in Gy is needed";
        QTest::newRow("8 bits") << 2 << "RD.dcm: (0028,0100) Bits Allocated: 8, not 16 or 32";
        QTest::newRow("one plane") << 3 << "RD.dcm: (0028,0008) Number of Frames: one dose plane";
    }
    void badGridsAreRefused()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        phantom::Grid g;
        g.nz = fault == 3 ? 1 : 3;
        g.dose = [](double, double, double) { return 1.0; };
        if (fault == 0) {
            const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
            const double row[3] = {c, s, 0}, column[3] = {-s, c, 0};
            std::copy(row, row + 3, g.row);
            std::copy(column, column + 3, g.column);
        }
        if (fault == 1)
            g.units = "RELATIVE";
        QByteArray bytes = phantom::doseFile(g);
        if (fault == 2) {
            g.bits = 16;
            // The same file with Bits Allocated 8 (the value is at a known tag).
            DcmFileFormat file;
            QString why;
            auto f = dvh::dicomFromBytes(bytes, &why);
            QVERIFY(f);
            f->getDataset()->putAndInsertUint16(DCM_BitsAllocated, 8);
            bytes = phantom::bytesOf(*f, true);
        }
        const dvh::GridRead read = dvh::readDoseGrid(bytes, QStringLiteral("RD.dcm"));
        QVERIFY2(read.refusal.startsWith(message), qPrintable(read.refusal));
        QVERIFY(read.isRtDose);
    }

    // Dose Units RELATIVE: relative dose 1 is the reference dose typed (DVH
    // Normalization Dose Value's definition), so relative 0.5 at 40 Gy is 20 Gy;
    // the note says so. The same file refused without one (above).
    void relativeDosesOfATypedReference()
    {
        phantom::Grid g;
        g.nx = 5;
        g.ny = 4;
        g.nz = 3;
        g.units = "RELATIVE";
        g.dose = [](double x, double, double) { return 0.2 + 0.2 * x; }; // 0.2 .. 1.0
        const QByteArray bytes = phantom::doseFile(g);
        const dvh::GridRead read = dvh::readDoseGrid(bytes, QStringLiteral("a%1b.dcm"), true, 40.0);
        QVERIFY2(read.refusal.isEmpty(), qPrintable(read.refusal));
        QVERIFY(std::abs(read.grid.doseAt(0, 0, 0) - 8.0) < 40.0 / 65535);
        QVERIFY(std::abs(read.grid.doseAt(1.5, 2, 1) - 20.0) < 40.0 / 65535);
        QVERIFY(std::abs(read.grid.maxDose - 40.0) < 40.0 / 65535);
        QCOMPARE(read.notes, QStringList{QStringLiteral("a%1b.dcm: Dose Units RELATIVE: relative dose 1 taken as the "
                                                        "reference dose 40 Gy")});
    }

    // Doses of one plan, summed (one on another grid, resampled), give the
    // histogram of their sum; other frames of reference or the same dose twice
    // are refused.
    void planSums()
    {
        const Case whole = makeCase(Shape::Sphere, 15, 2, 2);
        phantom::Grid part1 = whole.grid, part2 = whole.grid;
        part1.dose = [d = whole.grid.dose](double x, double y, double z) { return 0.25 * d(x, y, z); };
        part2.dose = [d = whole.grid.dose](double x, double y, double z) { return 0.75 * d(x, y, z); };
        part2.uid = QStringLiteral("1.2.826.0.1.3680043.2.1143.77.9");
        // A larger, coarser grid, shifted: resampled (the dose is linear, so exactly).
        part2.dx = part2.dy = part2.dz = 3;
        part2.x0 -= 4.1;
        part2.y0 -= 3.3;
        part2.z0 -= 5.2;
        part2.nx += 4;
        part2.ny += 4;
        part2.nz += 4;
        const dvh::Plan single = planOf({phantom::doseFile(whole.grid)}, whole.structures);
        const dvh::Plan sum = planOf({phantom::doseFile(part1), phantom::doseFile(part2)}, whole.structures);
        QVERIFY2(sum.read.ok(), qPrintable(sum.read.refusal));
        const dvh::Structure &a = single.read.contents.structures.front();
        const dvh::Structure &b = sum.read.contents.structures.front();
        QCOMPARE(b.volumeCc, a.volumeCc);
        QVERIFY(std::abs(dvh::meanDose(b.bins) - dvh::meanDose(a.bins)) < 0.01);
        for (double p : {99.0, 50.0, 1.0})
            QVERIFY(std::abs(dvh::doseAtVolume(b.points, p) - dvh::doseAtVolume(a.points, p)) < 0.02);
        QVERIFY2(sum.notes.join(QLatin1Char('\n')).contains(QStringLiteral("2 RT Dose files summed (a plan sum)")),
                 qPrintable(sum.notes.join(QLatin1Char('\n'))));
        QVERIFY(sum.notes.join(QLatin1Char('\n')).contains(QStringLiteral("RD2.dcm resampled onto RD1.dcm's dose grid")));

        phantom::Grid other = part2;
        other.frame = QStringLiteral("1.2.826.0.1.3680043.2.1143.77.99");
        const dvh::Plan frames = planOf({phantom::doseFile(part1), phantom::doseFile(other)}, whole.structures);
        QVERIFY2(frames.read.refusal.startsWith(QStringLiteral("RD2.dcm: frame of reference")), qPrintable(frames.read.refusal));
        QVERIFY(frames.read.contents.structures.empty());
        const dvh::Plan twice = planOf({phantom::doseFile(part1), phantom::doseFile(part1)}, whole.structures);
        QVERIFY2(twice.read.refusal.contains(QStringLiteral("the same dose as RD1.dcm")), qPrintable(twice.read.refusal));
        // Contours on another frame of reference than the dose.
        const dvh::Plan apart = dvh::computePlan({phantom::doseFile(whole.grid)}, {QStringLiteral("RD.dcm")},
                                                 phantom::structureSetFile(whole.structures, other.frame),
                                                 QStringLiteral("RS.dcm"));
        QVERIFY2(apart.read.refusal.startsWith(QStringLiteral("RS.dcm: its contours are on frame of reference "
                                                              "1.2.826.0.1.3680043.2.1143.77.99, the dose on")),
                 qPrintable(apart.read.refusal));
    }

    // Holes and islands by the even-odd rule whatever the winding; points and
    // open contours left out with a note; a structure partly outside the grid
    // counted at 0 Gy there, one wholly outside left out, and both said.
    void contoursAndTheGridsEdge()
    {
        phantom::Grid g;
        g.dx = g.dy = g.dz = 2;
        g.x0 = g.y0 = -30;
        g.z0 = -10;
        g.nx = g.ny = 31;
        g.nz = 11;
        g.dose = [](double, double, double) { return 20.0; };
        // Planes 0..8 mm: slabs from -1 to 9 mm, 10 mm high.
        phantom::Structure ring{1, QStringLiteral("Ring"), {}, {}};
        phantom::Structure marker{2, QStringLiteral("Marker"), {}, {}};
        // Names holding "%1" are kept as they are in every note and name.
        phantom::Structure edge{3, QStringLiteral("Edge%1"), {}, {}};
        phantom::Structure away{4, QStringLiteral("Away"), {}, {}};
        for (double z : {0.0, 2.0, 4.0, 6.0, 8.0}) {
            auto hole = phantom::circle(0, 0, 8);
            std::reverse(hole.begin(), hole.end()); // winding says nothing
            ring.contours.push_back({z, phantom::circle(0, 0, 15)});
            ring.contours.push_back({z, phantom::circle(0, 0, 3)}); // an island in the hole
            ring.contours.push_back({z, hole});
            // A square half beyond the grid's x edge at 31 mm.
            edge.contours.push_back({z, {{21, -5}, {41, -5}, {41, 5}, {21, 5}}});
            away.contours.push_back({z, {{100, 100}, {110, 100}, {110, 110}}});
        }
        ring.contours.push_back({4, {{1, 1}}, "POINT"});
        ring.contours.push_back({4, {{1, 1}, {2, 2}, {3, 1}}, "OPEN_PLANAR"});
        marker.contours.push_back({4, {{1, 1}}, "POINT"});
        phantom::Structure twin = edge;
        twin.number = 5;
        // 4 × 4 mm over 10 mm: 0.16 cm³, 20 voxels of 2 × 2 × 2 mm.
        phantom::Structure tiny{6, QStringLiteral("Tiny"), {}, {}};
        for (double z : {0.0, 2.0, 4.0, 6.0, 8.0})
            tiny.contours.push_back({z, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}});
        const dvh::Plan plan = planOf({phantom::doseFile(g)}, {ring, marker, edge, away, twin, tiny});
        QVERIFY2(plan.read.ok(), qPrintable(plan.read.refusal));
        const QString notes = plan.notes.join(QLatin1Char('\n'));
        QCOMPARE(int(plan.read.contents.structures.size()), 4);
        const QStringList few = plan.read.contents.structures[3].warnings;
        QVERIFY2(few.size() == 1 && few.first().contains(QStringLiteral("about 20 voxels of the dose grid")),
                 qPrintable(few.join(QLatin1Char('\n'))));
        // The ring's 668 voxels give no such warning.
        QCOMPARE(plan.read.contents.structures[0].warnings, QStringList());
        QCOMPARE(plan.read.contents.structures[2].name, QStringLiteral("Edge%1 (ROI 5)"));
        const dvh::Structure &r = plan.read.contents.structures[0];
        QCOMPARE(r.name, QStringLiteral("Ring"));
        // pi (15² - 8² + 3²) mm² × 10 mm.
        QVERIFY(percentOff(r.volumeCc, kPi * (225 - 64 + 9) * 10 / 1000) < 0.1);
        QVERIFY(std::abs(dvh::meanDose(r.bins) - 20) < 0.01);
        QVERIFY2(notes.contains(QStringLiteral("Ring (1 point contour(s), 1 open contour(s) left out)")), qPrintable(notes));
        QVERIFY(notes.contains(QStringLiteral("Marker: no closed contour, no volume (1 point contour(s) left out)")));
        // 20 × 10 × 10 mm, of which x 31..41 outside: 1 of 2 cm³.
        const dvh::Structure &e = plan.read.contents.structures[1];
        QVERIFY(percentOff(e.volumeCc, 2.0) < 0.1);
        QVERIFY(std::abs(dvh::volumeAtDose(e.points, 10) - 50) < 0.2);
        QVERIFY2(notes.contains(QStringLiteral("Edge%1: 1 cm³ of 2 cm³ (50.0 %) outside the dose grid, counted as 0 Gy")),
                 qPrintable(notes));
        QVERIFY(notes.contains(QStringLiteral("Away: wholly outside the dose grid: no histogram")));
    }

    // Files chosen or dropped together are told apart by content: the RT
    // Structure Set by its Modality, explicit or implicit VR, with or without the
    // preamble; an RT Dose, a text file, a folder or a missing file are not one.
    void structureSetsToldByContent()
    {
        QTemporaryDir dir;
        const auto save = [&](const char *name, const QByteArray &bytes) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            return file.fileName();
        };
        phantom::Structure cube{1, QStringLiteral("Cube"), {{0, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}}}, {}};
        const QByteArray rs = phantom::structureSetFile({cube});
        QString why;
        const auto parsed = dvh::dicomFromBytes(rs, &why);
        QVERIFY2(parsed, qPrintable(why));
        const QByteArray implicitRs = phantom::bytesOf(*parsed, false);
        QVERIFY(!implicitRs.startsWith(rs.left(132)));
        QVERIFY(dvh::isStructureSet(save("RS.dcm", rs)));
        QVERIFY(dvh::isStructureSet(save("RS-implicit", implicitRs)));
        phantom::Grid g;
        g.dose = [](double, double, double) { return 2.0; };
        QVERIFY(!dvh::isStructureSet(save("RD.dcm", phantom::doseFile(g))));
        QVERIFY(!dvh::isStructureSet(save("plan.csv", "structure,dose_gy,volume_percent\nRTSTRUCT,0,100\n")));
        QVERIFY(!dvh::isStructureSet(dir.path()));
        QVERIFY(!dvh::isStructureSet(dir.filePath(QStringLiteral("none.dcm"))));
    }

    // The files a user names: an RT Dose without a DVH Sequence needs the
    // structure set; one with it gives the planning system's histograms unless
    // the grid is asked for; a plan is read once while its files stay the same.
    void plansFromFiles()
    {
        dvh::clearPlanCache();
        QTemporaryDir dir;
        const Case c = makeCase(Shape::CylinderAlongZ, 10, 2, 2);
        const QString dose = dir.filePath(QStringLiteral("RD.dcm"));
        const QString withDvh = dir.filePath(QStringLiteral("RD-dvh.dcm"));
        const QString structures = dir.filePath(QStringLiteral("RS.dcm"));
        writeFile(dose, phantom::doseFile(c.grid));
        phantom::Grid g = c.grid;
        g.dvhSequence = true;
        writeFile(withDvh, phantom::doseFile(g));
        writeFile(structures, phantom::structureSetFile(c.structures));

        const dvh::Plan alone = dvh::loadPlan({dose}, QString(), false);
        QVERIFY2(alone.read.refusal.startsWith(QStringLiteral("RD.dcm: no DVH Sequence (3004,0050)")), qPrintable(alone.read.refusal));
        QVERIFY(alone.read.refusal.contains(QStringLiteral("the plan's RT Structure Set is needed")));

        const dvh::Plan computed = dvh::loadPlan({dose}, structures, false);
        QVERIFY2(computed.read.ok(), qPrintable(computed.read.refusal));
        QCOMPARE(computed.source, QString::fromLatin1(dvh::kFromDoseGrid));
        QCOMPARE(computed.read.contents.structures.front().name, QStringLiteral("Shape"));

        const dvh::Plan planning = dvh::loadPlan({withDvh}, structures, false);
        QVERIFY2(planning.read.ok(), qPrintable(planning.read.refusal));
        QCOMPARE(planning.source, QString::fromLatin1(dvh::kFromPlanningSystem));
        QCOMPARE(planning.read.contents.structures.front().volumeCc, 10.0); // the DVH Sequence's
        const dvh::Plan asked = dvh::loadPlan({withDvh}, structures, true);
        QCOMPARE(asked.source, QString::fromLatin1(dvh::kFromDoseGrid));
        QVERIFY(percentOff(asked.read.contents.structures.front().volumeCc, kPi * 100 * kHeight / 1000) < 1);

        const dvh::Plan several = dvh::loadPlan({dose, withDvh}, QString(), false);
        QVERIFY2(several.read.refusal.contains(QStringLiteral("several RT Dose files are summed")), qPrintable(several.read.refusal));
        const dvh::Read missing = dvh::readPlan({dir.filePath(QStringLiteral("none.dcm"))}, structures, false);
        QCOMPARE(missing.refusal, QStringLiteral("none.dcm: cannot be read (no such file)"));

        // Kept: the same size and time read no file again (the dose is doubled
        // on disk, the plan is not), until the file is opened anew.
        const double mean = dvh::meanDose(dvh::readPlan({dose}, structures, false).contents.structures.front().bins);
        QCOMPARE(mean, dvh::meanDose(computed.read.contents.structures.front().bins));
        {
            const QDateTime time = QFileInfo(dose).lastModified();
            phantom::Grid doubled = c.grid;
            doubled.dose = [d = c.grid.dose](double x, double y, double z) { return 2 * d(x, y, z); };
            const QByteArray bytes = phantom::doseFile(doubled);
            QCOMPARE(bytes.size(), int(QFileInfo(dose).size()));
            writeFile(dose, bytes);
            QFile file(dose);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
        }
        // Many threads at once (as a batch's rows): one reads, all get the same plan.
        std::vector<double> means(8);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < means.size(); ++t)
            threads.emplace_back([&, t] {
                means[t] = dvh::meanDose(dvh::readPlan({dose}, structures, false).contents.structures.front().bins);
            });
        for (std::thread &t : threads)
            t.join();
        for (double m : means)
            QCOMPARE(m, mean);
        dvh::forgetPlans({dose});
        QVERIFY(std::abs(dvh::meanDose(dvh::readPlan({dose}, structures, false).contents.structures.front().bins)
                         - 2 * mean) < 0.01);

        // Changed on disk (another size): read again.
        const dvh::Read before = dvh::readPlan({dose}, structures, false);
        QCOMPARE(before.contents.structures.front().volumeCc, computed.read.contents.structures.front().volumeCc);
        writeFile(structures, phantom::structureSetFile({{1, QStringLiteral("Marker"), {{4, {{1, 1}}, "POINT"}}, {}}}));
        const dvh::Read after = dvh::readPlan({dose}, structures, false);
        QVERIFY2(after.refusal.startsWith(QStringLiteral("RS.dcm: no structure")), qPrintable(after.refusal));
    }
};

QTEST_GUILESS_MAIN(TestDoseGrid)
#include "tst_dosegrid.moc"
