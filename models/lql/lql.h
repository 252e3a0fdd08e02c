// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chartrange.h"
#include "core/property.h"
#include "core/wire.h"

#include "models/lql/formulas.h"
#include "models/lql/normalmodel.h"
#include "models/lql/schedule.h"
#include "models/lql/tissue.h"
#include "models/lql/tumormodel.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

// The LQ-L dose-fractionation calculator: a prescription (schedule 1) and an
// equieffective alternative (schedule 2) for one organ at risk (Norm...) and one
// tumour (Tum...), with the treatment calendar, NTCP, the isodose-based dose and
// three chart series. Every input and result is a notifying property; the
// constructor wires each change signal to the routines that depend on it, and
// every routine stores and signals its result only when it changed.
//
// Names shared with a type: the properties NormalModel, TumorModel, Normal and
// Tumor have the C++ getters normalModel(), tumorModel(), normalText() and
// tumorText(), because the classes and enums of those names must keep them.
// The organ and site enums are scoped, as five of their names occur in both.
class Lql : public QObject
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "NormCombo,TumCombo,DosePerFraction,Fractions,NormAlphaBeta,TumAlphaBeta")
    // What the list property Dates holds, for the tools that write it.
    Q_CLASSINFO("Dates elements", "QDate")
    // The organ and tumour enums share names: documents reach them scoped (Lql.Normal.LUNG).
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    // Fixed to int: any integer written through the property system is then a value of
    // the type (reported as invalid where used), not undefined behaviour.
    enum Tissue : int { NORMAL = 0, TUMOR = 1 };
    Q_ENUM(Tissue)
    enum CurieOrFrac : int { CURIETHERAPY = 0, FRACTIONATED = 1 };
    Q_ENUM(CurieOrFrac)
    enum FractionsPerDay : int { ONE = 0, TWO = 1, THREE = 2 };
    Q_ENUM(FractionsPerDay)
    enum Volume : int { ONE_THIRD = 0, TWO_THIRDS = 1, WHOLE = 2 };
    Q_ENUM(Volume)
    enum class Normal {
        ACUTE = 0, LATE = 1, BLADDER = 2, BRACHIAL_PLEXUS = 3, BRAIN = 4, BRAINSTEM = 5, CAUDA_EQUINA = 6,
        COLON = 7, EAR_ACUTE = 8, EAR_LATE = 9, ESOPHAGUS = 10, EYE_LENS = 11, FEMUR = 12, HEART = 13,
        KIDNEY = 14, LARYNX_NECROSIS = 15, LARYNX_EDEMA = 16, LIVER = 17, LUNG = 18, MUCOSA = 19,
        MUSCLE = 20, OPTIC_CHIASM = 21, OPTIC_NERVE = 22, OROPHARYNX = 23, PAROTID = 24, RECTUM = 25,
        RETINA = 26, RIBS = 27, SKIN_ACUTE = 28, SKIN_LATE = 29, INTESTINE = 30, SPINAL_CORD = 31,
        STOMACH = 32, TEMPOROMANDIBULAR = 33, TESTICLE = 34, THYROID = 35
    };
    Q_ENUM(Normal)
    enum class Tumor {
        STANDARD = 0, BREAST = 1, CARCINOMA = 2, ESOPHAGUS = 3, GLIOBLASTOMA = 4, LARYNX = 5,
        LIPOSARCOMA = 6, LUNG = 7, MEDULLOBLASTOMA = 8, MELANOMA = 9, MUCOSA = 10, NASOPHARYNX = 11,
        OROPHARYNX = 12, PROSTATE = 13, RECTUM = 14, SKIN = 15, TONSIL = 16, UTERUS = 17, VOCAL_CORDS = 18
    };
    Q_ENUM(Tumor)
    // What schedule 2 is given: its dose per fraction (the equieffective fraction
    // counts follow) or its number of fractions (the doses per fraction follow).
    // The equieffective total doses NormEQD and TumEQD are counted from it.
    enum Equieffective : int { FROM_DOSE_PER_FRACTION = 0, FROM_FRACTIONS = 1 };
    Q_ENUM(Equieffective)
    enum Dep : int {
        EQ_DOSE_PER_FRACTION = 0,
        CONSTANT_DOSE_PER_FRACTION = 1,
        CONSTANT_TOTAL_DOSE = 2,
        TOLERANCE_DOSE_5 = 3,
        TOLERANCE_DOSE_50 = 4
    };
    Q_ENUM(Dep)

private:
    Q_PROPERTY(NormalModel *NormalModel READ normalModel CONSTANT)
    Q_PROPERTY(TumorModel *TumorModel READ tumorModel CONSTANT)
    QM_PROPERTY(Lql::Dep, DepCombo)
    QM_PROPERTY(Lql::CurieOrFrac, CurieOrFracCombo2)
    QM_PROPERTY(Lql::CurieOrFrac, CurieOrFracCombo)
    QM_PROPERTY(float, CurieTime2)
    QM_PROPERTY(float, CurieTime)
    QM_RESULT(QVariantList, Dates)
    QM_RESULT(int, Days)
    QM_RESULT(QList<int>, DaysOfWeek2)
    QM_RESULT(QList<int>, DaysOfWeek)
    // The weekdays ticked in each schedule's week: a result of the seven flags.
    QM_RESULT(int, DaysToggled2)
    QM_RESULT(int, DaysToggled)
    QM_PROPERTY(float, DosePerFraction2)
    QM_PROPERTY(Lql::Equieffective, EquieffectiveFrom)
    QM_PROPERTY(float, DosePerFraction)
    QM_RESULT(QDate, EndDate)
    QM_PROPERTY(int, Fractions2)
    QM_PROPERTY(int, Fractions)
    QM_PROPERTY(Lql::FractionsPerDay, FractionsPerDayCombo2)
    QM_PROPERTY(Lql::FractionsPerDay, FractionsPerDayCombo)
    QM_PROPERTY(bool, Friday)
    QM_PROPERTY(int, Gaps)
    QM_PROPERTY(float, InterfractionTime2)
    QM_PROPERTY(float, InterfractionTime)
    QM_RESULT(int, IrradiationDays)
    QM_PROPERTY(bool, Monday)
    QM_PROPERTY(float, NormAlphaBeta)
    QM_RESULT(double, NormBed)
    QM_PROPERTY(Lql::Normal, NormCombo)
    QM_RESULT(double, NormCurieRepairFactor2)
    QM_RESULT(double, NormCurieRepairFactor)
    QM_PROPERTY(float, NormDoseRecoveredPerDay)
    QM_RESULT(double, NormEQd)
    QM_RESULT(double, NormEQn)
    QM_RESULT(double, NormEQD)
    QM_RESULT(double, NormFracRepairFactor2)
    QM_RESULT(double, NormFracRepairFactor)
    QM_PROPERTY(float, NormGammaAlpha)
    QM_PROPERTY(int, NormKickOffTime)
    QM_PROPERTY(float, NormPotentialDoublingTime)
    QM_PROPERTY(float, NormRepairHalfTime)
    QM_PROPERTY(bool, NormRepopulationEnabled)
    QM_PROPERTY(float, NormSlope)
    QM_PROPERTY(float, NormTD50_1)
    QM_PROPERTY(float, NormTD50_2)
    QM_PROPERTY(float, NormTD50_3)
    QM_PROPERTY(float, NormTD5_1)
    QM_PROPERTY(float, NormTD5_2)
    QM_PROPERTY(float, NormTD5_3)
    QM_PROPERTY(float, NormTransitionDosePerFraction)
    Q_PROPERTY(QString Normal READ normalText WRITE SetNormal NOTIFY NormalChanged)
public:
    QString normalText() const { return m_Normal; }
    Q_SLOT bool SetNormal(const QString &value);
    Q_SIGNAL void NormalChanged(const QString &Normal);

private:
    QM_PROPERTY(QString, NtcpEndPoint)
    QM_RESULT(double, NtcpTD50)
    QM_RESULT(double, NtcpTD5)
    QM_PROPERTY(bool, Saturday)
    QM_PROPERTY(QDate, StartDate)
    QM_PROPERTY(bool, Sunday)
    QM_PROPERTY(bool, Thursday)
    QM_PROPERTY(bool, Tuesday)
    QM_PROPERTY(float, TumAlpha)
    QM_PROPERTY(float, TumAlphaBeta)
    QM_RESULT(double, TumBed)
    QM_PROPERTY(Lql::Tumor, TumCombo)
    QM_RESULT(double, TumCurieRepairFactor2)
    QM_RESULT(double, TumCurieRepairFactor)
    QM_PROPERTY(float, TumDoseRecoveredPerDay)
    QM_RESULT(double, TumEQd)
    QM_RESULT(double, TumEQn)
    QM_RESULT(double, TumEQD)
    QM_RESULT(double, TumFracRepairFactor2)
    QM_RESULT(double, TumFracRepairFactor)
    QM_PROPERTY(float, TumGammaAlpha)
    QM_PROPERTY(int, TumKickOffTime)
    QM_PROPERTY(float, TumPotentialDoublingTime)
    QM_PROPERTY(float, TumRepairHalfTime)
    QM_PROPERTY(bool, TumRepopulationEnabled)
    QM_PROPERTY(float, TumTransitionDosePerFraction)
    Q_PROPERTY(QString Tumor READ tumorText WRITE SetTumor NOTIFY TumorChanged)
public:
    QString tumorText() const { return m_Tumor; }
    Q_SLOT bool SetTumor(const QString &value);
    Q_SIGNAL void TumorChanged(const QString &Tumor);

private:
    QM_PROPERTY(Lql::Volume, VolumeCombo)
    QM_PROPERTY(bool, Wednesday)
    QM_RESULT(float, Weeks)
    QM_PROPERTY(bool, Sunday2)
    QM_PROPERTY(bool, Monday2)
    QM_PROPERTY(bool, Tuesday2)
    QM_PROPERTY(bool, Wednesday2)
    QM_PROPERTY(bool, Thursday2)
    QM_PROPERTY(bool, Friday2)
    QM_PROPERTY(bool, Saturday2)
    QM_PROPERTY(QString, IsodoseEndpointRisk)
    QM_PROPERTY(float, IsodoseEndpointDosePerFraction)
    QM_PROPERTY(int, IsodoseEndpointFractions)
    QM_RESULT(double, IsodoseEndpointNormBed)
    QM_PROPERTY(int, IsodosePrescription)
    QM_RESULT(double, IsodoseResultDosePerFraction)
    QM_RESULT(int, IsodoseResultFractions)
    QM_RESULT(double, IsodoseResult)
    // Start, End, StepSize, Width; UpdateStepSize() a slot the wiring table names.
    QM_CHART_RANGE_SLOT()
    QM_RESULT(QList<qreal>, ChartData1)
    QM_RESULT(QList<qreal>, ChartData2)
    QM_RESULT(QList<qreal>, ChartData3)
    // Figures the pages show beside the inputs: the prescription's total dose;
    // schedule 2's total dose per tissue, from its given dose per fraction
    // (whole equieffective fractions times d2) or from its given fraction count
    // (n2 times the equieffective dose per fraction); whether the isodose's dose
    // per fraction is beyond a safe size for the organ (the spinal cord
    // tolerates less).
    QM_RESULT(double, TotalDose)
    QM_RESULT(double, NormTotalDose2FromEQn)
    QM_RESULT(double, TumTotalDose2FromEQn)
    QM_RESULT(double, NormTotalDose2FromEQd)
    QM_RESULT(double, TumTotalDose2FromEQd)
    QM_RESULT(bool, IsodoseDoseTooLarge)
    // The isodose prescription's total dose: its dose per fraction as shown (to
    // two decimals) times its fraction count.
    QM_RESULT(double, IsodoseResultTotalDose)
    // Bounds that follow a choice: the chart's largest End (fraction counts or
    // doses) and the longest interval between fractions for the fractions per day.
    QM_RESULT(int, EndMax)
    QM_RESULT(float, InterfractionTimeMax)
    QM_RESULT(float, InterfractionTime2Max)
    // The model in use, in words: one line for the start of the results (LQ or
    // LQ-L, repair, repopulation, where the overall time counts from), and per
    // tissue whether a repopulation term is taken off its BED and equivalent
    // dose (in full for the results, in short for the tiles).
    QM_RESULT(QString, ModelInUse)
    QM_RESULT(QString, NormRepopulationNote)
    QM_RESULT(QString, TumRepopulationNote)
    QM_RESULT(QString, NormRepopulationMark)
    QM_RESULT(QString, TumRepopulationMark)
    // How the equieffective doses were reached: schedule 2 with its own overall
    // time and repopulation (time-corrected), beside the plain LQ figures.
    QM_RESULT(QString, EquieffectiveNote)
    // Whether "# Fractions/day" and the interval between fractions take part:
    // several fractions a day only for fractionated treatment below both
    // transition doses (schedule 2's rule is judged on its given dose per
    // fraction, so it always takes part when its fraction count is given).
    // Where they do not, the schedule has one fraction a day, whatever the
    // hidden field holds.
    QM_RESULT(bool, FractionsPerDayApplies)
    QM_RESULT(bool, FractionsPerDayApplies2)
    QM_RESULT(bool, InterfractionTimeApplies)
    QM_RESULT(bool, InterfractionTimeApplies2)
    // The textbook figures, with no time factor, no repair term and no linear
    // tail: BED = n d (1 + d / (alpha/beta)), EQD2 = BED / (1 + 2 / (alpha/beta)),
    // for the prescription and for schedule 2 as shown (its total dose and dose
    // per fraction for each tissue).
    QM_RESULT(double, NormBedLq)
    QM_RESULT(double, TumBedLq)
    QM_RESULT(double, NormEqd2Lq)
    QM_RESULT(double, TumEqd2Lq)
    QM_RESULT(double, NormBedLq2)
    QM_RESULT(double, TumBedLq2)
    QM_RESULT(double, NormEqd2Lq2)
    QM_RESULT(double, TumEqd2Lq2)
    // The endpoint schedule's total dose, IsodoseEndpointDosePerFraction x
    // IsodoseEndpointFractions.
    QM_RESULT(double, IsodoseEndpointTotalDose)
    // Why the inputs cannot be computed as given (a week with no treatment
    // day), empty when they can: the tool refuses such a request.
    Q_CLASSINFO("Refusal", "InputRefusal")
    QM_RESULT(QString, InputRefusal)
    // Which schedule-2 field a request gives, when it does not say
    // EquieffectiveFrom: the one of the two it writes (with both or neither,
    // the object's own choice stays).
    Q_CLASSINFO("Implied EquieffectiveFrom", "DosePerFraction2=FROM_DOSE_PER_FRACTION,Fractions2=FROM_FRACTIONS")

public:
    explicit Lql(QObject *parent = nullptr);

    ::NormalModel *normalModel() const { return m_normalModel; }
    ::TumorModel *tumorModel() const { return m_tumorModel; }


    // A weekday of the pages' weeks ("Monday", or "Monday2" for schedule 2)
    // switched over; the last day ticked of a week stays ticked, so a course
    // always has a treatment day. Returns whether the flag changed.
    Q_INVOKABLE bool toggleWeekday(const QString &flag);

    // The tumour's dose recovered per day (lql::TumorDoseRecoveredPerDay) for
    // the site named `site`; the model applies it when a site is chosen,
    // repopulation is switched on, or alpha or Tpot change while it is on.
    Q_INVOKABLE static double getTumDoseRecoveredPerDay(double alpha, double potentialDoublingTime,
                                                        const QString &site);

    // The pages' choices, as one routine each so the window and the tool cannot
    // differ. An organ (a NormalModel row) writes NormCombo, its name, endpoint,
    // LQ-L parameters, isodose endpoint and tolerance doses, and its repopulation
    // values while repopulation is on; a tumour (a TumorModel row) writes TumCombo,
    // its name and LQ-L parameters, and while repopulation is on its times, alpha
    // and the recovered dose from them. One write at a time, in the order the pages
    // have always used (each runs its dependants before the next). Choosing what
    // is already chosen, or a row outside the library, writes nothing.
    Q_INVOKABLE void selectOrgan(int index);
    Q_INVOKABLE void selectTumour(int index);

    // The chart's dependent variable: moving between fraction counts and doses
    // starts the range afresh (1 to 100 fractions, 1 to 150 Gy) before the choice.
    Q_INVOKABLE void selectDependent(int index);
    // The edit icons of schedule 2: a tissue's equieffective dose per fraction
    // (or whole count of fractions) becomes schedule 2's given one, and
    // EquieffectiveFrom says so.
    Q_INVOKABLE void useEquieffectiveDosePerFraction(int tissue);
    Q_INVOKABLE void useEquieffectiveFractions(int tissue);

    // The largest End for a dependent variable.
    static int endMaximum(int dep);

    // A series holds one value per chart label; a range with more labels than
    // this is left empty rather than computed (the pages never come near it:
    // their range of at most 150 in steps of at least 2 has 75 labels).
    static constexpr long long kEmptyChartAbove = 256;

    // The wiring as data: each routine with the change signals that start it, in
    // the order of the routines' first runs, and the connections added beyond the
    // listed ones, each with its reason. The constructor runs both tables.
    static const std::vector<qm::WiringRow> &wiring();
    static const std::vector<qm::AddedConnection> &addedConnections();

signals:
    void FractionsPerDay2Changed(int FractionsPerDay2);
    void FractionsPerDayChanged(int FractionsPerDay);

public slots:
    void UpdateDaysOfWeek2();
    void UpdateDaysOfWeek();
    void UpdateEndDate();
    void UpdateNormCurieRepairFactor2();
    void UpdateNormCurieRepairFactor();
    void UpdateNormFracRepairFactor2();
    void UpdateNormFracRepairFactor();
    void UpdateTumCurieRepairFactor2();
    void UpdateTumCurieRepairFactor();
    void UpdateTumFracRepairFactor2();
    void UpdateTumFracRepairFactor();
    void UpdateNtcpTD50();
    void UpdateNtcpTD5();
    void UpdateChartData1();
    void UpdateChartData2();
    void UpdateChartData3();

private slots:
    void UpdateShownFigures();
    // A repopulation switch turned on loads the chosen organ's (tumour site's)
    // times and recovered dose from the library (the tumour's from its current
    // alpha); turned off, nothing is recovered and the times are neutral. These
    // write inputs, as a choice does: they are not Update routines of results.
    void loadNormRepopulation();
    void loadTumRepopulation();
    // While the tumour repopulates, its dose recovered per day follows alpha
    // and Tpot by the library's rule; a value typed in between stays until
    // one of them changes again. An input rule too, not a result routine.
    void loadTumDoseRecoveredPerDay();
    void UpdateFractionsPerDay();
    void UpdateFractionsPerDay2();
    void UpdateNormBed();
    void UpdateTumBed();
    void UpdateNormEQn();
    void UpdateTumEQn();
    void UpdateNormEQd();
    void UpdateTumEQd();
    void UpdateNormEQDFromEQn();
    void UpdateTumEQDFromEQn();
    void UpdateNormEQDFromEQd();
    void UpdateTumEQDFromEQd();
    void UpdateIsodose();
    void UpdateNtcpVolume();

private:
    void UpdateTimeFactorTexts();

    // The routines of the Norm/Tum and ...2 families are one routine each,
    // given the tissue and the course (the prescription or schedule 2); the
    // slots above keep their names for the wiring and call these.
    enum Course : int { PRESCRIPTION = 0, SCHEDULE_2 = 1 };
    enum class Repair { CURIE, FRAC };
    struct Side;
    static const Side &side(Tissue tissue);
    void updateDaysOfWeek(Course course);
    void applyFractionsPerDay(Course course, bool applies);
    void updateRepairFactor(Repair kind, Tissue tissue, Course course);
    void updateBed(Tissue tissue);
    void updateEQn(Tissue tissue);
    void updateEQd(Tissue tissue);
    void updateEQDFromEQn(Tissue tissue);
    void updateEQDFromEQd(Tissue tissue);
    // The two tissues and the two courses as plain values (models/lql/tissue.h,
    // schedule.h), read from the properties that hold them; the formulas are
    // theirs. The schedules carry the counts in use (fractions a day, treatment
    // days a week) as this object last derived them.
    lql::LqlTissue normTissue() const;
    lql::LqlTissue tumTissue() const;
    lql::LqlTissue tissueOf(Tissue tissue) const;
    lql::LqlSchedule prescription() const;
    lql::LqlSchedule schedule2() const;
    lql::LqlSchedule scheduleOf(Course course) const;
    // Schedule 2 as the searches see it for a tissue: with its repair factors.
    lql::SearchSchedule schedule2Of(Tissue tissue) const;
    QList<qreal> chartSeries(Tissue tissue, Volume volume) const;

    ::NormalModel *m_normalModel = nullptr;
    ::TumorModel *m_tumorModel = nullptr;
    QString m_Normal;
    QString m_Tumor;
    int m_FractionsPerDay = 1;
    int m_FractionsPerDay2 = 1;
    float m_SelectedTD50 = 0;
    float m_SelectedTD5 = 0;
};
