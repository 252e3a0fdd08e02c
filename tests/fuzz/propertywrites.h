// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Turns arbitrary bytes into a sequence of property writes to one model object:
// any input property, any value of its type (page-like values, hostile numbers,
// out-of-range enums, far and invalid dates, empty and huge lists). Shared by the
// property fuzzer and the benchmark that replays the slowest write it found.

#include "cli/registry.h"
#include "core/declared.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSet>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace qmfuzz {

// The stem of a model's kept fuzz files: its tool name, named after the cancer
// site where the object's own name carries more (as the model's source files are).
inline QString fileStem(const char *object)
{
    return QString::fromLatin1(object).remove(QStringLiteral("SpecMort"));
}

// What the models compute, as each model declares it: the fuzzer writes only
// the other properties, as the pages do.
inline bool isResult(const QByteArray &object, const QByteArray &name)
{
    for (const CalcObject &candidate : calcObjects()) {
        if (object != candidate.name)
            continue;
        const int index = candidate.metaObject->indexOfProperty(name.constData());
        return index >= 0 && qm::isResult(candidate.metaObject->property(index));
    }
    return false;
}

// What the pages write: every input but the chart steps, which the chart
// helper computes from the chart's width (writable for tests of a step of
// one's own; a written step is overwritten by the next width).
inline QList<QMetaProperty> inputs(const CalcObject &object)
{
    QList<QMetaProperty> list;
    const QMetaObject *meta = object.metaObject;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const bool step = qstrcmp(p.name(), "StepSize") == 0 || qstrcmp(p.name(), "TargetStepSize") == 0;
        if (p.isWritable() && !qm::isResult(p) && !step)
            list << p;
    }
    return list;
}

// Reads the input front to back; past its end every value is zero.
class Bytes
{
public:
    Bytes(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_size == 0; }

    template <typename T>
    T take()
    {
        T value{};
        const size_t n = std::min(sizeof(T), m_size);
        std::memcpy(&value, m_data, n);
        m_data += n;
        m_size -= n;
        return value;
    }

    template <typename T, size_t N>
    T pick(const T (&table)[N])
    {
        return table[take<uint8_t>() % N];
    }

private:
    const uint8_t *m_data;
    size_t m_size;
};

// Lists this long are far beyond any page and still cheap to copy.
constexpr int kHugeList = 100000;

inline int anyInt(Bytes &in)
{
    static const int extremes[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, 0, 1, 2,
                                   256, 65536, 1000000, -1000000};
    switch (in.take<uint8_t>() % 4) {
    case 0:
        return in.take<int8_t>(); // near the pages' values
    case 1:
        return in.take<uint16_t>();
    case 2:
        return in.pick(extremes);
    default:
        return in.take<int32_t>();
    }
}

template <typename Real>
Real anyReal(Bytes &in)
{
    using L = std::numeric_limits<Real>;
    static const Real extremes[] = {L::quiet_NaN(), L::infinity(), -L::infinity(), L::max(), L::lowest(), L::min(),
                                    L::denorm_min(), Real(1e-30), Real(1e30), Real(-1e30), Real(2147483648.0),
                                    Real(-2147483649.0), Real(0), -Real(0), Real(0.5)};
    switch (in.take<uint8_t>() % 4) {
    case 0:
        return Real(in.take<int8_t>()) / 4;
    case 1:
        return Real(in.take<uint16_t>()) / 16;
    case 2:
        return in.pick(extremes);
    default:
        return in.take<Real>();
    }
}

inline QDate anyDate(Bytes &in)
{
    switch (in.take<uint8_t>() % 4) {
    case 0:
        return QDate(2026, 1, 5).addDays(in.take<int16_t>());
    case 1:
        return QDate();
    case 2: {
        static const QDate extremes[] = {QDate(1, 1, 1), QDate(9999, 12, 31), QDate(-4713, 1, 2),
                                         QDate::fromJulianDay(std::numeric_limits<qint64>::max() / 2),
                                         QDate::fromJulianDay(std::numeric_limits<qint64>::min() / 2)};
        return in.pick(extremes);
    }
    default:
        return QDate::fromJulianDay(in.take<qint64>());
    }
}

// A list length: empty, a few, or huge.
inline int anyLength(Bytes &in)
{
    switch (in.take<uint8_t>() % 4) {
    case 0:
        return 0;
    case 1:
    case 2:
        return in.take<uint8_t>() % 16;
    default:
        return kHugeList;
    }
}

// A property that names a file to read (Q_CLASSINFO("<Property> path", "file")):
// random text there would have the model read whatever path it spells, so it
// gets only what the fuzzer itself offers.
inline bool isPath(const QMetaProperty &property)
{
    const QMetaObject *meta = property.enclosingMetaObject();
    return meta && meta->indexOfClassInfo(QByteArray(property.name()).append(" path").constData()) >= 0;
}

// The files a path property may name: none, one that does not exist, a folder,
// and a few small histogram files, good and refused, written once for the run.
inline const QStringList &examplePaths()
{
    static QTemporaryDir dir;
    static const QStringList paths = [] {
        const std::pair<const char *, const char *> files[] = {
            {"plan.csv", "structure,dose_gy,volume_percent\nCord,0,100\nCord,20,60\nCord,45,0\n"
                         "PTV,0,100\nPTV,58,100\nPTV,62,0\n"},
            {"diff.csv", "# differential\nstructure,dose_gy,volume_cc\nLung,10,4\nLung,30,4\n"},
            {"export.txt", "Plan: test\nStructure: Cord\nVolume [cm\xc2\xb3]: 12\n"
                           "Dose [cGy]  Ratio of Total Structure Volume [%]\n0 100\n2000 50\n4000 0\n"},
            {"refused.csv", "structure,dose_gy,volume_percent\nCord,0,50\nCord,10,60\n"},
        };
        QStringList list{QString(), dir.filePath(QStringLiteral("missing.csv")), dir.path()};
        for (const auto &[name, text] : files) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write(text);
            list << file.fileName();
        }
        return list;
    }();
    return paths;
}

inline QVariant anyValue(const QMetaProperty &property, Bytes &in)
{
    if (isPath(property))
        return examplePaths().at(in.take<uint8_t>() % examplePaths().size());
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        switch (in.take<uint8_t>() % 3) {
        case 0:
            return e.keyCount() > 0 ? e.value(in.take<uint8_t>() % e.keyCount()) : 0;
        case 1: {
            static const int extremes[] = {-1, 256, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max()};
            return in.pick(extremes);
        }
        default:
            return in.take<int32_t>();
        }
    }
    const int type = property.userType();
    switch (type) {
    case QMetaType::Bool:
        return bool(in.take<uint8_t>() & 1);
    case QMetaType::Int:
        return anyInt(in);
    case QMetaType::Float:
        return anyReal<float>(in);
    case QMetaType::Double:
        return anyReal<double>(in);
    case QMetaType::QString: {
        switch (in.take<uint8_t>() % 3) {
        case 0:
            return QString();
        case 1: {
            QByteArray text;
            for (int n = in.take<uint8_t>() % 16; n > 0; --n)
                text += char(in.take<uint8_t>());
            return QString::fromLatin1(text);
        }
        default:
            return QString(kHugeList, QLatin1Char('x'));
        }
    }
    case QMetaType::QDate:
        return anyDate(in);
    case QMetaType::QVariantList: {
        QVariantList list;
        const int n = anyLength(in);
        const QDate date = anyDate(in);
        for (int i = 0; i < n; ++i) {
            // Dates mostly; now and then a value of another type.
            switch (n < 16 ? in.take<uint8_t>() % 4 : 0) {
            case 1:
                list << anyDate(in);
                break;
            case 2:
                list << anyInt(in);
                break;
            case 3:
                list << QString();
                break;
            default:
                list << date.addDays(i);
                break;
            }
        }
        return list;
    }
    default:
        break;
    }
    if (type == qMetaTypeId<QList<int>>()) {
        QList<int> list;
        const int n = anyLength(in);
        for (int i = 0; i < n; ++i)
            list << (n < 16 ? anyInt(in) : i);
        return QVariant::fromValue(list);
    }
    if (type == qMetaTypeId<QList<qreal>>()) {
        QList<qreal> list;
        const int n = anyLength(in);
        for (int i = 0; i < n; ++i)
            list << (n < 16 ? anyReal<double>(in) : qreal(i));
        return QVariant::fromValue(list);
    }
    return QVariant();
}

struct Write
{
    QMetaProperty property;
    QVariant value;
};

constexpr int kMaxWrites = 48;

inline std::vector<Write> decode(const CalcObject &object, const uint8_t *data, size_t size)
{
    const QList<QMetaProperty> candidates = inputs(object);
    std::vector<Write> writes;
    Bytes in(data, size);
    while (!in.empty() && !candidates.isEmpty() && int(writes.size()) < kMaxWrites) {
        const QMetaProperty p = candidates.at(in.take<uint16_t>() % candidates.size());
        writes.push_back({p, anyValue(p, in)});
    }
    return writes;
}

// "Name=value" for reports, long values shortened.
inline QString describe(const Write &write)
{
    QString text;
    const QVariant &v = write.value;
    if (v.userType() == QMetaType::QVariantList)
        text = QStringLiteral("[%1 items]").arg(v.toList().size());
    else if (v.userType() == qMetaTypeId<QList<int>>())
        text = QStringLiteral("[%1 ints]").arg(v.value<QList<int>>().size());
    else if (v.userType() == qMetaTypeId<QList<qreal>>())
        text = QStringLiteral("[%1 reals]").arg(v.value<QList<qreal>>().size());
    else if (v.userType() == QMetaType::Float)
        text = QString::number(double(v.toFloat()), 'g', 9);
    else if (v.userType() == QMetaType::Double)
        text = QString::number(v.toDouble(), 'g', 17);
    else if (v.userType() == QMetaType::QDate)
        text = v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QStringLiteral("invalid date");
    else
        text = v.toString();
    if (text.size() > 40)
        text = text.left(20) + QStringLiteral("...(%1 chars)").arg(text.size());
    return QString::fromLatin1(write.property.name()) + QLatin1Char('=') + text;
}

inline const CalcObject *findObject(const QByteArray &name)
{
    for (const CalcObject &object : calcObjects())
        if (name == object.name)
            return &object;
    return nullptr;
}

// A kept input (tests/fuzz/slowest/): the index of the write it is kept for,
// then the fuzzer's bytes. Empty when the file is missing or no longer decodes
// to that many writes.
struct KeptCase
{
    std::vector<Write> writes;
    size_t index = 0;
};

inline std::optional<KeptCase> readKeptCase(const QString &path, const CalcObject &object)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 4)
        return std::nullopt;
    uint32_t index;
    std::memcpy(&index, bytes.constData(), 4);
    KeptCase kept{decode(object, reinterpret_cast<const uint8_t *>(bytes.constData()) + 4, size_t(bytes.size() - 4)),
                  index};
    if (kept.index >= kept.writes.size())
        return std::nullopt;
    return kept;
}

} // namespace qmfuzz
