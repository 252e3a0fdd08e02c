#pragma once

#include <QObject>

// Shared enumerations; never instantiated.
class Enum : public QObject
{
    Q_OBJECT

public:
    enum Sex { FEMALE = 0, MALE = 1 };
    Q_ENUM(Sex)
};

// An empty observable base, kept for models that need nothing more than QObject.
class QmlProperty : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
