// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The single-exposure Monte Carlo plan the BEIR benchmarks time: solid cancer,
// men, US tables, the betas of the parameter row, w = 0.7, a lognormal dose of
// 15 mSv and an uncertain DDREF.

#include "models/beir/uncertainty.h"

inline beir::Plan solidPlan(int samples)
{
    beir::Plan plan;
    plan.components = {{45.43, 0.7, 0.3}};
    plan.refDose = 0.015;
    plan.refErr = 0.23;
    plan.refEar = 11;
    plan.refDdref = 1.5;
    plan.dose = {beir::LOGNORMAL, 0.015, 0, 1.5, 0, 0};
    plan.uncertainCoefficients = true;
    plan.betaErr = beir::coefficientSpread(0.15, 0.23, 0.36);
    plan.betaEar = beir::coefficientSpread(7.5, 11, 17);
    plan.uncertainDdref = true;
    plan.ddref = 1.5;
    plan.ddrefGsd = 1.364;
    plan.samples = samples;
    return plan;
}
