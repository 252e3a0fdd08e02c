// SPDX-License-Identifier: GPL-3.0-or-later
// The DVH computed from a dose grid and contours, on a clinical-sized phantom
// plan: 25 structures from a 27-litre body to 0.1 cm³ nerves, contoured on
// 3 mm planes, in a 3 mm dose grid of a pelvic-like dose. Reports the time per
// structure (every structure of the plan; each structure alone) and the whole
// read of the files, DICOM decoding included.

#include "models/dvh/contours.h"
#include "models/dvh/dosegrid.h"
#include "models/dvh/plan.h"
#include "tests/support/rtphantom.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct Shape
{
    const char *name;
    double cx, cy, cz; // centre, mm
    double ax, ay;     // semi-axes in the plane, mm
    double halfLength; // along z, mm
    bool ellipsoid;    // else an elliptic cylinder
};

// Sizes of a pelvic and a head plan's structures (about the volume each has).
const Shape kShapes[] = {
    {"BODY", 0, 0, 0, 180, 120, 200, false},
    {"PTV", 0, 10, 0, 45, 40, 45, true},
    {"CTV", 0, 10, 0, 38, 33, 38, true},
    {"GTV", 5, 12, 3, 18, 15, 18, true},
    {"Bladder", 0, -40, 15, 35, 30, 30, true},
    {"Rectum", 0, 50, -5, 18, 18, 45, false},
    {"FemoralHead_L", 95, 10, -20, 25, 25, 25, true},
    {"FemoralHead_R", -95, 10, -20, 25, 25, 25, true},
    {"Bowel", 0, -20, 110, 110, 70, 60, false},
    {"SpinalCanal", 0, 95, 30, 8, 8, 150, false},
    {"Sacrum", 0, 85, 60, 45, 20, 40, true},
    {"PenileBulb", 0, -10, -70, 10, 10, 8, true},
    {"Prostate", 0, 10, -5, 25, 20, 22, true},
    {"SeminalVesicles", 0, 25, 30, 25, 8, 10, true},
    {"Urethra", 0, 8, -5, 3, 3, 30, false},
    {"Lens_L", 30, -60, 170, 5, 4, 2.5, true},
    {"Lens_R", -30, -60, 170, 5, 4, 2.5, true},
    {"OpticNerve_L", 20, -40, 170, 2.5, 2.5, 15, false},
    {"OpticNerve_R", -20, -40, 170, 2.5, 2.5, 15, false},
    {"Chiasm", 0, -20, 175, 8, 4, 2.5, true},
    {"Brainstem", 0, 0, 150, 15, 13, 25, true},
    {"Cochlea_L", 50, 0, 160, 3, 3, 3, true},
    {"Cochlea_R", -50, 0, 160, 3, 3, 3, true},
    {"Kidney_L", 70, 60, 150, 30, 25, 50, true},
    {"Kidney_R", -70, 60, 150, 30, 25, 50, true},
};

constexpr double kPlane = 3; // mm between contour planes

std::vector<std::pair<double, double>> ellipse(double cx, double cy, double ax, double ay)
{
    // About a point per 2 mm of outline, as planning systems write them.
    const int n = std::max(16, int(6.3 * std::max(ax, ay) / 2));
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        points.push_back({cx + ax * std::cos(a), cy + ay * std::sin(a)});
    }
    return points;
}

struct Plan
{
    QByteArray dose, structures;
    dvh::DoseGrid grid;
    std::vector<dvh::Roi> rois;
};

const Plan &plan()
{
    static const Plan p = [] {
        Plan plan;
        phantom::Grid g;
        g.dx = g.dy = g.dz = 3;
        g.x0 = -186;
        g.y0 = -126;
        g.z0 = -204;
        g.nx = 125;
        g.ny = 85;
        g.nz = 137;
        // A target at 70 Gy falling off over a few centimetres, a low bath, no dose far away.
        g.dose = [](double x, double y, double z) {
            const double r2 = (x * x) / (50.0 * 50) + ((y - 10) * (y - 10)) / (45.0 * 45) + (z * z) / (50.0 * 50);
            return 70 * std::exp(-r2 * r2) + 5 * std::exp(-r2 / 9);
        };
        plan.dose = phantom::doseFile(g);
        std::vector<phantom::Structure> structures;
        int number = 1;
        for (const Shape &s : kShapes) {
            phantom::Structure st{number++, QString::fromLatin1(s.name), {}, {}};
            for (double z = std::ceil((s.cz - s.halfLength) / kPlane) * kPlane; z <= s.cz + s.halfLength; z += kPlane) {
                const double t = (z - s.cz) / s.halfLength;
                const double f = s.ellipsoid ? std::sqrt(std::max(0.0, 1 - t * t)) : 1.0;
                if (f * std::min(s.ax, s.ay) > 0.2)
                    st.contours.push_back({z, ellipse(s.cx, s.cy, s.ax * f, s.ay * f)});
            }
            structures.push_back(st);
        }
        plan.structures = phantom::structureSetFile(structures);
        plan.grid = dvh::readDoseGrid(plan.dose, QStringLiteral("RD.dcm")).grid;
        plan.rois = dvh::readStructureSetContours(plan.structures, QStringLiteral("RS.dcm")).rois;
        return plan;
    }();
    return p;
}

// Every structure of the plan; the counter is the time per structure.
void BM_AllStructures(benchmark::State &state)
{
    const Plan &p = plan();
    const double width = dvh::binWidthFor(p.grid);
    for (auto _ : state)
        for (const dvh::Roi &roi : p.rois)
            benchmark::DoNotOptimize(dvh::histogramOf(roi, p.grid, width, kPlane));
    state.counters["per_structure"] = benchmark::Counter(double(p.rois.size()),
                                                         benchmark::Counter::kIsIterationInvariantRate
                                                             | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AllStructures)->Unit(benchmark::kMillisecond);

// One structure alone, by its place in the plan.
void BM_Structure(benchmark::State &state)
{
    const Plan &p = plan();
    const dvh::Roi &roi = p.rois.at(size_t(state.range(0)));
    const double width = dvh::binWidthFor(p.grid);
    double volume = 0;
    for (auto _ : state)
        volume = dvh::histogramOf(roi, p.grid, width, kPlane).volumeCc;
    state.SetLabel(qPrintable(QStringLiteral("%1, %2 cm3").arg(roi.name).arg(volume, 0, 'f', 1)));
}
BENCHMARK(BM_Structure)->DenseRange(0, int(std::size(kShapes)) - 1)->Unit(benchmark::kMillisecond);

// The files as the model reads them: DICOM decoding, the grid and every histogram.
void BM_WholePlanFromBytes(benchmark::State &state)
{
    const Plan &p = plan();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            dvh::computePlan({p.dose}, {QStringLiteral("RD.dcm")}, p.structures, QStringLiteral("RS.dcm")));
    state.counters["dose_MiB"] = double(p.dose.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WholePlanFromBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
