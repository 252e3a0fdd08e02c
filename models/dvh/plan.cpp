// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/plan.h"

#include "models/dvh/contours.h"
#include "models/dvh/dosegrid.h"


#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cmath>

#include <condition_variable>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <new>

namespace dvh {

// Turns the dose files and the structure set of one plan into a Plan, and keeps the latest results
// for the whole process. loadPlan() makes a key of the request and either waits for the kept
// future with that key or runs uncached(), which hands back the file's own histograms or goes the
// dose grid way. On that way Summer adds the grids into one and histograms() combines the sum with
// the contours; computePlan() enters there with bytes already in memory and skips the cache. The
// kept list is shared between threads and guarded by keptMutex(). A failure travels as a Plan
// whose read.refusal holds the reason.
const char *const kFromPlanningSystem = "from the planning system";
const char *const kFromDoseGrid = "computed from the dose grid";
const char *const kComputedFormat = "RT Dose and RT Structure Set";
// Below this many dose voxels inside it, a structure's histogram is warned of.
constexpr double kFewVoxels = 30;

namespace {

// A path that ends in a slash has no file name part; the whole path is shown then.
QString nameOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

// The whole file, or why not: the readers' own rule (a regular file, at most
// kMaxFileBytes; a FIFO or folder is refused, never waited on).
QByteArray contentOf(const QString &path, QString *why)
{
    return fileBytes(path, why);
}

// A Plan that carries just the reason: source and notes stay empty.
Plan refused(const QString &why)
{
    Plan p;
    p.read.refusal = why;
    return p;
}

QString hashOf(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Three significant digits below 10, four from there on: 3.14159 is shown as 3.14 and 123.456 as
// 123.5.
QString cc(double v)
{
    return QString::number(v, 'g', v < 10 ? 3 : 4);
}

const QString kNeedsStructureSet = QStringLiteral("the plan's RT Structure Set is needed (open it as the structure set)");

// The doses summed into one grid; `grids` are read one after the other.
struct Sum
{
    DoseGrid grid;
    QString refusal;
    QStringList notes;
};

// Call add() for the files in order, stop at the first false, then call finish() once. The three
// string lists run in parallel, entry i belonging to the i-th grid added, and a refused grid is
// not entered in them.
class Summer
{
public:
    // Adds one file's grid; false (and the reason in the sum) when it cannot be added.
    bool add(GridRead &&read, const QString &name)
    {
        if (!read.refusal.isEmpty()) {
            m_sum.refusal = read.refusal;
            return false;
        }
        m_sum.notes << read.notes;
        DoseGrid &g = read.grid;
        // The first grid is the base that later ones are resampled onto, so the order of the files
        // decides the extent and the resolution of the sum.
        if (m_names.isEmpty()) {
            m_sum.grid = std::move(g);
            m_names << name;
            // g has been moved from by now, so its UID and type are read from the sum.
            m_uids << m_sum.grid.sopInstance;
            m_types << m_sum.grid.summationType;
            return true;
        }
        const QString &base = m_sum.grid.frameOfReference;
        // Two stated frames that differ are refused. If either is empty there is nothing to
        // compare, and the grid is added.
        if (!base.isEmpty() && !g.frameOfReference.isEmpty() && base != g.frameOfReference) {
            m_sum.refusal = QStringLiteral("%1: frame of reference %2 differs from %3's %4: doses of different "
                                           "frames of reference are not summed")
                                .arg(name, g.frameOfReference, m_names.first(), base);
            return false;
        }
        // An empty UID proves nothing and is not compared. The index found in m_uids also names
        // the earlier file, because the lists run in parallel.
        if (!g.sopInstance.isEmpty() && m_uids.contains(g.sopInstance)) {
            m_sum.refusal = QStringLiteral("%1: the same dose as %2 (SOP Instance UID %3): a dose is not summed "
                                           "with itself")
                                .arg(name, m_names.at(m_uids.indexOf(g.sopInstance)), g.sopInstance);
            return false;
        }
        const bool same = m_sum.grid.sameGeometry(g);
        const bool partial = addDose(m_sum.grid, g);
        if (!same)
            m_sum.notes << QStringLiteral("%1 resampled onto %2's dose grid (trilinear)").arg(name, m_names.first());
        if (partial)
            m_sum.notes << QStringLiteral("%1's grid does not cover all of %2's: its dose counted as 0 Gy beyond it")
                               .arg(name, m_names.first());
        m_names << name;
        m_uids << g.sopInstance;
        m_types << g.summationType;
        return true;
    }

    Sum finish()
    {
        // The count goes in by its own arg() and both joined lists by one call, so a file name
        // that happens to contain "%3" is not taken for a placeholder. The note is put first,
        // ahead of the notes of the single files.
        if (m_names.size() > 1)
            m_sum.notes.prepend(QStringLiteral("%1 RT Dose files summed (a plan sum): %2 (Dose Summation Type %3)")
                                    .arg(m_names.size())
                                    .arg(m_names.join(QStringLiteral(", ")), m_types.join(QStringLiteral(", "))));
        // The sum is moved out, so the Summer is spent afterwards. After a failed add() this is
        // also how the caller gets at the refusal.
        return std::move(m_sum);
    }

private:
    Sum m_sum;
    QStringList m_names, m_uids, m_types;
};

// Refuses as a whole if the sum or the structure set was refused or no contour shares the dose's
// frame. Otherwise a ROI that cannot give a histogram is left out with a note, and the others go
// on.
Plan histograms(Sum &&sum, const QByteArray &structureSet, const QString &structureSetName)
{
    if (!sum.refusal.isEmpty())
        return refused(sum.refusal);
    const StructureSet set = readStructureSetContours(structureSet, structureSetName);
    if (!set.refusal.isEmpty())
        return refused(set.refusal);
    const DoseGrid &grid = sum.grid;
    Plan plan;
    plan.notes = sum.notes;
    // An unstated frame, on the dose or on a ROI, counts as a match. One matching ROI is enough to
    // go on; the loop further down skips the ROIs on another frame one by one.
    bool anyOnFrame = grid.frameOfReference.isEmpty();
    for (const Roi &roi : set.rois)
        if (roi.frameOfReference.isEmpty() || roi.frameOfReference == grid.frameOfReference)
            anyOnFrame = true;
    if (!anyOnFrame)
        return refused(QStringLiteral("%1: its contours are on frame of reference %2, the dose on %3: they are not "
                                      "in one coordinate system")
                           .arg(structureSetName, set.rois.empty() ? set.frameOfReference : set.rois.front().frameOfReference,
                                grid.frameOfReference));
    // A structure of one plane: the usual spacing of the others, else the dose planes'.
    std::map<long long, int> spacings;
    // Spacings are counted in hundredths, so 2.999 and 3.001 both fall under 300. A ROI without a
    // usual spacing returns nothing above 0 and has no vote.
    for (const Roi &roi : set.rois)
        if (const double s = usualSpacing(roi); s > 0)
            ++spacings[std::llround(s * 100)];
    double fallback = grid.z[1] - grid.z[0];
    int most = 0;
    // The most frequent spacing wins: 3, 3 and 2.5 give 3. The map runs upwards and the comparison
    // is strict, so a tie goes to the smaller spacing.
    for (const auto &[s, count] : spacings)
        if (count > most) {
            most = count;
            fallback = double(s) / 100;
        }
    const double width = binWidthFor(grid);
    QSet<QString> used;
    for (const Roi &roi : set.rois) {
        QString name = roi.name.isEmpty() ? QStringLiteral("ROI %1").arg(roi.number) : roi.name;
        // A second "PTV" with ROI number 7 becomes "PTV (ROI 7)", which keeps the two apart in the
        // notes and in the result.
        if (used.contains(name))
            name = QStringLiteral("%1 (ROI %2)").arg(name, QString::number(roi.number));
        QStringList ignored;
        if (roi.pointContours)
            ignored << QStringLiteral("%1 point contour(s)").arg(roi.pointContours);
        if (roi.openContours)
            ignored << QStringLiteral("%1 open contour(s)").arg(roi.openContours);
        if (roi.otherContours)
            ignored << QStringLiteral("%1 contour(s) not closed in one axial plane").arg(roi.otherContours);
        // Starts with a blank so that it can be appended to a name or a sentence as it is, for
        // example " (2 point contour(s), 1 open contour(s) left out)"; empty if nothing was
        // ignored.
        const QString left = ignored.isEmpty() ? QString() : QStringLiteral(" (%1 left out)").arg(ignored.join(QStringLiteral(", ")));
        if (!roi.frameOfReference.isEmpty() && !grid.frameOfReference.isEmpty()
            && roi.frameOfReference != grid.frameOfReference) {
            plan.notes << QStringLiteral("%1: on another frame of reference than the dose: no histogram").arg(name);
            continue;
        }
        if (roi.planes.empty()) {
            plan.notes << QStringLiteral("%1: no closed contour, no volume%2").arg(name, left);
            continue;
        }
        Histogram h = histogramOf(roi, grid, width, fallback);
        // Written as a negation so that a NaN volume is left out as well.
        if (!(h.volumeCc > 0)) {
            plan.notes << QStringLiteral("%1: its contours enclose no volume%2").arg(name, left);
            continue;
        }
        // The small margin lets a structure count as wholly outside even when the two volumes
        // differ by rounding in their last digits.
        if (h.outsideCc >= h.volumeCc * (1 - 1e-9)) {
            plan.notes << QStringLiteral("%1: wholly outside the dose grid: no histogram").arg(name);
            continue;
        }
        // With 2.5 of 50 cm³ outside, the note says 5.0 %. That part stays in the histogram at 0
        // Gy, so the structure keeps its full volume.
        if (h.outsideCc > 0)
            plan.notes << QStringLiteral("%1: %2 cm³ of %3 cm³ (%4 %) outside the dose grid, counted as 0 Gy%5")
                              .arg(name, cc(h.outsideCc), cc(h.volumeCc),
                                   QString::number(100 * h.outsideCc / h.volumeCc, 'f', 1), left);
        else if (!left.isEmpty())
            plan.notes << name + left;
        // A structure of few dose voxels has a DVH of few dose values.
        const double planeStep = grid.z.size() > 1 ? (grid.z.back() - grid.z.front()) / double(grid.z.size() - 1) : 0;
        // The division turns mm³ into cm³. A voxel of 2.5 × 2.5 × 3 mm is 0.01875 cm³, so 0.3 cm³
        // inside the grid is 16 voxels and is warned of.
        const double voxelCc = grid.dx * grid.dy * std::abs(planeStep) / 1000;
        const double voxels = voxelCc > 0 ? (h.volumeCc - h.outsideCc) / voxelCc : 0;
        if (voxelCc > 0 && voxels < kFewVoxels)
            h.structure.warnings << QStringLiteral("%1: %2 cm³ covers only about %3 voxels of the dose grid: its "
                                                   "histogram rests on few dose values")
                                        .arg(name, cc(h.volumeCc - h.outsideCc), QString::number(std::lround(voxels)));
        // The name is taken only once the ROI has its histogram, so a skipped "PTV" leaves the
        // plain name free for a later one.
        used.insert(name);
        h.structure.name = name;
        plan.read.contents.structures.push_back(std::move(h.structure));
    }
    if (plan.read.contents.structures.empty()) {
        // The notes go along with the refusal, since they say why the single structures dropped
        // out.
        Plan p = refused(QStringLiteral("%1: no structure with closed contours within the dose grid").arg(structureSetName));
        p.notes = plan.notes;
        return p;
    }
    plan.read.contents.format = QLatin1String(kComputedFormat);
    plan.source = QLatin1String(kFromDoseGrid);
    return plan;
}

// The work behind loadPlan() without the cache. A single file may bring its own histograms;
// several files go the grid way and need a structure set. The checks run before the contours are
// read, so a request that cannot succeed stops early.
Plan uncached(const QStringList &doseFiles, const QString &structureSetPath, bool computeFromGrid,
              double referenceDoseGy)
{
    if (doseFiles.isEmpty())
        return refused(QStringLiteral("No file opened"));
    QString why;
    QStringList hashes;
    Summer summer;
    if (doseFiles.size() == 1) {
        const QString &path = doseFiles.first();
        GridRead grid;
        {
            // The bytes live in this block alone, so they are released before the branch below
            // reads the path again or the contours are loaded.
            const QByteArray bytes = contentOf(path, &why);
            if (!why.isEmpty())
                return refused(why);
            // A file that is not DICOM goes to the general reader; neither computeFromGrid nor the
            // structure set has an effect on it.
            if (!looksLikeDicom(bytes)) {
                Plan p;
                p.read = readFile(path, referenceDoseGy);
                p.source = p.read.ok() ? QLatin1String(kFromPlanningSystem) : QString();
                return p;
            }
            grid = readDoseGrid(bytes, nameOf(path), computeFromGrid, referenceDoseGy);
            hashes << hashOf(bytes);
        }
        // This comes before the look at grid.refusal: a file that brings its own histograms, or a
        // DICOM file that is no RT Dose, does not depend on a usable grid.
        if (!grid.isRtDose || (grid.hasDvhSequence && !computeFromGrid)) {
            // The planning system's own histograms, named from the structure set.
            Plan p;
            p.read = readFile(path, referenceDoseGy);
            if (p.read.ok() && !structureSetPath.isEmpty()) {
                // Once a structure set is given it has to be readable: its refusal replaces the
                // histograms already read instead of leaving them without its names.
                const Names names = readStructureSetFile(structureSetPath);
                if (!names.refusal.isEmpty())
                    p.read = Read{Contents{}, names.refusal, QString()};
                else
                    applyNames(p.read.contents, names);
            }
            p.source = p.read.ok() ? QLatin1String(kFromPlanningSystem) : QString();
            return p;
        }
        if (!grid.refusal.isEmpty())
            return refused(grid.refusal);
        if (structureSetPath.isEmpty())
            return refused(grid.hasDvhSequence
                               ? QStringLiteral("%1: a histogram computed from the dose grid needs the contours: %2")
                                     .arg(nameOf(path), kNeedsStructureSet)
                               : QStringLiteral("%1: no DVH Sequence (3004,0050), so the histograms are computed from "
                                                "the dose grid and the contours: %2")
                                     .arg(nameOf(path), kNeedsStructureSet));
        summer.add(std::move(grid), nameOf(path));
    } else {
        if (structureSetPath.isEmpty())
            return refused(QStringLiteral("%1: several RT Dose files are summed on their dose grid and the histograms "
                                          "computed from it with the contours: %2")
                               .arg(nameOf(doseFiles.first()), kNeedsStructureSet));
        for (const QString &path : doseFiles) {
            // Bytes and grid of one file go away before the next file is read, so what piles up is
            // the one summed grid.
            const QByteArray bytes = contentOf(path, &why);
            if (!why.isEmpty())
                return refused(why);
            if (!looksLikeDicom(bytes))
                return refused(QStringLiteral("%1: not a DICOM RT Dose file: several files are summed only as RT Dose "
                                              "files of one plan")
                                   .arg(nameOf(path)));
            hashes << hashOf(bytes);
            // A sum needs the grids even where the files have a DVH Sequence, hence the fixed true
            // in place of computeFromGrid.
            if (!summer.add(readDoseGrid(bytes, nameOf(path), true, referenceDoseGy), nameOf(path)))
                return refused(summer.finish().refusal);
        }
    }
    Plan plan;
    {
        const QByteArray structures = contentOf(structureSetPath, &why);
        if (!why.isEmpty())
            return refused(why);
        hashes << hashOf(structures);
        plan = histograms(summer.finish(), structures, nameOf(structureSetPath));
    }
    // The dose files' hashes stand in the order the files were given, and the structure set's
    // comes last.
    if (plan.read.ok())
        plan.read.sha256 = hashes.join(QStringLiteral(", "));
    return plan;
}

// ---------------------------------------------------------------- kept plans

QString stamp(const QString &path)
{
    const QFileInfo info(path);
    return QStringLiteral("%1|%2|%3")
        .arg(info.absoluteFilePath(), QString::number(info.exists() ? info.size() : -1),
             QString::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1));
}

// An entry is listed before its plan has been read, so the future may still be pending. If the
// entry is dropped meanwhile, the reading thread still returns its own result.
struct Kept
{
    QString key;
    std::shared_future<Plan> plan;
};

// The list is in order of last use; a fifth plan pushes out the one at the back.
constexpr size_t kKeptPlans = 4;

// At most two plans are read at once, whatever the number of threads asking: a
// plan being read holds its file, its decoded objects and its dose grid.
class ReadingGate
{
public:
    void enter()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is tested again at each wake-up, so a spurious one does not let a third
        // reader in.
        m_free.wait(lock, [this] { return m_reading < 2; });
        ++m_reading;
    }
    void leave()
    {
        {
            // The lock ends before the notification, so the woken thread does not run into a mutex
            // still held here. One place became free, so waking one thread is enough.
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_reading;
        }
        m_free.notify_one();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_free;
    int m_reading = 0;
};

ReadingGate &readingGate()
{
    static ReadingGate gate;
    return gate;
}

std::mutex &keptMutex()
{
    static std::mutex m;
    return m;
}

// Touch the list only while holding keptMutex(), as loadPlan(), forgetPlans() and clearPlanCache()
// do.
std::list<Kept> &kept()
{
    static std::list<Kept> plans;
    return plans;
}

} // namespace

// Nothing is kept and sha256 is not filled in here. A dose without an entry in names gets an empty
// name in the messages.
Plan computePlan(const QList<QByteArray> &doses, const QStringList &names, const QByteArray &structureSet,
                 const QString &structureSetName)
{
    Summer summer;
    for (int i = 0; i < doses.size(); ++i)
        if (!summer.add(readDoseGrid(doses.at(i), names.value(i)), names.value(i)))
            return refused(summer.finish().refusal);
    if (doses.isEmpty())
        return refused(QStringLiteral("no RT Dose"));
    return histograms(summer.finish(), structureSet, structureSetName);
}

Plan loadPlan(const QStringList &doseFiles, const QString &structureSetPath, bool computeFromGrid,
              double referenceDoseGy)
{
    if (doseFiles.isEmpty())
        return refused(QStringLiteral("No file opened"));
    // Zero, negative and NaN all become NaN, so these requests share one key and one kept plan.
    if (!(referenceDoseGy > 0))
        referenceDoseGy = std::numeric_limits<double>::quiet_NaN();
    // The mode, the reference dose and the order of the files are part of the key because each can
    // change the result. Seventeen digits tell any two different doubles apart.
    QString key = computeFromGrid ? QStringLiteral("grid") : QStringLiteral("file");
    key += QStringLiteral(" reference ") + QString::number(referenceDoseGy, 'g', 17);
    for (const QString &path : doseFiles)
        key += QLatin1Char('\n') + stamp(path);
    key += QStringLiteral("\nstructures ") + (structureSetPath.isEmpty() ? QString() : stamp(structureSetPath));

    std::promise<Plan> promise;
    std::shared_future<Plan> plan;
    {
        std::lock_guard<std::mutex> lock(keptMutex());
        std::list<Kept> &plans = kept();
        for (auto it = plans.begin(); it != plans.end(); ++it)
            if (it->key == key) {
                // Splicing moves the node within the list without copying the plan.
                plans.splice(plans.begin(), plans, it); // the latest first
                plan = it->plan;
                break;
            }
        // No entry was found, so this thread is the one to read. Its future is listed under the
        // same lock as the search, so two threads cannot both decide to read the same key.
        if (!plan.valid()) {
            plan = promise.get_future().share();
            plans.push_front({key, plan});
            while (plans.size() > kKeptPlans)
                plans.pop_back();
        } else {
            return plan.get();
        }
    }
    // This thread reads the plan; others asking for it meanwhile wait for it.
    Plan result;
    readingGate().enter();
    // Both handlers turn an exception into a refused Plan, so control goes on to leave() and the
    // place in the gate is given back.
    try {
        result = uncached(doseFiles, structureSetPath, computeFromGrid, referenceDoseGy);
    } catch (const std::bad_alloc &) {
        result = refused(QStringLiteral("%1: not enough memory to read the plan").arg(nameOf(doseFiles.first())));
    } catch (...) {
        // Whoever waits for this plan gets a reason, never a wait without end.
        result = refused(QStringLiteral("%1: could not be read").arg(nameOf(doseFiles.first())));
    }
    readingGate().leave();
    // A refusal is kept like any other result, until a file's stamp changes, the entry is pushed
    // out or it is forgotten.
    promise.set_value(result);
    return result;
}

Read readPlan(const QStringList &doseFiles, const QString &structureSetPath, bool computeFromGrid,
              double referenceDoseGy)
{
    return loadPlan(doseFiles, structureSetPath, computeFromGrid, referenceDoseGy).read;
}

bool isStructureSet(const QString &path)
{
    // Modality (0008,0060) "RTSTRUCT", found in the file's first 64 KiB (group 0008
    // comes first in a data set), in explicit or implicit VR little endian: a
    // look, not a read, so choosing or dropping large RT Dose files costs nothing
    // on the window's thread. The reader says what is wrong with a file that is
    // neither.
    if (!QFileInfo(path).isFile()) // a FIFO or a device is never opened
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(64 * 1024);
    if (!looksLikeDicom(head))
        return false;
    // The length is given because the tag contains zero bytes, which would end a plain C string.
    const QByteArray tag("\x08\x00\x60\x00", 4);
    // The four bytes can also turn up by chance inside other data, so the search goes on until one
    // place holds the wanted value.
    for (int at = head.indexOf(tag); at >= 0; at = head.indexOf(tag, at + 1)) {
        QByteArray value;
        // In explicit VR two letters and a two-byte length precede the value. The clamped indexes
        // keep the reads inside head when the tag stands at its very end.
        if (head.mid(at + 4, 2) == "CS") {
            const int length = uchar(head.at(std::min(at + 6, int(head.size()) - 1)))
                               | uchar(head.at(std::min(at + 7, int(head.size()) - 1))) << 8;
            value = head.mid(at + 8, length);
        } else if (at + 8 <= head.size()) {
            const quint32 length = quint32(uchar(head.at(at + 4))) | quint32(uchar(head.at(at + 5))) << 8
                                   | quint32(uchar(head.at(at + 6))) << 16 | quint32(uchar(head.at(at + 7))) << 24;
            // A code string has at most 16 characters. A chance match mostly gives a huge length,
            // which is dropped here before it is converted to int.
            if (length <= 16)
                value = head.mid(at + 8, int(length));
        }
        if (value.trimmed() == "RTSTRUCT")
            return true;
    }
    return false;
}

void forgetPlans(const QStringList &paths)
{
    std::lock_guard<std::mutex> lock(keptMutex());
    kept().remove_if([&](const Kept &k) {
        // The bar closes the path, so forgetting "/a/x.dcm" does not match a key that names
        // "/a/x.dcm2".
        for (const QString &path : paths)
            if (!path.isEmpty() && k.key.contains(QFileInfo(path).absoluteFilePath() + QLatin1Char('|')))
                return true;
        return false;
    });
}

void clearPlanCache()
{
    std::lock_guard<std::mutex> lock(keptMutex());
    kept().clear();
}

} // namespace dvh
