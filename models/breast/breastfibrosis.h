// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chartrange.h"
#include "core/property.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

// 10-year risk of moderate or severe breast fibrosis after breast-conserving
// surgery and whole-breast irradiation, with and without a tumour-bed boost
// (NKI/AvL model from the EORTC boost versus no boost trial), and its two
// curves over one chosen independent variable.
class BreastFibrosis : public QObject
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "Age,Haematoma,Oedema,MenopauseCombo,Tamoxifen,Chemotherapy,RadiationQualityCombo,BoostTypeCombo,ElectronBeam,MaxDoseKnown,MaxDose")

public:
    enum class Menopause { PREMENOPAUSE = 0, POSTMENOPAUSE = 1 };
    Q_ENUM(Menopause)
    enum class RadiationQuality { COBALT_60 = 0, XRAY_LESS_6MV = 1, XRAY_EQUAL_6MV = 2, XRAY_GREATER_6MV = 3 };
    Q_ENUM(RadiationQuality)
    enum class BoostType { COBALT_60 = 0, XRAY = 1, ELECTRON_BEAM = 2, INTERSTITIAL = 3 };
    Q_ENUM(BoostType)
    enum class Indep { AGE = 0, MAX_DOSE = 1, ELECTRON_BEAM = 2 };
    Q_ENUM(Indep)

    QM_PROPERTY(int, Age)
    QM_PROPERTY(bool, Haematoma)
    QM_PROPERTY(bool, Oedema)
    QM_PROPERTY(BreastFibrosis::Menopause, MenopauseCombo)
    QM_PROPERTY(bool, Tamoxifen)
    QM_PROPERTY(bool, Chemotherapy)
    QM_PROPERTY(BreastFibrosis::RadiationQuality, RadiationQualityCombo)
    QM_PROPERTY(BreastFibrosis::BoostType, BoostTypeCombo)
    QM_PROPERTY(float, ElectronBeam)
    QM_PROPERTY(bool, MaxDoseKnown)
    QM_PROPERTY(float, MaxDose)
    QM_CHART_RANGE()
    QM_PROPERTY(BreastFibrosis::Indep, IndepCombo)
    QM_RESULT(float, RiskBoost)
    QM_RESULT(float, RiskNoBoost)
    // The model holds for a boost that adds at least 5 points of risk.
    QM_RESULT(bool, BoostValid)
    QM_RESULT(QList<qreal>, ChartData1)
    QM_RESULT(QList<qreal>, ChartData2)
    // The chart's variables on offer now, their enum values (in list order) and
    // the label of the current one: the page and the viewer show these, so no
    // document keeps its own copy of the labels or maps a label back.
    QM_RESULT(QStringList, IndepLabels)
    QM_RESULT(QVariantList, IndepValues)
    QM_RESULT(QString, IndepLabel)

public:
    explicit BreastFibrosis(QObject *parent = nullptr);


    // Linear predictors and risk for an age, an effective maximum dose D and an
    // effective electron energy E; every other factor is read from the properties.
    float GetXbetaBoost(int age, float maxDose, float electronEnergy) const;
    float GetXbetaNoBoost(int age, float maxDose) const;
    float GetRisk(bool withBoost, int age, float maxDose, float electronEnergy) const;

private:
    // The predictors from their terms that depend on age, electron energy and
    // maximum dose, each the coefficient times the value in extended precision: a
    // chart computes the terms it does not vary once.
    struct Terms
    {
        long double age;
        long double electron;
        long double dose;
    };
    static Terms terms(bool withBoost, int age, float maxDose, float electronEnergy);
    long double xbetaBoost(const Terms &t) const;
    long double xbetaNoBoost(const Terms &t) const;
    static float riskOf(bool withBoost, long double xbeta);

    float effectiveMaxDose() const;
    float effectiveElectronEnergy() const;
    QList<qreal> chartSeries(bool withBoost) const;

    void UpdateRisk();
    void UpdateChartData();
    void UpdateIndepModel();
    void UpdateIndepLabel();
    // Every variable's label, indexed by the enum.
    static QStringList indepLabels();

    // The chart's variable the model moved away from (no longer offered), to
    // give back when it is offered again; -1 when none or the user chose since.
    int m_movedIndep = -1;
    bool m_movingIndep = false;
};
