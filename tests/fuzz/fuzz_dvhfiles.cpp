// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for one of the DVH readers (QM_DVH_FORMAT: 0 CSV, 1 every
// text layout, recognised as the program recognises it (Eclipse, RayStation,
// Monaco, MasterPlan, TomoTherapy, PlanIQ, Brainlab, 3D Slicer; a reference
// dose of 50 Gy for the relative ones), 2 DICOM RT Dose, 3 DICOM RT Structure
// Set):
// any bytes are read whole or refused. A refusal names the file and leaves no
// structure; a read file holds only what the evaluation relies on: at least one
// point per structure, doses and volumes finite and not negative, doses rising.
// Anything else, a crash, a sanitizer report or a hang fails.

#include "models/dvh/dvhfile.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz_dvhfiles: %s %s\n", what, qPrintable(detail));
    std::abort();
}

void check(const dvh::Read &read)
{
    if (!read.ok()) {
        if (!read.refusal.startsWith(QStringLiteral("fuzzed: ")))
            fail("a refusal that does not name the file:", read.refusal);
        if (!read.contents.structures.empty())
            fail("structures kept from a refused file");
        return;
    }
    if (read.contents.structures.empty())
        fail("a file read without a structure");
    for (const dvh::Structure &s : read.contents.structures) {
        if (s.points.empty() || s.bins.empty())
            fail("an empty structure:", s.name);
        for (const dvh::Bin &b : s.bins)
            if (!std::isfinite(b.lower) || !std::isfinite(b.upper) || !std::isfinite(b.volume) || b.lower < 0
                || b.upper < b.lower || b.volume < 0)
                fail("a bin out of range in", s.name);
        if (!(s.points.front().volume > 0))
            fail("an empty histogram read:", s.name);
        for (size_t k = 0; k < s.points.size(); ++k) {
            const dvh::Point &p = s.points[k];
            if (!std::isfinite(p.dose) || !std::isfinite(p.volume) || p.dose < 0 || p.volume < 0)
                fail("a point out of range in", s.name);
            if (k > 0 && !(p.dose > s.points[k - 1].dose))
                fail("doses not rising in", s.name);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const QString name = QStringLiteral("fuzzed");
    switch (QM_DVH_FORMAT) {
    case 0:
        check(dvh::readCsv(bytes, name));
        break;
    case 1:
        check(dvh::readText(bytes, name, 50.0));
        break;
    case 2:
        check(dvh::readRtDose(bytes, name));
        break;
    default: {
        // The nesting scan and DCMTK's reading, on any bytes.
        (void)dvh::dicomNestingRefusal(bytes);
        const dvh::Names names = dvh::readStructureSet(bytes, name);
        if (!names.refusal.isEmpty() && !names.byNumber.isEmpty())
            fail("names kept from a refused structure set");
        break;
    }
    }
    return 0;
}
