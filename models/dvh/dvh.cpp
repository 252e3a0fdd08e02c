// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/dvh.h"
#include "models/dvh/plan.h"

#include "core/chart.h"
#include "core/chartrange.h"
#include "core/declared.h"
#include "core/wire.h"
#include "models/dvh/evaluation.h"
#include "models/dvh/lkbtable.h"
#include "models/lql/normalmodel.h"

#include <QFile>
#include <QFileInfo>
#include <QDataStream>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

namespace {

// The declaration runs when the program loads, as the initialiser of a constant. The last six rows
// do double duty: real() holds a tissue entry's values to the same minimum and maximum, so a
// changed range here also changes which stored values count as numbers. Start and End are tied to
// each other so that they stay at least 2 Gy apart.
const bool kDeclared = qm::declare(Dvh::staticMetaObject, {
    {"Fractions", 1, 100, 1, 0, "", "Fractions of the plan (n)", {}, {},
     "The number of fractions of the plan whose dose-volume histograms are read."},
    {"ReferenceDosePerFraction", 0.5, 30, 0.1, 1, "Gy/F", "Reference dose/fraction", {}, {},
     "The dose per fraction of the equieffective dose the doses are shown as (EQDx)."},
    {"VolumePercent", 0, 100, 1, 1, "%", "Dose to the hottest volume (Dx)", {}, {},
     "The hottest volume, in percent of the structure, whose minimum dose is shown (Dx)."},
    {"DoseLevel", 0, 300, 1, 1, "Gy", "Volume at dose (Vx)", {}, {},
     "The dose level: the volume receiving at least this dose is shown (Vx)."},
    {"VolumeCc", 0, 100000, 0.1, 2, "cm³", "Dose to the hottest volume (Dcc)", {}, {},
     "The hottest volume, in cubic centimetres, whose minimum dose is shown (Dcc)."},
    {"PrescriptionDose", 0.1, 300, 0.1, 2, "Gy", "Prescribed dose of the plan", {}, {},
     "The prescribed total dose of the plan."},
    {"ReferenceDoseGy", 0, 300, 0.1, 2, "Gy", "Dose of 100 % (0: not set)", {}, {},
     "The dose of 100 % for files that give doses in percent of a dose they do not state; 0 when not set."},
    {"Start", 0, 300, 1, 0, "Gy", qm::kPageWorded, {}, {"End", -2}, "The first dose of the chart's horizontal axis."},
    {"End", 2, 300, 1, 0, "Gy", qm::kPageWorded, {"Start", 2}, {}, "The last dose of the chart's horizontal axis."},
    {"AlphaBeta", 0.01, 100, 0.1, 2, "Gy", "Alpha/beta (α/β)", {}, {},
     "The chosen structure's alpha/beta ratio: the dose at which the linear and quadratic cell kill are equal."},
    {"TransitionDose", 0.1, 100, 0.1, 1, "Gy/F", "Transition dose/fraction (dt)", {}, {},
     "The dose per fraction above which the chosen structure's survival curve becomes linear."},
    {"GammaAlpha", 0, 100, 0.1, 1, "", "Gamma/alpha (γ/α)", {}, {},
     "The slope of the chosen structure's linear tail above the transition dose, relative to alpha."},
    {"TD50", 0, 300, 0.1, 1, "Gy", "TD50 of the whole organ", {}, {},
     "The uniform whole-organ dose giving a 50 % complication probability for the chosen structure."},
    {"Slope", 0, 2, 0.001, 3, "", "Slope (m)", {}, {},
     "The slope parameter m of the chosen structure's Lyman-Kutcher-Burman complication probability."},
    {"VolumeEffect", 0, 5, 0.001, 3, "", "Volume effect (n)", {}, {},
     "The volume effect parameter n of the chosen structure's Lyman-Kutcher-Burman complication probability."},
});

const bool kChoices = qm::declareChoices(Dvh::staticMetaObject, {
    {"ConversionCombo", {QStringLiteral("Physical dose"), QStringLiteral("BED"), QStringLiteral("EQD")}, {}, nullptr,
     "The dose the DVH figures are given in: the physical dose, or its BED or equieffective dose for the "
     "structure's tissue."},
    {"ChartCombo", {QStringLiteral("Cumulative DVH"), QStringLiteral("NTCP against TD50")}, {}, nullptr,
     "What the chart shows: the structures' cumulative DVHs or their NTCP against TD50."},
    {"ConstraintCombo", {QStringLiteral("Converted to the plan's fractionation"),
                         QStringLiteral("Only those stated for the plan's fractionation")}, {}, nullptr,
     "Which published constraints are checked: all of them, converted to the plan's "
     "fractionation, or only those stated for it."},
    // The structure's rows, chosen through selectTissue and selectOrgan.
    {"TissueRow", {}, {}, &Dvh::tissueNames, "The library tissue whose parameters the structure takes."},
    {"OrganRow", {}, {}, &Dvh::organNames,
     "The organ of the dose-constraint table the structure is checked against."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsDvh = qm::declareResults(Dvh::staticMetaObject, {
    {"GEud", "gEUD $StructureName $DoseName", "Gy", 3,
     "The generalised equivalent uniform dose of the chosen structure, in the chosen dose."},
    {"Ntcp", "NTCP (LKB) $Tissue", "%", 3,
     "The Lyman-Kutcher-Burman normal tissue complication probability of the chosen structure's tissue."},
    {"MeanDose", "Mean dose $DoseName", "Gy", 3,
     "The mean dose over the chosen structure, in the chosen dose."},
    {"MaxDose", "Maximum dose $DoseName", "Gy", 3,
     "The highest dose in the chosen structure, in the chosen dose."},
    {"D2", "D2% $DoseName", "Gy", 3,
     "The dose at least 2 % of the chosen structure receives, in the chosen dose."},
    {"D98", "D98% $DoseName", "Gy", 3,
     "The dose at least 98 % of the chosen structure receives, in the chosen dose."},
});

// Stands for "no value" in the figures, the tissue parameters and the reference dose; numberText
// shows it as n/a.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Parameter i belongs to key i of kKeys: real() finds a key's range through the shared index and
// setTissueValue finds a parameter's key. The first three are the dose conversion's parameters and
// the last three, from index 3, the complication model's; lkbNote starts its loop at 3 and depends
// on that split.
const char *const kParameters[] = {"AlphaBeta", "TransitionDose", "GammaAlpha", "TD50", "Slope", "VolumeEffect"};
// The entry keys of the parameters above, in the same order.
const char *const kKeys[] = {"alphaBeta", "transitionDose", "gammaAlpha", "td50", "m", "n"};

// Without a capital or a full stop because it is used twice: alone as the note of lkbNote, and in
// UpdateStructure after a lead-in and before a full stop.
const QString kNoVolumeEffect =
    QStringLiteral("no published volume-effect parameter for this organ; type n to compute");

QString key(const char *k)
{
    return QString::fromLatin1(k);
}

// An entry's number as its declaration allows it: anything else (a text, a value
// outside the declared range, none) is not a number, so it is never used.
double real(const QVariantMap &entry, const char *k)
{
    const QVariant v = entry.value(key(k));
    if (!v.isValid() || v.isNull() || v.userType() == QMetaType::QString)
        return kNaN;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return kNaN;
    // The range is found through the position: "m" is at index 4, which is Slope with 0 to 2, so a
    // stored m of 2.5 comes back as NaN. A key that is not in kKeys passes without a range check.
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        if (std::strcmp(kKeys[i], k) != 0)
            continue;
        const qm::Input *input = qm::declared(&Dvh::staticMetaObject, kParameters[i]);
        // Written as a negated "inside the range" so that a NaN, which fails both comparisons,
        // also leaves here.
        if (input && !(d >= input->min && d <= input->max))
            return kNaN;
    }
    return d;
}

// The three values go in the order of the fields of dvh::Tissue, and each one may be NaN when the
// entry has no usable number for it.
dvh::Tissue tissueOf(const QVariantMap &entry)
{
    return {real(entry, "alphaBeta"), real(entry, "transitionDose"), real(entry, "gammaAlpha")};
}

// The tissue's name, marked when a library row's values were typed over.
QString tissueLabel(const QVariantMap &entry)
{
    const QString name = entry.value(key("tissue")).toString();
    // Custom is not marked, since it has no library values that could have been typed over.
    const bool typed = entry.value(key("typed")).toBool() && name != QLatin1String("Custom");
    return typed ? name + QStringLiteral(" (typed values)") : name;
}

// The published fit an entry carries (null for none, or for values typed over it).
const dvh::LkbFit *fitOf(const QVariantMap &entry)
{
    // A missing key leaves ok false, and the -1 that libraryEntry writes fails the range test, so
    // both give null. The typed flag is not looked at here: UpdateStructure and resultRow test it
    // themselves, and UpdateStructure needs the fit even then, to name it beside the typed values.
    bool ok = false;
    const int fit = entry.value(key("fit")).toInt(&ok);
    const auto fits = dvh::lkbFits(entry.value(key("tissue")).toString());
    if (!ok || fit < 0 || fit >= int(fits.size()))
        return nullptr;
    return fits[size_t(fit)];
}

// A library row as an entry: its LQ-L parameters, and the organ's published LKB
// fit `fit` (Burman 1991's first). Without a published fit the row's own tolerance
// dose and slope stay, and n is none: gEUD and NTCP are n/a until n is typed.
QVariantMap libraryEntry(QVariantMap entry, int row, int fit)
{
    // The entry comes in as a copy and is written over key by key, so what the row does not
    // decide, such as the structure's name, its chosen organ and whether it is evaluated, stays as
    // it was.
    const QVariantMap r = NormalModel().get(row);
    const QString organ = r.value(key("organ")).toString();
    // The number passes through float, so a row's 0.1 arrives as the float nearest to 0.1 widened
    // to double and does not compare equal to a typed 0.1.
    const auto f = [&](const char *k) { return double(r.value(key(k)).toFloat()); };
    entry[key("tissue")] = organ;
    entry[key("alphaBeta")] = f("ab");
    entry[key("transitionDose")] = f("dt");
    // The LQ-L page's organ choice gives every organ the same gamma/alpha.
    entry[key("gammaAlpha")] = 5.0;
    const auto fits = dvh::lkbFits(organ);
    if (fit >= 0 && fit < int(fits.size())) {
        entry[key("td50")] = fits[size_t(fit)]->td50;
        entry[key("m")] = fits[size_t(fit)]->m;
        entry[key("n")] = fits[size_t(fit)]->n;
        entry[key("fit")] = fit;
    } else {
        // A value of 0 or less in the row means there is none. It becomes NaN here because 0 lies
        // inside the declared ranges of TD50 and Slope, so real() would let it through as a
        // number.
        entry[key("td50")] = f("td50_3") > 0 ? f("td50_3") : kNaN;
        entry[key("m")] = f("m") > 0 ? f("m") : kNaN;
        entry[key("n")] = kNaN;
        entry[key("fit")] = -1;
    }
    // Taking a row or a fit replaces the parameters together, so the mark that setTissueValue left
    // is taken off again.
    entry[key("typed")] = false;
    return entry;
}

// A key of the inputs a part of the figures was computed from, compared bit for bit
// (so a NaN input equals itself).
QByteArray keyOf(std::initializer_list<double> values, const QString &text = QString())
{
    // The raw bytes of the doubles come first and the text after them, so keys made at one call
    // site have their numbers at fixed places and cannot mix them up with the text.
    QByteArray k(reinterpret_cast<const char *>(values.begin()), int(values.size() * sizeof(double)));
    k += text.toUtf8();
    return k;
}

// The stated volume is preferred. Without it the curve gives the volume only when its volumes are
// absolute; a curve in percent has no known size, and the NaN then marks the figures in cubic
// centimetres as unknown.
double totalCcOf(const dvh::Structure &s)
{
    if (std::isfinite(s.volumeCc))
        return s.volumeCc;
    return s.percent ? kNaN : dvh::totalVolume(s.points);
}

// Four significant digits: 12.3456 reads 12.35, and 23456 reads 2.346e+04. lkbNote uses
// qm::numberText instead, which is a different function.
QString numberText(double v)
{
    return std::isfinite(v) ? QString::number(v, 'g', 4) : QStringLiteral("n/a");
}

} // namespace

// The defaults are written straight to the members, before anything is wired. After that each
// update is wired and run once in order of dependence: the file gives the contents, the
// structure's figures need the contents, and the chart needs both. Swapping these steps would
// compute from members that are not filled yet.
Dvh::Dvh(QObject *parent) : QObject(parent)
{
    m_Fractions = 30;
    m_ReferenceDosePerFraction = 2;
    m_ConversionCombo = Conversion::EQD;
    m_VolumePercent = 50;
    m_DoseLevel = 20;
    m_VolumeCc = 2;
    m_PrescriptionDose = 60;
    m_ReferenceDoseGy = 0;
    m_ConstraintCombo = ConstraintMode::CONVERTED;
    m_Start = 0;
    m_End = 80;
    m_StepSize = 10;
    m_Width = 480;
    m_ChartCombo = ChartKind::DVH;
    m_FileError = QStringLiteral("No file opened");
    qRegisterMetaType<Conversion>();
    qRegisterMetaType<ChartKind>();
    qRegisterMetaType<ConstraintMode>();

    // The reference dose is an input of the file and not just of the figures, because loadPlan
    // takes it: changing it means decoding the dose again.
    qm::wire(this, &Dvh::UpdateFile, &Dvh::FileChanged, &Dvh::StructureSetFileChanged, &Dvh::ComputeFromGridChanged,
             &Dvh::ReferenceDoseGyChanged);
    UpdateFile();
    // The file's inputs are listed here too, since UpdateStructure works on the contents that
    // UpdateFile fills. A background read is finished later than these signals, so its delivery
    // calls UpdateStructure and UpdateChartData itself.
    const auto figures = qm::inputs(&Dvh::FileChanged, &Dvh::StructureSetFileChanged, &Dvh::ComputeFromGridChanged,
                                    &Dvh::ReferenceDoseGyChanged,
                                    &Dvh::FractionsChanged,
                                    &Dvh::ReferenceDosePerFractionChanged, &Dvh::ConversionComboChanged,
                                    &Dvh::StructureChanged, &Dvh::TissuesChanged, &Dvh::VolumePercentChanged,
                                    &Dvh::DoseLevelChanged, &Dvh::VolumeCcChanged, &Dvh::PrescriptionDoseChanged,
                                    &Dvh::ConstraintComboChanged);
    qm::wire(this, &Dvh::UpdateStructure, figures);
    UpdateStructure();
    wireStepSize();
    UpdateStepSize();
    // Wired after UpdateStructure and with the same inputs, because the chart uses the gEUD, the
    // dose name and the tissue label that UpdateStructure sets.
    qm::wire(this, &Dvh::UpdateChartData, figures, &Dvh::StartChanged, &Dvh::EndChanged, &Dvh::StepSizeChanged,
             &Dvh::ChartComboChanged);
    UpdateChartData();
}

QStringList Dvh::tissueNames()
{
    // Row 0 is Custom, so library row r stands at r + 1 in this list. The selecting methods
    // subtract 1 before they call libraryEntry.
    QStringList names{QStringLiteral("Custom")};
    for (int row = 0; row < NormalModel::kRows; ++row)
        names << NormalModel::organ(row);
    return names;
}

QStringList Dvh::organNames()
{
    // Row 0 stands for no organ and is stored in an entry as an empty text, not as "None";
    // selectStructureOrgan makes that change.
    return QStringList{QStringLiteral("None")} + dvh::constraintOrgans();
}

QStringList Dvh::lkbFitNames()
{
    // "Parotid, Dijkema 2010"; a second fit of one source for one organ is numbered.
    QStringList names, bases;
    // The names keep the table's order, because selectPublishedFit takes a position in this list
    // as an index into the table.
    for (const dvh::LkbFit &f : dvh::lkbTable()) {
        const QString base = f.organ + QStringLiteral(", ") + f.shortSource();
        // The names are counted without their numbers. With the same base a third time, two
        // earlier ones are found and the name ends in "(3)"; counting the finished names would
        // find only the first.
        const int earlier = int(bases.count(base));
        bases << base;
        names << (earlier > 0 ? base + QStringLiteral(" (%1)").arg(earlier + 1) : base);
    }
    return names;
}

namespace {
// One switch for the whole process, read at each UpdateFile. While it is false, files are read on
// the calling thread and are complete when UpdateFile returns.
std::atomic<bool> g_readsInBackground{false};
} // namespace

void Dvh::setReadsInBackground(bool background)
{
    g_readsInBackground = background;
}

bool Dvh::readsInBackground()
{
    return g_readsInBackground;
}

// Destroying a std::thread that is still joinable ends the program, so the threads are joined
// here. This can take as long as the loadPlan call that is under way.
Dvh::~Dvh()
{
    // A read under way ends (it cannot be stopped inside the grid computation);
    // its result, queued to this object, goes with it.
    for (Reading &reading : m_readings)
        reading.thread.join();
}

void Dvh::UpdateFile()
{
    QStringList files;
    for (const QString &path : m_File)
        if (!path.isEmpty())
            files << path;
    // Raised for a read on this thread and for a closed file as well, so a background read still
    // under way is outdated by either and cannot put its older result on show.
    const quint64 number = ++m_readNumber;
    const QString structureSet = m_StructureSetFile;
    const bool grid = m_ComputeFromGrid;
    // A setting of 0 means not set and is handed on as NaN, the value that readDoseGrid also has
    // for no reference dose.
    const double reference = m_ReferenceDoseGy > 0 ? double(m_ReferenceDoseGy) : kNaN;
    // One histogram file, or the RT Dose files of a plan with its structure set:
    // read once per process while the files stay the same (plan.h).
    if (files.isEmpty() || !readsInBackground()) {
        const dvh::Plan plan = files.isEmpty() ? dvh::Plan{} : dvh::loadPlan(files, structureSet, grid, reference);
        // Clears the flag that a background read may have set. That read is now outdated, and its
        // delivery returns before it reaches its own SetFileReading(false).
        SetFileReading(false);
        applyPlan(plan, files, files.isEmpty() ? QStringLiteral("No file opened") : plan.read.refusal);
        return;
    }
    // Nothing of the files shown before stays on show while these are read.
    QStringList names;
    for (const QString &path : files)
        names << QFileInfo(path).fileName();
    // The message is passed as the error, and applyPlan empties the contents for any text that is
    // not empty. The figures, the table and the chart then have nothing to show until the read is
    // delivered.
    applyPlan(dvh::Plan{}, files, QStringLiteral("Reading %1…").arg(names.join(QStringLiteral(", "))));
    SetFileReading(true);
    // Threads that have ended are joined here; one still reading is joined later.
    m_readings.erase(std::remove_if(m_readings.begin(), m_readings.end(),
                                    [](Reading &r) {
                                        // The flag is the last thing a reading thread sets, so the
                                        // join below hardly waits. After the join the thread
                                        // object may be moved over or destroyed, which erasing it
                                        // does.
                                        if (!r.done->load())
                                            return false;
                                        r.thread.join();
                                        return true;
                                    }),
                     m_readings.end());
    // Shared between the thread and its entry in m_readings: the entry may move inside the vector
    // or be erased while the flag has to stay at one place for the thread.
    auto done = std::make_shared<std::atomic<bool>>(false);
    Dvh *self = this;
    // The thread works on copies of the paths and settings, because the object's members may
    // change while it reads. The object itself is used only to queue the result to it.
    std::thread thread([self, files, structureSet, grid, reference, number, done] {
        dvh::Plan plan = dvh::loadPlan(files, structureSet, grid, reference);
        // Delivered on the object's thread; the destructor joins this thread before
        // the object goes, and the result of a read older than the newest is dropped.
        QMetaObject::invokeMethod(
            self,
            [self, plan = std::move(plan), files, number] {
                // Runs on the object's own thread, where the number is also raised, so no lock is
                // needed. With reads 4 and 5 started in turn, the result of 4 is dropped whether
                // it arrives before or after that of 5.
                if (number != self->m_readNumber)
                    return;
                self->applyPlan(plan, files, plan.read.refusal);
                self->SetFileReading(false);
                // The contents have changed without a change of the wired inputs, so the updates
                // are called by hand, the structure first since the chart uses what it sets.
                self->UpdateStructure();
                self->UpdateChartData();
            },
            Qt::QueuedConnection);
        // Set after the result was queued, so a thread that is found done has nothing left to
        // deliver.
        done->store(true);
    });
    m_readings.push_back({done, std::move(thread)});
}

void Dvh::applyPlan(const dvh::Plan &plan, const QStringList &files, const QString &error)
{
    // An empty error is the sign of success. With an error the contents, the format, the checksum
    // and the source are emptied, while the plan's notes are shown in either case.
    m_contents = error.isEmpty() ? plan.read.contents : dvh::Contents{};
    // Must come before the names are collected below: it makes them distinct, and the structures
    // are later found by exactly the names that are published here.
    contentsRead();
    QStringList names;
    for (const dvh::Structure &s : m_contents.structures)
        names << s.name;
    QStringList fileNames;
    for (const QString &path : files)
        fileNames << QFileInfo(path).fileName();
    SetFileName(fileNames.join(QStringLiteral(", ")));
    SetStructureSetName(m_StructureSetFile.isEmpty() ? QString() : QFileInfo(m_StructureSetFile).fileName());
    SetFileError(error);
    SetFileFormat(m_contents.format);
    SetFileChecksum(error.isEmpty() ? plan.read.sha256 : QString());
    SetDvhSource(error.isEmpty() ? plan.source : QString());
    SetPlanNotes(plan.notes);
    SetStructures(names);
}


void Dvh::contentsRead()
{
    // Structures of one name are told apart, so each can be chosen: the second
    // "Cord" becomes "Cord (2)".
    QHash<QString, int> seen;
    for (dvh::Structure &s : m_contents.structures) {
        // For "Cord", "Cord", "Cord (2)" the second becomes "Cord (2)", and the third, whose own
        // name is now taken, becomes "Cord (2) (2)". With "Cord (2)" first in the file, the second
        // "Cord" finds that name used and goes on to "Cord (3)".
        const int count = ++seen[s.name];
        if (count > 1) {
            QString name;
            int n = count;
            do
                name = QStringLiteral("%1 (%2)").arg(s.name, QString::number(n++));
            while (seen.contains(name));
            seen[name] = 1;
            s.name = name;
        }
    }
    // The cache runs parallel to the structures by index. The fresh elements have empty keys,
    // which match nothing, so figuresOf computes each part anew.
    m_cache.assign(m_contents.structures.size(), Cached());
    // Part of the table's key in UpdateStructure, so the table goes stale on new contents even
    // when the settings are the same as before.
    ++m_contentsNumber;
}

QString Dvh::chosenName() const
{
    // An empty choice means the first structure of the file. This lets openFiles leave the choice
    // empty before a background read has delivered any names.
    if (m_Structure.isEmpty() && !m_contents.structures.empty())
        return m_contents.structures.front().name;
    return m_Structure;
}

const dvh::Structure *Dvh::chosen() const
{
    // Points into m_contents, so it holds until the contents are next replaced. Callers subtract
    // data() from it to get the structure's index in the cache.
    const QString name = chosenName();
    for (const dvh::Structure &s : m_contents.structures)
        if (s.name == name)
            return &s;
    return nullptr;
}

QVariantMap Dvh::tissueEntry(const QString &structure) const
{
    // The last entry of a structure holds; anything that is no entry is passed over.
    for (int i = m_Tissues.size(); i-- > 0;) {
        // An item that is not a map converts to an empty map and is skipped. The default entry
        // below has no "organ" key on purpose: its absence is what makes organOf propose one from
        // the name.
        const QVariantMap entry = m_Tissues.at(i).toMap();
        if (!entry.isEmpty() && entry.value(key("structure")).toString() == structure)
            return entry;
    }
    // Until a row is chosen: a late-reacting tissue for the conversion, no
    // tolerance dose, so no complication probability is made up.
    return {{key("structure"), structure}, {key("tissue"), key("Custom")}, {key("alphaBeta"), 3.0},
            {key("transitionDose"), 6.0}, {key("gammaAlpha"), 5.0}, {key("td50"), kNaN}, {key("m"), kNaN},
            {key("n"), kNaN}, {key("evaluate"), false}};
}

QString Dvh::organOf(const QVariantMap &entry) const
{
    // A key with an empty text is a choice too, that of no organ, and is returned as it is. Only
    // an entry without the key gets a proposal.
    if (entry.contains(key("organ")))
        return entry.value(key("organ")).toString();
    // Proposed once per name: the names of a file do not change.
    const QString structure = entry.value(key("structure")).toString();
    // A const method that fills a cache, so it must not meet a new name on several threads at
    // once. computeTable calls it for each row before it starts its threads.
    const auto known = m_proposed.constFind(structure);
    if (known != m_proposed.constEnd())
        return *known;
    const QString organ = dvh::proposedOrgan(structure, dvh::constraintOrgans());
    m_proposed.insert(structure, organ);
    return organ;
}

// Gives the reason why the gEUD or the NTCP is missing, or an empty text when nothing stands in
// the way. The order matters: a value out of range also reads as NaN, so it is reported first, or
// the note would ask for a number that has already been typed.
QString Dvh::lkbNote(const QVariantMap &entry) const
{
    const QString tissue = entry.value(key("tissue")).toString();
    const bool library = tissue != QLatin1String("Custom");
    const bool typed = entry.value(key("typed")).toBool();
    const double n = real(entry, "n");
    const double m = real(entry, "m");
    const double td50 = real(entry, "td50");
    QStringList bad;
    for (size_t i = 3; i < std::size(kKeys); ++i) {
        const QVariant v = entry.value(key(kKeys[i]));
        // There is a stored value, but real() did not accept it. Typing 7 for n, whose range is 0
        // to 5, gives "VolumeEffect 7 is outside its range". A stored NaN means none and a text is
        // no number, so neither is reported here.
        if (v.isValid() && !v.isNull() && std::isnan(real(entry, kKeys[i]))) {
            bool ok = false;
            const double d = v.userType() == QMetaType::QString ? kNaN : v.toDouble(&ok);
            if (ok && !std::isnan(d))
                bad << QStringLiteral("%1 %2 is outside its range").arg(key(kParameters[i]), qm::numberText(d));
        }
    }
    if (!bad.isEmpty())
        return bad.join(QStringLiteral("; "));
    if (std::isnan(n)) {
        if (library && !typed && dvh::lkbFits(tissue).empty())
            return kNoVolumeEffect;
        return QStringLiteral("no volume effect n: choose a tissue row or type TD50, m and n");
    }
    // TD50 and m may be 0 by their declared ranges, yet the probability needs both above 0. The
    // gEUD is still computed in this case, since it takes n alone.
    if (std::isnan(td50) || std::isnan(m) || !(td50 > 0) || !(m > 0))
        return QStringLiteral("no TD50 and slope m: type them");
    return {};
}

// Works in stages, each with a key of the inputs it was computed from: physical figures, converted
// curve and figures, gEUD with NTCP, and constraints. A stage is redone when its key differs, so a
// new TD50 does not convert the curve again. The reference returned points into m_cache and ends
// with the next contentsRead. A call writes to its own element alone, which lets computeTable run
// different indices on several threads.
const Dvh::Cached &Dvh::figuresOf(size_t index, const QVariantMap &entry)
{
    Cached &c = m_cache[index];
    const dvh::Structure &s = m_contents.structures[index];
    const double totalCc = totalCcOf(s);
    const auto doses = [&](const dvh::Cumulative &points, const dvh::Differential &bins) {
        Doses d;
        d.min = dvh::minDose(bins);
        d.mean = dvh::meanDose(bins);
        d.max = dvh::maxDose(dvh::binsFromCumulative(points));
        d.d2 = dvh::doseAtVolume(points, 2);
        d.d98 = dvh::doseAtVolume(points, 98);
        d.dx = dvh::doseAtVolume(points, double(m_VolumePercent));
        d.dxCc = dvh::doseAtVolumeCc(points, double(m_VolumeCc), totalCc);
        d.vx = dvh::volumeAtDose(points, double(m_DoseLevel));
        d.vxCc = dvh::volumeCcAtDose(points, double(m_DoseLevel), totalCc);
        return d;
    };
    const std::vector<double> physicalKey{double(m_VolumePercent), double(m_DoseLevel), double(m_VolumeCc)};
    // Compares the bytes and not the numbers, because a tissue parameter may be NaN and NaN == NaN
    // is false: the stage would be redone at each call. The sizes are compared first, so the empty
    // key of a fresh element is never equal.
    const auto same = [](const std::vector<double> &a, const std::vector<double> &b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
    };
    // The figures of a histogram that no dose or volume point changes, once per
    // histogram; the points again only when theirs changes.
    const auto points = [&](Doses &d, const dvh::Cumulative &cumulative) {
        d.dx = dvh::doseAtVolume(cumulative, double(m_VolumePercent));
        d.dxCc = dvh::doseAtVolumeCc(cumulative, double(m_VolumeCc), totalCc);
        d.vx = dvh::volumeAtDose(cumulative, double(m_DoseLevel));
        d.vxCc = dvh::volumeCcAtDose(cumulative, double(m_DoseLevel), totalCc);
    };
    // An empty key marks an element that has not been used since contentsRead. Later calls skip
    // the minimum, mean, maximum, D2 and D98, which no setting changes, and renew just the four
    // figures below.
    if (c.physicalKey.empty())
        c.physical = doses(s.points, s.bins);
    if (!same(physicalKey, c.physicalKey)) {
        points(c.physical, s.points);
        c.physicalKey = physicalKey;
    }
    const dvh::Tissue tissue = tissueOf(entry);
    const auto conversion = static_cast<dvh::Conversion>(m_ConversionCombo);
    const double reference = double(m_ReferenceDosePerFraction);
    // Holds what the converted curve depends on. computeTable builds the same list to foresee
    // which structures need converting, so the two have to keep the same values in the same order.
    const std::vector<double> convertedKey{double(int(m_ConversionCombo)), double(m_Fractions), reference,
                                           tissue.alphaBeta, tissue.transitionDose, tissue.gammaAlpha};
    bool convertedNew = false;
    if (!same(convertedKey, c.convertedKey)) {
        if (conversion == dvh::Conversion::PHYSICAL) {
            c.convertedPoints = s.points;
            // The physical figures were brought up to date just above, so the copy is current. The
            // converted bins are not set in this branch and may still be those of an earlier
            // conversion.
            c.converted = c.physical;
        } else {
            c.convertedPoints = dvh::converted(s.points, conversion, m_Fractions, reference, tissue);
            c.convertedBins = dvh::convertedBins(s.bins, conversion, m_Fractions, reference, tissue);
            c.converted = doses(c.convertedPoints, c.convertedBins);
        }
        c.convertedKey = convertedKey;
        // The key is emptied so that the next step runs after each new conversion and records the
        // dose and volume points that go with it.
        c.convertedPointsKey.clear();
        convertedNew = true;
    }
    if (!same(physicalKey, c.convertedPointsKey)) {
        if (conversion == dvh::Conversion::PHYSICAL)
            c.converted = c.physical;
        else
            points(c.converted, c.convertedPoints);
        c.convertedPointsKey = physicalKey;
    }
    const double n = real(entry, "n");
    const double td50 = real(entry, "td50");
    const double m = real(entry, "m");
    // The gEUD is taken over converted bins, so the conversion's inputs belong to this key as well
    // as n, TD50 and m.
    std::vector<double> lkbKey = convertedKey;
    lkbKey.insert(lkbKey.end(), {n, td50, m});
    if (convertedNew || !same(lkbKey, c.lkbKey)) {
        // With the physical dose shown, c.convertedBins may be left from another conversion, so
        // that branch makes its bins on the spot instead of reading them.
        if (std::isnan(n)) {
            c.gEud = kNaN;
        } else {
            // Each bin at its own dose, as the converted ones are.
            if (conversion == dvh::Conversion::PHYSICAL)
                c.gEud = dvh::gEud(dvh::convertedBins(s.bins, conversion, m_Fractions, reference, tissue), n);
            else
                c.gEud = dvh::gEud(c.convertedBins, n);
        }
        // lkbNtcp gives a fraction and the figures are in percent: 0.05 becomes 5.
        c.ntcp = 100.0 * dvh::lkbNtcp(c.gEud, td50, m);
        c.lkbKey = lkbKey;
    }
    const QString organ = organOf(entry);
    // The conversion shown is missing from this key because the constraints are evaluated on the
    // physical curve and bins, whatever dose is on show. The organ goes in as its hash, since the
    // key holds numbers.
    const std::vector<double> constraintKey{double(m_Fractions), double(m_PrescriptionDose), tissue.alphaBeta,
                                            double(int(m_ConstraintCombo)), double(qHash(organ))};
    if (!same(constraintKey, c.constraintKey)) {
        c.constraints.clear();
        dvh::PlanFractionation plan;
        plan.fractions = m_Fractions;
        // With the defaults 60 Gy in 30 fractions, 2 Gy. The declared minimum of 1 fraction keeps
        // the divisor from being 0.
        plan.dosePerFraction = double(m_PrescriptionDose) / m_Fractions;
        plan.alphaBeta = tissue.alphaBeta;
        plan.convert = m_ConstraintCombo == ConstraintMode::CONVERTED;
        // Of a set's rows for one organ and metric stated for other fractionations,
        // only those nearest the plan's are converted (TG-101's 5-fraction limit for
        // a 20-fraction plan, not its 1- and 3-fraction ones too).
        std::vector<const dvh::Constraint *> rows;
        // Without an organ the rows stay empty, and the structure gets no constraints at all.
        if (!organ.isEmpty())
            for (const dvh::Constraint &k : dvh::constraintTable())
                if (k.organs().contains(organ))
                    rows.push_back(&k);
        const auto distance = [&](const dvh::Constraint &k) {
            const double stated = k.isConventional() ? k.limit / 2.0 : double(k.fractions);
            if (!k.isConventional() && m_Fractions >= k.fractions && m_Fractions <= k.fractionsHigh)
                return 0.0;
            // The logarithm measures the ratio of the fraction numbers, not their difference. For
            // a plan of 20, a row for 5 fractions is at |ln(5/20)| = 1.39, one for 3 at 1.90 and
            // one for 1 at 3.00, so the row for 5 is kept.
            return std::fabs(std::log(stated / m_Fractions));
        };
        // Rows compete only when these five texts agree. Two limits for the same organ and metric
        // but different endpoints are therefore both kept.
        const auto group = [](const dvh::Constraint &k) {
            return k.set + QLatin1Char('|') + k.organ + QLatin1Char('|') + k.metric + QLatin1Char('|')
                   + k.comparator + QLatin1Char('|') + k.endpoint;
        };
        QHash<QString, double> nearest;
        for (const dvh::Constraint *k : rows) {
            const QString g = group(*k);
            // A conventional row counts as distance 0. In its group the rows for a few fractions
            // are then dropped, unless the plan's number lies in their own range, which is
            // distance 0 too.
            const double d = k->isConventional() ? 0.0 : distance(*k);
            nearest[g] = nearest.contains(g) ? std::min(nearest[g], d) : d;
        }
        {
            for (const dvh::Constraint *row : rows) {
                const dvh::Constraint &k = *row;
                // The small allowance keeps rows that tie. For a plan of 10, rows for 5 and for 20
                // are both at ln 2, and rounding must not decide between them.
                if (!k.isConventional() && distance(k) > nearest.value(group(k)) + 1e-12)
                    continue;
                const dvh::ConstraintResult r = dvh::evaluateConstraint(k, s.points, s.bins, totalCc, plan);
                if (!r.applies)
                    continue;
                // computeTable and UpdateChartData read these maps by key, so a key renamed here
                // has to be renamed there. "passed" has three states: true, false, and a null
                // value when the result is negative, meaning neither. "fractions" is either a
                // number or the text "conventional".
                c.constraints << QVariantMap{
                    {key("id"), k.id},
                    {key("structure"), s.name},
                    {key("organ"), organ},
                    {key("constraint"), k.text()},
                    {key("set"), k.set},
                    {key("fractions"), k.isConventional() ? QVariant(key("conventional")) : QVariant(k.fractions)},
                    {key("metric"), k.metric},
                    {key("unit"), k.unit},
                    {key("riskPoint"), k.isRiskPoint()},
                    {key("value"), r.value},
                    {key("limit"), r.limit},
                    {key("limitHigh"), r.limitHigh},
                    {key("doseLevel"), r.doseLevel},
                    {key("margin"), r.margin},
                    {key("passed"), r.passed < 0 ? QVariant::fromValue(nullptr) : QVariant(r.passed == 1)},
                    {key("warning"), r.warning},
                    {key("status"), r.status},
                    {key("conversion"), r.conversion},
                    {key("reason"), r.reason},
                    {key("endpoint"), k.endpoint},
                    {key("rate"), k.rate},
                    {key("source"), k.citation + QStringLiteral(", ") + k.table},
                };
            }
        }
        c.constraintKey = constraintKey;
    }
    return c;
}

QVariantMap Dvh::resultRow(size_t index, const QVariantMap &entry, const Cached &c) const
{
    const dvh::Structure &s = m_contents.structures[index];
    // Typed values no longer are the published fit, so the row names no source for them.
    const dvh::LkbFit *fit = entry.value(key("typed")).toBool() ? nullptr : fitOf(entry);
    QVariantMap row{{key("structure"), s.name},
                    {key("tissue"), tissueLabel(entry)},
                    {key("organ"), organOf(entry)},
                    {key("volume"), totalCcOf(s)},
                    {key("gEud"), c.gEud},
                    {key("ntcp"), c.ntcp},
                    {key("note"), lkbNote(entry)},
                    {key("fit"), fit ? fit->shortSource() : QString()}};
    // Called twice with the same keys: "meanDose" holds the dose in the chosen conversion and
    // "meanDosePhysical" the physical one, so a reader can show both without another evaluation.
    const auto put = [&](const Doses &d, const QString &suffix) {
        row[QStringLiteral("minDose") + suffix] = d.min;
        row[QStringLiteral("meanDose") + suffix] = d.mean;
        row[QStringLiteral("maxDose") + suffix] = d.max;
        row[QStringLiteral("d2") + suffix] = d.d2;
        row[QStringLiteral("d98") + suffix] = d.d98;
        row[QStringLiteral("dx") + suffix] = d.dx;
        row[QStringLiteral("dxCc") + suffix] = d.dxCc;
        row[QStringLiteral("vx") + suffix] = d.vx;
        row[QStringLiteral("vxCc") + suffix] = d.vxCc;
    };
    put(c.converted, QString());
    put(c.physical, QStringLiteral("Physical"));
    return row;
}

// Publishes the chosen structure's entry, notes and figures. It also runs without a file or with
// an unknown name: the entry is then the default one and the figures stay NaN. The figures of the
// other structures are left to evaluateTable, so a change here costs one structure and not the
// whole plan.
void Dvh::UpdateStructure()
{
    const QString name = chosenName();
    const dvh::Structure *s = chosen();
    const QVariantMap entry = tissueEntry(name);
    const QString tissueName = entry.value(key("tissue")).toString();
    SetTissue(tissueLabel(entry));
    SetEvaluated(entry.value(key("evaluate")).toBool());
    SetAlphaBeta(real(entry, "alphaBeta"));
    SetTransitionDose(real(entry, "transitionDose"));
    SetGammaAlpha(real(entry, "gammaAlpha"));
    SetTD50(real(entry, "td50"));
    SetSlope(real(entry, "m"));
    SetVolumeEffect(real(entry, "n"));

    // -1 for a name that is not in the list, 0 for Custom and 1 or more for a library row. The
    // note below needs this difference; the published row is held at 0 or above.
    const int modelIndex = int(tissueNames().indexOf(tissueName));
    const auto fits = dvh::lkbFits(tissueName);
    QStringList fitNames;
    for (const dvh::LkbFit *f : fits)
        fitNames << f->label();
    SetFits(fitNames);
    const bool typed = entry.value(key("typed")).toBool();
    const dvh::LkbFit *fit = fitOf(entry);
    SetFitRow(fit && !typed ? entry.value(key("fit")).toInt() : -1);
    QString note;
    if (fit && !typed)
        note = QStringLiteral("%1, reference volume %2.").arg(fit->label(), fit->referenceVolume);
    else if (fit && typed)
        note = QStringLiteral("TD50, m and n as typed (the published fit: %1).").arg(fit->label());
    else if (modelIndex > 0 && fits.empty() && !typed)
        note = QStringLiteral("Gives gEUD and NTCP n/a: ") + kNoVolumeEffect + QLatin1Char('.');
    else if (typed)
        note = QStringLiteral("TD50, m and n as typed.");
    else
        note = QStringLiteral("Choose a tissue row or type TD50, m and n.");
    SetVolumeEffectNote(note);
    SetFitSource(fit && !typed ? fit->source : QString());

    const QString organ = organOf(entry);
    SetOrgan(organ);
    // No organ, or one the table does not have, is not found and gives -1, which becomes row 0,
    // "None".
    SetOrganRow(std::max(0, int(organNames().indexOf(organ))));
    // The note is for proposals. Once the entry has an organ key, even an empty one, the choice
    // was made and there is nothing to check.
    SetOrganNote(entry.contains(key("organ")) ? QString()
                 : organ.isEmpty() ? QStringLiteral("No organ of the constraint table recognised in the name: "
                                                    "choose one.")
                                   : QStringLiteral("Proposed from the structure's name (TG-263): check it."));

    QString structureNote;
    // The choice may name a structure that the opened file does not have. An empty file is not
    // reported here, since FileError already speaks for it.
    if (!m_contents.structures.empty() && !s)
        structureNote = QStringLiteral("No structure \"%1\" in the file (%2).").arg(name, m_Structures.join(QStringLiteral(", ")));
    SetStructureNote(structureNote);
    QStringList warnings = m_contents.warnings;
    if (s)
        warnings += s->warnings;
    SetWarnings(warnings);
    SetStructureIndex(int(m_Structures.indexOf(name)));
    SetStructureName(name);
    SetTissueRow(std::max(0, modelIndex));

    // A reference of 2 Gy gives "EQD2" and 1.8 Gy "EQD1.8". The chart's legend takes this name,
    // one reason why UpdateChartData comes after this method.
    SetDoseName(m_ConversionCombo == Conversion::BED ? QStringLiteral("BED")
                : m_ConversionCombo == Conversion::EQD
                    ? QStringLiteral("EQD%1").arg(double(m_ReferenceDosePerFraction))
                    : QStringLiteral("Physical dose"));

    // The chosen structure's figures now; every structure's (the table, the
    // constraints and their summary) when they are next read (evaluateTable).
    Doses shown{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
    double volume = kNaN, eud = kNaN, ntcp = kNaN;
    if (s) {
        // The cache has the structures' order, so the distance from the first structure is the
        // index.
        const Cached &c = figuresOf(size_t(s - m_contents.structures.data()), entry);
        shown = c.converted;
        volume = totalCcOf(*s);
        eud = c.gEud;
        ntcp = c.ntcp;
    }
    SetVolume(volume);
    SetMinDose(shown.min);
    SetMeanDose(shown.mean);
    SetMaxDose(shown.max);
    SetD2(shown.d2);
    SetD98(shown.d98);
    SetDx(shown.dx);
    SetVx(shown.vx);
    SetDxCc(shown.dxCc);
    SetVxCc(shown.vxCc);
    SetGEud(eud);
    SetNtcp(ntcp);
    SetGEudNote(s ? lkbNote(entry) : QString());

    // The table follows every input but the chosen structure: marked stale, and
    // its readers told, only when one of those changed.
    QByteArray tableKey = keyOf({double(m_contentsNumber), double(int(m_ConversionCombo)), double(m_Fractions),
                                 double(m_ReferenceDosePerFraction), double(m_VolumePercent), double(m_DoseLevel),
                                 double(m_VolumeCc), double(m_PrescriptionDose), double(int(m_ConstraintCombo))});
    {
        QByteArray tissues;
        QDataStream stream(&tissues, QIODevice::WriteOnly);
        stream << m_Tissues;
        // The entries are compared through their serialised bytes, so a change in the entry of any
        // structure, shown or not, marks the table stale.
        tableKey += tissues;
    }
    if (tableKey != m_tableKey) {
        m_tableKey = tableKey;
        // Set before the signals, because a receiver may read the table at once, and its getter
        // has to find the flag raised to compute the new one.
        m_tableStale = true;
        const qm::WriteScope write;
        emit ResultsChanged();
        emit ConstraintsChanged();
        emit ConstraintSummaryChanged();
        emit ConstraintOverviewChanged();
    }
}

// Several settings may change before anyone reads the table, and it is then computed once. The
// flag falls before the work starts, so a getter reached during it would not start it again. The
// const_cast lets the const getters fill the members behind them; this goes on without a lock, so
// they belong on the object's thread.
void Dvh::evaluateTable() const
{
    if (!m_tableStale)
        return;
    m_tableStale = false;
    Dvh *self = const_cast<Dvh *>(this);
    self->computeTable();
}

QVariantList Dvh::Results() const
{
    evaluateTable();
    return m_Results;
}

QVariantList Dvh::Constraints() const
{
    evaluateTable();
    return m_Constraints;
}

QStringList Dvh::ConstraintSummary() const
{
    evaluateTable();
    return m_ConstraintSummary;
}

QString Dvh::ConstraintOverview() const
{
    evaluateTable();
    return m_ConstraintOverview;
}

void Dvh::computeTable()
{
    const dvh::Structure *s = chosen();
    const QVariantMap entry = tissueEntry(chosenName());
    // The entries by structure, read once for all rows.
    QHash<QString, QVariantMap> entries;
    for (const QVariant &v : m_Tissues) {
        const QVariantMap e = v.toMap();
        // Inserting replaces an earlier entry of the same structure, which keeps tissueEntry's
        // rule that the last one holds.
        if (!e.isEmpty())
            entries.insert(e.value(key("structure")).toString(), e);
    }
    const auto entryOf = [&](const QString &structure) {
        const auto found = entries.constFind(structure);
        // A structure without an entry gets the default one from tissueEntry.
        return found != entries.constEnd() ? *found : tissueEntry(structure);
    };

    QVariantList results;
    QVariantList constraints;
    // The chosen structure first, then the others, on several threads where a plan
    // is large enough to be worth it (each structure's figures are its own).
    const size_t count = m_contents.structures.size();
    std::vector<QVariantMap> rowEntries(count);
    size_t points = 0;
    for (size_t i = 0; i < count; ++i) {
        const dvh::Structure &structure = m_contents.structures[i];
        rowEntries[i] = &structure == s ? entry : entryOf(structure.name);
        // Inserting into m_proposed from several threads would be a data race. After this pass
        // each name is known, so organOf inside figuresOf only looks it up.
        organOf(rowEntries[i]); // proposed here, read by the threads below
        points += structure.points.size();
    }
    if (s)
        figuresOf(size_t(s - m_contents.structures.data()), entry);
    // Threads only for a conversion of many structures (the fractions, the dose shown):
    // starting them costs more than the rest of a write.
    size_t stale = 0;
    for (size_t i = 0; i < count; ++i) {
        const dvh::Tissue t = tissueOf(rowEntries[i]);
        // The same values in the same order as convertedKey in figuresOf. If the two lists part,
        // each structure counts as stale and threads are started for nothing.
        const std::vector<double> k{double(int(m_ConversionCombo)), double(m_Fractions),
                                    double(m_ReferenceDosePerFraction), t.alphaBeta, t.transitionDose,
                                    t.gammaAlpha};
        const std::vector<double> &known = m_cache[i].convertedKey;
        stale += known.size() != k.size() || std::memcmp(known.data(), k.data(), k.size() * sizeof(double)) != 0;
    }
    // Threads need more than 100000 curve points in all and at least four curves to convert. At
    // most 8 work, and no more than there are structures or processor threads;
    // hardware_concurrency may return 0 when it does not know, hence the 1.
    const size_t threads = points > 100000 && stale >= 4
                               ? std::min<size_t>({8, std::max(1u, std::thread::hardware_concurrency()), count})
                               : 1;
    if (threads > 1) {
        // Each index is handed out once, so no two threads work on the same cache element. The
        // calling thread takes part as well: 8 threads are 7 helpers and this one.
        std::atomic<size_t> next{0};
        const auto work = [&] {
            for (size_t i = next++; i < count; i = next++)
                figuresOf(i, rowEntries[i]);
        };
        std::vector<std::thread> helpers;
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(work);
        work();
        for (std::thread &helper : helpers)
            helper.join();
    }
    // Single-threaded again, after the joins. The figures now come from the cache, or are computed
    // here when no threads were used, and the rows keep the file's order whichever thread finished
    // first.
    for (size_t i = 0; i < count; ++i) {
        const QVariantMap &e = rowEntries[i];
        const Cached &c = figuresOf(i, e);
        // The row is made again only where one of its figures or texts changed.
        const QByteArray rowKey = QByteArray(reinterpret_cast<const char *>(&c.converted), sizeof(Doses))
                                  + QByteArray(reinterpret_cast<const char *>(&c.physical), sizeof(Doses))
                                  + keyOf({c.gEud, c.ntcp}, tissueLabel(e) + organOf(e) + lkbNote(e)
                                                                + e.value(key("fit")).toString()
                                                                + e.value(key("typed")).toString());
        Cached &cached = m_cache[i];
        // The structure's name and volume are not in the key: they change with the contents alone,
        // and contentsRead then empties the cache with its rows.
        if (cached.rowKey != rowKey) {
            cached.row = resultRow(i, e, c);
            cached.rowKey = rowKey;
        }
        results << cached.row;
        constraints << c.constraints;
    }
    // Read through the getters, which call this: no change signal from here.
    m_Results = results;
    m_Constraints = constraints;

    // Failed first, then the warnings, the passed, the risk points and those n/a.
    QStringList failed, warned, passed, other;
    QStringList failedNames;
    int risks = 0, none = 0;
    for (const QVariant &v : constraints) {
        const QVariantMap c = v.toMap();
        const QString status = c.value(key("status")).toString();
        if (status == QLatin1String("failed") || status == QLatin1String("within the published range"))
            failedNames << QStringLiteral("%1 %2 (%3)").arg(c.value(key("structure")).toString(),
                                                            c.value(key("id")).toString(),
                                                            c.value(key("constraint")).toString());
        risks += status == QLatin1String("risk point");
        none += status == QLatin1String("n/a");
        // The texts go in through one arg call, which fills the places in a single pass. Chained
        // calls could take a "%1" inside a structure's name for a place of their own.
        QString line = QStringLiteral("%1 %2 (%3): %4 %5")
                           .arg(c.value(key("structure")).toString(), c.value(key("id")).toString(),
                                c.value(key("set")).toString(), c.value(key("constraint")).toString(),
                                c.value(key("conversion")).toString().isEmpty()
                                    ? QString()
                                    // What is converted is a dose: a volume metric's dose level, a dose metric's limit.
                                    : c.value(key("metric")).toString().startsWith(QLatin1Char('V'))
                                          ? QStringLiteral("[at this plan's fractionation: dose level %1 Gy]")
                                                .arg(numberText(c.value(key("doseLevel")).toDouble()))
                                          : QStringLiteral("[at this plan's fractionation: limit %1 Gy]")
                                                .arg(numberText(c.value(key("limit")).toDouble())));
        // Without a conversion the last place is empty and leaves a space at the end, which is
        // trimmed before the plan's value is added.
        line = line.trimmed() + QStringLiteral(": plan %1 %2, %3")
                                    .arg(numberText(c.value(key("value")).toDouble()), c.value(key("unit")).toString(),
                                         status == QLatin1String("n/a")
                                             ? QStringLiteral("n/a (%1)").arg(c.value(key("reason")).toString())
                                             : status);
        // A line goes to the first group that fits, so a failed constraint that also carries a
        // warning is listed and counted as failed.
        if (status == QLatin1String("failed"))
            failed << line;
        else if (c.value(key("warning")).toBool())
            warned << line;
        else if (status == QLatin1String("passed"))
            passed << line;
        else
            other << line;
    }
    m_ConstraintSummary = failed + warned + passed + other;
    QString overview;
    // Stays empty without constraints. Otherwise it reads, for example, "Dose constraints: none
    // failed; 1 within 5 %, 12 passed, 2 risk points, 3 n/a."
    if (!constraints.isEmpty()) {
        QStringList counts;
        counts << QStringLiteral("%1 within 5 %").arg(warned.size()) << QStringLiteral("%1 passed").arg(passed.size())
               << QStringLiteral("%1 risk points").arg(risks) << QStringLiteral("%1 n/a").arg(none);
        overview = QStringLiteral("Dose constraints: ")
                   + (failedNames.isEmpty() ? QStringLiteral("none failed")
                                            : QStringLiteral("failed ") + failedNames.join(QStringLiteral("; ")))
                   + QStringLiteral("; ") + counts.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    m_ConstraintOverview = overview;
}

// Builds the curves into locals and publishes them at the end, so without a structure the chart is
// emptied and not left with old curves. It relies on UpdateStructure having run for the dose name,
// the tissue label and the gEUD.
void Dvh::UpdateChartData()
{
    if (qm::deferredWhileWriting<&Dvh::UpdateChartData>(this))
        return;
    QList<qreal> first;
    QList<qreal> second;
    QVariantList series;
    QStringList legend;
    QVariantList marks;
    const dvh::Structure *s = chosen();
    const QVariantMap entry = tissueEntry(chosenName());
    if (s && m_ChartCombo == ChartKind::DVH) {
        // The chosen structure, then every other one put on the chart, in file order.
        std::vector<size_t> shown;
        // The chosen structure is taken whether it is evaluated or not, so the list has at least
        // one element and front() below is valid.
        for (size_t i = 0; i < m_contents.structures.size(); ++i) {
            const dvh::Structure &structure = m_contents.structures[i];
            if (&structure == s || tissueEntry(structure.name).value(key("evaluate")).toBool())
                shown.push_back(i);
        }
        const auto curve = [&](const dvh::Cumulative &points) {
            QList<qreal> values;
            qm::forEachChartPoint(m_Start, m_End, m_StepSize,
                                  [&](int dose) { values << dvh::volumeAtDose(points, dose); });
            return values;
        };
        // A single structure is drawn with both its physical and its converted curve; several are
        // drawn with the converted one alone. The constraints' limits are physical doses, so the
        // marks fit only where a physical curve is on the chart.
        const bool physicalShown = shown.size() == 1 || m_ConversionCombo == Conversion::PHYSICAL;
        if (shown.size() == 1) {
            const size_t i = shown.front();
            const Cached &c = figuresOf(i, entry);
            first = curve(s->points);
            second = curve(c.convertedPoints);
            series << QVariant::fromValue(first) << QVariant::fromValue(second);
            // The series are physical, then converted, and the legend is the other way round,
            // because it lists the series from the last.
            legend << s->name + QStringLiteral(", ") + m_DoseName << s->name + QStringLiteral(", physical dose");
        } else {
            // The legend lists the series from the last: the series go in reverse,
            // so the legend reads in file order.
            for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
                const dvh::Structure &structure = m_contents.structures[*it];
                const Cached &c = figuresOf(*it, tissueEntry(structure.name));
                series << QVariant::fromValue(curve(c.convertedPoints));
            }
            for (size_t i : shown)
                legend << m_contents.structures[i].name;
            // These are the first two of the reversed series, so the first belongs to the last
            // shown structure of the file. Two are there for certain, as one structure alone is
            // handled above.
            first = series.value(0).value<QList<qreal>>();
            second = series.value(1).value<QList<qreal>>();
        }
        // The chosen structure's constraints over its physical curve.
        if (physicalShown) {
            const double totalCc = totalCcOf(*s);
            for (const QVariant &v : figuresOf(size_t(s - m_contents.structures.data()), entry).constraints) {
                const QVariantMap c = v.toMap();
                const QString metric = c.value(key("metric")).toString();
                const double limit = c.value(key("limit")).toDouble();
                double dose = kNaN, volume = kNaN;
                if (metric.startsWith(QLatin1Char('V'))) {
                    dose = c.value(key("doseLevel")).toDouble();
                    // The volume axis is in percent. A limit of 1000 cc in a structure of 4000 cc
                    // is drawn at 25 %; with an unknown volume the result is NaN and the mark is
                    // left out below.
                    volume = c.value(key("unit")).toString() == QLatin1String("cc") ? 100.0 * limit / totalCc : limit;
                } else if (metric == QLatin1String("Dmax")) {
                    dose = limit;
                    volume = 0;
                } else if (metric.startsWith(QLatin1String("D")) && metric.endsWith(QLatin1String("cc"))
                           && !metric.contains(QLatin1Char('('))) {
                    dose = limit;
                    // The number stands between the "D" and the "cc": "D0.03cc" has 7 characters,
                    // and the 4 from position 1 give 0.03. In a structure of 60 cc that is 0.05 %.
                    volume = 100.0 * metric.mid(1, metric.size() - 3).toDouble() / totalCc;
                } else if (metric.startsWith(QLatin1String("D")) && metric.endsWith(QLatin1Char('%'))) {
                    dose = limit;
                    volume = metric.mid(1, metric.size() - 2).toDouble();
                }
                // A metric that none of the branches knows leaves both values NaN and gets no
                // mark, as does a volume that cannot be given in percent.
                if (!std::isfinite(dose) || !std::isfinite(volume))
                    continue;
                marks << QVariantMap{{key("dose"), dose},
                                     {key("volume"), std::min(100.0, volume)},
                                     {key("passed"), c.value(key("passed"))},
                                     {key("text"), c.value(key("id")).toString()}};
            }
        }
    } else if (s && m_ChartCombo == ChartKind::NTCP) {
        // The probability at this structure's gEUD and slope for each TD50;
        // none without a gEUD or a slope.
        const double eud = m_GEud;
        const double m = real(entry, "m");
        // A NaN slope fails the comparison too. The series is then published empty, with its
        // legend, and no curve is drawn.
        if (std::isfinite(eud) && m > 0)
            qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int td50) {
                // At TD50 0 the limit: certain for any dose.
                first << (td50 > 0 ? 100.0 * dvh::lkbNtcp(eud, td50, m) : eud > 0 ? 100.0 : 0.0);
            });
        series << QVariant::fromValue(first);
        legend << (s->name + QStringLiteral(", NTCP (") + m_Tissue + QLatin1Char(')'));
    }
    SetChartData1(first);
    SetChartData2(second);
    SetChartSeries(series);
    SetChartLegend(legend);
    SetChartMarks(marks);
}

void Dvh::openFile(const QString &path)
{
    if (path.isEmpty())
        return;
    openFiles({path});
}

void Dvh::openFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // Opening the same files again reads them again: they may have changed since.
    dvh::forgetPlans(paths);
    // Emptying the list first makes the second SetFile a change of value even for the same paths,
    // so that the files are read again.
    if (paths == m_File)
        SetFile(QStringList());
    SetFile(paths);
    // During a background read the list of structures is still empty, and value(0) gives an empty
    // name. chosenName takes that as the first structure once the contents are there.
    SetStructure(m_Structures.value(0));
}

void Dvh::addFile(const QString &path)
{
    if (path.isEmpty())
        return;
    QStringList paths = m_File;
    if (!paths.contains(path))
        paths << path;
    // The whole list is opened again, because the doses of a plan are summed together. A path
    // already in it is not added twice, but its files are still read anew.
    openFiles(paths);
}

void Dvh::openUrl(const QUrl &url)
{
    // A URL that is not a local file gives an empty path, which openFile ignores.
    openFile(url.toLocalFile());
}

void Dvh::openPlanFiles(const QStringList &chosen)
{
    QStringList paths, doses, sets;
    for (const QString &path : chosen)
        if (!path.isEmpty() && !paths.contains(path))
            paths << path;
    for (const QString &path : paths)
        (dvh::isStructureSet(path) ? sets : doses) << path;
    // The files can be paired only with exactly one structure set. With none or with several, the
    // whole selection goes to openFiles as it is.
    if (sets.size() != 1) {
        openFiles(paths);
        return;
    }
    if (doses.isEmpty()) {
        openStructureSet(sets.first());
        return;
    }
    // No file read with the old doses and the new structure set meanwhile.
    SetFile(QStringList());
    dvh::forgetPlans(sets);
    // Cleared first for the same reason as in openFiles: the same path set again would be no
    // change.
    if (sets.first() == m_StructureSetFile)
        SetStructureSetFile(QString());
    SetStructureSetFile(sets.first());
    openFiles(doses);
}

void Dvh::openUrls(const QVariantList &urls)
{
    QStringList paths;
    for (const QVariant &v : urls) {
        const QUrl url = v.toUrl();
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        if (!path.isEmpty())
            paths << path;
    }
    openPlanFiles(paths);
}

void Dvh::openStructureSet(const QString &path)
{
    if (path.isEmpty())
        return;
    dvh::forgetPlans({path});
    if (path == m_StructureSetFile)
        SetStructureSetFile(QString());
    SetStructureSetFile(path);
    SetStructure(m_Structures.value(0));
}

void Dvh::selectStructure(int index)
{
    if (index >= 0 && index < m_Structures.size())
        SetStructure(m_Structures.at(index));
}

void Dvh::evaluate(bool evaluated)
{
    setEvaluated(chosenName(), evaluated);
}

void Dvh::writeEntry(const QVariantMap &entry)
{
    const QString structure = entry.value(key("structure")).toString();
    QVariantList tissues;
    // The structure's old entries are left out, however many there are, and the new one goes to
    // the end, while the others keep their order. The list is set once, so the wired updates see
    // it whole.
    for (const QVariant &v : m_Tissues)
        if (v.toMap().value(key("structure")).toString() != structure)
            tissues << v;
    tissues << entry;
    SetTissues(tissues);
}

void Dvh::selectStructureTissue(const QString &structure, int row)
{
    // kRows itself is a valid row, since Custom takes row 0 and the library rows are 1 to kRows.
    if (row < 0 || row > NormalModel::kRows)
        return;
    QVariantMap entry = tissueEntry(structure);
    if (row == 0) {
        // Custom keeps what the structure has, typed from there.
        entry[key("tissue")] = key("Custom");
        entry[key("fit")] = -1;
    } else {
        // The 0 takes the organ's first published fit; where it has none, libraryEntry falls back
        // to the row's own values.
        entry = libraryEntry(entry, row - 1, 0);
    }
    writeEntry(entry);
}

void Dvh::selectTissue(int row)
{
    selectStructureTissue(chosenName(), row);
}

void Dvh::selectFit(int row)
{
    const QVariantMap entry = tissueEntry(chosenName());
    const int tissueRow = int(tissueNames().indexOf(entry.value(key("tissue")).toString()));
    // Custom and unknown tissues have no published fits to choose from. A valid choice writes the
    // whole library row again, so typed values, alpha/beta among them, are replaced too.
    if (tissueRow <= 0 || row < 0 || row >= int(dvh::lkbFits(entry.value(key("tissue")).toString()).size()))
        return;
    writeEntry(libraryEntry(entry, tissueRow - 1, row));
}

void Dvh::selectPublishedFit(int index)
{
    const auto &table = dvh::lkbTable();
    if (index < 0 || index >= int(table.size()))
        return;
    const dvh::LkbFit *wanted = &table[size_t(index)];
    const int tissueRow = int(tissueNames().indexOf(wanted->organ));
    const auto fits = dvh::lkbFits(wanted->organ);
    // lkbFits gives pointers to the table's own elements, so comparing addresses finds the fit's
    // position among its organ's fits, which is what an entry stores. An organ that is no library
    // row writes nothing.
    for (size_t k = 0; k < fits.size(); ++k)
        if (fits[k] == wanted && tissueRow > 0)
            writeEntry(libraryEntry(tissueEntry(chosenName()), tissueRow - 1, int(k)));
}

void Dvh::selectStructureOrgan(const QString &structure, int row)
{
    const QStringList organs = organNames();
    if (row < 0 || row >= organs.size())
        return;
    QVariantMap entry = tissueEntry(structure);
    const QString organ = row == 0 ? QString() : organs.at(row);
    // A proposed organ is not in the entry, so choosing the very organ that was proposed is still
    // written and turns the proposal into a choice.
    if (entry.contains(key("organ")) && entry.value(key("organ")).toString() == organ)
        return;
    entry[key("organ")] = organ;
    writeEntry(entry);
}

void Dvh::selectOrgan(int row)
{
    selectStructureOrgan(chosenName(), row);
}

void Dvh::setEvaluated(const QString &structure, bool evaluated)
{
    QVariantMap entry = tissueEntry(structure);
    if (entry.value(key("evaluate")).toBool() == evaluated)
        return;
    entry[key("evaluate")] = evaluated;
    writeEntry(entry);
}

std::vector<const char *> Dvh::tissueParameters()
{
    return {std::begin(kParameters), std::end(kParameters)};
}

void Dvh::setTissueValue(const QString &parameter, double value)
{
    for (int i = 0; i < int(std::size(kParameters)); ++i) {
        if (parameter != QLatin1String(kParameters[i]))
            continue;
        QVariantMap entry = tissueEntry(chosenName());
        const QVariant old = entry.value(key(kKeys[i]));
        // Setting the value that is already there must not mark the row as typed. A stored text is
        // replaced even if it reads the same, and a NaN is written again because it equals
        // nothing.
        if (old.isValid() && old.userType() != QMetaType::QString && old.toDouble() == value)
            return;
        // The range is not checked here. A value outside it is stored, real() then treats it as
        // missing, and lkbNote reports it for TD50, m and n.
        entry[key(kKeys[i])] = value;
        // The row it started from stays named; the tile says its values were typed.
        entry[key("typed")] = true;
        writeEntry(entry);
        return;
    }
}

int Dvh::tissueRow(const QString &structure) const
{
    // A tissue name that is not in the list counts as Custom, as it does in UpdateStructure.
    return std::max(0, int(tissueNames().indexOf(tissueEntry(structure).value(key("tissue")).toString())));
}

bool Dvh::isEvaluated(const QString &structure) const
{
    return tissueEntry(structure).value(key("evaluate")).toBool();
}
