#include "lql.h"

#include "calendar.h"
#include "chart.h"

#include <cmath>
#include <limits>

Lql::Lql(QObject *parent)
    : QObject(parent), m_normalModel(new ::NormalModel(this)), m_tumorModel(new ::TumorModel(this))
{
    m_DepCombo = EQ_DOSE_PER_FRACTION;
    m_CurieOrFracCombo2 = FRACTIONATED;
    m_CurieOrFracCombo = FRACTIONATED;
    m_CurieTime2 = 2;
    m_CurieTime = 2;
    m_DaysOfWeek2 = {5, 4, 3, 2, 1};
    m_DaysOfWeek = {5, 4, 3, 2, 1};
    m_DaysToggled2 = 5;
    m_DaysToggled = 5;
    m_DosePerFraction2 = 2;
    m_DosePerFraction = 5;
    m_Fractions2 = 17;
    m_Fractions = 5;
    m_FractionsPerDayCombo2 = ONE;
    m_FractionsPerDayCombo = ONE;
    m_Friday = true;
    m_Gaps = 0;
    m_InterfractionTime2 = 8;
    m_InterfractionTime = 8;
    m_Monday = true;
    m_NormAlphaBeta = 2;
    m_NormCombo = Normal::LATE;
    m_NormDoseRecoveredPerDay = 0.3f;
    m_NormGammaAlpha = 5;
    m_NormKickOffTime = 28;
    m_NormPotentialDoublingTime = 5;
    m_NormRepairHalfTime = 5;
    m_NormRepopulationEnabled = true;
    m_NormSlope = 0.12f;
    m_NormTD50_1 = 85;
    m_NormTD50_2 = 78;
    m_NormTD50_3 = 70;
    m_NormTD5_1 = 70;
    m_NormTD5_2 = 60;
    m_NormTD5_3 = 55;
    m_NormTransitionDosePerFraction = 10;
    m_Normal = QStringLiteral("Late-Reacting");
    m_Saturday = false;
    m_StartDate = QDate::currentDate();
    m_Sunday = false;
    m_Thursday = true;
    m_Tuesday = true;
    m_TumAlpha = 0.35f;
    m_TumAlphaBeta = 10;
    m_TumCombo = Tumor::STANDARD;
    m_TumDoseRecoveredPerDay = 0.5f;
    m_TumGammaAlpha = 5;
    m_TumKickOffTime = 21;
    m_TumPotentialDoublingTime = 3;
    m_TumRepairHalfTime = 1.5f;
    m_TumRepopulationEnabled = true;
    m_TumTransitionDosePerFraction = 20;
    m_Tumor = QStringLiteral("Standard Tumor");
    m_VolumeCombo = WHOLE;
    m_Wednesday = true;
    m_Sunday2 = false;
    m_Monday2 = true;
    m_Tuesday2 = true;
    m_Wednesday2 = true;
    m_Thursday2 = true;
    m_Friday2 = true;
    m_Saturday2 = false;
    m_IsodoseEndpointDosePerFraction = 2;
    m_IsodoseEndpointFractions = 10;
    m_IsodosePrescription = 100;
    m_Start = 1;
    m_End = 50;
    m_StepSize = 10;
    m_Width = 480;
    m_FractionsPerDay = 1;
    m_FractionsPerDay2 = 1;

    // Every enum that a signal carries, so that observers of the signal (the
    // interface's handlers, signal spies) can read its argument.
    qRegisterMetaType<Lql::CurieOrFrac>();
    qRegisterMetaType<Lql::FractionsPerDay>();
    qRegisterMetaType<Lql::Volume>();
    qRegisterMetaType<Lql::Dep>();
    qRegisterMetaType<Lql::Normal>();
    qRegisterMetaType<Lql::Tumor>();

    // Each routine is connected to the signals it listens to and then run once,
    // so its first results already reach the routines connected before it. For
    // every signal the routines run in the order they are connected here.
    auto link = [this](auto signal, auto routine) { connect(this, signal, this, routine, Qt::DirectConnection); };

    // UpdateDaysOfWeek
    link(&Lql::MondayChanged, &Lql::UpdateDaysOfWeek);
    link(&Lql::TuesdayChanged, &Lql::UpdateDaysOfWeek);
    link(&Lql::WednesdayChanged, &Lql::UpdateDaysOfWeek);
    link(&Lql::ThursdayChanged, &Lql::UpdateDaysOfWeek);
    link(&Lql::FridayChanged, &Lql::UpdateDaysOfWeek);
    link(&Lql::SaturdayChanged, &Lql::UpdateDaysOfWeek);
    link(&Lql::SundayChanged, &Lql::UpdateDaysOfWeek);
    UpdateDaysOfWeek();

    // UpdateDaysOfWeek2
    link(&Lql::Monday2Changed, &Lql::UpdateDaysOfWeek2);
    link(&Lql::Tuesday2Changed, &Lql::UpdateDaysOfWeek2);
    link(&Lql::Wednesday2Changed, &Lql::UpdateDaysOfWeek2);
    link(&Lql::Thursday2Changed, &Lql::UpdateDaysOfWeek2);
    link(&Lql::Friday2Changed, &Lql::UpdateDaysOfWeek2);
    link(&Lql::Saturday2Changed, &Lql::UpdateDaysOfWeek2);
    link(&Lql::Sunday2Changed, &Lql::UpdateDaysOfWeek2);
    UpdateDaysOfWeek2();

    // UpdateFractionsPerDay2
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateFractionsPerDay2);
    UpdateFractionsPerDay2();

    // UpdateFractionsPerDay
    link(&Lql::FractionsPerDayComboChanged, &Lql::UpdateFractionsPerDay);
    UpdateFractionsPerDay();

    // UpdateNormCurieRepairFactor
    link(&Lql::CurieOrFracComboChanged, &Lql::UpdateNormCurieRepairFactor);
    link(&Lql::NormRepairHalfTimeChanged, &Lql::UpdateNormCurieRepairFactor);
    UpdateNormCurieRepairFactor();

    // UpdateTumCurieRepairFactor
    link(&Lql::CurieOrFracComboChanged, &Lql::UpdateTumCurieRepairFactor);
    UpdateTumCurieRepairFactor();

    // UpdateNormCurieRepairFactor2
    link(&Lql::CurieOrFracCombo2Changed, &Lql::UpdateNormCurieRepairFactor2);
    UpdateNormCurieRepairFactor2();

    // UpdateTumCurieRepairFactor2
    link(&Lql::CurieOrFracCombo2Changed, &Lql::UpdateTumCurieRepairFactor2);
    UpdateTumCurieRepairFactor2();

    // UpdateNormFracRepairFactor
    link(&Lql::FractionsPerDayComboChanged, &Lql::UpdateNormFracRepairFactor);
    link(&Lql::FractionsPerDayChanged, &Lql::UpdateNormFracRepairFactor);
    link(&Lql::NormRepopulationEnabledChanged, &Lql::UpdateNormFracRepairFactor);
    UpdateNormFracRepairFactor();

    // UpdateNormFracRepairFactor2
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateNormFracRepairFactor2);
    link(&Lql::NormRepopulationEnabledChanged, &Lql::UpdateNormFracRepairFactor2);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateNormFracRepairFactor2);
    link(&Lql::InterfractionTime2Changed, &Lql::UpdateNormFracRepairFactor2);
    UpdateNormFracRepairFactor2();

    // UpdateTumFracRepairFactor
    link(&Lql::FractionsPerDayComboChanged, &Lql::UpdateTumFracRepairFactor);
    link(&Lql::FractionsPerDayChanged, &Lql::UpdateTumFracRepairFactor);
    link(&Lql::InterfractionTimeChanged, &Lql::UpdateTumFracRepairFactor);
    link(&Lql::TumRepopulationEnabledChanged, &Lql::UpdateTumFracRepairFactor);
    UpdateTumFracRepairFactor();

    // UpdateTumFracRepairFactor2
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateTumFracRepairFactor2);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateTumFracRepairFactor2);
    link(&Lql::InterfractionTime2Changed, &Lql::UpdateTumFracRepairFactor2);
    link(&Lql::TumRepopulationEnabledChanged, &Lql::UpdateTumFracRepairFactor2);
    link(&Lql::TumRepairHalfTimeChanged, &Lql::UpdateTumFracRepairFactor2);
    UpdateTumFracRepairFactor2();

    // UpdateEndDate
    link(&Lql::FractionsPerDayChanged, &Lql::UpdateEndDate);
    link(&Lql::DaysOfWeekChanged, &Lql::UpdateEndDate);
    link(&Lql::FractionsChanged, &Lql::UpdateEndDate);
    link(&Lql::GapsChanged, &Lql::UpdateEndDate);
    link(&Lql::IrradiationDaysChanged, &Lql::UpdateEndDate);
    link(&Lql::StartDateChanged, &Lql::UpdateEndDate);
    UpdateEndDate();

    // UpdateNormBed
    link(&Lql::NormRepopulationEnabledChanged, &Lql::UpdateNormBed);
    link(&Lql::FractionsChanged, &Lql::UpdateNormBed);
    link(&Lql::DaysChanged, &Lql::UpdateNormBed);
    link(&Lql::DosePerFractionChanged, &Lql::UpdateNormBed);
    link(&Lql::NormAlphaBetaChanged, &Lql::UpdateNormBed);
    link(&Lql::NormCurieRepairFactorChanged, &Lql::UpdateNormBed);
    link(&Lql::NormFracRepairFactorChanged, &Lql::UpdateNormBed);
    link(&Lql::NormGammaAlphaChanged, &Lql::UpdateNormBed);
    link(&Lql::NormTransitionDosePerFractionChanged, &Lql::UpdateNormBed);
    UpdateNormBed();

    // UpdateTumBed
    link(&Lql::TumRepopulationEnabledChanged, &Lql::UpdateTumBed);
    link(&Lql::FractionsChanged, &Lql::UpdateTumBed);
    link(&Lql::DaysChanged, &Lql::UpdateTumBed);
    link(&Lql::DosePerFractionChanged, &Lql::UpdateTumBed);
    link(&Lql::TumAlphaBetaChanged, &Lql::UpdateTumBed);
    link(&Lql::TumCurieRepairFactorChanged, &Lql::UpdateTumBed);
    link(&Lql::TumDoseRecoveredPerDayChanged, &Lql::UpdateTumBed);
    link(&Lql::TumFracRepairFactorChanged, &Lql::UpdateTumBed);
    link(&Lql::TumGammaAlphaChanged, &Lql::UpdateTumBed);
    link(&Lql::TumKickOffTimeChanged, &Lql::UpdateTumBed);
    link(&Lql::TumTransitionDosePerFractionChanged, &Lql::UpdateTumBed);
    UpdateTumBed();

    // UpdateNormEQn
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateNormEQn);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateNormEQn);
    link(&Lql::NormAlphaBetaChanged, &Lql::UpdateNormEQn);
    link(&Lql::NormGammaAlphaChanged, &Lql::UpdateNormEQn);
    link(&Lql::NormTransitionDosePerFractionChanged, &Lql::UpdateNormEQn);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateNormEQn);
    link(&Lql::DosePerFraction2Changed, &Lql::UpdateNormEQn);
    link(&Lql::NormBedChanged, &Lql::UpdateNormEQn);
    link(&Lql::NormCurieRepairFactor2Changed, &Lql::UpdateNormEQn);
    link(&Lql::NormDoseRecoveredPerDayChanged, &Lql::UpdateNormEQn);
    link(&Lql::NormFracRepairFactor2Changed, &Lql::UpdateNormEQn);
    UpdateNormEQn();

    // UpdateTumEQn
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateTumEQn);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateTumEQn);
    link(&Lql::TumAlphaBetaChanged, &Lql::UpdateTumEQn);
    link(&Lql::TumDoseRecoveredPerDayChanged, &Lql::UpdateTumEQn);
    link(&Lql::TumKickOffTimeChanged, &Lql::UpdateTumEQn);
    link(&Lql::TumTransitionDosePerFractionChanged, &Lql::UpdateTumEQn);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateTumEQn);
    link(&Lql::DosePerFraction2Changed, &Lql::UpdateTumEQn);
    link(&Lql::TumBedChanged, &Lql::UpdateTumEQn);
    link(&Lql::TumCurieRepairFactor2Changed, &Lql::UpdateTumEQn);
    link(&Lql::TumFracRepairFactor2Changed, &Lql::UpdateTumEQn);
    UpdateTumEQn();

    // UpdateNormEQd
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateNormEQd);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateNormEQd);
    link(&Lql::NormAlphaBetaChanged, &Lql::UpdateNormEQd);
    link(&Lql::NormGammaAlphaChanged, &Lql::UpdateNormEQd);
    link(&Lql::NormTransitionDosePerFractionChanged, &Lql::UpdateNormEQd);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateNormEQd);
    link(&Lql::NormBedChanged, &Lql::UpdateNormEQd);
    link(&Lql::NormCurieRepairFactor2Changed, &Lql::UpdateNormEQd);
    link(&Lql::NormFracRepairFactor2Changed, &Lql::UpdateNormEQd);
    link(&Lql::Fractions2Changed, &Lql::UpdateNormEQd);
    UpdateNormEQd();

    // UpdateTumEQd
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateTumEQd);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateTumEQd);
    link(&Lql::TumKickOffTimeChanged, &Lql::UpdateTumEQd);
    link(&Lql::TumTransitionDosePerFractionChanged, &Lql::UpdateTumEQd);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateTumEQd);
    link(&Lql::TumBedChanged, &Lql::UpdateTumEQd);
    link(&Lql::TumCurieRepairFactor2Changed, &Lql::UpdateTumEQd);
    link(&Lql::TumFracRepairFactor2Changed, &Lql::UpdateTumEQd);
    link(&Lql::Fractions2Changed, &Lql::UpdateTumEQd);
    UpdateTumEQd();

    // UpdateNormEQDFromEQd
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateNormEQDFromEQd);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateNormEQDFromEQd);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateNormEQDFromEQd);
    link(&Lql::NormBedChanged, &Lql::UpdateNormEQDFromEQd);
    link(&Lql::NormCurieRepairFactor2Changed, &Lql::UpdateNormEQDFromEQd);
    link(&Lql::NormFracRepairFactor2Changed, &Lql::UpdateNormEQDFromEQd);
    link(&Lql::Fractions2Changed, &Lql::UpdateNormEQDFromEQd);
    link(&Lql::NormEQnChanged, &Lql::UpdateNormEQDFromEQd);
    UpdateNormEQDFromEQd();

    // UpdateTumEQDFromEQd
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateTumEQDFromEQd);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateTumEQDFromEQd);
    link(&Lql::TumKickOffTimeChanged, &Lql::UpdateTumEQDFromEQd);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateTumEQDFromEQd);
    link(&Lql::TumBedChanged, &Lql::UpdateTumEQDFromEQd);
    link(&Lql::TumCurieRepairFactor2Changed, &Lql::UpdateTumEQDFromEQd);
    link(&Lql::TumFracRepairFactor2Changed, &Lql::UpdateTumEQDFromEQd);
    link(&Lql::Fractions2Changed, &Lql::UpdateTumEQDFromEQd);
    link(&Lql::TumEQnChanged, &Lql::UpdateTumEQDFromEQd);
    UpdateTumEQDFromEQd();

    // UpdateNormEQDFromEQn
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::NormBedChanged, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::NormCurieRepairFactor2Changed, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::NormFracRepairFactor2Changed, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::NormEQnChanged, &Lql::UpdateNormEQDFromEQn);
    UpdateNormEQDFromEQn();

    // UpdateTumEQDFromEQn
    link(&Lql::FractionsPerDayCombo2Changed, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::TumAlphaBetaChanged, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::TumGammaAlphaChanged, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::TumKickOffTimeChanged, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::TumTransitionDosePerFractionChanged, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::TumBedChanged, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::TumCurieRepairFactor2Changed, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::TumFracRepairFactor2Changed, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::TumEQnChanged, &Lql::UpdateTumEQDFromEQn);
    UpdateTumEQDFromEQn();

    // UpdateIsodose
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateIsodose);
    link(&Lql::FractionsChanged, &Lql::UpdateIsodose);
    link(&Lql::DosePerFractionChanged, &Lql::UpdateIsodose);
    link(&Lql::NormAlphaBetaChanged, &Lql::UpdateIsodose);
    link(&Lql::NormTransitionDosePerFractionChanged, &Lql::UpdateIsodose);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateIsodose);
    link(&Lql::NormCurieRepairFactor2Changed, &Lql::UpdateIsodose);
    link(&Lql::NormFracRepairFactor2Changed, &Lql::UpdateIsodose);
    link(&Lql::IsodoseEndpointDosePerFractionChanged, &Lql::UpdateIsodose);
    link(&Lql::IsodoseEndpointFractionsChanged, &Lql::UpdateIsodose);
    link(&Lql::IsodosePrescriptionChanged, &Lql::UpdateIsodose);
    UpdateIsodose();

    // UpdateNtcpVolume
    link(&Lql::VolumeComboChanged, &Lql::UpdateNtcpVolume);
    link(&Lql::NormTD50_1Changed, &Lql::UpdateNtcpVolume);
    link(&Lql::NormTD50_2Changed, &Lql::UpdateNtcpVolume);
    link(&Lql::NormTD50_3Changed, &Lql::UpdateNtcpVolume);
    UpdateNtcpVolume();

    // UpdateNtcpTD50
    link(&Lql::VolumeComboChanged, &Lql::UpdateNtcpTD50);
    link(&Lql::NormTD50_1Changed, &Lql::UpdateNtcpTD50);
    link(&Lql::NormTD50_3Changed, &Lql::UpdateNtcpTD50);
    link(&Lql::NormEQDChanged, &Lql::UpdateNtcpTD50);
    UpdateNtcpTD50();

    // UpdateNtcpTD5
    link(&Lql::VolumeComboChanged, &Lql::UpdateNtcpTD5);
    link(&Lql::NormEQDChanged, &Lql::UpdateNtcpTD5);
    link(&Lql::NormTD5_1Changed, &Lql::UpdateNtcpTD5);
    link(&Lql::NormTD5_2Changed, &Lql::UpdateNtcpTD5);
    link(&Lql::NormTD5_3Changed, &Lql::UpdateNtcpTD5);
    UpdateNtcpTD5();

    // UpdateStepSize
    link(&Lql::StartChanged, &Lql::UpdateStepSize);
    link(&Lql::EndChanged, &Lql::UpdateStepSize);
    link(&Lql::WidthChanged, &Lql::UpdateStepSize);
    UpdateStepSize();

    // UpdateChartData1
    link(&Lql::FractionsChanged, &Lql::UpdateChartData1);
    link(&Lql::DosePerFractionChanged, &Lql::UpdateChartData1);
    link(&Lql::NormAlphaBetaChanged, &Lql::UpdateChartData1);
    link(&Lql::NormCurieRepairFactorChanged, &Lql::UpdateChartData1);
    link(&Lql::NormFracRepairFactorChanged, &Lql::UpdateChartData1);
    link(&Lql::NormGammaAlphaChanged, &Lql::UpdateChartData1);
    link(&Lql::TumAlphaBetaChanged, &Lql::UpdateChartData1);
    link(&Lql::TumCurieRepairFactorChanged, &Lql::UpdateChartData1);
    link(&Lql::TumDoseRecoveredPerDayChanged, &Lql::UpdateChartData1);
    link(&Lql::TumFracRepairFactorChanged, &Lql::UpdateChartData1);
    link(&Lql::TumKickOffTimeChanged, &Lql::UpdateChartData1);
    link(&Lql::NormBedChanged, &Lql::UpdateChartData1);
    link(&Lql::TumBedChanged, &Lql::UpdateChartData1);
    link(&Lql::NormTD50_1Changed, &Lql::UpdateChartData1);
    link(&Lql::NormTD50_3Changed, &Lql::UpdateChartData1);
    link(&Lql::NormTD5_1Changed, &Lql::UpdateChartData1);
    link(&Lql::NormTD5_2Changed, &Lql::UpdateChartData1);
    link(&Lql::StartChanged, &Lql::UpdateChartData1);
    link(&Lql::EndChanged, &Lql::UpdateChartData1);
    link(&Lql::CurieTimeChanged, &Lql::UpdateChartData1);
    link(&Lql::DepComboChanged, &Lql::UpdateChartData1);
    link(&Lql::NormSlopeChanged, &Lql::UpdateChartData1);
    link(&Lql::StepSizeChanged, &Lql::UpdateChartData1);
    UpdateChartData1();

    // UpdateChartData2
    link(&Lql::FractionsChanged, &Lql::UpdateChartData2);
    link(&Lql::NormAlphaBetaChanged, &Lql::UpdateChartData2);
    link(&Lql::NormCurieRepairFactorChanged, &Lql::UpdateChartData2);
    link(&Lql::NormFracRepairFactorChanged, &Lql::UpdateChartData2);
    link(&Lql::TumCurieRepairFactorChanged, &Lql::UpdateChartData2);
    link(&Lql::TumFracRepairFactorChanged, &Lql::UpdateChartData2);
    link(&Lql::TumKickOffTimeChanged, &Lql::UpdateChartData2);
    link(&Lql::NormBedChanged, &Lql::UpdateChartData2);
    link(&Lql::TumBedChanged, &Lql::UpdateChartData2);
    link(&Lql::NormTD5_1Changed, &Lql::UpdateChartData2);
    link(&Lql::StartChanged, &Lql::UpdateChartData2);
    link(&Lql::EndChanged, &Lql::UpdateChartData2);
    link(&Lql::DepComboChanged, &Lql::UpdateChartData2);
    link(&Lql::StepSizeChanged, &Lql::UpdateChartData2);
    UpdateChartData2();

    // UpdateChartData3
    link(&Lql::FractionsChanged, &Lql::UpdateChartData3);
    link(&Lql::NormCurieRepairFactorChanged, &Lql::UpdateChartData3);
    link(&Lql::NormFracRepairFactorChanged, &Lql::UpdateChartData3);
    link(&Lql::TumCurieRepairFactorChanged, &Lql::UpdateChartData3);
    link(&Lql::TumDoseRecoveredPerDayChanged, &Lql::UpdateChartData3);
    link(&Lql::TumFracRepairFactorChanged, &Lql::UpdateChartData3);
    link(&Lql::TumGammaAlphaChanged, &Lql::UpdateChartData3);
    link(&Lql::TumKickOffTimeChanged, &Lql::UpdateChartData3);
    link(&Lql::TumTransitionDosePerFractionChanged, &Lql::UpdateChartData3);
    link(&Lql::NormBedChanged, &Lql::UpdateChartData3);
    link(&Lql::TumBedChanged, &Lql::UpdateChartData3);
    link(&Lql::StartChanged, &Lql::UpdateChartData3);
    link(&Lql::EndChanged, &Lql::UpdateChartData3);
    link(&Lql::DepComboChanged, &Lql::UpdateChartData3);
    link(&Lql::StepSizeChanged, &Lql::UpdateChartData3);
    UpdateChartData3();
    // Further listeners. Every routine is also started by each input it reads
    // whose own signal the connections above leave out; without these a result
    // could stay stale. They come after all of the above, so every signal still
    // runs the routines above first and in their order. Where a signal changes
    // what both writers of NormEQD (or TumEQD) read, only UpdateNormEQDFromEQn
    // is added: it runs last, so the equivalent dose stays the one in fractions
    // of DosePerFraction2, as after construction.

    // The half time also enters g of schedule 2 and both H factors.
    link(&Lql::NormRepairHalfTimeChanged, &Lql::UpdateNormCurieRepairFactor2);
    link(&Lql::NormRepairHalfTimeChanged, &Lql::UpdateNormFracRepairFactor);
    link(&Lql::NormRepairHalfTimeChanged, &Lql::UpdateNormFracRepairFactor2);

    // The switch enters the schedule-2 searches, the endpoint BED and the series,
    // also when the prescription BED stays (no overall time, or a BED of 0).
    link(&Lql::NormRepopulationEnabledChanged, &Lql::UpdateNormEQn);
    link(&Lql::NormRepopulationEnabledChanged, &Lql::UpdateNormEQd);
    link(&Lql::NormRepopulationEnabledChanged, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::NormRepopulationEnabledChanged, &Lql::UpdateIsodose);
    link(&Lql::NormRepopulationEnabledChanged, &Lql::UpdateChartData1);
    link(&Lql::NormRepopulationEnabledChanged, &Lql::UpdateChartData3);

    // Schedule-2 overall time enters the dose-per-fraction series.
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateChartData1);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateChartData2);
    link(&Lql::FractionsPerDay2Changed, &Lql::UpdateChartData3);

    // The interval enters the organ's H factor too.
    link(&Lql::InterfractionTimeChanged, &Lql::UpdateNormFracRepairFactor);

    // The switch enters the schedule-2 searches and the tumour series.
    link(&Lql::TumRepopulationEnabledChanged, &Lql::UpdateTumEQn);
    link(&Lql::TumRepopulationEnabledChanged, &Lql::UpdateTumEQd);
    link(&Lql::TumRepopulationEnabledChanged, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::TumRepopulationEnabledChanged, &Lql::UpdateChartData2);

    // The half time also enters both g factors and the schedule-1 H factor.
    link(&Lql::TumRepairHalfTimeChanged, &Lql::UpdateTumCurieRepairFactor);
    link(&Lql::TumRepairHalfTimeChanged, &Lql::UpdateTumCurieRepairFactor2);
    link(&Lql::TumRepairHalfTimeChanged, &Lql::UpdateTumFracRepairFactor);

    // The constant-dose series subtract repopulation over the overall time,
    // also when a BED of 0 does not move.
    link(&Lql::DaysChanged, &Lql::UpdateChartData1);
    link(&Lql::DaysChanged, &Lql::UpdateChartData2);
    link(&Lql::DaysChanged, &Lql::UpdateChartData3);

    // Every fraction-count series uses the dose per fraction.
    link(&Lql::DosePerFractionChanged, &Lql::UpdateChartData2);
    link(&Lql::DosePerFractionChanged, &Lql::UpdateChartData3);

    // Alpha/beta enters the fraction search and the whole-organ series.
    link(&Lql::NormAlphaBetaChanged, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::NormAlphaBetaChanged, &Lql::UpdateChartData3);

    // The linear tail enters the search, the endpoint BED and the whole-organ series.
    link(&Lql::NormGammaAlphaChanged, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::NormGammaAlphaChanged, &Lql::UpdateIsodose);
    link(&Lql::NormGammaAlphaChanged, &Lql::UpdateChartData3);

    // The transition dose enters the search and both organ series.
    link(&Lql::NormTransitionDosePerFractionChanged, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::NormTransitionDosePerFractionChanged, &Lql::UpdateChartData1);
    link(&Lql::NormTransitionDosePerFractionChanged, &Lql::UpdateChartData3);

    // Alpha/beta enters the dose-per-fraction search and the tumour series.
    link(&Lql::TumAlphaBetaChanged, &Lql::UpdateTumEQd);
    link(&Lql::TumAlphaBetaChanged, &Lql::UpdateChartData2);

    // Repopulation enters both searches and the tumour series.
    link(&Lql::TumDoseRecoveredPerDayChanged, &Lql::UpdateTumEQd);
    link(&Lql::TumDoseRecoveredPerDayChanged, &Lql::UpdateTumEQDFromEQn);
    link(&Lql::TumDoseRecoveredPerDayChanged, &Lql::UpdateChartData2);

    // The linear tail enters both searches and the tumour series.
    link(&Lql::TumGammaAlphaChanged, &Lql::UpdateTumEQn);
    link(&Lql::TumGammaAlphaChanged, &Lql::UpdateTumEQd);
    link(&Lql::TumGammaAlphaChanged, &Lql::UpdateChartData2);

    // The transition dose enters the tumour series.
    link(&Lql::TumTransitionDosePerFractionChanged, &Lql::UpdateChartData2);

    // Schedule-2 overall time enters the dose-per-fraction series.
    link(&Lql::DaysToggled2Changed, &Lql::UpdateChartData1);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateChartData2);
    link(&Lql::DaysToggled2Changed, &Lql::UpdateChartData3);

    // The equivalent dose follows the dose per fraction it is counted in, also
    // when the rounded count of fractions stays.
    link(&Lql::DosePerFraction2Changed, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::DosePerFraction2Changed, &Lql::UpdateTumEQDFromEQn);

    // Schedule-2 repair enters the organ's dose-per-fraction series.
    link(&Lql::NormCurieRepairFactor2Changed, &Lql::UpdateChartData1);
    link(&Lql::NormCurieRepairFactor2Changed, &Lql::UpdateChartData3);

    // Repopulation enters both searches, the endpoint BED and the organ series,
    // also when the prescription BED stays.
    link(&Lql::NormDoseRecoveredPerDayChanged, &Lql::UpdateNormEQd);
    link(&Lql::NormDoseRecoveredPerDayChanged, &Lql::UpdateNormEQDFromEQn);
    link(&Lql::NormDoseRecoveredPerDayChanged, &Lql::UpdateIsodose);
    link(&Lql::NormDoseRecoveredPerDayChanged, &Lql::UpdateChartData1);
    link(&Lql::NormDoseRecoveredPerDayChanged, &Lql::UpdateChartData3);

    // Schedule-2 repair enters the organ's dose-per-fraction series.
    link(&Lql::NormFracRepairFactor2Changed, &Lql::UpdateChartData1);
    link(&Lql::NormFracRepairFactor2Changed, &Lql::UpdateChartData3);

    // Schedule-2 repair enters the tumour's dose-per-fraction series.
    link(&Lql::TumCurieRepairFactor2Changed, &Lql::UpdateChartData2);
    link(&Lql::TumFracRepairFactor2Changed, &Lql::UpdateChartData2);

    // The two-thirds TD50/5 is selected for that volume and drawn by series 2.
    link(&Lql::NormTD50_2Changed, &Lql::UpdateNtcpTD50);
    link(&Lql::NormTD50_2Changed, &Lql::UpdateChartData2);

    // The whole-organ TD50/5 is drawn by series 3.
    link(&Lql::NormTD50_3Changed, &Lql::UpdateChartData3);

    // A TD5/5 must be selected again before its probability is computed again;
    // series 2 and 3 draw the two-thirds and whole-organ values.
    link(&Lql::NormTD5_1Changed, &Lql::UpdateNtcpVolume);
    link(&Lql::NormTD5_1Changed, &Lql::UpdateNtcpTD5);
    link(&Lql::NormTD5_2Changed, &Lql::UpdateNtcpVolume);
    link(&Lql::NormTD5_2Changed, &Lql::UpdateNtcpTD5);
    link(&Lql::NormTD5_2Changed, &Lql::UpdateChartData2);
    link(&Lql::NormTD5_3Changed, &Lql::UpdateNtcpVolume);
    link(&Lql::NormTD5_3Changed, &Lql::UpdateNtcpTD5);
    link(&Lql::NormTD5_3Changed, &Lql::UpdateChartData3);

    // The exposure time enters both schedule-1 g factors and every
    // constant-total-dose series.
    link(&Lql::CurieTimeChanged, &Lql::UpdateNormCurieRepairFactor);
    link(&Lql::CurieTimeChanged, &Lql::UpdateTumCurieRepairFactor);
    link(&Lql::CurieTimeChanged, &Lql::UpdateChartData2);
    link(&Lql::CurieTimeChanged, &Lql::UpdateChartData3);

    // The slope enters both probabilities and every tolerance series.
    link(&Lql::NormSlopeChanged, &Lql::UpdateNtcpTD50);
    link(&Lql::NormSlopeChanged, &Lql::UpdateNtcpTD5);
    link(&Lql::NormSlopeChanged, &Lql::UpdateChartData2);
    link(&Lql::NormSlopeChanged, &Lql::UpdateChartData3);

    // The exposure time enters both schedule-2 g factors.
    link(&Lql::CurieTime2Changed, &Lql::UpdateNormCurieRepairFactor2);
    link(&Lql::CurieTime2Changed, &Lql::UpdateTumCurieRepairFactor2);
}

bool Lql::SetNormal(const QString &value)
{
    if (m_Normal == value)
        return false;
    m_Normal = value;
    emit NormalChanged(m_Normal);
    return true;
}

bool Lql::SetTumor(const QString &value)
{
    if (m_Tumor == value)
        return false;
    m_Tumor = value;
    emit TumorChanged(m_Tumor);
    return true;
}

QStringList Lql::getDepModel()
{
    return {QStringLiteral("Single Courses Equivalent to IMR"), QStringLiteral("Constant Dose/Fraction (d)"),
            QStringLiteral("Constant Total Dose (D)"), QStringLiteral("Minimal Radiation Tolerance Dose (TD5/5)"),
            QStringLiteral("Maximal Radiation Tolerance Dose (TD50/5)")};
}

QStringList Lql::getCurieOrFracModel()
{
    return {QStringLiteral("LDR Brachytherapy"), QStringLiteral("EBRT/SBRT/SRS")};
}

QStringList Lql::getFractionsPerDayModel()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
}

QStringList Lql::getVolumeModel()
{
    return {QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")};
}

QStringList Lql::getNormModel()
{
    QStringList organs;
    for (int row = 0; row < ::NormalModel::kRows; ++row)
        organs << ::NormalModel::organ(row);
    return organs;
}

QStringList Lql::getTumModel()
{
    QStringList sites;
    for (int row = 0; row < ::TumorModel::kRows; ++row)
        sites << ::TumorModel::organ(row);
    return sites;
}

double Lql::getTumDoseRecoveredPerDay(double alpha, double potentialDoublingTime, const QString &site)
{
    return lql::TumorDoseRecoveredPerDay(alpha, potentialDoublingTime, site);
}

// ---------------------------------------------------------------- calendar

void Lql::UpdateDaysOfWeek2()
{
    SetDaysOfWeek2(lql::DaysOfWeek(m_Sunday2, m_Monday2, m_Tuesday2, m_Wednesday2, m_Thursday2, m_Friday2,
                                   m_Saturday2));
}

void Lql::UpdateDaysOfWeek()
{
    SetDaysOfWeek(lql::DaysOfWeek(m_Sunday, m_Monday, m_Tuesday, m_Wednesday, m_Thursday, m_Friday, m_Saturday));
}

void Lql::UpdateEndDate()
{
    // Kept silent: its change signal would only start this routine again.
    m_IrradiationDays = lql::IrradiationDays(m_Fractions, m_FractionsPerDay, m_Gaps);
    const lql::Course course = lql::TreatmentCourse(m_StartDate, m_IrradiationDays, m_DaysOfWeek);
    SetEndDate(course.end);
    SetDays(course.days);
    SetWeeks(course.weeks);
    SetDates(course.dates);
}

// ---------------------------------------------------------------- fractions per day

namespace {

// combo + 1 without overflow for any value written from outside.
int nextCount(int combo)
{
    return combo == std::numeric_limits<int>::max() ? combo : combo + 1;
}

} // namespace

void Lql::UpdateFractionsPerDay()
{
    m_FractionsPerDay = nextCount(m_FractionsPerDayCombo);
    emit FractionsPerDayChanged(m_FractionsPerDay);
}

void Lql::UpdateFractionsPerDay2()
{
    m_FractionsPerDay2 = nextCount(m_FractionsPerDayCombo2);
    emit FractionsPerDay2Changed(m_FractionsPerDay2);
}

// ---------------------------------------------------------------- repair factors

namespace {

double curieFactor(Lql::CurieOrFrac modality, float hours, float halfTime)
{
    if (modality == Lql::CURIETHERAPY && halfTime > 0)
        return lql::CurieRepairFactor(double(hours), double(halfTime));
    return 1.0;
}

double fracFactor(Lql::FractionsPerDay combo, int perDay, float interval, float halfTime)
{
    if (combo == Lql::ONE)
        return 0.0;
    return lql::FracRepairFactor(perDay, double(interval), double(halfTime));
}

} // namespace

void Lql::UpdateNormCurieRepairFactor2()
{
    SetNormCurieRepairFactor2(curieFactor(m_CurieOrFracCombo2, m_CurieTime2, m_NormRepairHalfTime));
}

void Lql::UpdateNormCurieRepairFactor()
{
    SetNormCurieRepairFactor(curieFactor(m_CurieOrFracCombo, m_CurieTime, m_NormRepairHalfTime));
}

void Lql::UpdateNormFracRepairFactor2()
{
    SetNormFracRepairFactor2(
        fracFactor(m_FractionsPerDayCombo2, m_FractionsPerDay2, m_InterfractionTime2, m_NormRepairHalfTime));
}

void Lql::UpdateNormFracRepairFactor()
{
    SetNormFracRepairFactor(
        fracFactor(m_FractionsPerDayCombo, m_FractionsPerDay, m_InterfractionTime, m_NormRepairHalfTime));
}

void Lql::UpdateTumCurieRepairFactor2()
{
    SetTumCurieRepairFactor2(curieFactor(m_CurieOrFracCombo2, m_CurieTime2, m_TumRepairHalfTime));
}

void Lql::UpdateTumCurieRepairFactor()
{
    SetTumCurieRepairFactor(curieFactor(m_CurieOrFracCombo, m_CurieTime, m_TumRepairHalfTime));
}

void Lql::UpdateTumFracRepairFactor2()
{
    SetTumFracRepairFactor2(
        fracFactor(m_FractionsPerDayCombo2, m_FractionsPerDay2, m_InterfractionTime2, m_TumRepairHalfTime));
}

void Lql::UpdateTumFracRepairFactor()
{
    SetTumFracRepairFactor(
        fracFactor(m_FractionsPerDayCombo, m_FractionsPerDay, m_InterfractionTime, m_TumRepairHalfTime));
}

// ---------------------------------------------------------------- BED and equieffective doses

lql::Tissue Lql::normTissue() const
{
    lql::Tissue t;
    t.tumour = false;
    t.alphaBeta = m_NormAlphaBeta;
    t.transitionDose = m_NormTransitionDosePerFraction;
    t.gammaAlpha = m_NormGammaAlpha;
    t.doseRecoveredPerDay = m_NormDoseRecoveredPerDay;
    t.repopulation = m_NormRepopulationEnabled;
    return t;
}

lql::Tissue Lql::tumTissue() const
{
    lql::Tissue t;
    t.tumour = true;
    t.alphaBeta = m_TumAlphaBeta;
    t.transitionDose = m_TumTransitionDosePerFraction;
    t.gammaAlpha = m_TumGammaAlpha;
    t.doseRecoveredPerDay = m_TumDoseRecoveredPerDay;
    t.repopulation = m_TumRepopulationEnabled;
    t.kickOffTime = float(m_TumKickOffTime);
    return t;
}

lql::Schedule Lql::normSchedule2() const
{
    return {m_NormFracRepairFactor2, m_NormCurieRepairFactor2, m_FractionsPerDay2, m_DaysToggled2};
}

lql::Schedule Lql::tumSchedule2() const
{
    return {m_TumFracRepairFactor2, m_TumCurieRepairFactor2, m_FractionsPerDay2, m_DaysToggled2};
}

void Lql::UpdateNormBed()
{
    SetNormBed(lql::BedOar(double(m_DosePerFraction), m_NormTransitionDosePerFraction, float(m_Fractions),
                           m_NormAlphaBeta, m_NormFracRepairFactor, m_NormCurieRepairFactor, float(m_Days),
                           m_NormGammaAlpha, m_NormDoseRecoveredPerDay, m_NormRepopulationEnabled));
}

void Lql::UpdateTumBed()
{
    SetTumBed(lql::BedCancer(double(m_DosePerFraction), m_TumTransitionDosePerFraction, float(m_Fractions),
                             m_TumAlphaBeta, m_TumFracRepairFactor, m_TumCurieRepairFactor, float(m_Days),
                             float(m_TumKickOffTime), m_TumGammaAlpha, m_TumDoseRecoveredPerDay,
                             m_TumRepopulationEnabled));
}

namespace {

// The rounded fraction count: halves away from zero, at least one.
double roundedCount(double fractions)
{
    const double n = std::round(fractions);
    return n > 0 ? n : 1.0;
}

} // namespace

void Lql::UpdateNormEQn()
{
    UpdateNormBed();
    SetNormEQn(roundedCount(
        lql::EquieffectiveFractions(normTissue(), normSchedule2(), m_NormBed, double(m_DosePerFraction2))));
}

void Lql::UpdateTumEQn()
{
    UpdateTumBed();
    SetTumEQn(roundedCount(
        lql::EquieffectiveFractions(tumTissue(), tumSchedule2(), m_TumBed, double(m_DosePerFraction2))));
}

void Lql::UpdateNormEQd()
{
    UpdateNormBed();
    SetNormEQd(lql::EquieffectiveDosePerFraction(normTissue(), normSchedule2(), m_NormBed, m_Fractions2));
}

void Lql::UpdateTumEQd()
{
    UpdateTumBed();
    SetTumEQd(lql::EquieffectiveDosePerFraction(tumTissue(), tumSchedule2(), m_TumBed, m_Fractions2));
}

void Lql::UpdateNormEQDFromEQn()
{
    UpdateNormBed();
    const double d2 = double(m_DosePerFraction2);
    SetNormEQD(lql::EquieffectiveFractions(normTissue(), normSchedule2(), m_NormBed, d2) * d2);
}

void Lql::UpdateTumEQDFromEQn()
{
    UpdateTumBed();
    const double d2 = double(m_DosePerFraction2);
    SetTumEQD(lql::EquieffectiveFractions(tumTissue(), tumSchedule2(), m_TumBed, d2) * d2);
}

void Lql::UpdateNormEQDFromEQd()
{
    UpdateNormBed();
    SetNormEQD(lql::EquieffectiveDosePerFraction(normTissue(), normSchedule2(), m_NormBed, m_Fractions2)
               * m_Fractions2);
}

void Lql::UpdateTumEQDFromEQd()
{
    UpdateTumBed();
    SetTumEQD(lql::EquieffectiveDosePerFraction(tumTissue(), tumSchedule2(), m_TumBed, m_Fractions2)
              * m_Fractions2);
}

// ---------------------------------------------------------------- isodose and NTCP

void Lql::UpdateIsodose()
{
    const long long endpointDays =
        lql::OverallTime(m_IsodoseEndpointFractions, m_FractionsPerDay2, m_DaysToggled2);
    SetIsodoseEndpointNormBed(lql::BedOar(double(m_IsodoseEndpointDosePerFraction), m_NormTransitionDosePerFraction,
                                          float(m_IsodoseEndpointFractions), m_NormAlphaBeta,
                                          m_NormFracRepairFactor2, m_NormCurieRepairFactor2, float(endpointDays),
                                          m_NormGammaAlpha, m_NormDoseRecoveredPerDay, m_NormRepopulationEnabled));
    const lql::IsodoseOutcome outcome = lql::Isodose(m_IsodoseEndpointNormBed, m_Fractions,
                                                     double(m_DosePerFraction), double(m_NormAlphaBeta),
                                                     m_IsodosePrescription);
    SetIsodoseResult(outcome.level);
    SetIsodoseResultDosePerFraction(outcome.dosePerFraction);
    SetIsodoseResultFractions(outcome.fractions);
}

void Lql::UpdateNtcpVolume()
{
    switch (m_VolumeCombo) {
    case ONE_THIRD:
        m_SelectedTD50 = m_NormTD50_1;
        m_SelectedTD5 = m_NormTD5_1;
        break;
    case TWO_THIRDS:
        m_SelectedTD50 = m_NormTD50_2;
        m_SelectedTD5 = m_NormTD5_2;
        break;
    case WHOLE:
        m_SelectedTD50 = m_NormTD50_3;
        m_SelectedTD5 = m_NormTD5_3;
        break;
    default:
        // A volume written from outside the three choices selects no organ
        // fraction: the neutral tolerance dose 0.
        m_SelectedTD50 = 0;
        m_SelectedTD5 = 0;
        break;
    }
}

void Lql::UpdateNtcpTD50()
{
    SetNtcpTD50(lql::LkbNtcp(m_NormEQD, double(m_SelectedTD50), double(m_NormSlope)));
}

void Lql::UpdateNtcpTD5()
{
    SetNtcpTD5(lql::LkbNtcp(m_NormEQD, double(m_SelectedTD5), double(m_NormSlope)));
}

// ---------------------------------------------------------------- chart

void Lql::UpdateStepSize()
{
    SetStepSize(Chart::getStepSize(m_Start, m_End, m_Width));
}

QList<qreal> Lql::chartSeries(Tissue tissue, Volume volume) const
{
    QList<qreal> series;
    // The labels are Start, Start + StepSize, ... up to End: none for a step
    // that would never advance, and no series at all past kMaxChartPoints.
    if (m_StepSize <= 0 || m_Start > m_End)
        return series;
    const long long count = (static_cast<long long>(m_End) - m_Start) / m_StepSize + 1;
    if (count > kMaxChartPoints)
        return series;

    float td50 = 0;
    float td5 = 0;
    switch (volume) {
    case ONE_THIRD:
        td50 = m_NormTD50_1;
        td5 = m_NormTD5_1;
        break;
    case TWO_THIRDS:
        td50 = m_NormTD50_2;
        td5 = m_NormTD5_2;
        break;
    case WHOLE:
        td50 = m_NormTD50_3;
        td5 = m_NormTD5_3;
        break;
    }
    const bool tumour = tissue == TUMOR;
    const lql::Tissue t = tumour ? tumTissue() : normTissue();
    const lql::Schedule schedule2 = tumour ? tumSchedule2() : normSchedule2();
    const double target = tumour ? m_TumBed : m_NormBed;
    const double H = tumour ? m_TumFracRepairFactor : m_NormFracRepairFactor;
    const double g = tumour ? m_TumCurieRepairFactor : m_NormCurieRepairFactor;
    const double d = double(m_DosePerFraction);

    series.reserve(int(count));
    for (long long x = m_Start; x <= m_End; x += m_StepSize) {
        double y = 0; // a choice outside the five draws a flat zero line
        switch (m_DepCombo) {
        case EQ_DOSE_PER_FRACTION:
            y = lql::EquieffectiveDosePerFraction(t, schedule2, target, int(x));
            break;
        case CONSTANT_DOSE_PER_FRACTION:
            y = lql::Bed(t, d, float(x), H, g, float(m_Days));
            break;
        case CONSTANT_TOTAL_DOSE:
            y = lql::Bed(t, d, float(double(m_Fractions) / double(x)), H, g, m_CurieTime);
            break;
        case TOLERANCE_DOSE_5:
            y = lql::LkbNtcp(double(x), double(td5), double(m_NormSlope));
            break;
        case TOLERANCE_DOSE_50:
            y = lql::LkbNtcp(double(x), double(td50), double(m_NormSlope));
            break;
        }
        series << y;
    }
    return series;
}

void Lql::UpdateChartData1()
{
    SetChartData1(chartSeries(NORMAL, ONE_THIRD));
}

void Lql::UpdateChartData2()
{
    SetChartData2(chartSeries(TUMOR, TWO_THIRDS));
}

void Lql::UpdateChartData3()
{
    SetChartData3(chartSeries(NORMAL, WHOLE));
}
