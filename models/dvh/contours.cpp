// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/contours.h"
#include "models/dvh/dicomtext.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcvrds.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace dvh {

namespace {




bool decimals(DcmItem *item, const DcmTagKey &tag, OFVector<Float64> *values)
{
    DcmElement *element = nullptr;
    if (item->findAndGetElement(tag, element).bad() || !element || element->ident() != EVR_DS
        || static_cast<DcmDecimalString *>(element)->getFloat64Vector(*values).bad())
        return false;
    return true;
}

// Points of a plane closer than this (mm) are one.
constexpr double kSamePoint = 1e-6;
// Contours whose z differ by less than this (mm) lie in one plane.
constexpr double kSamePlane = 1e-2;
// No patient reaches beyond this (mm); a coordinate beyond it is no contour's.
constexpr double kFarthest = 1e6;

struct Contour
{
    double z;
    Polygon polygon;
};

} // namespace

StructureSet readStructureSetContours(const QByteArray &bytes, const QString &fileName)
{
    StructureSet set;
    QString why;
    const std::unique_ptr<DcmFileFormat> file = dicomFromBytes(bytes, &why);
    if (!file) {
        set.refusal = QStringLiteral("%1: %2").arg(fileName, why);
        return set;
    }
    DcmDataset *data = file->getDataset();
    DcmSequenceOfItems *rois = nullptr;
    if (data->findAndGetSequence(DCM_StructureSetROISequence, rois).bad() || !rois) {
        set.refusal = QStringLiteral("%1: %2: none (not an RT Structure Set)")
                          .arg(fileName, tagText(DCM_StructureSetROISequence, "Structure Set ROI Sequence"));
        return set;
    }
    DcmItem *reference = nullptr;
    if (data->findAndGetSequenceItem(DCM_ReferencedFrameOfReferenceSequence, reference, 0).good() && reference)
        set.frameOfReference = stringOf(reference, DCM_FrameOfReferenceUID);
    if (set.frameOfReference.isEmpty())
        set.frameOfReference = stringOf(data, DCM_FrameOfReferenceUID);

    std::map<int, size_t> byNumber;
    for (unsigned long i = 0; i < rois->card(); ++i) {
        DcmItem *item = rois->getItem(i);
        Sint32 number = 0;
        if (item->findAndGetSint32(DCM_ROINumber, number).bad()) {
            set.rois.clear();
            set.refusal = QStringLiteral("%1: %2 item %3, %4: missing")
                              .arg(fileName, tagText(DCM_StructureSetROISequence, "Structure Set ROI Sequence"),
                                   QString::number(i + 1), tagText(DCM_ROINumber, "ROI Number"));
            return set;
        }
        if (byNumber.count(number)) {
            set.rois.clear();
            set.refusal = QStringLiteral("%1: %2: ROI Number %3 given twice")
                              .arg(fileName, tagText(DCM_StructureSetROISequence, "Structure Set ROI Sequence"),
                                   QString::number(number));
            return set;
        }
        Roi roi;
        roi.number = number;
        roi.name = stringOf(item, DCM_ROIName);
        roi.frameOfReference = stringOf(item, DCM_ReferencedFrameOfReferenceUID);
        if (roi.frameOfReference.isEmpty())
            roi.frameOfReference = set.frameOfReference;
        byNumber[number] = set.rois.size();
        set.rois.push_back(roi);
    }

    // Contours by the ROI number they name, not by their position.
    DcmSequenceOfItems *contourRois = nullptr;
    if (data->findAndGetSequence(DCM_ROIContourSequence, contourRois).good() && contourRois) {
        for (unsigned long i = 0; i < contourRois->card(); ++i) {
            DcmItem *item = contourRois->getItem(i);
            Sint32 number = 0;
            if (item->findAndGetSint32(DCM_ReferencedROINumber, number).bad() || !byNumber.count(number))
                continue;
            Roi &roi = set.rois[byNumber[number]];
            DcmSequenceOfItems *contours = nullptr;
            if (item->findAndGetSequence(DCM_ContourSequence, contours).bad() || !contours)
                continue;
            std::vector<Contour> closed;
            for (unsigned long c = 0; c < contours->card(); ++c) {
                DcmItem *contour = contours->getItem(c);
                const QString type = stringOf(contour, DCM_ContourGeometricType);
                if (type == QLatin1String("POINT")) {
                    ++roi.pointContours;
                    continue;
                }
                if (type == QLatin1String("OPEN_PLANAR") || type == QLatin1String("OPEN_NONPLANAR")) {
                    ++roi.openContours;
                    continue;
                }
                if (type != QLatin1String("CLOSED_PLANAR") && type != QLatin1String("CLOSEDPLANAR_XOR")) {
                    ++roi.otherContours;
                    continue;
                }
                OFVector<Float64> values;
                if (!decimals(contour, DCM_ContourData, &values) || values.size() < 9 || values.size() % 3 != 0) {
                    ++roi.otherContours;
                    continue;
                }
                Contour k;
                k.z = values[2];
                bool usable = std::abs(k.z) <= kFarthest;
                for (size_t p = 0; usable && p < values.size(); p += 3) {
                    const double x = values[p], y = values[p + 1], z = values[p + 2];
                    if (!(std::abs(x) <= kFarthest) || !(std::abs(y) <= kFarthest) || !(std::abs(z - k.z) <= kSamePlane)) {
                        usable = false;
                        break;
                    }
                    // Repeated points (and a first point repeated at the end) add nothing.
                    if (!k.polygon.x.empty() && std::abs(x - k.polygon.x.back()) <= kSamePoint
                        && std::abs(y - k.polygon.y.back()) <= kSamePoint)
                        continue;
                    k.polygon.x.push_back(x);
                    k.polygon.y.push_back(y);
                }
                while (usable && k.polygon.x.size() > 1 && std::abs(k.polygon.x.back() - k.polygon.x.front()) <= kSamePoint
                       && std::abs(k.polygon.y.back() - k.polygon.y.front()) <= kSamePoint) {
                    k.polygon.x.pop_back();
                    k.polygon.y.pop_back();
                }
                if (!usable || k.polygon.x.size() < 3) {
                    ++roi.otherContours;
                    continue;
                }
                closed.push_back(std::move(k));
            }
            std::stable_sort(closed.begin(), closed.end(), [](const Contour &a, const Contour &b) { return a.z < b.z; });
            for (Contour &k : closed) {
                if (roi.planes.empty() || k.z - roi.planes.back().z > kSamePlane) {
                    ContourPlane plane;
                    plane.z = k.z;
                    roi.planes.push_back(plane);
                }
                roi.planes.back().polygons.push_back(std::move(k.polygon));
            }
        }
    }
    return set;
}

double usualSpacing(const Roi &roi)
{
    // Steps to a hundredth of a millimetre; the most common, the smaller of a tie.
    std::map<long long, int> counts;
    for (size_t k = 1; k < roi.planes.size(); ++k) {
        const double step = roi.planes[k].z - roi.planes[k - 1].z;
        if (step > 0 && step < 1e7)
            ++counts[std::llround(step * 100)];
    }
    long long best = 0;
    int most = 0;
    for (const auto &[step, count] : counts)
        if (count > most) {
            most = count;
            best = step;
        }
    return double(best) / 100.0;
}

double binWidthFor(const DoseGrid &grid)
{
    return grid.maxDose <= 100 ? 0.01 : grid.maxDose / 10000.0;
}

namespace {

// The histogram being filled: each piece of volume spread evenly over its dose
// range, the whole middle bins through a difference array.
class Accumulator
{
public:
    Accumulator(double width, double maxDose)
        : m_width(width), m_bins(size_t(std::max(0.0, maxDose) / width) + 2, 0.0), m_steps(m_bins.size() + 1, 0.0)
    {
    }

    void add(double d1, double d2, double volume)
    {
        if (!(volume > 0))
            return;
        // Within the bins (a dose spread below 0 Gy starts at 0).
        const double limit = m_bins.size() * m_width;
        double lo = std::min(d1, d2), hi = std::max(d1, d2);
        lo = lo > 0 ? std::min(lo, limit) : 0.0;
        hi = hi > lo ? std::min(hi, limit) : lo;
        m_volume += volume;
        m_doseVolume += volume * 0.5 * (lo + hi);
        m_max = std::max(m_max, hi);
        const size_t last = m_bins.size() - 1;
        const size_t a = std::min(last, size_t(lo / m_width));
        const size_t b = std::min(last, size_t(hi / m_width));
        if (a == b) {
            m_bins[a] += volume;
            return;
        }
        const double density = volume / (hi - lo);
        m_bins[a] += density * ((a + 1) * m_width - lo);
        m_bins[b] += density * (hi - b * m_width);
        m_steps[a + 1] += density * m_width;
        m_steps[b] -= density * m_width;
    }

    double volume() const { return m_volume; }
    double maxDose() const { return m_max; }

    // Points at every bin edge below the highest dose, then that dose at no volume.
    Cumulative cumulative(double scale)
    {
        double running = 0;
        for (size_t k = 0; k < m_bins.size(); ++k) {
            running += m_steps[k];
            m_bins[k] = std::max(0.0, m_bins[k] + running);
        }
        std::vector<double> above(m_bins.size() + 1, 0.0);
        for (size_t k = m_bins.size(); k-- > 0;)
            above[k] = above[k + 1] + m_bins[k];
        Cumulative points;
        points.push_back({0.0, above[0] * scale});
        for (size_t k = 1; k < m_bins.size() && k * m_width < m_max; ++k)
            points.push_back({k * m_width, above[k] * scale});
        if (m_max > 0)
            points.push_back({m_max, 0.0});
        return points;
    }

private:
    double m_width;
    std::vector<double> m_bins;
    std::vector<double> m_steps;
    double m_volume = 0;
    double m_doseVolume = 0;
    double m_max = 0;
};

// Lines along x at y = start + (j + 0.5) * step, j < count.
struct Band
{
    double start = 0;
    double step = 0;
    int count = 0;
    bool inside = false; // within the grid's y range
};

struct Crossing
{
    int line;
    double x;
    bool operator<(const Crossing &o) const { return line < o.line || (line == o.line && x < o.x); }
};

// The lines of `band` each edge of the plane's polygons crosses, and where.
void crossings(const ContourPlane &plane, const Band &band, std::vector<Crossing> *out)
{
    out->clear();
    for (const Polygon &polygon : plane.polygons) {
        const size_t n = polygon.x.size();
        for (size_t p = 0; p < n; ++p) {
            const size_t q = p + 1 == n ? 0 : p + 1;
            double x1 = polygon.x[p], y1 = polygon.y[p], x2 = polygon.x[q], y2 = polygon.y[q];
            if (y1 == y2)
                continue;
            if (y1 > y2) {
                std::swap(x1, x2);
                std::swap(y1, y2);
            }
            // Lines with y1 <= y < y2 (half-open, so a vertex is counted once).
            // Clamped first: an edge far from a band of fine lines is many lines away.
            const double f1 = std::clamp((y1 - band.start) / band.step - 0.5, -2.0, band.count + 2.0);
            const double f2 = std::clamp((y2 - band.start) / band.step - 0.5, -2.0, band.count + 2.0);
            // One line more on each side: the test below decides, on the very
            // values another edge through the same vertex compares.
            long long j1 = std::max<long long>(0, (long long)std::ceil(std::max(-1.0, f1)) - 1);
            long long j2 = std::min<long long>(band.count - 1, (long long)std::ceil(std::min(double(band.count), f2)));
            for (long long j = j1; j <= j2; ++j) {
                const double y = band.start + (double(j) + 0.5) * band.step;
                if (y < y1 || y >= y2)
                    continue;
                out->push_back({int(j), x1 + (y - y1) * (x2 - x1) / (y2 - y1)});
            }
        }
    }
    std::sort(out->begin(), out->end());
}

} // namespace

Histogram histogramOf(const Roi &roi, const DoseGrid &grid, double binWidth, double fallbackSpacing)
{
    Histogram h;
    Accumulator acc(binWidth, grid.maxDose);
    double outside = 0; // mm³
    const double usual = usualSpacing(roi) > 0 ? usualSpacing(roi) : fallbackSpacing;
    double yLow = HUGE_VAL, yHigh = -HUGE_VAL;
    for (const ContourPlane &plane : roi.planes)
        for (const Polygon &polygon : plane.polygons)
            for (double y : polygon.y) {
                yLow = std::min(yLow, y);
                yHigh = std::max(yHigh, y);
            }
    if (!(yHigh > yLow) || !(usual > 0)) {
        h.structure.name = roi.name;
        h.structure.roiNumber = roi.number;
        h.structure.points = {{0.0, 0.0}};
        h.structure.bins = binsFromCumulative(h.structure.points);
        h.structure.volumeCc = 0;
        return h;
    }
    // Lines half a dose row apart, or closer for a small structure (the dose's
    // slope across a line widens its pieces' dose ranges); the
    // part outside the grid (no dose to sample) on at most 2000 lines per side.
    const double fine = std::min(grid.dy / 2, (yHigh - yLow) / 64);
    std::vector<Band> bands;
    auto addBand = [&](double from, double to, bool inside) {
        if (!(to > from))
            return;
        Band b;
        b.count = int(std::min(inside ? 1e7 : 2000.0, std::ceil((to - from) / fine)));
        b.count = std::max(1, b.count);
        b.start = from;
        b.step = (to - from) / b.count;
        b.inside = inside;
        bands.push_back(b);
    };
    const double gy0 = grid.yMin(), gy1 = grid.yMax();
    addBand(yLow, std::min(yHigh, gy0), false);
    addBand(std::max(yLow, gy0), std::min(yHigh, gy1), true);
    addBand(std::max(yLow, gy1), yHigh, false);

    double gridStep = HUGE_VAL;
    for (int k = 1; k < grid.planes; ++k)
        gridStep = std::min(gridStep, grid.z[k] - grid.z[k - 1]);
    const double subStep = gridStep / 2;
    const double gx0 = grid.xMin(), gx1 = grid.xMax(), gz0 = grid.zMin(), gz1 = grid.zMax();
    const int nc = grid.columns;

    std::vector<Crossing> cross;
    struct SubPlane
    {
        int k;
        double tz;
        double thickness;
        double perZ; // 1 / the dose plane step, 0 where the dose is constant in z
    };
    std::vector<SubPlane> subs;
    std::vector<double> lineDose(static_cast<size_t>(nc)), slopeZ(static_cast<size_t>(nc)), slopeY(static_cast<size_t>(nc));

    const size_t n = roi.planes.size();
    for (size_t p = 0; p < n; ++p) {
        const ContourPlane &plane = roi.planes[p];
        const bool gapBelow = p == 0 || plane.z - roi.planes[p - 1].z > 2 * usual * (1 + 1e-6);
        const bool gapAbove = p + 1 == n || roi.planes[p + 1].z - plane.z > 2 * usual * (1 + 1e-6);
        const double lo = gapBelow ? plane.z - usual / 2 : 0.5 * (plane.z + roi.planes[p - 1].z);
        const double hi = gapAbove ? plane.z + usual / 2 : 0.5 * (plane.z + roi.planes[p + 1].z);
        const double thickness = hi - lo;
        // The slab's part within the grid's planes, in sub-planes.
        const double zin0 = std::max(lo, gz0), zin1 = std::min(hi, gz1);
        const double inThickness = std::max(0.0, zin1 - zin0);
        const double outThickness = thickness - inThickness;
        subs.clear();
        if (inThickness > 0) {
            // Sub-planes within one dose interval each, so the dose is linear in z
            // across each of them.
            std::vector<double> breaks{zin0};
            for (double z : grid.z)
                if (z > zin0 && z < zin1)
                    breaks.push_back(z);
            breaks.push_back(zin1);
            for (size_t b = 0; b + 1 < breaks.size(); ++b) {
                const double length = breaks[b + 1] - breaks[b];
                const int count = std::max(1, int(std::min(64.0, std::ceil(length / subStep))));
                const double t = length / count;
                for (int s = 0; s < count; ++s) {
                    const double z = breaks[b] + (s + 0.5) * t;
                    SubPlane sp;
                    sp.thickness = t;
                    if (z <= grid.z.front()) {
                        sp.k = 0;
                        sp.tz = 0;
                        sp.perZ = 0; // the outer half voxel: the nearest plane's dose
                    } else if (z >= grid.z.back()) {
                        sp.k = grid.planes - 2;
                        sp.tz = 1;
                        sp.perZ = 0;
                    } else {
                        sp.k = std::min(int(std::upper_bound(grid.z.begin(), grid.z.end(), z) - grid.z.begin()) - 1,
                                        grid.planes - 2);
                        sp.tz = (z - grid.z[sp.k]) / (grid.z[sp.k + 1] - grid.z[sp.k]);
                        sp.perZ = 1 / (grid.z[sp.k + 1] - grid.z[sp.k]);
                    }
                    subs.push_back(sp);
                }
            }
        }
        for (const Band &band : bands) {
            crossings(plane, band, &cross);
            for (size_t c = 0; c + 1 < cross.size();) {
                const int line = cross[c].line;
                size_t end = c;
                while (end < cross.size() && cross[end].line == line)
                    ++end;
                const double y = band.start + (line + 0.5) * band.step;
                // Even-odd: between the first and second crossing, the third and fourth...
                for (size_t a = c; a + 1 < end; a += 2) {
                    const double xa = cross[a].x, xb = cross[a + 1].x;
                    const double length = xb - xa;
                    if (!(length > 0))
                        continue;
                    const double area = length * band.step;
                    if (!band.inside) {
                        outside += area * thickness;
                        continue;
                    }
                    outside += area * outThickness;
                    const double ca = std::max(xa, gx0), cb = std::min(xb, gx1);
                    const double inLength = std::max(0.0, cb - ca);
                    outside += (length - inLength) * band.step * inThickness;
                    if (!(inLength > 0) || subs.empty())
                        continue;
                    int j;
                    double ty;
                    double perY = 1 / grid.dy; // 0 in the outer half voxel
                    {
                        const double f = (y - grid.y0) / grid.dy;
                        if (grid.rows == 1 || f <= 0) {
                            j = 0;
                            ty = 0;
                            perY = 0;
                        } else if (f >= grid.rows - 1) {
                            j = grid.rows - 2;
                            ty = 1;
                            perY = 0;
                        } else {
                            j = int(f);
                            ty = f - j;
                        }
                    }
                    const int j1 = std::min(j + 1, grid.rows - 1);
                    // The columns this piece needs the line's dose at.
                    const int i0 = std::max(0, std::min(nc - 1, int(std::floor((ca - grid.x0) / grid.dx))));
                    const int i1 = std::max(0, std::min(nc - 1, int(std::floor((cb - grid.x0) / grid.dx)) + 1));
                    for (const SubPlane &sp : subs) {
                        const float *r00 = &grid.dose[(size_t(sp.k) * grid.rows + j) * nc];
                        const float *r01 = &grid.dose[(size_t(sp.k) * grid.rows + j1) * nc];
                        const float *r10 = &grid.dose[(size_t(sp.k + 1) * grid.rows + j) * nc];
                        const float *r11 = &grid.dose[(size_t(sp.k + 1) * grid.rows + j1) * nc];
                        for (int i = i0; i <= i1; ++i) {
                            const double a = (1 - ty) * r00[i] + ty * r01[i]; // on plane k
                            const double b = (1 - ty) * r10[i] + ty * r11[i]; // on plane k + 1
                            lineDose[size_t(i)] = a + sp.tz * (b - a);
                            slopeZ[size_t(i)] = (b - a) * sp.perZ;
                            slopeY[size_t(i)] = ((1 - sp.tz) * (r01[i] - r00[i]) + sp.tz * (r11[i] - r10[i])) * perY;
                        }
                        const double weight = band.step * sp.thickness;
                        // A piece whose dose runs from d1 to d2 along x, and which
                        // the line's width and the sub-plane's thickness widen by
                        // the dose's slopes in y and z: spread evenly over a range
                        // of its mean and of the combined width (exact where the
                        // dose varies along one axis).
                        const auto piece = [&](double d1, double d2, double gy, double gz, double volume) {
                            const double wy = gy * band.step, wz = gz * sp.thickness;
                            double half = 0.5 * std::sqrt((d2 - d1) * (d2 - d1) + wy * wy + wz * wz);
                            if (!std::isfinite(half))
                                half = 0.5 * std::abs(d2 - d1);
                            const double mid = 0.5 * (d1 + d2);
                            acc.add(mid - half, mid + half, volume);
                        };
                        double u = ca;
                        const double first = grid.x0;
                        if (u < first) {
                            const double e = std::min(cb, first);
                            piece(lineDose[0], lineDose[0], slopeY[0], slopeZ[0], (e - u) * weight);
                            u = e;
                        }
                        if (nc > 1) {
                            for (int i = std::max(i0, std::min(nc - 2, int(std::floor((u - first) / grid.dx))));
                                 u < cb && i <= nc - 2; ++i) {
                                const double xi = first + i * grid.dx;
                                const double e = std::min(cb, xi + grid.dx);
                                if (e > u) {
                                    const size_t n0 = size_t(i), n1 = n0 + 1;
                                    const double fu = (u - xi) / grid.dx, fe = (e - xi) / grid.dx;
                                    const double fm = 0.5 * (fu + fe);
                                    const auto at = [&](const std::vector<double> &v, double f) {
                                        return v[n0] + (v[n1] - v[n0]) * f;
                                    };
                                    piece(at(lineDose, fu), at(lineDose, fe), at(slopeY, fm), at(slopeZ, fm),
                                          (e - u) * weight);
                                    u = e;
                                }
                            }
                        }
                        if (u < cb) {
                            const size_t n = size_t(nc - 1);
                            piece(lineDose[n], lineDose[n], slopeY[n], slopeZ[n], (cb - u) * weight);
                        }
                    }
                }
                c = end;
            }
        }
    }
    if (outside > 0)
        acc.add(0, 0, outside);
    constexpr double kCc = 1e-3; // mm³ to cm³
    h.structure.name = roi.name;
    h.structure.roiNumber = roi.number;
    h.structure.points = acc.cumulative(kCc);
    h.structure.bins = binsFromCumulative(h.structure.points);
    h.structure.percent = false;
    // The histogram's own total, to the last digit the points carry.
    h.volumeCc = h.structure.points.front().volume;
    h.structure.volumeCc = h.volumeCc;
    h.outsideCc = outside * kCc;
    return h;
}

} // namespace dvh
