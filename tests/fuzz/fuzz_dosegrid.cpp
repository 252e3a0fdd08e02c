// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the DVH computed from a dose grid and contours
// (QM_GRID_MODE: 0 the bytes are an RT Dose, read with a fixed structure set;
// 1 an RT Structure Set, read with a fixed dose; 2 the bytes describe a grid
// and contours directly, for the computation itself). A plan is either refused
// with a reason and no structure, or every structure holds what the evaluation
// relies on: points finite and not negative, doses rising, volumes never
// rising, the volume the first point's. Anything else, a crash, a sanitizer
// report or a hang fails.

#include "models/dvh/contours.h"
#include "models/dvh/dosegrid.h"
#include "models/dvh/plan.h"
#include "tests/support/rtphantom.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz_dosegrid: %s %s\n", what, qPrintable(detail));
    std::abort();
}

void checkStructure(const dvh::Structure &s)
{
    if (s.points.empty() || s.bins.empty())
        fail("an empty structure:", s.name);
    if (!(s.volumeCc >= 0) || s.volumeCc != s.points.front().volume)
        fail("a volume not the first point's in", s.name);
    for (size_t k = 0; k < s.points.size(); ++k) {
        const dvh::Point &p = s.points[k];
        if (!std::isfinite(p.dose) || !std::isfinite(p.volume) || p.dose < 0 || p.volume < 0)
            fail("a point out of range in", s.name);
        if (k > 0 && !(p.dose > s.points[k - 1].dose))
            fail("doses not rising in", s.name);
        if (k > 0 && p.volume > s.points[k - 1].volume)
            fail("a cumulative volume rising in", s.name);
    }
}

void check(const dvh::Plan &plan)
{
    if (!plan.read.ok()) {
        if (!plan.read.contents.structures.empty())
            fail("structures kept from a refused plan");
        return;
    }
    if (plan.read.contents.structures.empty())
        fail("a plan read without a structure");
    for (const dvh::Structure &s : plan.read.contents.structures)
        checkStructure(s);
}

const QByteArray &fixedDose()
{
    static const QByteArray bytes = [] {
        phantom::Grid g;
        g.nx = g.ny = 6;
        g.nz = 4;
        g.x0 = g.y0 = -5;
        g.z0 = -3;
        g.dx = g.dy = g.dz = 2;
        g.dose = [](double x, double y, double z) { return 20 + x + 0.5 * y + 0.25 * z; };
        return phantom::doseFile(g);
    }();
    return bytes;
}

const QByteArray &fixedStructures()
{
    static const QByteArray bytes = [] {
        phantom::Structure s{1, QStringLiteral("Target"), {}, {}};
        for (double z : {-2.0, 0.0, 2.0})
            s.contours.push_back({z, phantom::circle(0, 0, 3, 8)});
        return phantom::structureSetFile({s});
    }();
    return bytes;
}

// Reads the bytes from the front; zeros once they run out.
struct Bytes
{
    const uint8_t *data;
    size_t size;
    uint8_t take()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    bool empty() const { return size == 0; }
};

void geometry(Bytes in)
{
    dvh::DoseGrid g;
    g.columns = 1 + in.take() % 8;
    g.rows = 1 + in.take() % 8;
    g.planes = 2 + in.take() % 6;
    g.dx = 0.25 + in.take() / 32.0;
    g.dy = 0.25 + in.take() / 32.0;
    g.x0 = (int8_t(in.take())) * 0.5;
    g.y0 = (int8_t(in.take())) * 0.5;
    double z = (int8_t(in.take())) * 0.5;
    for (int k = 0; k < g.planes; ++k) {
        g.z.push_back(z);
        z += 0.25 + in.take() / 32.0;
    }
    for (int n = 0; n < g.columns * g.rows * g.planes; ++n) {
        g.dose.push_back(float(in.take() * 0.5));
        g.maxDose = std::max(g.maxDose, double(g.dose.back()));
    }
    dvh::Roi roi;
    roi.number = 1;
    roi.name = QStringLiteral("fuzzed");
    const int planes = 1 + in.take() % 8;
    for (int p = 0; p < planes && !in.empty(); ++p) {
        dvh::ContourPlane plane;
        plane.z = (int8_t(in.take())) * 0.5;
        const int polygons = 1 + in.take() % 3;
        for (int q = 0; q < polygons; ++q) {
            dvh::Polygon polygon;
            const int points = 3 + in.take() % 10;
            for (int v = 0; v < points; ++v) {
                polygon.x.push_back((int8_t(in.take())) * 0.37);
                polygon.y.push_back((int8_t(in.take())) * 0.37);
            }
            plane.polygons.push_back(polygon);
        }
        roi.planes.push_back(plane);
    }
    // As the reader leaves them: rising z, one plane per z.
    std::stable_sort(roi.planes.begin(), roi.planes.end(),
                     [](const dvh::ContourPlane &a, const dvh::ContourPlane &b) { return a.z < b.z; });
    std::vector<dvh::ContourPlane> merged;
    for (dvh::ContourPlane &plane : roi.planes) {
        if (!merged.empty() && plane.z - merged.back().z <= 1e-2)
            merged.back().polygons.insert(merged.back().polygons.end(), plane.polygons.begin(), plane.polygons.end());
        else
            merged.push_back(plane);
    }
    roi.planes = merged;
    const dvh::Histogram h = dvh::histogramOf(roi, g, dvh::binWidthFor(g), 1 + in.take() % 4);
    checkStructure(h.structure);
    if (!(h.outsideCc >= 0) || h.outsideCc > h.volumeCc * (1 + 1e-9) + 1e-12)
        fail("more volume outside the grid than in the structure");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    switch (QM_GRID_MODE) {
    case 0:
        check(dvh::computePlan({bytes}, {QStringLiteral("fuzzed")}, fixedStructures(), QStringLiteral("RS.dcm")));
        break;
    case 1:
        check(dvh::computePlan({fixedDose()}, {QStringLiteral("RD.dcm")}, bytes, QStringLiteral("fuzzed")));
        break;
    default:
        geometry(Bytes{data, size});
        break;
    }
    return 0;
}
