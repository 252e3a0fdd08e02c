// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chartrange.h"
#include "core/property.h"
#include "models/dvh/dvhfile.h"
#include "models/dvh/plan.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// A plan's dose-volume histograms, read from a file, converted bin by bin with
// the LQ-L relation to BED or to the equieffective dose in fractions of a
// reference dose, and evaluated per structure: mean and maximum dose, dose and
// volume points, the generalised equivalent uniform dose and the
// Lyman-Kutcher-Burman complication probability.
//
// Each structure's tissue is an entry of `Tissues` (a map per structure:
// structure, tissue, alphaBeta, transitionDose, gammaAlpha, td50, m, n, fit,
// organ, evaluate, typed), written by the routines the pages call; the tiles show
// the chosen `Structure` (empty: the file's first), the table every structure, the
// chart the chosen one with every structure whose `evaluate` is set. A library
// tissue carries its published LKB fit (Burman 1991, or a later fit chosen by
// `fit`, models/dvh/lkbtable.h); `organ` names the structure's organ in the
// published dose constraints (models/dvh/constrainttable.h), proposed from the
// structure's name until chosen. Structures of one name in a file are told apart
// as "Cord", "Cord (2)", ...
//
// Every structure's figures are kept per part (physical, converted, LKB,
// constraints) and computed again only when an input of that part changes.
// A result over every structure (the table, the constraints): computed when it is
// read after an input it follows changed, so a write computes the chosen
// structure's figures only; its change signal says it is to be read again.
#define DVH_TABLE_RESULT(Type, Name)                                                   \
    Q_PROPERTY(Type Name READ Name NOTIFY Name##Changed STORED false)                  \
public:                                                                                \
    Type Name() const;                                                                 \
    Q_SIGNAL void Name##Changed();                                                     \
                                                                                       \
private:                                                                               \
    mutable Type m_##Name {};                                                          \
                                                                                       \
private:

class Dvh : public QObject
{
    Q_OBJECT
    // Inputs that name a file the model reads: the tools that write random
    // values (the fuzzer) give them only files of their own.
    Q_CLASSINFO("File path", "file")
    Q_CLASSINFO("StructureSetFile path", "file")
    // The tool reads and writes the tissue entries as a JSON array of objects.
    Q_CLASSINFO("Tissues elements", "QVariantMap")
    // Each entry's numbers are checked as the declared inputs of these names.
    Q_CLASSINFO("Tissues keys", "alphaBeta=AlphaBeta,transitionDose=TransitionDose,gammaAlpha=GammaAlpha,"
                                "td50=TD50,m=Slope,n=VolumeEffect")
    // Why the files named cannot be used (empty when they can): the tool refuses
    // a command or a batch row that names a file this gives a reason for.
    Q_CLASSINFO("Refusal", "FileError")
    // A CSV batch spreads the constraints over columns Constraints.<id>.<structure>.<field>.
    Q_CLASSINFO("Constraints batch columns", "id,structure;value,limit,margin,passed,status")

public:
    enum class Conversion { PHYSICAL = 0, BED = 1, EQD = 2 };
    Q_ENUM(Conversion)
    enum class ChartKind { DVH = 0, NTCP = 1 };
    Q_ENUM(ChartKind)
    // Constraints stated for another fractionation: converted to the plan's by the
    // LQ model, or left out.
    enum class ConstraintMode { CONVERTED = 0, OWN = 1 };
    Q_ENUM(ConstraintMode)

    // One histogram file, or the RT Dose files of one plan (summed).
    QM_PROPERTY(QStringList, File)
    QM_PROPERTY(QString, StructureSetFile)
    // The histograms computed from the dose grid and the contours even where the
    // RT Dose carries the planning system's (a DVH Sequence).
    QM_PROPERTY(bool, ComputeFromGrid)
    // The dose of 100 % in Gy, for files whose doses are given in percent of a
    // dose they do not state (Brainlab, Monaco in %, DICOM Dose Units RELATIVE);
    // 0: not set, and such a file is refused with that reason.
    QM_PROPERTY(float, ReferenceDoseGy)
    QM_PROPERTY(int, Fractions)
    QM_PROPERTY(float, ReferenceDosePerFraction)
    QM_PROPERTY(Dvh::Conversion, ConversionCombo)
    QM_PROPERTY(QString, Structure)
    QM_PROPERTY(QVariantList, Tissues)
    QM_PROPERTY(float, VolumePercent)
    QM_PROPERTY(float, DoseLevel)
    QM_PROPERTY(float, VolumeCc)
    // The prescription's total dose: with Fractions, its dose per fraction says
    // whether the conventionally fractionated constraints are stated for the plan.
    QM_PROPERTY(float, PrescriptionDose)
    QM_PROPERTY(Dvh::ConstraintMode, ConstraintCombo)
    QM_CHART_RANGE()
    QM_PROPERTY(Dvh::ChartKind, ChartCombo)

    // The file as read: its name, why it was refused (empty when read), its form, its
    // SHA-256 and the structures found in it, in file order.
    QM_RESULT(QString, FileName)
    QM_RESULT(QString, StructureSetName)
    QM_RESULT(QString, FileError)
    QM_RESULT(QString, FileFormat)
    QM_RESULT(QString, FileChecksum)
    QM_RESULT(QStringList, Structures)
    QM_RESULT(QString, StructureNote)
    // What the file's reader warns of (a rounded volume, a histogram that stops
    // short): the file's own and the chosen structure's, a sentence each.
    QM_RESULT(QStringList, Warnings)
    // Which histograms these are: "from the planning system" or "computed from
    // the dose grid" (empty without any); and what the reading noted (files
    // summed, contours left out, structures partly outside the dose grid).
    QM_RESULT(QString, DvhSource)
    QM_RESULT(QStringList, PlanNotes)
    // Whether the files are being read on another thread (the window only, see
    // setReadsInBackground): meanwhile FileError says so and every figure is n/a.
    QM_RESULT(bool, FileReading)
    // Where the chosen structure stands in Structures (-1: none), and its
    // tissue's row of tissueNames(): what the pages' lists show.
    QM_RESULT(int, StructureIndex)
    // The chosen structure's name (the file's first for an empty Structure).
    QM_RESULT(QString, StructureName)
    QM_RESULT(int, TissueRow)

    // The chosen structure's tissue, as its entry holds it.
    QM_RESULT(QString, Tissue)
    QM_RESULT(bool, Evaluated)
    QM_RESULT(double, AlphaBeta)
    QM_RESULT(double, TransitionDose)
    QM_RESULT(double, GammaAlpha)
    QM_RESULT(double, TD50)
    QM_RESULT(double, Slope)
    QM_RESULT(double, VolumeEffect)
    QM_RESULT(QString, VolumeEffectNote)
    // The published LKB fits of the chosen structure's library tissue ("Burman 1991:
    // xerostomia (n 0.7, m 0.18, TD50 46 Gy)", ...), the one in use (-1: none or typed)
    // and its source in full.
    QM_RESULT(QStringList, Fits)
    QM_RESULT(int, FitRow)
    QM_RESULT(QString, FitSource)
    // Why gEUD and NTCP are not figures (empty when they are).
    QM_RESULT(QString, GEudNote)
    // The chosen structure's organ in the constraint table (TG-263), its row of
    // organNames(), and whether it was proposed from the name or chosen.
    QM_RESULT(QString, Organ)
    QM_RESULT(int, OrganRow)
    QM_RESULT(QString, OrganNote)

    // The chosen structure's figures, in the converted dose (Gy) and percent.
    QM_RESULT(QString, DoseName)
    QM_RESULT(double, Volume)
    QM_RESULT(double, MinDose)
    QM_RESULT(double, MeanDose)
    QM_RESULT(double, MaxDose)
    QM_RESULT(double, D2)
    QM_RESULT(double, D98)
    QM_RESULT(double, Dx)
    QM_RESULT(double, Vx)
    // Dose to the hottest VolumeCc cm³, and the cm³ receiving at least DoseLevel.
    QM_RESULT(double, DxCc)
    QM_RESULT(double, VxCc)
    QM_RESULT(double, GEud)
    QM_RESULT(double, Ntcp)
    // One map per structure, in file order: structure, tissue, organ, volume, and in
    // the converted dose minDose, meanDose, maxDose, d2, d98, dx, dxCc, vx, vxCc, and
    // the same in physical dose with the suffix Physical; gEud, ntcp, note (why
    // gEUD and NTCP are n/a), fit (the LKB fit's source).
    DVH_TABLE_RESULT(QVariantList, Results)
    // One map per structure with an organ and constraint that applies: id, structure,
    // organ, constraint (as published), set, fractions, metric, unit, value, limit,
    // limitHigh, doseLevel, margin, passed (true, false, or null for a risk point or a
    // figure n/a), status, conversion (in words), reason, endpoint, rate, source.
    DVH_TABLE_RESULT(QVariantList, Constraints)
    // One line per constraint evaluated, every failed one first.
    DVH_TABLE_RESULT(QStringList, ConstraintSummary)
    // The same in one paragraph, every failed one named first, then the counts
    // ("Failed: SC T021 (D0.035cc < 30 Gy), ... 2 within 5 %, 3 passed, 4 risk points.").
    DVH_TABLE_RESULT(QString, ConstraintOverview)

    QM_RESULT(QList<qreal>, ChartData1)
    QM_RESULT(QList<qreal>, ChartData2)
    // Every series the chart shows (each a QList<qreal>) and its legend: the chosen
    // structure physical and converted, or with other structures one per structure in
    // the chosen dose.
    QM_RESULT(QVariantList, ChartSeries)
    QM_RESULT(QStringList, ChartLegend)
    // The constraint points over the DVH chart: { dose, volume, passed, text }.
    QM_RESULT(QVariantList, ChartMarks)

public:
    explicit Dvh(QObject *parent = nullptr);
    ~Dvh() override;

    // Whether the files are read (a grid computed: 0.1-0.5 s for a clinical plan)
    // on another thread, the result delivered on this object's thread (the
    // window), or inside the write (the tool, the batch and the tests: what they
    // print is final). Off by default.
    static void setReadsInBackground(bool background);
    static bool readsInBackground();

    // The organs of the constraint table: "None", then the TG-263 names (the
    // declared list of OrganRow).
    static QStringList organNames();
    // Every published LKB fit as the tool names it: "Parotid, Dijkema 2010".
    static QStringList lkbFitNames();
    // The tissue rows: "Custom" and then the normal-tissue library's organs
    // (the declared list of TissueRow).
    static QStringList tissueNames();

    // Opens a file: reads it and chooses its first structure. An empty path (a
    // dialog cancelled) changes nothing.
    Q_INVOKABLE void openFile(const QString &path);
    // One file (an empty path: none), as File was before it took a plan's files.
    bool SetFile(const QString &path) { return SetFile(path.isEmpty() ? QStringList() : QStringList{path}); }
    // The RT Dose files of one plan, summed.
    Q_INVOKABLE void openFiles(const QStringList &paths);
    // Adds an RT Dose file of the same plan to those opened.
    Q_INVOKABLE void addFile(const QString &path);
    // The same for a file dropped onto the window.
    Q_INVOKABLE void openUrl(const QUrl &url);
    // Files chosen or dropped together, one plan: an RT Structure Set among them
    // (told by its content) becomes the structure set, the others its RT Dose
    // files (or one histogram file). Several structure sets are given to the
    // reader as they are, which refuses them naming the file.
    Q_INVOKABLE void openPlanFiles(const QStringList &paths);
    // The same for files dropped onto the window (file urls; others are passed over).
    Q_INVOKABLE void openUrls(const QVariantList &urls);
    // Names the structures of a DICOM file from an RT Structure Set.
    Q_INVOKABLE void openStructureSet(const QString &path);
    // Chooses the structure at `index` of Structures.
    Q_INVOKABLE void selectStructure(int index);
    // Puts the chosen structure into the table or takes it out.
    Q_INVOKABLE void evaluate(bool evaluated);
    // Gives `structure` the tissue row `row` of tissueNames() and evaluates it.
    Q_INVOKABLE void selectStructureTissue(const QString &structure, int row);
    // The same for the chosen structure.
    Q_INVOKABLE void selectTissue(int row);
    Q_INVOKABLE void setEvaluated(const QString &structure, bool evaluated);
    // The names setTissueValue takes (static strings).
    static std::vector<const char *> tissueParameters();
    // One parameter of the chosen structure's tissue, typed: "AlphaBeta",
    // "TransitionDose", "GammaAlpha", "TD50", "Slope" or "VolumeEffect".
    Q_INVOKABLE void setTissueValue(const QString &parameter, double value);
    // The tissue row of a structure (0, Custom, without one of the library's).
    Q_INVOKABLE int tissueRow(const QString &structure) const;
    Q_INVOKABLE bool isEvaluated(const QString &structure) const;
    // The chosen structure's organ in the constraint table (row of organNames()).
    Q_INVOKABLE void selectOrgan(int row);
    Q_INVOKABLE void selectStructureOrgan(const QString &structure, int row);
    // One of Fits for the chosen structure: its n, m and TD50.
    Q_INVOKABLE void selectFit(int row);
    // A fit of lkbFitNames(): its library tissue for the chosen structure, with that fit.
    void selectPublishedFit(int index);

    // The entry of a structure: its own, or the default (not evaluated, Custom).
    QVariantMap tissueEntry(const QString &structure) const;

private:
    void UpdateFile();
    // Shows what was read of `files` (or why not).
    void applyPlan(const dvh::Plan &plan, const QStringList &files, const QString &error);
    // After a file is read: names made unique, the figures forgotten.
    void contentsRead();
    void UpdateStructure();
    void UpdateChartData();

    struct Doses
    {
        double min, mean, max, d2, d98, dx, dxCc, vx, vxCc;
    };
    // One structure's figures, each part with the inputs it was computed from.
    struct Cached
    {
        std::vector<double> physicalKey, convertedKey, convertedPointsKey, lkbKey, constraintKey;
        Doses physical{}, converted{};
        dvh::Cumulative convertedPoints;
        dvh::Differential convertedBins;
        double gEud = 0, ntcp = 0;
        QVariantList constraints;
        QVariantMap row;
        QByteArray rowKey;
    };
    const Cached &figuresOf(size_t index, const QVariantMap &entry);
    QVariantMap resultRow(size_t index, const QVariantMap &entry, const Cached &c) const;
    // Every structure's row and constraints, when the table is read and stale.
    void evaluateTable() const;
    void computeTable();
    QString lkbNote(const QVariantMap &entry) const;
    const dvh::Structure *chosen() const;
    QString chosenName() const;
    void writeEntry(const QVariantMap &entry);
    QString organOf(const QVariantMap &entry) const;

    dvh::Contents m_contents;
    // Reads under way on other threads; only the newest one's result is shown.
    struct Reading
    {
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };
    std::vector<Reading> m_readings;
    quint64 m_readNumber = 0;
    // The table's inputs when it was last marked; whether it is to be computed.
    QByteArray m_tableKey;
    mutable bool m_tableStale = true;
    quint64 m_contentsNumber = 0; // a new file's structures
    std::vector<Cached> m_cache;
    mutable QHash<QString, QString> m_proposed; // organ proposed per structure name
};
