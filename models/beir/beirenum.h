// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// The enumerations the Beir properties carry; never instantiated.
class BeirEnum : public QObject
{
    Q_OBJECT

public:
    // Fixed to int: any integer written through the property system is then a value of
    // the type (reported as invalid where used), not undefined behaviour.
    enum Country : int { USA = 0, SWISS = 1, SWISS_FRENCH = 2, SWISS_GERMAN = 3 };
    Q_ENUM(Country)

    enum Rate : int { SURVIVAL = 0, EXPECTED = 1, INCIDENCE = 2, MORTALITY = 3 };
    Q_ENUM(Rate)

    enum Cancer : int {
        SOLID = 0,
        STOMACH = 1,
        COLON = 2,
        LIVER = 3,
        LUNG = 4,
        BREAST = 5,
        PROSTATE = 6,
        UTERUS = 7,
        OVARY = 8,
        BLADDER = 9,
        OTHER = 10,
        THYROID = 11,
        LEUKEMIA = 12
    };
    Q_ENUM(Cancer)

    enum Method : int { ERR = 0, LAR = 1, LAR_ERR = 2, LARY = 3, DLAR_DY = 4, EAR = 5, LAR_EAR = 6 };
    Q_ENUM(Method)

private:
    BeirEnum() = delete;
};
