// SPDX-License-Identifier: GPL-3.0-or-later
// DICOM: the nesting check that runs before DCMTK (which recurses once per
// sequence level, so a file of 10,000 levels would overflow the stack), the
// reading with or without the 128-byte preamble, the DVH Sequence of an RT Dose
// (known from the standard only: no collected planning system's dose carries
// one) and the ROI names of an RT Structure Set.

#include "models/dvh/dicomtext.h"
#include "models/dvh/readers/common.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcistrmb.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dctag.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmdata/dcvrds.h>
#include <dcmtk/oflog/oflog.h>

#include <algorithm>
#include <cstring>

namespace dvh {

using namespace detail;

// Turns DICOM bytes into histograms (readRtDose) or ROI names by number (readStructureSet). Both
// go through loadDicom, which lets DCMTK parse the bytes only after looksLikeDicom has accepted
// their start and Scanner has walked the elements with a stack of its own instead of recursion.
// Scanner checks structure only; what the values mean is judged afterwards, on the parsed data
// set. A refusal travels back as text, and the first one ends the reading of the file. The two
// results meet through the ROI number, which each Structure keeps and the names are keyed by.
bool looksLikeDicom(const QByteArray &bytes)
{
    // The preamble's 128 bytes may hold anything, so only the four letters after it are tested;
    // 128 + 4 gives the 132 bytes needed.
    if (bytes.size() >= 132 && std::memcmp(bytes.constData() + 128, "DICM", 4) == 0)
        return true;
    // A data set from byte 0: group 0002 or 0008 little endian, a small element.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    // Bytes 08 00 16 00, for example, are tag (0008,0016). The zero in p[3] keeps the element
    // number below 0x0100.
    return bytes.size() >= 8 && (p[0] == 0x02 || p[0] == 0x08) && p[1] == 0 && p[3] == 0;
}

namespace {

// How element headers are to be read. Each open frame of the scan carries its own copy, since a
// nested part can be encoded differently from what surrounds it.
struct Syntax
{
    bool explicitVr = true;
    bool bigEndian = false;
};

// Walks the element headers without decoding values. It points into the caller's bytes and does
// not own them, so they must outlive it.
class Scanner
{
public:
    explicit Scanner(const QByteArray &bytes)
        : m_p(reinterpret_cast<const unsigned char *>(bytes.constData())), m_n(size_t(bytes.size()))
    { }
    // Empty when the nesting is within the limit and every length within the
    // data (a scan cut at the very end leaves DCMTK to say the file ends early).
    QString run();

private:
    // No bounds check here or in u32: the caller must have made sure that the bytes exist. Bytes
    // 08 00 give 0x0008 little endian and 0x0800 big endian.
    uint16_t u16(size_t at, bool big) const
    {
        return big ? uint16_t(m_p[at] << 8 | m_p[at + 1]) : uint16_t(m_p[at] | m_p[at + 1] << 8);
    }
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would run
    // into the sign bit.
    uint32_t u32(size_t at, bool big) const
    {
        return big ? uint32_t(m_p[at]) << 24 | uint32_t(m_p[at + 1]) << 16 | uint32_t(m_p[at + 2]) << 8 | m_p[at + 3]
                   : uint32_t(m_p[at]) | uint32_t(m_p[at + 1]) << 8 | uint32_t(m_p[at + 2]) << 16
                | uint32_t(m_p[at + 3]) << 24;
    }
    // Checks the bounds itself and answers false at the end of the data, so it may be called at
    // any offset.
    bool vrLetters(size_t at) const
    {
        return at + 2 <= m_n && m_p[at] >= 'A' && m_p[at] <= 'Z' && m_p[at + 1] >= 'A' && m_p[at + 1] <= 'Z';
    }

    // DCMTK allocates an element's whole length before it reads it (4 GiB for a
    // forged one): a length past the end is refused here, as a cut file.
    static QString truncated(size_t at, uint32_t length)
    {
        return QStringLiteral("the DICOM data ends early (a truncated file): %1 bytes at byte %2 run past its end")
            .arg(length)
            .arg(at);
    }

    const unsigned char *m_p;
    size_t m_n;
};

// Works in two steps: find the syntax of the data set, then walk all elements with a stack of open
// frames. An empty result also covers data cut inside an element header, so it does not prove the
// file complete; loadDicom checks that after DCMTK's read.
QString Scanner::run()
{
    constexpr uint32_t kUndefined = 0xFFFFFFFFu;
    size_t pos = 0;
    Syntax dataset;
    if (m_n >= 132 && std::memcmp(m_p + 128, "DICM", 4) == 0)
        pos = 132;
    // The file meta group is explicit little endian; its transfer syntax says
    // how the data set goes on. Without one, the first element tells.
    bool syntaxKnown = false;
    {
        // This loop only looks ahead for the transfer syntax. It moves `at` and leaves `pos`, so
        // the main walk goes over the meta group again and checks it like the rest.
        size_t at = pos;
        while (at + 8 <= m_n && u16(at, false) == 0x0002 && vrLetters(at + 4)) {
            const uint16_t element = u16(at + 2, false);
            const QByteArray vr(reinterpret_cast<const char *>(m_p + at + 4), 2);
            // The long form has two reserved bytes and a 32-bit length, so its value starts at
            // byte 12; the short form has a 16-bit length and its value starts at byte 8. A search
            // in the list is exact enough, as two capital letters can't match across a blank.
            const bool longForm = QByteArray("OB OW OF SQ UT UN UC UR OD OL OV SV UV").contains(vr);
            size_t length;
            size_t value;
            if (longForm) {
                if (at + 12 > m_n)
                    return QString();
                length = u32(at + 8, false);
                value = at + 12;
            } else {
                length = u16(at + 6, false);
                value = at + 8;
            }
            if (length == kUndefined)
                break;
            if (value + length > m_n)
                return truncated(at, uint32_t(length));
            if (element == 0x0010) {
                QByteArray uid(reinterpret_cast<const char *>(m_p + value), int(length));
                // UIDs are padded to an even length with a NUL: the 17 characters of the implicit
                // little endian UID are stored as 18. With the NUL left on, the comparisons below
                // would fail and the file would be taken for explicit little endian.
                uid = uid.trimmed();
                while (uid.endsWith('\0'))
                    uid.chop(1);
                // Every syntax not named below, the compressed ones included, has its elements in
                // explicit little endian.
                syntaxKnown = true;
                if (uid == "1.2.840.10008.1.2")
                    dataset = {false, false};
                else if (uid == "1.2.840.10008.1.2.2")
                    dataset = {true, true};
                else if (uid == "1.2.840.10008.1.2.1.99")
                    return QStringLiteral("a deflated DICOM file, which is not read");
                else
                    dataset = {true, false};
            }
            at = value + length;
        }
        // With no transfer syntax given, the first element after the meta group decides: two
        // capital letters at byte 4 mean explicit, and a group stored as 00 08 instead of 08 00
        // means big endian.
        if (!syntaxKnown && at + 6 <= m_n) {
            dataset.explicitVr = vrLetters(at + 4);
            dataset.bigEndian = m_p[at] == 0 && m_p[at + 1] != 0;
        }
    }
    // One open level of the walk. DATASET is the bottom one, SEQUENCE may hold only items, ITEM
    // holds elements, and PIXELS holds the raw fragments of encapsulated data.
    struct Frame
    {
        enum Type { DATASET, SEQUENCE, ITEM, PIXELS } type;
        size_t end; // SIZE_MAX: undefined length
        Syntax syntax;
    };
    constexpr size_t kOpen = SIZE_MAX;
    // The bottom frame ends with the data, so the stack empties, and the loop stops, exactly when
    // `pos` reaches the end.
    std::vector<Frame> stack{{Frame::DATASET, m_n, dataset}};
    int depth = 0;
    // Each turn either closes one frame or moves `pos` on by at least 8 bytes, so the walk must
    // end. `top` refers into the vector, so it must not be used after a push or pop in the same
    // turn.
    while (!stack.empty()) {
        Frame &top = stack.back();
        // One frame is closed per turn: an item and its sequence both ending at byte 200 take two
        // turns. Lengths are checked against the data's end when read, not against the enclosing
        // frame; a child reaching past its parent shows up here, as `pos` beyond the parent's end.
        if (top.end != kOpen && pos >= top.end) {
            if (pos > top.end)
                return QStringLiteral("unreadable DICOM data: an element runs past its sequence or item at byte %1")
                    .arg(pos);
            // Items are not counted in `depth`, so only these two types take one off.
            if (top.type == Frame::SEQUENCE || top.type == Frame::PIXELS)
                --depth;
            stack.pop_back();
            continue;
        }
        // Every header form takes at least 8 bytes, so the reads of tag and length below stay
        // inside the data.
        if (pos + 8 > m_n)
            return QString(); // cut short: DCMTK says so
        // Group 0002 is explicit little endian wherever it stands at the top.
        const bool meta = stack.size() == 1 && u16(pos, false) == 0x0002;
        const Syntax s = meta ? Syntax{true, false} : top.syntax;
        const uint16_t group = u16(pos, s.bigEndian);
        const uint16_t element = u16(pos + 2, s.bigEndian);
        // Item and delimiter tags have no value representation in any syntax, just a tag and a
        // 32-bit length. They must be handled before the explicit branch, which would refuse them
        // for lacking one.
        if (group == 0xFFFE) {
            const uint32_t length = u32(pos + 4, s.bigEndian);
            pos += 8;
            if (element == 0xE000) {
                // A fragment is raw bytes to step over, so it needs a known length. An item of a
                // sequence holds elements and is entered instead.
                if (top.type == Frame::PIXELS) {
                    if (length == kUndefined || pos + size_t(length) > m_n)
                        return truncated(pos - 8, length);
                    pos += length;
                } else if (top.type == Frame::SEQUENCE) {
                    if (length != kUndefined && pos + size_t(length) > m_n)
                        return truncated(pos - 8, length);
                    // An item takes over its sequence's syntax. One of length 0 ends where it
                    // starts and is closed on the next turn.
                    stack.push_back({Frame::ITEM, length == kUndefined ? kOpen : pos + length, top.syntax});
                } else {
                    return QStringLiteral("unreadable DICOM data: an item outside a sequence at byte %1").arg(pos - 8);
                }
            } else if (element == 0xE00D) {
                // An end marker belongs only to an item opened with undefined length; one of known
                // length is closed by its byte count.
                if (top.type != Frame::ITEM || top.end != kOpen)
                    return QStringLiteral("unreadable DICOM data: a stray item end at byte %1").arg(pos - 8);
                stack.pop_back();
            } else if (element == 0xE0DD) {
                if ((top.type != Frame::SEQUENCE && top.type != Frame::PIXELS) || top.end != kOpen)
                    return QStringLiteral("unreadable DICOM data: a stray sequence end at byte %1").arg(pos - 8);
                stack.pop_back();
                --depth;
            } else {
                return QStringLiteral("unreadable DICOM data: tag (FFFE,%1) at byte %2")
                    .arg(QString::number(element, 16).toUpper())
                    .arg(pos - 8);
            }
            continue;
        }
        // Items and delimiters were dealt with above, so whatever gets here is an ordinary
        // element, which can't stand directly in a sequence.
        if (top.type == Frame::SEQUENCE || top.type == Frame::PIXELS)
            return QStringLiteral("unreadable DICOM data: an element where a sequence item belongs, at byte %1")
                .arg(pos);
        uint32_t length;
        size_t value;
        bool sequence = false;
        bool pixels = false;
        // Nested data normally keeps the syntax of the element holding it; the UN case below is
        // the exception.
        Syntax inner = s;
        if (s.explicitVr) {
            if (!vrLetters(pos + 4))
                return QStringLiteral("unreadable DICOM data: no value representation at byte %1").arg(pos);
            const QByteArray vr(reinterpret_cast<const char *>(m_p + pos + 4), 2);
            static const QByteArray longForms("OB OW OF SQ UT UN UC UR OD OL OV SV UV");
            static const QByteArray shortForms("AE AS AT CS DA DS DT FL FD IS LO LT PN SH SL SS ST TM UI UL US");
            // An unknown one is read differently by each reader: the scan could
            // not follow what DCMTK does, so the file is refused.
            if (!longForms.contains(vr) && !shortForms.contains(vr))
                return QStringLiteral("unreadable DICOM data: unknown value representation \"%1\" at byte %2")
                    .arg(QString::fromLatin1(vr), QString::number(pos));
            if (longForms.contains(vr)) {
                if (pos + 12 > m_n)
                    return QString();
                length = u32(pos + 8, s.bigEndian);
                value = pos + 12;
            } else {
                length = u16(pos + 6, s.bigEndian);
                value = pos + 8;
            }
            if (vr == "SQ") {
                sequence = true;
            } else if (length == kUndefined && vr == "UN") {
                sequence = true; // read as implicit little endian
                inner = {false, false};
            } else if (length == kUndefined) {
                // An undefined length on any other representation marks encapsulated data:
                // fragments follow until a sequence end.
                pixels = true;
            }
        } else {
            // Implicit elements all have a 32-bit length right after the tag. With no
            // representation in the file, whether one is a sequence follows from its length, from
            // DCMTK's dictionary, or from a look at its value.
            length = u32(pos + 4, s.bigEndian);
            value = pos + 8;
            if (length == kUndefined)
                (group == 0x7FE0 && element == 0x0010 ? pixels : sequence) = true;
            else if (DcmTag(group, element).getEVR() == EVR_SQ)
                sequence = true;
            // A private or unknown element whose value starts with an item is
            // scanned as the sequence a reader knowing its creator takes it for.
            else if (group != 0x7FE0 && length >= 8 && value + 8 <= m_n && u16(value, s.bigEndian) == 0xFFFE
                     && u16(value + 2, s.bigEndian) == 0xE000)
                sequence = true;
        }
        if (sequence || pixels) {
            // Counted before the push, so a forged file can't grow the stack without bound: at the
            // limit it holds the data set plus one sequence and one item frame per level.
            if (++depth > kMaxDicomDepth)
                return QStringLiteral("(%1,%2): sequences nested more than %3 deep at byte %4 (no RT object nests "
                                      "more than a few)")
                    .arg(QString::number(group, 16).toUpper().rightJustified(4, QLatin1Char('0')),
                         QString::number(element, 16).toUpper().rightJustified(4, QLatin1Char('0')))
                    .arg(kMaxDicomDepth)
                    .arg(pos);
            if (length != kUndefined && value + size_t(length) > m_n)
                return truncated(pos, length);
            stack.push_back(
                {pixels ? Frame::PIXELS : Frame::SEQUENCE, length == kUndefined ? kOpen : value + length, inner});
            // Moves to the first item, not past the value, so that the next turns walk the
            // contents.
            pos = value;
            continue;
        }
        if (length == kUndefined || value + size_t(length) > m_n)
            return truncated(pos, length);
        // An ordinary value is skipped unread; the check above keeps `pos` within the data.
        pos = value + length;
    }
    return QString();
}



} // namespace

QString dicomNestingRefusal(const QByteArray &bytes)
{
    return Scanner(bytes).run();
}

// Returns null with the reason in `why`, which must not be null. On success `why` is left as it
// was, so callers test the pointer and not the text.
std::unique_ptr<DcmFileFormat> loadDicom(const QByteArray &bytes, QString *why)
{
    if (!looksLikeDicom(bytes)) {
        *why = QStringLiteral("not a DICOM file (no DICM preamble and no data set at its start)");
        return nullptr;
    }
    // Has to come before DCMTK sees the bytes: both the recursion and the allocation by stated
    // length happen inside its read.
    const QString deep = dicomNestingRefusal(bytes);
    if (!deep.isEmpty()) {
        *why = deep;
        return nullptr;
    }
    // DCMTK's own log lines would reach standard error, where only this
    // program's error lines belong: a refusal says what is wrong instead.
    static const bool quiet = [] {
        // Runs once, at the first file that passes the checks above, and silences DCMTK's logging
        // for the whole process.
        OFLog::configure(OFLogger::OFF_LOG_LEVEL);
        return true;
    }();
    (void)quiet;
    auto file = std::make_unique<DcmFileFormat>();
    DcmInputBufferStream stream;
    stream.setBuffer(bytes.constData(), offile_off_t(bytes.size()));
    // Says that no more bytes will follow. Without it DCMTK would take the end of the buffer for a
    // pause in the transfer.
    stream.setEos();
    file->transferInit();
    const OFCondition status = file->read(stream, EXS_Unknown, EGL_noChange, DCM_MaxReadLength);
    // Read to its end, or stopped where the data ran out.
    const bool complete = file->transferState() == ERW_ready;
    file->transferEnd();
    // Tested ahead of `complete`, because DCMTK's own text is more precise than the general
    // message about a file cut short.
    if (status.bad()) {
        *why = QStringLiteral("unreadable DICOM data (%1)").arg(QString::fromLatin1(status.text()));
        return nullptr;
    }
    if (!complete) {
        *why = QStringLiteral("the DICOM data ends early (a truncated file)");
        return nullptr;
    }
    return file;
}

// Makes one Structure per item of the DVH Sequence, in file order. A reference dose that is not
// above 0 counts as not given. One bad item refuses the whole file, so a caller never gets only
// some of the histograms.
Read readRtDose(const QByteArray &bytes, const QString &fileName, double referenceDoseGy)
{
    QString why;
    const std::unique_ptr<DcmFileFormat> file = loadDicom(bytes, &why);
    if (!file)
        return refusedRead(fileName, QString(), why);
    DcmDataset *data = file->getDataset();
    // Either mark is enough: the modality or the SOP class.
    const bool isDose = stringOf(data, DCM_Modality) == QLatin1String("RTDOSE")
        || stringOf(data, DCM_SOPClassUID) == QLatin1String(UID_RTDoseStorage);
    DcmSequenceOfItems *sequence = nullptr;
    // A sequence that is there but empty is treated like a missing one.
    if (data->findAndGetSequence(DCM_DVHSequence, sequence).bad() || !sequence || sequence->card() == 0) {
        if (data->tagExists(DCM_StructureSetROISequence))
            return refusedRead(fileName, tagText(DCM_DVHSequence, "DVH Sequence"),
                               QStringLiteral("none: this is an RT Structure Set (open it as the structure set)"));
        Read r = refusedRead(fileName, tagText(DCM_DVHSequence, "DVH Sequence"),
                             isDose ? QStringLiteral("none in this RT Dose: its histograms must be computed from the "
                                                     "dose grid and an RT Structure Set")
                                    : QStringLiteral("none, and the file is no RT Dose"));
        // Lets the caller tell a dose without histograms from a file of another sort.
        r.isRtDose = isDose;
        return r;
    }
    Read read;
    read.isRtDose = true;
    read.hasDvhSequence = true;
    read.contents.format = QStringLiteral("DICOM RT Dose");
    // The reference of relative doses, where the file states it: DVH
    // Normalization Dose Value (3004,0042), in Gy. A reference dose typed
    // takes its place (it is an input the report prints); a typed one the file
    // contradicts is warned of.
    Float64 stated = 0;
    // Written as !(stated > 0) so that NaN fails too. From here on 0 means that the file states no
    // usable reference.
    if (data->findAndGetFloat64(DCM_DVHNormalizationDoseValue, stated).bad() || !(stated > 0) || !std::isfinite(stated))
        stated = 0;
    // The reference is the same for all items, so its warning is given once per file.
    bool relativeNoted = false;
    for (unsigned long i = 0; i < sequence->card(); ++i) {
        DcmItem *item = sequence->getItem(i);
        const QString where = QStringLiteral("%1 item %2").arg(tagText(DCM_DVHSequence, "DVH Sequence")).arg(i + 1);
        // Places a refusal at the item and tag it concerns, and keeps both flags set: a refused
        // file is still reported as a dose that has a DVH Sequence.
        auto refuse = [&](const DcmTagKey &tag, const char *name, const QString &reason) {
            Read r = refusedRead(fileName, QStringLiteral("%1, %2").arg(where, tagText(tag, name)), reason);
            r.isRtDose = true;
            r.hasDvhSequence = true;
            return r;
        };
        const QString type = stringOf(item, DCM_DVHType);
        if (type != QLatin1String("CUMULATIVE") && type != QLatin1String("DIFFERENTIAL"))
            return refuse(DCM_DVHType, "DVH Type",
                          QStringLiteral("\"%1\" is not CUMULATIVE or DIFFERENTIAL").arg(type));
        const QString doseUnits = stringOf(item, DCM_DoseUnits);
        // RELATIVE: a fraction of a reference dose the file does not state (1 is
        // the reference, as DVH Normalization Dose Value defines it).
        double relativeScale = 1;
        if (doseUnits == QLatin1String("RELATIVE")) {
            if (!(referenceDoseGy > 0) && !(stated > 0))
                return refuse(DCM_DoseUnits, "Dose Units",
                              QStringLiteral("RELATIVE: doses relative to a reference dose the file does not state: "
                                             "the dose of 100 % in Gy is needed (the reference dose)"));
            relativeScale = referenceDoseGy > 0 ? referenceDoseGy : stated;
            if (!relativeNoted) {
                relativeNoted = true;
                // The two references count as agreeing within 0.1 %. For 60 Gy in the file the
                // margin is 0.06 Gy: 60.05 typed gives no warning, 60.1 does.
                if (!(referenceDoseGy > 0))
                    read.contents.warnings << QStringLiteral("Dose Units RELATIVE: relative dose 1 taken as the "
                                                             "file's DVH Normalization Dose Value, %1 Gy")
                                                  .arg(detail::number(stated));
                else if (stated > 0 && std::abs(referenceDoseGy - stated) > 1e-3 * stated)
                    read.contents.warnings << QStringLiteral("the reference dose %1 Gy is used, not the file's DVH "
                                                             "Normalization Dose Value, %2 Gy")
                                                  .arg(detail::number(referenceDoseGy), detail::number(stated));
            }
        } else if (doseUnits != QLatin1String("GY")) {
            return refuse(DCM_DoseUnits, "Dose Units",
                          QStringLiteral("unknown unit \"%1\" (GY or RELATIVE)").arg(doseUnits));
        }
        const QString volumeUnits = stringOf(item, DCM_DVHVolumeUnits);
        if (volumeUnits != QLatin1String("CM3") && volumeUnits != QLatin1String("PERCENT"))
            return refuse(DCM_DVHVolumeUnits, "DVH Volume Units",
                          QStringLiteral("unknown unit \"%1\" (CM3 or PERCENT)").arg(volumeUnits));
        Float64 scaling = 0;
        if (item->findAndGetFloat64(DCM_DVHDoseScaling, scaling).bad() || !(scaling > 0) || !std::isfinite(scaling))
            return refuse(DCM_DVHDoseScaling, "DVH Dose Scaling", QStringLiteral("missing or not a positive number"));
        // From here one factor takes a stored bin width to Gy. With scaling 1 and a reference of
        // 60 Gy, a relative width of 0.01 becomes 0.6 Gy.
        scaling *= relativeScale;
        DcmElement *element = nullptr;
        OFVector<Float64> values;
        // The type must be tested before the cast, which does no check of its own.
        if (item->findAndGetElement(DCM_DVHData, element).bad() || element->ident() != EVR_DS
            || static_cast<DcmDecimalString *>(element)->getFloat64Vector(values).bad())
            return refuse(DCM_DVHData, "DVH Data", QStringLiteral("missing or not decimal numbers"));
        // The values alternate: width, volume, width, volume. An odd count would leave a width
        // without its volume.
        if (values.empty() || values.size() % 2 != 0)
            return refuse(DCM_DVHData, "DVH Data",
                          QStringLiteral("%1 values, not pairs of dose bin width and volume").arg(values.size()));
        Sint32 bins = 0;
        // The count is optional and only cross-checked. A negative one becomes a huge number when
        // converted, and so can't match.
        if (item->findAndGetSint32(DCM_DVHNumberOfBins, bins).good() && size_t(bins) * 2 != values.size())
            return refuse(DCM_DVHData, "DVH Data",
                          QStringLiteral("%1 pairs where DVH Number of Bins (3004,0056) says %2")
                              .arg(values.size() / 2)
                              .arg(bins));
        Sint32 roi = 0;
        DcmItem *reference = nullptr;
        // Only the first referenced ROI is read; its number is all that ties the histogram to a
        // name.
        if (item->findAndGetSequenceItem(DCM_DVHReferencedROISequence, reference, 0).bad() || !reference
            || reference->findAndGetSint32(DCM_ReferencedROINumber, roi).bad())
            return refuse(DCM_DVHReferencedROISequence, "DVH Referenced ROI Sequence",
                          QStringLiteral("no Referenced ROI Number (3006,0084)"));
        const bool cumulative = type == QLatin1String("CUMULATIVE");
        const bool percent = volumeUnits == QLatin1String("PERCENT");
        // Bin k spans the widths before it to the widths up to it, from 0 Gy. A
        // cumulative volume is that of bin k and above (at least its lower edge);
        // the last bin's volume reaches 0 at its upper edge.
        const QString label = QStringLiteral("ROI %1").arg(roi);
        // The line is 0 because there are no text lines here; messages name the bin instead.
        // Cumulative rows go into `b`, differential bins into `diff`, and just one of the two is
        // filled.
        Builder b(label, 0, cumulative ? Kind::CUMULATIVE : Kind::PER_BIN, percent);
        Differential diff;
        double lower = 0;
        double lastWidth = 0;
        // `lower` is the running sum of the widths: three bins of 0.5 Gy start at 0, 0.5 and 1 Gy
        // and end at 1.5 Gy. Messages count bins from 1, hence k / 2 + 1.
        for (size_t k = 0; k + 1 < values.size(); k += 2) {
            const double width = values[k] * scaling;
            const double volume = values[k + 1];
            if (!std::isfinite(width) || !std::isfinite(volume) || width < 0 || !std::isfinite(lower + width))
                return refuse(
                    DCM_DVHData, "DVH Data",
                    QStringLiteral("bin %1: width %2 Gy, volume %3").arg(k / 2 + 1).arg(number(width), number(volume)));
            if (volume < 0)
                return refuse(DCM_DVHData, "DVH Data",
                              QStringLiteral("bin %1: negative volume %2").arg(k / 2 + 1).arg(number(volume)));
            if (lower + width > kMaxDoseGy)
                return refuse(DCM_DVHData, "DVH Data",
                              QStringLiteral("bin %1 reaches %2 Gy, above the %3 Gy any plan gives")
                                  .arg(k / 2 + 1)
                                  .arg(number(lower + width), number(kMaxDoseGy)));
            if (cumulative) {
                // Checked here and not left to `add`, because setLastVolume below stores its value
                // without any check.
                if (b.size() > 0 && volume > b.lastVolume())
                    return refuse(DCM_DVHData, "DVH Data",
                                  QStringLiteral("non-monotonic cumulative volume at bin %1: %2 after %3")
                                      .arg(k / 2 + 1)
                                      .arg(number(volume), number(b.lastVolume())));
                // The dose stands still after a bin of no width. Widths 0.5, 0, 0.5 with volumes
                // 100, 80, 60 give the row (0, 100), then (0.5, 80), whose volume the third bin
                // lowers to 60.
                if (b.size() == 0 || lower > b.lastDose()) {
                    const QString bad = b.add(lower, volume);
                    if (!bad.isEmpty())
                        return refuse(DCM_DVHData, "DVH Data", QStringLiteral("bin %1: %2").arg(k / 2 + 1).arg(bad));
                } else {
                    b.setLastVolume(volume); // a bin of no width: the later volume holds at that dose
                }
            } else if (width > 0) {
                // A bin with neither width nor volume adds nothing and is dropped.
                diff.push_back({lower, lower + width, volume});
            } else if (volume > 0) {
                // A volume at no dose width cannot be placed among the others.
                return refuse(
                    DCM_DVHData, "DVH Data",
                    QStringLiteral("bin %1: volume %2 in a bin of no dose width").arg(k / 2 + 1).arg(number(volume)));
            }
            lastWidth = width;
            lower += width;
        }
        Structure s;
        if (cumulative) {
            // Closes the curve at the last bin's upper edge; in the example above this adds (1,
            // 0). After a last bin of no width `lower` equals the last row's dose, and a row there
            // would repeat it.
            if (b.lastVolume() > 0 && lastWidth > 0)
                b.add(lower, 0);
            QString bad;
            s = b.finish(&bad);
            // Drops the text up to the first ": ", as `refuse` puts its own place in front.
            if (!bad.isEmpty())
                return refuse(DCM_DVHData, "DVH Data", bad.section(QStringLiteral(": "), 1));
        } else {
            // Also guards the calls of front() below, which need at least one point.
            if (diff.empty())
                return refuse(DCM_DVHData, "DVH Data", QStringLiteral("no bin of any dose width"));
            s.bins = diff;
            s.points = cumulativeFromBins(diff);
            s.percent = percent;
            // The first cumulative point holds the sum of all bins, that is the whole structure.
            if (!(s.points.front().volume > 0))
                return refuse(DCM_DVHData, "DVH Data", QStringLiteral("empty histogram: every volume is 0"));
            // Rounded percentages can add up to slightly more than 100, so up to 100.05 passes.
            if (percent && s.points.front().volume > 100.05)
                return refuse(DCM_DVHData, "DVH Data",
                              QStringLiteral("the bins hold %1 %, above 100 %").arg(number(s.points.front().volume)));
            // Only bins in cm³ tell the absolute volume; from percentages it can't be known.
            if (!percent)
                s.volumeCc = s.points.front().volume;
        }
        // Set for both kinds, as the differential branch fills a bare Structure that never went
        // through finish.
        s.name = label;
        s.roiNumber = roi;
        Float64 maximum = 0;
        if (item->findAndGetFloat64(DCM_DVHMaximumDose, maximum).good() && std::isfinite(maximum)
            && maximum > s.bins.back().upper + 1e-9 && s.points.back().volume > 0)
            s.warnings << QStringLiteral("the histogram stops at %1 Gy, below its DVH Maximum Dose %2 Gy")
                              .arg(number(s.points.back().dose), number(maximum));
        read.contents.structures.push_back(std::move(s));
    }
    return read;
}

// Collects ROI names by number. A file that can't be used gives a refusal and no names; a sequence
// that is present but empty gives no names and no refusal.
Names readStructureSet(const QByteArray &bytes, const QString &fileName)
{
    Names names;
    QString why;
    const std::unique_ptr<DcmFileFormat> file = loadDicom(bytes, &why);
    if (!file) {
        names.refusal = QStringLiteral("%1: %2").arg(fileName, why);
        return names;
    }
    DcmSequenceOfItems *sequence = nullptr;
    if (file->getDataset()->findAndGetSequence(DCM_StructureSetROISequence, sequence).bad() || !sequence) {
        names.refusal = QStringLiteral("%1: %2: none (not an RT Structure Set)")
                            .arg(fileName, tagText(DCM_StructureSetROISequence, "Structure Set ROI Sequence"));
        return names;
    }
    for (unsigned long i = 0; i < sequence->card(); ++i) {
        DcmItem *item = sequence->getItem(i);
        Sint32 number = 0;
        if (item->findAndGetSint32(DCM_ROINumber, number).bad()) {
            // Drops the names gathered so far, so that a refusal never comes with half a list.
            names.byNumber.clear();
            names.refusal = QStringLiteral("%1: %2 item %3, %4: missing")
                                .arg(fileName, tagText(DCM_StructureSetROISequence, "Structure Set ROI Sequence"),
                                     QString::number(i + 1), tagText(DCM_ROINumber, "ROI Number"));
            return names;
        }
        const QString name = stringOf(item, DCM_ROIName);
        // An ROI without a name gets no entry and is no reason to refuse the file.
        if (!name.isEmpty())
            names.byNumber.insert(number, name);
    }
    return names;
}

} // namespace dvh
