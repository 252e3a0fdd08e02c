// SPDX-License-Identifier: GPL-3.0-or-later
// What the models declare about their inputs and results, and what the
// window's fields and quillometry-calc make of it.

#include "core/declared.h"
#include "models/beir/beir.h"
#include "models/breast/breastfibrosis.h"
#include "models/catalogue/registry.h"
#include "models/lql/lql.h"
#include "models/nomograms/vizopostrtoral.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Numbers a model holds that no field edits, each with why it has no range.
const QSet<QByteArray> kUndeclared = {
    "ChartStart",     // stored only
    "ChartEnd",       // stored only
    "DoseCombo",      // chosen through Beir::selectDoseCategory
    "DoseChildCombo", // chosen through Beir::selectStudy
};

// Only int, float and double count, so bools, strings and wider integers such as uint or qint64
// pass the checks below without needing a declaration. Enums are turned away first because their
// legal values are enumerators or list entries, not a span from min to max.
bool isNumber(const QMetaProperty &p)
{
    const int type = p.userType();
    return !p.isEnumType() && (type == QMetaType::Int || type == QMetaType::Float || type == QMetaType::Double);
}

// Despite its name this returns a text, and an empty one means the value passes, so callers test
// isEmpty(). It judges the value the object holds now and appends "undeclared" for a number
// without a declaration; an enum needs none, as its enumerators already limit it.
QString inRange(const QObject &object, const QMetaProperty &p)
{
    const bool declared = p.isEnumType() || qm::declared(object.metaObject(), p.name());
    return qm::refusal(object, p, p.read(&object)) + (declared ? QString() : QStringLiteral("undeclared"));
}

// Writes the isodose's results as its routine would.
class IsodoseProbe : public Lql
{
public:
    using Lql::SetIsodoseResultDosePerFraction;
    using Lql::SetIsodoseResultFractions;
};

// A class of its own, for a result declaration that replaces its base's.
class ResultProbe : public Lql
{
    Q_OBJECT
};

} // namespace

// Qt Test runs each private slot as a test and feeds it from the slot of the same name ending in
// _data, once per row. Most catalogue checks borrow one _data slot and build a fresh model per
// row, so nothing a test sets on a model reaches the next.
class TestDeclared : public QObject
{
    Q_OBJECT

private slots:
    // Adds one row per catalogue model, tagged with its context name. The int is the index into
    // the whole registry, not a count of catalogue entries, because the tests pass it straight to
    // registry().at(). Other _data slots call this one, so renaming the column breaks their QFETCH
    // too.
    void everyNumberInputIsDeclaredAndEveryDeclarationIsAProperty_data()
    {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < qm::registry().size(); ++i)
            if (qm::registry().at(i).catalogue)
                QTest::newRow(qm::registry().at(i).contextName) << int(i);
    }
    void everyNumberInputIsDeclaredAndEveryDeclarationIsAProperty()
    {
        QFETCH(int, row);
        const qm::Registered &entry = qm::registry().at(size_t(row));
        const std::unique_ptr<QObject> object = entry.create();
        const QMetaObject *meta = object->metaObject();
        // Starting at QObject's own property count skips objectName but keeps what a model
        // inherits from its own base classes, so a derived model is checked for those properties
        // as well.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            // A result must have no setter, and it leaves the loop here because it is not expected
            // to have an input declaration.
            if (qm::isResult(p)) {
                QVERIFY2(!p.isWritable(), p.name());
                continue;
            }
            if (!p.isWritable() || !isNumber(p) || kUndeclared.contains(p.name()))
                continue;
            const qm::Input *input = qm::declared(meta, p.name());
            // QVERIFY2 returns from the test when it fails, so the pointer is known to be set in
            // the checks that follow.
            QVERIFY2(input, p.name());
            // A range of a single value (min equal to max) is allowed, but a step of zero is not.
            // A NaN bound fails as well, since any ordering comparison with NaN is false.
            QVERIFY2(input->min <= input->max && input->step > 0 && input->decimals >= 0, p.name());
            // A null property means the bound is fixed. Otherwise it must name a property of the
            // same model; indexOfProperty gives -1 for a misspelt name, which the compiler cannot
            // catch because the name is only a string.
            for (const qm::BoundFrom *from : {&input->minFrom, &input->maxFrom})
                QVERIFY2(!from->property || meta->indexOfProperty(from->property) >= 0, p.name());
        }
    }

    // A declared list names an enum input of its model (or a row number of a
    // library), offers each entry a value the model takes, and its default
    // shows one of the entries, so a combo never opens on a blank line nor
    // writes a value the model refuses.
    void everyDeclaredListMatchesItsEnum_data() { everyNumberInputIsDeclaredAndEveryDeclarationIsAProperty_data(); }
    void everyDeclaredListMatchesItsEnum()
    {
        QFETCH(int, row);
        const std::unique_ptr<QObject> object = qm::registry().at(size_t(row)).create();
        const QMetaObject *meta = object->metaObject();
        const qm::Declared declared;
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            const qm::Choices *choices = qm::declaredChoices(meta, p.name());
            if (!choices)
                continue;
            // A row chosen through a routine is a result; every other list an input.
            QVERIFY2(p.isEnumType() || p.userType() == QMetaType::Int, p.name());
            // The inequality asks for exactly one of the two: a writable input or a read-only
            // result. A writable result fails, and so does a read-only property that is not marked
            // as a result.
            QVERIFY2(p.isWritable() != qm::isResult(p), p.name());
            const QStringList labels = qm::choiceLabels(*choices);
            QVERIFY2(!labels.isEmpty(), p.name());
            // A list may leave its values out altogether, but once it gives them they must pair
            // one to one with the labels, or a label would stand for the wrong value or for none.
            QVERIFY2(choices->values.isEmpty() || choices->values.size() == labels.size(), p.name());
            for (int entry = 0; entry < labels.size(); ++entry) {
                QVERIFY2(!labels.at(entry).trimmed().isEmpty(), p.name());
                // From here each entry makes a round trip, from position to value and from value
                // back to label. Two entries that share a value but differ in label fail, because
                // the lookup by value can return only one of the two labels.
                const int value = qm::choiceValue(*choices, entry);
                // Refusal is asked for inputs only; a result's row is chosen by the model's
                // routine and not written from outside.
                if (!qm::isResult(p))
                    QVERIFY2(qm::refusal(*object, p, value).isEmpty(), qPrintable(qm::refusal(*object, p, value)));
                QCOMPARE(declared.choiceLabel(object.get(), QString::fromLatin1(p.name()), value), labels.at(entry));
            }
            // choiceIndex looks up the default's row, and a negative index means that no entry has
            // that value.
            QVERIFY2(qm::choiceIndex(*choices, p.read(object.get()).toInt()) >= 0, p.name());
        }
    }

    // A declared label is plain text: a subscript is marked, and one function
    // styles it for the page while the search and the tool read it plain.
    void labelsArePlainAndStyledOnce_data()
    {
        QTest::addColumn<QByteArray>("declared");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("styled");
        QTest::newRow("none") << QByteArray("Alpha-beta ratio (α/β)") << QStringLiteral("Alpha-beta ratio (α/β)")
                              << QStringLiteral("Alpha-beta ratio (α/β)");
        // The plain form drops "_{" and "}" and keeps what is between them, so "T_{1/2}" reads
        // "T1/2"; the styled form puts the same text in a smaller font.
        QTest::newRow("one") << QByteArray("Repair half time (T_{1/2})") << QStringLiteral("Repair half time (T1/2)")
                             << QStringLiteral("Repair half time (T<font size=\"2\">1/2</font>)");
        QTest::newRow("leading") << QByteArray("TD_{5/5} 1/3 volume") << QStringLiteral("TD5/5 1/3 volume")
                                 << QStringLiteral("TD<font size=\"2\">5/5</font> 1/3 volume");
        QTest::newRow("two") << QByteArray("T_{a} and d_{t}") << QStringLiteral("Ta and dt")
                             << QStringLiteral("T<font size=\"2\">a</font> and d<font size=\"2\">t</font>");
        // Without a closing brace the marker is ordinary text, so both forms return "x_{1"
        // unchanged instead of swallowing the rest of the label.
        QTest::newRow("unclosed") << QByteArray("x_{1") << QStringLiteral("x_{1") << QStringLiteral("x_{1");
        // Escaping belongs to the styled form alone: the page reads markup and needs "&lt;" and
        // "&amp;", while search and tool would show those entities literally.
        QTest::newRow("a sign that is text") << QByteArray("X-ray < 6MV & more") << QStringLiteral("X-ray < 6MV & more")
                                             << QStringLiteral("X-ray &lt; 6MV &amp; more");
    }
    void labelsArePlainAndStyledOnce()
    {
        QFETCH(QByteArray, declared);
        QFETCH(QString, plain);
        QFETCH(QString, styled);
        QCOMPARE(qm::plainLabel(declared.constData()), plain);
        QCOMPARE(qm::styledLabel(declared.constData()), styled);
    }

    // No declaration carries markup of its own: labels, units and list
    // entries are plain, so every reader sees the same text; a list entry's
    // unit is its own field, not words inside the label.
    void declarationsHoldNoMarkup_data() { everyNumberInputIsDeclaredAndEveryDeclarationIsAProperty_data(); }
    void declarationsHoldNoMarkup()
    {
        QFETCH(int, row);
        const std::unique_ptr<QObject> object = qm::registry().at(size_t(row)).create();
        const QMetaObject *meta = object->metaObject();
        // Matches a whole tag or a whole entity. A lone sign passes: "X-ray < 6MV & more" has no
        // ">" to close the tag, and its "&" is followed by a space, not by a name and a semicolon.
        const QRegularExpression markup(QStringLiteral("<[^>]*>|&[#A-Za-z0-9]+;"));
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const char *name = meta->property(i).name();
            QStringList texts;
            if (const qm::Input *input = qm::declared(meta, name))
                texts << QString::fromUtf8(input->label) << QString::fromUtf8(input->unit);
            if (const qm::Choices *choices = qm::declaredChoices(meta, name)) {
                texts << qm::choiceLabels(*choices);
                // The display adds the brackets around an entry's unit itself, so a label or unit
                // that already held "[" would show them twice.
                for (const qm::Choice &entry : choices->entries)
                    QVERIFY2(!entry.label.contains(QLatin1Char('[')) && !entry.unit.contains(QLatin1Char('[')),
                             qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + entry.label));
            }
            for (const QString &text : texts)
                QVERIFY2(!markup.match(text).hasMatch(), qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + text));
        }
    }

    // A result's declaration is plain text of a property the model has: no
    // markup, no unit in its label, every "$Name" a property; the decimals a
    // figure can be written with; a sentence on what it is.
    void resultDeclarationsArePlainAndNameProperties_data() { everyNumberInputIsDeclaredAndEveryDeclarationIsAProperty_data(); }
    void resultDeclarationsArePlainAndNameProperties()
    {
        QFETCH(int, row);
        const qm::Registered &entry = qm::registry().at(size_t(row));
        // Result declarations hang on the class, so the meta-object from the registry is enough
        // and no model has to be created.
        const QMetaObject *meta = entry.metaObject;
        const QRegularExpression markup(QStringLiteral("<[^>]*>|&[#A-Za-z0-9]+;"));
        // A placeholder is "$", a letter, then letters or digits; any other sign, an underscore
        // included, ends the name. Group 1 holds the name without the "$", ready for the property
        // lookup.
        const QRegularExpression placeholder(QStringLiteral("\\$([A-Za-z][A-Za-z0-9]*)"));
        const std::vector<qm::Result> results = qm::declaredResults(meta);
        // An empty list would let the loop below pass without checking anything, so every
        // catalogue model must declare at least one result.
        QVERIFY2(!results.empty(), entry.contextName);
        for (const qm::Result &result : results) {
            const QString what = QString::fromLatin1(result.name) + QStringLiteral(": ");
            QVERIFY2(meta->indexOfProperty(result.name) >= 0, qPrintable(what + QStringLiteral("no such property")));
            // Looking a result up by name must give the label found in the list. If one property
            // appeared twice with different labels, the lookup could match only one of them and
            // this would fail.
            QCOMPARE(qm::declaredResult(meta, result.name)->label, result.label);
            const QString label = QString::fromUtf8(result.label);
            const QString unit = QString::fromUtf8(result.unit);
            QVERIFY2(!label.isEmpty() && !label.contains(QLatin1Char('[')), qPrintable(what + label));
            for (const QString &text : {label, unit, QString::fromUtf8(result.description)})
                QVERIFY2(!markup.match(text).hasMatch(), qPrintable(what + text));
            QVERIFY2(QByteArray(result.description).endsWith('.'), qPrintable(what + QString::fromUtf8(result.description)));
            // The space between label and unit keeps their placeholders apart. Joined directly, a
            // label ending in "$Name" and a unit "Gy" would read as the property "NameGy".
            for (auto m = placeholder.globalMatch(label + QLatin1Char(' ') + unit); m.hasNext();) {
                const QString name = m.next().captured(1);
                QVERIFY2(meta->indexOfProperty(name.toLatin1().constData()) >= 0, qPrintable(what + name));
            }
            QVERIFY2(result.decimals >= 0 && result.decimals <= 6, qPrintable(what + QString::number(result.decimals)));
        }
    }

    // A derived class's result declaration replaces its base's in place; the
    // window reads the same, with the styled label and unit.
    void aDerivedResultDeclarationWins()
    {
        // The declaration is stored under ResultProbe's own meta-object, which exists because that
        // class has Q_OBJECT. Without the macro, staticMetaObject would be Lql's, and this call
        // would change the base's declaration instead.
        qm::declareResults(ResultProbe::staticMetaObject,
                           {{"TotalDose", "Total dose (T_{1/2})", "Gy_{2}", 1, "Probe.", qm::Digits::Fixed}});
        const std::vector<qm::Result> base = qm::declaredResults(&Lql::staticMetaObject);
        const std::vector<qm::Result> derived = qm::declaredResults(&ResultProbe::staticMetaObject);
        // Equal size and equal names at each position show that the entry was replaced where it
        // stood. Appending it would make the derived list longer, and moving it would break the
        // order.
        QCOMPARE(derived.size(), base.size());
        for (size_t i = 0; i < base.size(); ++i) {
            QCOMPARE(derived.at(i).name, base.at(i).name);
            if (QByteArray(base.at(i).name) == "TotalDose")
                QCOMPARE(QByteArray(derived.at(i).label), QByteArray("Total dose (T_{1/2})"));
            else
                QCOMPARE(derived.at(i).label, base.at(i).label);
        }
        ResultProbe probe;
        const QVariantMap shown = qm::Declared().result(&probe, QStringLiteral("TotalDose"));
        QCOMPARE(shown.value(QStringLiteral("styledLabel")).toString(),
                 QStringLiteral("Total dose (T<font size=\"2\">1/2</font>)"));
        QCOMPARE(shown.value(QStringLiteral("styledUnit")).toString(), QStringLiteral("Gy<font size=\"2\">2</font>"));
        QCOMPARE(shown.value(QStringLiteral("decimals")).toInt(), 1);
        QCOMPARE(shown.value(QStringLiteral("digits")).toString(), QStringLiteral("fixed"));
        QVERIFY(qm::Declared().result(&probe, QStringLiteral("NoSuchResult")).isEmpty());
        // The base class still answers with its own label, so declaring for a derived class has
        // not leaked upwards.
        Lql lql;
        QCOMPARE(qm::Declared().result(&lql, QStringLiteral("TotalDose")).value(QStringLiteral("label")).toString(),
                 QStringLiteral("Total dose"));
    }

    // A list entry with a unit is shown "label [unit]", as the fields show theirs.
    void aListEntrysUnitIsShownInBrackets()
    {
        VizoPostRtOral oral;
        const qm::Declared declared;
        // Choices come as ready display strings, whereas choiceEntries below keeps label, unit and
        // value as separate keys for a reader that lays them out itself.
        QCOMPARE(declared.choices(&oral, QStringLiteral("DepCombo")),
                 QStringList({QStringLiteral("Median survival [m]"), QStringLiteral("Overall survival [%]")}));
        const QVariantList entries = declared.choiceEntries(&oral, QStringLiteral("IndepCombo"));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Age"));
        QCOMPARE(entries.at(0).toMap().value(QStringLiteral("unit")).toString(), QStringLiteral("y"));
        QCOMPARE(entries.at(1).toMap().value(QStringLiteral("value")).toInt(), int(VizoPostRtOral::Indep::MONTHS));
        BreastFibrosis fibrosis;
        QCOMPARE(declared.choiceEntries(&fibrosis, QStringLiteral("BoostTypeCombo")).at(2).toMap().value(QStringLiteral("unit")).toString(),
                 QString());
    }

    // A fresh object starts inside every range it declares: the window would
    // otherwise correct a default at once and show what the tool does not.
    void defaultsLieInTheirRanges_data() { everyNumberInputIsDeclaredAndEveryDeclarationIsAProperty_data(); }
    void defaultsLieInTheirRanges()
    {
        QFETCH(int, row);
        const std::unique_ptr<QObject> object = qm::registry().at(size_t(row)).create();
        const QMetaObject *meta = object->metaObject();
        // Moving bounds are worked out from the same fresh object, so the defaults must agree with
        // one another as well as with the fixed ranges: a default End too close to the default
        // Start would fail here.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (!qm::isResult(p) && p.isWritable() && (isNumber(p) || p.isEnumType())
                && !kUndeclared.contains(p.name()))
                QVERIFY2(inRange(*object, p).isEmpty(), qPrintable(QString::fromLatin1(p.name()) + QStringLiteral(": ")
                                                                   + inRange(*object, p)));
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal");
        // A float holds 0.01 as 0.0099999998: still the minimum.
        QTest::newRow("float minimum") << QByteArray("DosePerFraction") << QVariant(0.01f) << QString();
        // Both ends of a range belong to it, so exactly 30 is accepted.
        QTest::newRow("maximum") << QByteArray("DosePerFraction") << QVariant(30.0f) << QString();
        QTest::newRow("below") << QByteArray("DosePerFraction") << QVariant(-5.0f)
                               << QStringLiteral("DosePerFraction -5 is outside 0.01..30");
        // NaN is neither below the minimum nor above the maximum, so a check that only looked for
        // those two cases would let it through. This row keeps it refused.
        QTest::newRow("nan") << QByteArray("DosePerFraction") << QVariant(std::numeric_limits<float>::quiet_NaN())
                             << QStringLiteral("DosePerFraction nan is outside 0.01..30");
        QTest::newRow("whole number") << QByteArray("Fractions") << QVariant(101)
                                      << QStringLiteral("Fractions 101 is outside 1..100");
        QTest::newRow("hyperfractionation") << QByteArray("Fractions2") << QVariant(68) << QString();
        // No BED without a positive alpha/beta.
        QTest::newRow("alpha/beta 0") << QByteArray("TumAlphaBeta") << QVariant(0.0f)
                                      << QStringLiteral("TumAlphaBeta 0 is outside 0.01..20");
        // End's bound follows the chart's variable: 100 fractions, 150 Gy.
        QTest::newRow("moving bound") << QByteArray("End") << QVariant(120)
                                      << QStringLiteral("End 120 is outside 3..100");
        // The refusal of an enum names its enumerators, while a list of library rows, as in the
        // NormCombo rows here, is refused with its span of row numbers.
        QTest::newRow("enum") << QByteArray("VolumeCombo") << QVariant(3)
                              << QStringLiteral("VolumeCombo 3 is not one of ONE_THIRD, TWO_THIRDS, WHOLE");
        QTest::newRow("enum in list") << QByteArray("VolumeCombo") << QVariant(1) << QString();
        // The organ list's last row has no enumerator and is still an organ.
        QTest::newRow("list beyond the enum") << QByteArray("NormCombo") << QVariant(36) << QString();
        QTest::newRow("beyond the list") << QByteArray("NormCombo") << QVariant(37)
                                         << QStringLiteral("NormCombo 37 is outside 0..36");
    }
    void refusals()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        // Refusal only judges the value; the object is const and is needed for its current state,
        // from which End's moving bound is taken.
        const Lql lql;
        const QMetaProperty p = Lql::staticMetaObject.property(Lql::staticMetaObject.indexOfProperty(property));
        QCOMPARE(qm::refusal(lql, p, value), refusal);
    }

    // The two ages limit each other: exposure cannot lie after the attained age, nor attained age
    // before exposure. With Age 40 and AgeE 10, exposure may go up to 40 and attained age down to
    // 10.
    void boundsFollowTheirRules()
    {
        Beir beir;
        const qm::Input *exposure = qm::declared(beir.metaObject(), "AgeE");
        const qm::Input *attained = qm::declared(beir.metaObject(), "Age");
        QVERIFY(exposure && attained);
        beir.SetAge(40);
        beir.SetAgeE(10);
        QCOMPARE(qm::currentMax(beir, *exposure), 40.0);
        QCOMPARE(qm::currentMin(beir, *attained), 10.0);
        // Never beyond the fixed range.
        beir.SetAge(100);
        // The tighter of the two limits holds: Age now gives 100, but AgeE's fixed maximum is 99.
        QCOMPARE(qm::currentMax(beir, *exposure), 99.0);

        Lql lql;
        const qm::Input *end = qm::declared(lql.metaObject(), "End");
        QCOMPARE(qm::currentMax(lql, *end), 100.0);
        // Going from fractions to a dose changes what the axis measures, so the chart's range is
        // set anew to 1..150 and not merely kept within the new bound.
        lql.selectDependent(Lql::TOLERANCE_DOSE_50);
        QCOMPARE(qm::currentMax(lql, *end), 150.0);
        QCOMPARE(lql.End(), 150);
        QCOMPARE(lql.Start(), 1);
        lql.SetEnd(90);
        lql.selectDependent(Lql::TOLERANCE_DOSE_5);
        QCOMPARE(lql.End(), 90); // doses to doses: the range stays
        // Back to fractions, End becomes 100 although 90 would still have fitted, which shows a
        // reset and not a clamp.
        lql.selectDependent(Lql::CONSTANT_TOTAL_DOSE);
        QCOMPARE(lql.End(), 100);
        QCOMPARE(qm::currentMax(lql, *end), 100.0);
    }

    void aNomogramsRangeFollowsItsVariable()
    {
        VizoPostRtOral oral;
        QCOMPARE(oral.EndMax(), 60); // months
        QVERIFY(oral.End() <= oral.EndMax());
        oral.selectIndep(int(VizoPostRtOral::Indep::AGE));
        QCOMPARE(oral.EndMax(), 100);
        QCOMPARE(oral.End(), 100);
        QCOMPARE(oral.Start(), 0);
        // 70 is a legal age but lies beyond the 60 months of the other variable, so leaving End
        // alone on the switch would put it outside its own maximum.
        oral.SetEnd(70);
        oral.selectIndep(int(VizoPostRtOral::Indep::MONTHS));
        QCOMPARE(oral.End(), 60);
    }

    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 30.0 << QStringLiteral("30");
        QTest::newRow("decimal") << 0.01 << QStringLiteral("0.01");
        // Widened to double, 0.01f is about 0.0099999998. The text must still be "0.01", as
        // refusal messages and shown figures come from float properties.
        QTest::newRow("float") << double(0.01f) << QStringLiteral("0.01");
        QTest::newRow("negative") << -5.0 << QStringLiteral("-5");
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QStringLiteral("inf");
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(qm::numberText(value), text);
    }

    void theWindowReadsTheDeclaration()
    {
        Lql lql;
        const qm::Declared declared;
        const QVariantMap end = declared.input(&lql, QStringLiteral("End"));
        // The map carries the names of the bounding properties, not their present values, so a
        // reader can follow the bound as the model changes.
        QCOMPARE(end.value(QStringLiteral("maxFrom")).toString(), QStringLiteral("EndMax"));
        QCOMPARE(end.value(QStringLiteral("minFrom")).toString(), QStringLiteral("Start"));
        // With Start at 1 the least End is 1 + 2 = 3, the lower figure in the refusal "3..100".
        QCOMPARE(end.value(QStringLiteral("minOffset")).toDouble(), 2.0);
        const QVariantMap dose = declared.input(&lql, QStringLiteral("DosePerFraction"));
        QCOMPARE(dose.value(QStringLiteral("unit")).toString(), QStringLiteral("Gy/F"));
        QCOMPARE(dose.value(QStringLiteral("decimals")).toInt(), 2);
        // An unknown name and a null object both give an empty map, so a caller can test for that
        // instead of guarding each call.
        QVERIFY(declared.input(&lql, QStringLiteral("NoSuchInput")).isEmpty());
        QVERIFY(declared.input(nullptr, QStringLiteral("End")).isEmpty());
    }

    // The dose field shows the dose in mSv without the float's noise, so the
    // smallest study dose (0.001 mSv) is not below the field's minimum.
    void theDoseInMsvHasNoFloatNoise()
    {
        Beir beir;
        // 0.001 mSv is stored as the float 1e-6, which is slightly less than a millionth.
        // Multiplying that by 1000 in double gives about 0.00099999999, off by more than
        // QCOMPARE's tolerance for doubles, so the getter has to remove the float's error.
        beir.setDoseMsv(0.001);
        QCOMPARE(beir.Dose(), 1e-6f);
        QCOMPARE(beir.DoseMsv(), 0.001);
        const qm::Input *field = qm::declared(beir.metaObject(), "DoseMsv");
        // This comparison has no tolerance, so even the smallest shortfall from the float would
        // put the value below the minimum.
        QVERIFY(field && beir.DoseMsv() >= field->min);
        beir.setDoseMsv(1000);
        QCOMPARE(beir.DoseMsv(), 1000.0);
    }

    void pageFiguresAreResults()
    {
        Lql lql;
        lql.SetDosePerFraction(2);
        lql.SetFractions(30);
        QCOMPARE(lql.TotalDose(), 60.0);
        QCOMPARE(lql.NormTotalDose2FromEQd(), lql.Fractions2() * lql.NormEQd());
        QCOMPARE(lql.TumTotalDose2FromEQn(), lql.TumEQn() * double(lql.DosePerFraction2()));
        lql.SetFractionsPerDayCombo(Lql::THREE);
        // Three fractions in 24 hours leave at most 24 / 3 = 8 hours between them.
        QCOMPARE(lql.InterfractionTimeMax(), 8.0f);
        // The edit icons make an equieffective figure schedule 2's given one.
        const float tumourDose = float(lql.TumEQd());
        lql.useEquieffectiveDosePerFraction(Lql::TUMOR);
        QCOMPARE(lql.DosePerFraction2(), tumourDose);
        // The conversion cuts the decimals off, so an equieffective 12.7 fractions is expected to
        // become 12, not 13.
        const int organCount = int(lql.NormEQn());
        lql.useEquieffectiveFractions(Lql::NORMAL);
        QCOMPARE(lql.Fractions2(), organCount);

        // The warning is keyed on the organ, not on its shown name.
        lql.selectOrgan(int(Lql::Normal::SPINAL_CORD));
        lql.SetNormal(QStringLiteral("renamed"));
        lql.SetIsodosePrescription(100);
        lql.SetDosePerFraction(3);
        // For the spinal cord the limit is 3 with 3 itself included; the conditional checks the
        // warning in both directions, whichever result the isodose gives.
        QVERIFY(lql.IsodoseResultDosePerFraction() >= 3 ? lql.IsodoseDoseTooLarge() : !lql.IsodoseDoseTooLarge());

        Beir beir;
        beir.SetCountry(BeirEnum::SWISS); // no cancer-mortality table
        // Without a table the ratio may be NaN, but zero or a negative number would look like a
        // real figure and fails.
        QVERIFY(std::isnan(beir.MortalityIncidenceRatio()) || beir.MortalityIncidenceRatio() > 0);
        // The n/a risk's action switches only where the US tables compute it.
        QVERIFY(beir.RiskOrRateUsaComputes());
        beir.switchToUnitedStates();
        QCOMPARE(beir.Country(), BeirEnum::USA);
        QVERIFY(std::isfinite(beir.RiskOrRatePoint()));
        beir.SetCountry(BeirEnum::SWISS_GERMAN);
        beir.SetCancer(BeirEnum::THYROID);
        // For this country and cancer the US tables offer nothing, so the switch below must leave
        // the country as it is.
        QVERIFY(!beir.RiskOrRateUsaComputes());
        beir.switchToUnitedStates();
        QCOMPARE(beir.Country(), BeirEnum::SWISS_GERMAN);
        // Survival counts people out of 100000, so dividing by 1000 gives percent: 95000 becomes
        // 95.
        QCOMPARE(beir.SurvivalPercent(), double(beir.Survival()) / 1000);

        BreastFibrosis fibrosis;
        // The boost counts as valid from a difference of exactly 5 upwards.
        QCOMPARE(fibrosis.BoostValid(), fibrosis.RiskBoost() >= fibrosis.RiskNoBoost() + 5);
        // The boost type is set before the chart's variable, because the electron-energy chart is
        // offered only with an electron boost.
        fibrosis.SetBoostTypeCombo(BreastFibrosis::BoostType::ELECTRON_BEAM);
        fibrosis.SetIndepCombo(BreastFibrosis::Indep::ELECTRON_BEAM);
        // No electron boost, no electron-energy chart: the chart goes to age.
        fibrosis.SetBoostTypeCombo(BreastFibrosis::BoostType::XRAY);
        QCOMPARE(fibrosis.IndepCombo(), BreastFibrosis::Indep::AGE);
        // Offered again, the chart gets its variable back; a choice made between wins.
        fibrosis.SetBoostTypeCombo(BreastFibrosis::BoostType::ELECTRON_BEAM);
        QCOMPARE(fibrosis.IndepCombo(), BreastFibrosis::Indep::ELECTRON_BEAM);
        fibrosis.SetBoostTypeCombo(BreastFibrosis::BoostType::XRAY);
        fibrosis.SetIndepCombo(BreastFibrosis::Indep::MAX_DOSE);
        fibrosis.SetBoostTypeCombo(BreastFibrosis::BoostType::ELECTRON_BEAM);
        QCOMPARE(fibrosis.IndepCombo(), BreastFibrosis::Indep::MAX_DOSE);
    }

    // The mark is judged on the dose per fraction as shown (two decimals), by
    // the organ: the spinal cord tolerates less.
    void isodoseDosePerFractionMarkedTooLarge_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<double>("dose");
        QTest::addColumn<bool>("tooLarge");
        QTest::addColumn<double>("total");
        const int cord = int(Lql::Normal::SPINAL_CORD);
        const int lung = int(Lql::Normal::LUNG);
        QTest::newRow("cord below 3") << cord << 2.99 << false << 2.99 * 7;
        QTest::newRow("cord at 3") << cord << 3.0 << true << 21.0;
        // 2.996 is shown as 3.00, so the mark is set as for 3, and the total is 7 × 3.00 = 21 and
        // not 7 × 2.996 = 20.972. The total thus agrees with the figures on the page.
        QTest::newRow("cord shown as 3.00") << cord << 2.996 << true << 21.0;
        QTest::newRow("lung at 3") << lung << 3.0 << false << 21.0;
        QTest::newRow("lung below 10") << lung << 9.99 << false << 9.99 * 7;
        QTest::newRow("lung at 10") << lung << 10.0 << true << 70.0;
        QTest::newRow("not computed") << lung << std::nan("") << false << std::nan("");
    }
    void isodoseDosePerFractionMarkedTooLarge()
    {
        QFETCH(int, organ);
        QFETCH(double, dose);
        QFETCH(bool, tooLarge);
        QFETCH(double, total);
        IsodoseProbe lql;
        lql.selectOrgan(organ);
        // The two results are written after the organ is chosen, so nothing that selectOrgan sets
        // can replace them. With 7 fractions the expected total is 7 times the rounded dose.
        lql.SetIsodoseResultFractions(7);
        lql.SetIsodoseResultDosePerFraction(dose);
        QCOMPARE(lql.IsodoseDoseTooLarge(), tooLarge);
        // NaN does not equal itself under ==, so an uncomputed total is recognised with isnan.
        if (std::isnan(total))
            QVERIFY(std::isnan(lql.IsodoseResultTotalDose()));
        else
            QCOMPARE(lql.IsodoseResultTotalDose(), total);
    }

    // The repopulation switch brings the organ's and the site's own values, or
    // clears them, whoever writes it.
    void theRepopulationSwitchLoadsTheLibraryValues()
    {
        Lql lql;
        lql.selectOrgan(int(Lql::Normal::SPINAL_CORD));
        lql.selectTumour(int(Lql::Tumor::PROSTATE));
        lql.SetNormRepopulationEnabled(false);
        QCOMPARE(lql.NormDoseRecoveredPerDay(), 0.f);
        QCOMPARE(lql.NormPotentialDoublingTime(), 1.f);
        QCOMPARE(lql.NormKickOffTime(), 1);
        lql.SetNormRepopulationEnabled(true);
        // The expected figures are read from the library's own row, so the test keeps holding when
        // the library's numbers change.
        const QVariantMap organ = lql.normalModel()->get(int(Lql::Normal::SPINAL_CORD));
        QCOMPARE(lql.NormDoseRecoveredPerDay(), organ.value(QStringLiteral("dprol")).toFloat());
        QCOMPARE(lql.NormPotentialDoublingTime(), organ.value(QStringLiteral("tp")).toFloat());

        lql.SetTumRepopulationEnabled(false);
        QCOMPARE(lql.TumDoseRecoveredPerDay(), 0.f);
        // Alpha is changed while the switch is off. Unlike the organ's recovered dose, which is
        // read from the library as it stands, the tumour's is calculated from the current alpha,
        // so switching on must use 0.2 and not the site's own value.
        lql.SetTumAlpha(0.2f);
        lql.SetTumRepopulationEnabled(true);
        const QVariantMap site = lql.tumorModel()->get(int(Lql::Tumor::PROSTATE));
        QCOMPARE(lql.TumPotentialDoublingTime(), site.value(QStringLiteral("tp")).toFloat());
        QCOMPARE(lql.TumDoseRecoveredPerDay(),
                 float(Lql::getTumDoseRecoveredPerDay(0.2f, lql.TumPotentialDoublingTime(),
                                                      ::TumorModel::organ(int(Lql::Tumor::PROSTATE)))));
    }
};

// The guiless main starts a core application only, so the test runs without a display. The moc
// file is included after it because classes with Q_OBJECT are defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestDeclared)
#include "tst_declared.moc"
