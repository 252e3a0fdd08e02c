// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/normalmodel.h"
#include "models/lql/tumormodel.h"

#include <QFile>
#include <QtTest>

namespace {

// Checks the normal-tissue and tumour parameter models against CSV sources, by shape and role
// numbers, by selected rows and by column totals. The CSV comparison and the totals read through
// data() with numeric roles, while the row tests read through get() with string keys, so both ways
// into a model are exercised. Role numbers are written as literals from 257 up, and
// shapeAndRoles() ties them to names. Each test builds its own model and the helpers keep no
// state, so no test depends on another having run.
double columnTotal(const QAbstractItemModel &model, int role)
{
    // Summing in double keeps the float values from gathering further single-precision rounding
    // over the rows.
    double total = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        total += double(model.data(model.index(row, 0), role).toFloat());
    return total;
}

// Builds the map that get() must return for a row. It needs three texts and at most fifteen
// numbers, since a sixteenth would read past the end of names.
QVariantMap expectedNormal(const QStringList &texts, const QList<float> &numbers)
{
    // The order is that of roles 260 to 274, so numbers.at(i) belongs to role 260 + i; index 5,
    // for example, is "m", role 265.
    static const char *const names[] = {"endpointDosePerFraction", "endpointFractions", "ab", "dprol", "dt", "m",
                                        "t12", "td50_1", "td50_2", "td50_3", "td5_1", "td5_2", "td5_3", "tk", "tp"};
    QVariantMap map{{QStringLiteral("organ"), texts.at(0)},
                    {QStringLiteral("endpoint"), texts.at(1)},
                    {QStringLiteral("endpointRisk"), texts.at(2)}};
    for (int i = 0; i < numbers.size(); ++i)
        map.insert(QString::fromLatin1(names[i]), numbers.at(i));
    return map;
}

// The fields of a CSV line: commas outside double quotes separate them.
QStringList csvFields(const QString &line)
{
    QStringList out;
    QString field;
    // A quote flips this state and is not itself kept, so x,"a,b", gives three fields: x, then a,b
    // and an empty one.
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // A doubled quote inside a quoted field stands for one quote character. This must be
        // tested before the plain quote below, which would otherwise end the field; the extra ++i
        // steps over the second quote.
        if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
            field += c, ++i;
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            out << field, field.clear();
        else
            field += c;
    }
    // The last field has no comma after it, so it is added here. An empty line therefore gives one
    // empty field, not an empty list.
    return out << field;
}

// A library's rows as its source gives them (tests/golden/<name>.csv, a
// header of role names), against the model's rows role by role: texts as
// written, numbers as the model's single-precision values.
QString differenceFromSource(const QAbstractListModel &model, const QString &name)
{
    QFile file(QStringLiteral(QM_SOURCE_DIR "/tests/golden/") + name);
    // The result is a message, not a bool: an unreadable file must return some text, because an
    // empty string means that everything agreed.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("no ") + name;
    // Trimming removes the line end, which would otherwise stick to the last role name and make
    // its lookup fail.
    const QStringList header = csvFields(QString::fromUtf8(file.readLine()).trimmed());
    const QHash<int, QByteArray> roles = model.roleNames();
    int rows = 0;
    while (!file.atEnd()) {
        const QStringList values = csvFields(QString::fromUtf8(file.readLine()).trimmed());
        // A blank line splits into a single field and is passed over. A row with a wrong number of
        // fields is passed over too, but it is not counted, so it shows up in the row count at the
        // end.
        if (values.size() != header.size())
            continue;
        // The first column holds the zero-based model row, so lines may come in any order and the
        // role columns start at 1.
        const int row = values.at(0).toInt();
        ++rows;
        for (int column = 1; column < header.size(); ++column) {
            const QByteArray role = header.at(column).toLatin1();
            // This column has no role in either model, and looking it up would end the comparison
            // with "no role".
            if (role == "source")
                continue;
            // A reverse lookup from name to number; -1 marks a miss and cannot clash with the
            // models' roles, which start at 257.
            const int key = roles.key(role, -1);
            if (key < 0)
                return QStringLiteral("%1: no role %2").arg(name, QString::fromLatin1(role));
            const QVariant held = model.data(model.index(row, 0), key);
            // The type held by the model chooses the comparison. Numbers from the file are parsed
            // as float as well, because 0.3 read as a double would not equal the model's 0.3f.
            const bool same = held.userType() == QMetaType::QString ? held.toString() == values.at(column)
                                                                     : held.toFloat() == values.at(column).toFloat();
            if (!same)
                return QStringLiteral("%1 row %2 %3: the model holds %4, the source %5")
                    .arg(name).arg(row).arg(QString::fromLatin1(role), held.toString(), values.at(column));
        }
    }
    // The loop only visits rows that the file lists, so the count is what reveals a model row
    // without a line in the file.
    return rows == model.rowCount() ? QString()
                                    : QStringLiteral("%1 gives %2 rows, the model has %3").arg(name).arg(rows).arg(model.rowCount());
}

} // namespace

// The two parameter libraries: shape, roles, selected rows and column totals
// (a wrong figure anywhere in a column changes its total).
class TestLqlLibraries : public QObject
{
    Q_OBJECT

private slots:
    // Every row and every parameter of both libraries against their source.
    void librariesFollowTheirSources()
    {
        NormalModel normal;
        // Comparing with an empty string makes a failure print the first difference. QCOMPARE
        // leaves the function when it fails, so the second library is then not compared.
        QCOMPARE(differenceFromSource(normal, QStringLiteral("normal_library.csv")), QString());
        TumorModel tumour;
        QCOMPARE(differenceFromSource(tumour, QStringLiteral("tumour_library.csv")), QString());
    }

    void shapeAndRoles()
    {
        NormalModel normal;
        TumorModel tumor;
        QCOMPARE(normal.rowCount(), 37);
        // The parent index is ignored: a valid parent gives the full count, not 0.
        QCOMPARE(normal.rowCount(normal.index(0, 0)), 37);
        QCOMPARE(tumor.rowCount(), 19);
        QCOMPARE(tumor.rowCount(tumor.index(0, 0)), 19);

        // The position in the list fixes the role number, starting at 257, which is Qt::UserRole +
        // 1. "ab" is at index 5 here, hence role 262, but at index 2 in the tumour list, hence
        // 259.
        const QList<QByteArray> normalRoles{"organ", "endpoint", "endpointRisk", "endpointDosePerFraction",
                                            "endpointFractions", "ab", "dprol", "dt", "m", "t12", "td50_1",
                                            "td50_2", "td50_3", "td5_1", "td5_2", "td5_3", "tk", "tp"};
        const QList<QByteArray> tumorRoles{"organ", "a", "ab", "dt", "tk", "tp"};
        for (int i = 0; i < normalRoles.size(); ++i)
            QCOMPARE(normal.roleNames().value(257 + i), normalRoles.at(i));
        // The loop sees only the expected roles; the size catches an additional one.
        QCOMPARE(normal.roleNames().size(), normalRoles.size());
        for (int i = 0; i < tumorRoles.size(); ++i)
            QCOMPARE(tumor.roleNames().value(257 + i), tumorRoles.at(i));
        QCOMPARE(tumor.roleNames().size(), tumorRoles.size());

        // Every number is a single-precision float, whole numbers included.
        for (int role = 260; role <= 274; ++role)
            QCOMPARE(normal.data(normal.index(0, 0), role).userType(), int(QMetaType::Float));
        for (int role = 258; role <= 262; ++role)
            QCOMPARE(tumor.data(tumor.index(0, 0), role).userType(), int(QMetaType::Float));
        // 257 + 18 - 1 = 274 is the last role, so 275 is the first number past the end.
        QVERIFY(!normal.data(normal.index(0, 0), 275).isValid());
        QVERIFY(!normal.data(normal.index(0, 0), Qt::DisplayRole).isValid());
    }

    void normalRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("acute") << 0
                               << expectedNormal({QStringLiteral("Acute-Reacting"), QString(), QString()},
                                                 {2, 25, 10, 0.3f, 20, 0.17f, 1.5f, 85, 78, 70, 70, 60, 55, 28, 5});
        QTest::newRow("lung") << 18
                              << expectedNormal({QStringLiteral("Lung"), QStringLiteral("Pneumonitis"), QString()},
                                                {2, 25, 5, 0.54f, 10, 0.18f, 0.8f, 65, 40, 24.5f, 45, 30, 17.5f, 12,
                                                 4});
        // Zeros stand for the slope and the six tolerance doses; the keys must still be present
        // with the value 0.
        QTest::newRow("mucosa has no tolerance") << 19
                                                 << expectedNormal({QStringLiteral("Mucosa"), QString(), QString()},
                                                                   {2, 25, 10, 0.8f, 20, 0, 3, 0, 0, 0, 0, 0, 0,
                                                                    7, 2.5f});
        QTest::newRow("skin, acute") << 28
                                     << expectedNormal({QStringLiteral("Skin (Acute Effects)"),
                                                        QStringLiteral("Erythema"),
                                                        QStringLiteral("<1% Moist Desquamation (Tx \u226516 days)")},
                                                       {2, 15, 10.8f, 0.12f, 21.6f, 0.17f, 2.1f, 85, 78, 70, 70, 60,
                                                        55, 28, 1});
        // The one row with 1.8 as dose per fraction, which normalTexts() relies on as well.
        QTest::newRow("spinal cord") << 31
                                     << expectedNormal({QStringLiteral("Spinal Cord"),
                                                        QStringLiteral("Myelitis and Necrosis"),
                                                        QStringLiteral("<3% Myelopathy")},
                                                       {1.8f, 25, 3, 0, 6, 0.175f, 5, 70, 70, 68, 50, 50, 47, 120, 3});
        QTest::newRow("trachea, the row without enumerator")
            << 36
            << expectedNormal({QStringLiteral("Trachea and Bronchi"), QStringLiteral("Stenosis, Perforation and Hemoptysis"),
                               QStringLiteral("<5% Fatal Stenosis, Perforation or Hemoptysis")},
                              {2, 35, 3, 0.3f, 6, 0.11f, 5, 72, 70, 68, 60, 58, 55, 28, 5});
    }
    void normalRows()
    {
        QFETCH(int, row);
        QFETCH(QVariantMap, expected);
        NormalModel model;
        // Map equality covers keys as well as values, so a missing or additional key fails too.
        QCOMPARE(model.get(row), expected);
    }

    void normalTexts()
    {
        NormalModel model;
        QCOMPARE(model.get(29).value(QStringLiteral("endpointRisk")).toString(),
                 QStringLiteral("<5 Moderate Fibrosis"));
        QCOMPARE(model.get(20).value(QStringLiteral("organ")).toString(),
                 QStringLiteral("Muscle, Vascularization and Cartilage"));
        QCOMPARE(NormalModel::organ(36), QStringLiteral("Trachea and Bronchi"));
        // Row 37 is one past the last row and must give an empty string.
        QCOMPARE(NormalModel::organ(37), QString());
        for (int row = 0; row < 37; ++row) {
            const QVariantMap map = model.get(row);
            const float fractions = map.value(QStringLiteral("endpointFractions")).toFloat();
            // Five rows differ from the usual 25 fractions. Their sum, 32 x 25 + 2 x 35 + 10 + 2 x
            // 15 = 910, is the second total in normalColumnTotals_data().
            const float expected = (row == 10 || row == 36) ? 35 : row == 13 ? 10 : (row == 28 || row == 29) ? 15 : 25;
            QCOMPARE(fractions, expected);
            QCOMPARE(map.value(QStringLiteral("endpointDosePerFraction")).toFloat(), row == 31 ? 1.8f : 2.0f);
        }
    }

    void normalColumnTotals_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<double>("total");
        // m: Burman 1991's slopes for the acute ear (0.15), the larynx cartilage
        // necrosis (0.075) and the retina (0.19) raise the column from 5.02 to 5.03.
        const double totals[] = {73.8, 910, 136.8, 9.46, 300, 5.03, 147.2, 2423, 2253, 2132.5, 1924, 1737, 1628.5,
                                 1260, 181.5};
        for (int i = 0; i < 15; ++i)
            QTest::newRow(qPrintable(QStringLiteral("role %1").arg(260 + i))) << 260 + i << totals[i];
    }
    void normalColumnTotals()
    {
        QFETCH(int, role);
        QFETCH(double, total);
        NormalModel model;
        // The tolerance absorbs what float storage leaves behind: 0.3f widened to double is about
        // 0.300000012.
        QVERIFY(qAbs(columnTotal(model, role) - total) < 1e-4);
    }

    void tumorRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("organ");
        QTest::addColumn<QList<float>>("numbers");
        // The numbers stand in the order of names in tumorRows(): a, ab, dt, tk, tp.
        QTest::newRow("standard") << 0 << QStringLiteral("Standard Tumor") << QList<float>{0.35f, 10, 20, 21, 3};
        QTest::newRow("breast") << 1 << QStringLiteral("Breast (C50)") << QList<float>{0.08f, 2.88f, 5.76f, 21, 14};
        QTest::newRow("melanoma") << 9 << QStringLiteral("Melanoma (C43)") << QList<float>{0.001f, 0.6f, 1.2f, 28, 3};
        QTest::newRow("prostate") << 13 << QStringLiteral("Prostate (C61)") << QList<float>{0.35f, 3.1f, 6.2f, 21, 42};
        QTest::newRow("uterus") << 17 << QStringLiteral("Uterus (C53-55)") << QList<float>{0.208f, 0.9f, 1.8f, 28, 5};
        QTest::newRow("vocal cords") << 18 << QStringLiteral("Vocal Cords (C32)") << QList<float>{0.35f, 13, 26, 21, 3};
    }
    void tumorRows()
    {
        QFETCH(int, row);
        QFETCH(QString, organ);
        QFETCH(QList<float>, numbers);
        TumorModel model;
        const QVariantMap map = model.get(row);
        QCOMPARE(map.value(QStringLiteral("organ")).toString(), organ);
        const char *const names[] = {"a", "ab", "dt", "tk", "tp"};
        // A missing key would read as 0, which none of the expected numbers is, so it cannot pass
        // unnoticed.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(map.value(QString::fromLatin1(names[i])).toFloat(), numbers.at(i));
    }

    void tumorColumnTotals()
    {
        TumorModel model;
        const double totals[] = {6.099, 153.08, 306.16, 399, 123.4};
        // Starts at 258 because role 257 is the organ's text. The message names the role, as this
        // loop has no data row to identify the column.
        for (int i = 0; i < 5; ++i)
            QVERIFY2(qAbs(columnTotal(model, 258 + i) - totals[i]) < 1e-4, qPrintable(QString::number(258 + i)));
        // The transition dose is twice alpha/beta in every row.
        for (int row = 0; row < 19; ++row)
            QCOMPARE(model.data(model.index(row, 0), 260).toFloat(), 2 * model.data(model.index(row, 0), 259).toFloat());
    }

    void rowsOutsideGiveEveryKeyEmpty()
    {
        NormalModel normal;
        TumorModel tumor;
        // 37 is just past the normal library and well past the tumour library's 19 rows; -1 and
        // 1000000 cover both far sides.
        for (int row : {37, -1, 1000000}) {
            const QVariantMap n = normal.get(row);
            // All keys stay in the map with invalid values, so the size equals the number of
            // roles.
            QCOMPARE(n.size(), 18);
            for (const QVariant &value : n)
                QVERIFY(!value.isValid());
            const QVariantMap t = tumor.get(row);
            QCOMPARE(t.size(), 6);
            for (const QVariant &value : t)
                QVERIFY(!value.isValid());
        }
        // The last valid tumour row must still be filled, which fixes the boundary from the
        // inside.
        QCOMPARE(tumor.get(18).value(QStringLiteral("organ")).toString(), QStringLiteral("Vocal Cords (C32)"));
    }
};

QTEST_GUILESS_MAIN(TestLqlLibraries)
#include "tst_lqllibraries.moc"
