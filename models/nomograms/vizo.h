// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chartrange.h"
#include "core/enum.h"
#include "core/declared.h"
#include "core/property.h"

#include <QList>
#include <QObject>

#include <array>
#include <cstddef>
#include <vector>

// Base of the nine survival nomograms: the inputs they all share (age, sex, a
// horizon in years) and the chart's range, width, step and up to three series.
// The step follows Start, End and Width; each subclass wires its own results
// and series, building the series with the protected helpers below.
class Vizo : public QObject
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "Age,Sex")

    QM_PROPERTY(int, Age)
    QM_PROPERTY(Enum::Sex, Sex)
    QM_PROPERTY(int, Years)
    QM_CHART_RANGE()
    // The largest End of the chart's current independent variable.
    QM_RESULT(int, EndMax)
    // Where the age lies outside what the model was developed on, or where
    // the model floors it, the words that say so; empty otherwise.
    QM_RESULT(QString, InputWarning)
    QM_RESULT(QList<qreal>, ChartData1)
    QM_RESULT(QList<qreal>, ChartData2)
    QM_RESULT(QList<qreal>, ChartData3)

public:
    explicit Vizo(QObject *parent = nullptr);

    // Charts another independent variable over 0 to end: Start and End are
    // written before IndepCombo, so the chart never spans the old range in the
    // new variable (a month range past the end of a baseline table). Prints
    // "Vizo::selectIndep(): IndepCombo is not available" where the nomogram
    // offers no choice of variable, and changes nothing.
    Q_INVOKABLE void selectIndep(int indep, int end);
    // The page's choice of independent variable: the range starts afresh at 0
    // to the variable's own largest End, or, for a nomogram whose variables
    // share one range, only the variable changes.
    Q_INVOKABLE void selectIndep(int indep);

    // The youngest age the survival nomograms' adult cohorts hold.
    static constexpr int kAdultAge = 18;

    // EndMax for each independent variable (one entry for a nomogram without a choice).
    const QList<int> &indepEnds() const { return m_indepEnds; }

protected:
    void UpdateInputWarning();

    // How the nomogram takes the age: not at all (the warning then stays
    // empty), or with its age term held at `floor` for younger patients (0: none).
    void setAgeRule(bool usesAge, int floor = 0);
    Q_SLOT void UpdateEndMax();

    // Declares the largest End of each independent variable and whether a new
    // variable starts its range afresh; wires EndMax to the variable's choice.
    void setIndepEnds(const QList<int> &ends, bool resetsRange = true);

    // 12 x Years whole months, without int overflow.
    qint64 horizonMonths() const { return 12 * qint64(m_Years); }

    // One series per arm: value(arm, x) at each x of the chart's range, taking
    // the arms in their listed order at each x.
    template <typename Arm, std::size_t K, typename Value>
    std::array<QList<qreal>, K> armSeries(const Arm (&arms)[K], Value value) const
    {
        std::array<QList<qreal>, K> series;
        qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int x) {
            for (std::size_t i = 0; i < K; ++i)
                series[i] << value(arms[i], x);
        });
        return series;
    }

    // One series per arm from the arm's parameter at Age, param(arm, Age), taken
    // once per arm at the first point: value(p, x) at each x of the chart's range.
    template <typename Arm, std::size_t K, typename Param, typename Value>
    std::array<QList<qreal>, K> armSeriesAtAge(const Arm (&arms)[K], Param param, Value value) const
    {
        std::array<QList<qreal>, K> series;
        std::array<decltype(param(arms[0], m_Age)), K> p{};
        bool first = true;
        qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int x) {
            if (first) {
                for (std::size_t i = 0; i < K; ++i)
                    p[i] = param(arms[i], m_Age);
                first = false;
            }
            for (std::size_t i = 0; i < K; ++i)
                series[i] << value(p[i], x);
        });
        return series;
    }

    // Median survival (months) or overall survival (percent) of each arm, as dep
    // picks, charted over the age (survival at the horizon) or the months of
    // survival (parameter at Age), as indep picks. model gives Median(p) and
    // Percent(month, p) of the arm's parameter p = param(arm, age); over the
    // months each arm's parameter, and its median, is taken once. A dep or
    // indep outside its enum prints its error line and leaves no series.
    template <typename Arm, std::size_t K, typename Dep, typename Indep, typename Model, typename Param>
    std::array<QList<qreal>, K> survivalSeries(const Arm (&arms)[K], Dep dep, Indep indep, const Model &model,
                                               Param param, const char *depInvalid, const char *indepInvalid) const
    {
        std::array<QList<qreal>, K> series;
        const qint64 horizon = horizonMonths();
        switch (dep) {
        case Dep::MEDIAN_SURVIVAL:
            switch (indep) {
            case Indep::AGE:
                series = armSeries(arms, [&](const Arm &arm, int x) { return float(model.Median(param(arm, x))); });
                break;
            case Indep::MONTHS: {
                const auto median = [&](const Arm &arm, int age) { return float(model.Median(param(arm, age))); };
                series = armSeriesAtAge(arms, median, [](float m, int) { return m; });
                break;
            }
            default:
                qm::errorLine(indepInvalid);
                break;
            }
            break;
        case Dep::OVERALL_SURVIVAL:
            switch (indep) {
            case Indep::AGE:
                series = armSeries(arms, [&](const Arm &arm, int x) { return model.Percent(horizon, param(arm, x)); });
                break;
            case Indep::MONTHS:
                series = armSeriesAtAge(arms, param, [&](float p, int x) { return model.Percent(x, p); });
                break;
            default:
                qm::errorLine(indepInvalid);
                break;
            }
            break;
        default:
            qm::errorLine(depInvalid);
            break;
        }
        return series;
    }

    // The chart of a conditional survival nomogram: at each x of the chart's
    // range, point(age, monthsSurvived, further) with x standing for the input
    // indep picks (AGE, MONTHS_SURVIVED or MONTHS) and the others at Age,
    // monthsSurvived and the horizon. An indep outside its enum gives no point.
    template <typename Indep, typename Point>
    QList<qreal> ConditionalSeries(Indep indep, int monthsSurvived, Point point) const
    {
        QList<qreal> series;
        switch (indep) {
        case Indep::AGE:
            qm::forEachChartPoint(m_Start, m_End, m_StepSize,
                                  [&](int x) { series << point(x, monthsSurvived, horizonMonths()); });
            break;
        case Indep::MONTHS_SURVIVED:
            qm::forEachChartPoint(m_Start, m_End, m_StepSize,
                                  [&](int x) { series << point(m_Age, x, horizonMonths()); });
            break;
        case Indep::MONTHS:
            qm::forEachChartPoint(m_Start, m_End, m_StepSize,
                                  [&](int x) { series << point(m_Age, monthsSurvived, x); });
            break;
        default:
            break;
        }
        return series;
    }

private:
    QList<int> m_indepEnds{100};
    bool m_resetsRange = true;
    bool m_usesAge = true;
    int m_ageFloor = 0;
};

namespace vizo {

// How the figures of the two comparisons that two nomograms each make are
// shown: surgery alone against surgery followed by radiation, with the net
// benefit the page shows (NSCLC, oral cavity), and against surgery followed by
// chemotherapy or chemoradiation (gallbladder, pancreas).
const std::vector<qm::Result> &surgeryRadiationResults();
const std::vector<qm::Result> &surgeryChemoradiationResults();

} // namespace vizo
