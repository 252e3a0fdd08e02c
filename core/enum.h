// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Shared enumerations; never instantiated.
class Enum : public QObject
{
    Q_OBJECT

public:
    // Fixed to int: any integer written through the property system is then a value of
    // the type (reported as invalid where used), not undefined behaviour.
    enum Sex : int { FEMALE = 0, MALE = 1 };
    Q_ENUM(Sex)
};

// An empty observable base, kept for models that need nothing more than QObject.
class QmlProperty : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
