#include "models/dvh/dvh.h"
#include "models/dvh/plan.h"

#include "core/chart.h"
#include "core/chartrange.h"
#include "core/declared.h"
#include "core/wire.h"
#include "models/lql/normalmodel.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

const bool kDeclared = qm::declare(Dvh::staticMetaObject, {
    {"Fractions", 1, 100, 1, 0, "", "Fractions of the plan (n)"},
    {"ReferenceDosePerFraction", 0.5, 30, 0.1, 1, "Gy/F", "Reference dose/fraction"},
    {"VolumePercent", 0, 100, 1, 1, "%", "Dose to the hottest volume (Dx)"},
    {"DoseLevel", 0, 300, 1, 1, "Gy", "Volume at dose (Vx)"},
    {"Start", 0, 300, 1, 0, "", "", {}, {"End", -2}},
    {"End", 2, 300, 1, 0, "", "", {"Start", 2}},
    {"AlphaBeta", 0.01, 100, 0.1, 2, "Gy", "Alpha/beta (α/β)"},
    {"TransitionDose", 0.1, 100, 0.1, 1, "Gy/F", "Transition dose/fraction (dt)"},
    {"GammaAlpha", 0, 100, 0.1, 1, "Gy", "Gamma/alpha (γ/α)"},
    {"TD50", 0, 300, 0.1, 1, "Gy", "TD50 of the whole organ"},
    {"Slope", 0, 2, 0.001, 3, "", "Slope (m)"},
    {"VolumeEffect", 0, 5, 0.001, 3, "", "Volume effect (n)"},
});

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const char *const kParameters[] = {"AlphaBeta", "TransitionDose", "GammaAlpha", "TD50", "Slope", "VolumeEffect"};
// The entry keys of the parameters above, in the same order.
const char *const kKeys[] = {"alphaBeta", "transitionDose", "gammaAlpha", "td50", "m", "n"};

QString key(const char *k)
{
    return QString::fromLatin1(k);
}

double real(const QVariantMap &entry, const char *k)
{
    const QVariant v = entry.value(key(k));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : kNaN;
}

dvh::Tissue tissueOf(const QVariantMap &entry)
{
    return {real(entry, "alphaBeta"), real(entry, "transitionDose"), real(entry, "gammaAlpha")};
}

// The tissue's name, marked when a library row's values were typed over.
QString tissueLabel(const QVariantMap &entry)
{
    const QString name = entry.value(key("tissue")).toString();
    const bool typed = entry.value(key("typed")).toBool() && name != QLatin1String("Custom");
    return typed ? name + QStringLiteral(" (typed values)") : name;
}

// A tissue row of the library as an entry, n derived from the row's own
// tolerance doses.
QVariantMap libraryEntry(const QString &structure, int row)
{
    const QVariantMap r = NormalModel().get(row);
    const auto f = [&](const char *k) { return double(r.value(key(k)).toFloat()); };
    return {{key("structure"), structure},
            {key("tissue"), r.value(key("organ")).toString()},
            {key("alphaBeta"), f("ab")},
            {key("transitionDose"), f("dt")},
            // The LQ-L page's organ choice gives every organ the same gamma/alpha.
            {key("gammaAlpha"), 5.0},
            {key("td50"), f("td50_3")},
            {key("m"), f("m")},
            {key("n"), dvh::volumeEffect(f("td50_1"), f("td50_3"))},
            {key("evaluate"), true}};
}

} // namespace

Dvh::Dvh(QObject *parent) : QObject(parent)
{
    m_Fractions = 30;
    m_ReferenceDosePerFraction = 2;
    m_ConversionCombo = Conversion::EQD;
    m_VolumePercent = 50;
    m_DoseLevel = 20;
    m_Start = 0;
    m_End = 80;
    m_StepSize = 10;
    m_Width = 480;
    m_ChartCombo = ChartKind::DVH;
    m_FileError = QStringLiteral("No file opened");
    qRegisterMetaType<Conversion>();
    qRegisterMetaType<ChartKind>();

    qm::wire(this, &Dvh::UpdateFile, &Dvh::FileChanged, &Dvh::StructureSetFileChanged, &Dvh::ComputeFromGridChanged);
    UpdateFile();
    const auto figures = qm::inputs(&Dvh::FileChanged, &Dvh::StructureSetFileChanged, &Dvh::ComputeFromGridChanged,
                                    &Dvh::FractionsChanged,
                                    &Dvh::ReferenceDosePerFractionChanged, &Dvh::ConversionComboChanged,
                                    &Dvh::StructureChanged, &Dvh::TissuesChanged, &Dvh::VolumePercentChanged,
                                    &Dvh::DoseLevelChanged);
    qm::wire(this, &Dvh::UpdateStructure, figures);
    UpdateStructure();
    qm::wire(this, &Dvh::UpdateStepSize, &Dvh::StartChanged, &Dvh::EndChanged, &Dvh::WidthChanged);
    UpdateStepSize();
    qm::wire(this, &Dvh::UpdateChartData, figures, &Dvh::StartChanged, &Dvh::EndChanged, &Dvh::StepSizeChanged,
             &Dvh::ChartComboChanged);
    UpdateChartData();
}

QStringList Dvh::getConversionModel()
{
    return {QStringLiteral("Physical dose"), QStringLiteral("BED"), QStringLiteral("EQD")};
}

QStringList Dvh::getChartModel()
{
    return {QStringLiteral("Cumulative DVH"), QStringLiteral("NTCP against TD50")};
}

QStringList Dvh::getTissueModel()
{
    QStringList names{QStringLiteral("Custom")};
    for (int row = 0; row < NormalModel::kRows; ++row)
        names << NormalModel::organ(row);
    return names;
}

void Dvh::UpdateFile()
{
    QStringList files;
    for (const QString &path : m_File)
        if (!path.isEmpty())
            files << path;
    // One histogram file, or the RT Dose files of a plan with its structure set:
    // read once per process while the files stay the same (plan.h).
    const dvh::Plan plan = files.isEmpty() ? dvh::Plan{}
                                           : dvh::loadPlan(files, m_StructureSetFile, m_ComputeFromGrid);
    const QString error = files.isEmpty() ? QStringLiteral("No file opened") : plan.read.refusal;
    m_contents = error.isEmpty() ? plan.read.contents : dvh::Contents{};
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

QString Dvh::chosenName() const
{
    if (m_Structure.isEmpty() && !m_contents.structures.empty())
        return m_contents.structures.front().name;
    return m_Structure;
}

const dvh::Structure *Dvh::chosen() const
{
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

Dvh::Figures Dvh::figuresOf(const dvh::Structure &s, const QVariantMap &entry) const
{
    const dvh::Tissue tissue = tissueOf(entry);
    const auto conversion = static_cast<dvh::Conversion>(m_ConversionCombo);
    const double reference = double(m_ReferenceDosePerFraction);
    const dvh::Cumulative points = dvh::converted(s.points, conversion, m_Fractions, reference, tissue);
    const dvh::Differential bins = dvh::convertedBins(s.bins, conversion, m_Fractions, reference, tissue);
    Figures f;
    f.volume = s.volumeCc;
    f.meanDose = dvh::meanDose(bins);
    f.maxDose = dvh::maxDose(dvh::binsFromCumulative(points));
    f.d2 = dvh::doseAtVolume(points, 2);
    f.d98 = dvh::doseAtVolume(points, 98);
    f.dx = dvh::doseAtVolume(points, double(m_VolumePercent));
    f.vx = dvh::volumeAtDose(points, double(m_DoseLevel));
    f.gEud = dvh::gEud(bins, real(entry, "n"));
    f.ntcp = 100.0 * dvh::lkbNtcp(f.gEud, real(entry, "td50"), real(entry, "m"));
    return f;
}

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

    const int modelIndex = int(getTissueModel().indexOf(tissueName));
    const int row = modelIndex - 1;
    QString note;
    if (row >= 0) {
        const QVariantMap r = NormalModel().get(row);
        const double third = r.value(key("td50_1")).toDouble();
        const double whole = r.value(key("td50_3")).toDouble();
        const double derived = dvh::volumeEffect(third, whole);
        if (std::isnan(derived))
            note = QStringLiteral("The library gives this tissue no TD50: type TD50, m and n.");
        else if (derived == m_VolumeEffect)
            note = QStringLiteral("n = ln(TD50(1/3) / TD50(1)) / ln 3 = ln(%1 / %2) / ln 3 from the library's "
                                  "tolerance doses (TD50(v) = TD50(1) × v^-n).")
                       .arg(third)
                       .arg(whole);
        else
            note = QStringLiteral("n typed (the library's rows give %1).").arg(derived, 0, 'f', 3);
    } else if (std::isnan(m_VolumeEffect) || std::isnan(m_TD50) || std::isnan(m_Slope)) {
        note = QStringLiteral("Choose a tissue row or type TD50, m and n.");
    }
    SetVolumeEffectNote(note);

    QString structureNote;
    if (!m_contents.structures.empty() && !s)
        structureNote = QStringLiteral("No structure \"%1\" in the file (%2).").arg(name, m_Structures.join(QStringLiteral(", ")));
    SetStructureNote(structureNote);
    SetStructureIndex(int(m_Structures.indexOf(name)));
    SetStructureName(name);
    SetTissueRow(std::max(0, modelIndex));

    SetDoseName(m_ConversionCombo == Conversion::BED ? QStringLiteral("BED")
                : m_ConversionCombo == Conversion::EQD
                    ? QStringLiteral("EQD%1").arg(double(m_ReferenceDosePerFraction))
                    : QStringLiteral("Physical dose"));
    const Figures f = s ? figuresOf(*s, entry) : Figures{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
    SetVolume(f.volume);
    SetMeanDose(f.meanDose);
    SetMaxDose(f.maxDose);
    SetD2(f.d2);
    SetD98(f.d98);
    SetDx(f.dx);
    SetVx(f.vx);
    SetGEud(f.gEud);
    SetNtcp(f.ntcp);

    QVariantList results;
    for (const dvh::Structure &structure : m_contents.structures) {
        const QVariantMap e = tissueEntry(structure.name);
        if (!e.value(key("evaluate")).toBool())
            continue;
        const Figures g = figuresOf(structure, e);
        results << QVariantMap{{key("structure"), structure.name},
                               {key("tissue"), tissueLabel(e)},
                               {key("volume"), g.volume}, {key("meanDose"), g.meanDose},
                               {key("maxDose"), g.maxDose}, {key("d2"), g.d2}, {key("d98"), g.d98},
                               {key("dx"), g.dx}, {key("vx"), g.vx}, {key("gEud"), g.gEud},
                               {key("ntcp"), g.ntcp}};
    }
    SetResults(results);
}

void Dvh::UpdateStepSize()
{
    SetStepSize(Chart::getStepSize(m_Start, m_End, m_Width));
}

void Dvh::UpdateChartData()
{
    if (qm::deferredWhileWriting<&Dvh::UpdateChartData>(this))
        return;
    QList<qreal> first;
    QList<qreal> second;
    const dvh::Structure *s = chosen();
    const QVariantMap entry = tissueEntry(chosenName());
    if (s && m_ChartCombo == ChartKind::DVH) {
        const dvh::Cumulative converted = dvh::converted(s->points, static_cast<dvh::Conversion>(m_ConversionCombo),
                                                         m_Fractions, double(m_ReferenceDosePerFraction),
                                                         tissueOf(entry));
        qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int dose) {
            first << dvh::volumeAtDose(s->points, dose);
            second << dvh::volumeAtDose(converted, dose);
        });
    } else if (s && m_ChartCombo == ChartKind::NTCP) {
        // The probability at this structure's gEUD and slope for each TD50;
        // none without a gEUD or a slope.
        const double eud = m_GEud;
        const double m = real(entry, "m");
        if (std::isfinite(eud) && m > 0)
            qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int td50) {
                // At TD50 0 the limit: certain for any dose.
                first << (td50 > 0 ? 100.0 * dvh::lkbNtcp(eud, td50, m) : eud > 0 ? 100.0 : 0.0);
            });
    }
    SetChartData1(first);
    SetChartData2(second);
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
    if (paths == m_File)
        SetFile(QStringList());
    SetFile(paths);
    SetStructure(m_Structures.value(0));
}

void Dvh::addFile(const QString &path)
{
    if (path.isEmpty())
        return;
    QStringList paths = m_File;
    if (!paths.contains(path))
        paths << path;
    openFiles(paths);
}

void Dvh::openUrl(const QUrl &url)
{
    openFile(url.toLocalFile());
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
    for (const QVariant &v : m_Tissues)
        if (v.toMap().value(key("structure")).toString() != structure)
            tissues << v;
    tissues << entry;
    SetTissues(tissues);
}

void Dvh::selectStructureTissue(const QString &structure, int row)
{
    if (row < 0 || row > NormalModel::kRows)
        return;
    QVariantMap entry;
    if (row == 0) {
        // Custom keeps what the structure has, typed from there.
        entry = tissueEntry(structure);
        entry[key("tissue")] = key("Custom");
        entry[key("evaluate")] = true;
    } else {
        entry = libraryEntry(structure, row - 1);
    }
    writeEntry(entry);
}

void Dvh::selectTissue(int row)
{
    selectStructureTissue(chosenName(), row);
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
        if (real(entry, kKeys[i]) == value)
            return;
        entry[key(kKeys[i])] = value;
        // The row it started from stays named; the tile says its values were typed.
        entry[key("typed")] = true;
        entry[key("evaluate")] = true;
        writeEntry(entry);
        return;
    }
}

int Dvh::tissueRow(const QString &structure) const
{
    return std::max(0, getTissueModel().indexOf(tissueEntry(structure).value(key("tissue")).toString()));
}

bool Dvh::isEvaluated(const QString &structure) const
{
    return tissueEntry(structure).value(key("evaluate")).toBool();
}
