// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/registry.h"
#include "core/declared.h"

#include "models/beir/beir.h"
#include "models/beir/dosemodel.h"
#include "models/beir/sourcemodel.h"
#include "models/catalogue/registry.h"
#include "models/dvh/dvh.h"
#include "models/lql/lql.h"
#include "models/lql/normalmodel.h"
#include "models/lql/reirradiation.h"
#include "models/lql/treatmentgaps.h"
#include "models/lql/tumormodel.h"
#include "models/nomograms/vizo.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>

namespace {

// Runs `routine` on `object` as a Model; the registry pairs each choice with its
// object's class, so nothing else reaches it.
template <typename Model, typename Routine>
void as(QObject &object, Routine routine)
{
    // A cast to a class the object does not have gives null, and the routine is then skipped
    // without a message.
    if (Model *model = qobject_cast<Model *>(&object))
        routine(*model);
}

// Built when calcObjects() makes its list. Each entry's position in its list is the index its
// lambda gets later, so a list must keep the order that the model's select routine counts in.
std::vector<CalcChoice> beirChoices()
{
    // Both lists are filled in one pass over the source rows, so description i is the other name
    // of site i, as CalcChoice asks of aliases.
    QStringList sites;
    QStringList descriptions;
    for (int row = 0; row < beir::kSourceRows; ++row) {
        sites << QString::fromUtf8(beir::sourceRow(row).name);
        descriptions << QString::fromUtf8(beir::sourceRow(row).description);
    }
    // A local model serves only to read the category and study names. They are copied into lists,
    // so nothing refers to it after the return.
    const DoseModel doses;
    const QStringList categories = doses.getCategories();
    QStringList studies;
    for (int row = 0; row < doses.rowCount(); ++row)
        studies << doses.get(row).value(QStringLiteral("name")).toString();

    return {
        {"Site", "a cancer site", sites, descriptions,
         [](QObject &object, int index) { as<Beir>(object, [&](Beir &beir) { beir.selectSite(index); }); },
         {}, "Cancer"},
        {"DoseCategory", "a category of imaging studies", categories, {},
         [](QObject &object, int index) {
             as<Beir>(object, [&](Beir &beir) { beir.selectDoseCategory(index); });
         }},
        // A study is found in its category, which is chosen first, as on the page.
        {"Study", "an imaging study", studies, {},
         [studies, categories](QObject &object, int index) {
             // The index counts in the flat list of all studies, but the model selects by category
             // and position. The name at the index is therefore looked up in each category's list:
             // if it stands third in getStudies(4), category 4 and then position 2 are selected.
             // The outer lambda holds copies of both lists because it outlives beirChoices().
             as<Beir>(object, [&](Beir &beir) {
                 // Category 0 is not searched. A name that stands in several categories is taken
                 // from the first of them, and one found in none leaves the model as it was.
                 for (int category = 1; category < categories.size(); ++category) {
                     const int position = beir.getStudies(category).indexOf(studies.at(index));
                     if (position >= 0) {
                         // The position counts within this category's list, so it means the right
                         // study only once the category is set.
                         beir.selectDoseCategory(category);
                         beir.selectStudy(position);
                         return;
                     }
                 }
             });
         }},
        // A person's history of exposures from a CSV file, checked as the model
        // reads it.
        {"History", "a person's exposures, a CSV file of age_at_exposure,dose,unit[,rate][,site][,label]", {}, {}, {}, {}, nullptr,
         [](const QString &path, QString *value) {
             // Reads the file before a model exists. It returns a message, or an empty string when
             // *value can be used, so a caller must look at the result before the value.
             if (QFileInfo(path).isDir())
                 return QStringLiteral("History=%1: is a folder").arg(path);
             QFile file(path);
             if (!file.open(QIODevice::ReadOnly))
                 return QStringLiteral("History=%1: %2").arg(path, file.errorString());
             // The limit is 4194304 bytes, and a file of exactly that size still passes. The size
             // is tested before readAll() so that a large file is refused without being loaded.
             if (file.size() > (1 << 22))
                 return QStringLiteral("History=%1: larger than 4 MiB; not a history").arg(path);
             *value = QString::fromUtf8(file.readAll());
             // Dates are checked against the date of birth once the writes are done.
             const beir::History history = beir::parseHistory(*value, QDate(), false);
             // The parsed history serves only as a test and is dropped. What goes on to the model
             // is the raw text in *value, which is already set even when a message is returned
             // here.
             if (!history.problem.isEmpty())
                 return QStringLiteral("History=%1: %2").arg(path, history.problem);
             // A text can parse without a problem and still give no exposures. It is refused here
             // rather than applied as an empty history.
             if (history.exposures.empty())
                 return QStringLiteral("History=%1: holds no exposure").arg(path);
             return QString();
         },
         [](QObject &object, const QString &text) {
             // The text is the file's contents as readText left them, not its path.
             as<Beir>(object, [&](Beir &beir) { beir.SetHistoryCsv(text); });
         }},
    };
}

// The entries a model declares for one of its lists (core/declared.h).
QStringList declaredList(const QMetaObject &meta, const char *name)
{
    // A list the model does not declare gives no names. choicesHelp() shows a choice without names
    // or readText as NUMBER, so a mistyped list name shows up there.
    const qm::Choices *choices = qm::declaredChoices(&meta, name);
    return choices ? qm::choiceLabels(*choices) : QStringList();
}

// An enum's names in value order, for a list indexed by value.
QStringList enumNames(const QMetaObject &meta, const char *property)
{
    // An unknown property has index -1, which gives an invalid enumerator without keys and so an
    // empty list.
    const QMetaEnum e = meta.property(meta.indexOfProperty(property)).enumerator();
    QStringList names;
    // Keys come in the order of their declaration, so name i belongs to value i only in an enum
    // that counts up from 0 without gaps.
    for (int i = 0; i < e.keyCount(); ++i)
        names << QString::fromLatin1(e.key(i));
    return names;
}

// Dependent accepts a label or the enum name at the same position, so the declared list and the
// enum must have the same length and order. The organ and tumour lists have labels alone.
std::vector<CalcChoice> lqlChoices()
{
    return {
        // The chart's variable: moving between fraction counts and doses starts the range afresh.
        {"Dependent", "a dependent variable", declaredList(Lql::staticMetaObject, "DepCombo"), enumNames(Lql::staticMetaObject, "DepCombo"),
         [](QObject &object, int index) { as<Lql>(object, [&](Lql &lql) { lql.selectDependent(index); }); }},
        {"Organ", "an organ at risk", declaredList(Lql::staticMetaObject, "NormCombo"), {},
         [](QObject &object, int index) { as<Lql>(object, [&](Lql &lql) { lql.selectOrgan(index); }); }},
        {"Tumour", "a tumour site", declaredList(Lql::staticMetaObject, "TumCombo"), {},
         [](QObject &object, int index) { as<Lql>(object, [&](Lql &lql) { lql.selectTumour(index); }); }},
    };
}

std::vector<CalcChoice> reirradiationChoices()
{
    return {
        {"Organ", "an organ", declaredList(Reirradiation::staticMetaObject, "OrganCombo"), {},
         [](QObject &object, int index) {
             // Capturing the index by reference is sound because as() runs the inner lambda before
             // it returns, and nothing keeps it.
             as<Reirradiation>(object, [&](Reirradiation &model) { model.selectOrgan(index); });
         }},
        {"Independent", "an independent variable", declaredList(Reirradiation::staticMetaObject, "IndepCombo"),
         enumNames(Reirradiation::staticMetaObject, "IndepCombo"),
         [](QObject &object, int index) {
             as<Reirradiation>(object, [&](Reirradiation &model) { model.selectIndep(index); });
         }},
    };
}

std::vector<CalcChoice> treatmentGapsChoices()
{
    return {
        {"Tumour", "a tumour site", declaredList(TreatmentGaps::staticMetaObject, "TumourCombo"), {},
         [](QObject &object, int index) {
             as<TreatmentGaps>(object, [&](TreatmentGaps &model) { model.selectTumour(index); });
         }},
        {"Organ", "an organ at risk", declaredList(TreatmentGaps::staticMetaObject, "OrganCombo"), {},
         [](QObject &object, int index) {
             as<TreatmentGaps>(object, [&](TreatmentGaps &model) { model.selectOrgan(index); });
         }},
    };
}

// Built in steps, since the number of parameter choices depends on what Dvh::tissueParameters()
// returns.
std::vector<CalcChoice> dvhChoices()
{
    // What the structures page does for the chosen structure: a tissue row, and
    // each of its parameters typed.
    std::vector<CalcChoice> choices{
        {"Tissue", "a tissue row", Dvh::tissueNames(), {},
         [](QObject &object, int index) { as<Dvh>(object, [&](Dvh &dvh) { dvh.selectTissue(index); }); }},
    };
    // The organ of the published dose constraints, and a published LKB fit (with its tissue).
    choices.push_back({"Organ", "an organ of the constraint table", Dvh::organNames(), {},
                       [](QObject &object, int index) { as<Dvh>(object, [&](Dvh &dvh) { dvh.selectOrgan(index); }); }});
    choices.push_back({"Fit", "a published LKB fit", Dvh::lkbFitNames(), {}, [](QObject &object, int index) {
                           as<Dvh>(object, [&](Dvh &dvh) { dvh.selectPublishedFit(index); });
                       }});
    // Each parameter becomes a choice with no names and no apply, just applyNumber. The pointer is
    // kept both as the choice's name and in the lambda, so the strings must live as long as the
    // list in calcObjects().
    for (const char *parameter : Dvh::tissueParameters())
        choices.push_back({parameter, "a number", {}, {}, {}, [parameter](QObject &object, double value) {
                               as<Dvh>(object, [&](Dvh &dvh) {
                                   dvh.setTissueValue(QString::fromLatin1(parameter), value);
                               });
                           }});
    return choices;
}

// A nomogram's choice of the chart's variable, where it offers one: its range
// starts afresh, as on the page.
std::vector<CalcChoice> vizoChoices(const qm::Registered &entry)
{
    const QMetaObject &meta = *entry.metaObject;
    // Every offered class derived from Vizo comes through here, and one without this property has
    // no variable to choose, so it gets an empty list.
    if (meta.indexOfProperty("IndepCombo") < 0)
        return {};
    const QStringList names = declaredList(meta, "IndepCombo");
    return {
        {"Independent", "an independent variable", names, enumNames(meta, "IndepCombo"),
         [](QObject &object, int index) { as<Vizo>(object, [&](Vizo &vizo) { vizo.selectIndep(index); }); }},
    };
}

} // namespace

// The list is built at the first call and kept until the program ends, so references to it and to
// its choices stay valid. Objects keep the registry's order, and rows not marked for the tool are
// left out.
const std::vector<CalcObject> &calcObjects()
{
    static const std::vector<CalcObject> objects = [] {
        std::vector<CalcObject> offered;
        for (const qm::Registered &entry : qm::registry()) {
            if (!entry.inTool)
                continue;
            // Adding 1 skips the leading underscore, so "_beir" becomes "beir". It points into the
            // registry's own string and makes no copy.
            CalcObject object{entry.contextName + 1, entry.metaObject, entry.create};
            // The first five models are matched by their exact class and nomograms by inheritance,
            // since many classes may derive from Vizo. An object that matches none is still
            // offered, with no choices.
            if (entry.metaObject == &Beir::staticMetaObject)
                object.choices = beirChoices();
            else if (entry.metaObject == &Lql::staticMetaObject)
                object.choices = lqlChoices();
            else if (entry.metaObject == &Dvh::staticMetaObject)
                object.choices = dvhChoices();
            else if (entry.metaObject == &Reirradiation::staticMetaObject)
                object.choices = reirradiationChoices();
            else if (entry.metaObject == &TreatmentGaps::staticMetaObject)
                object.choices = treatmentGapsChoices();
            else if (entry.metaObject->inherits(&Vizo::staticMetaObject))
                object.choices = vizoChoices(entry);
            offered.push_back(std::move(object));
        }
        return offered;
    }();
    return objects;
}

// Every choice the tool offers, from the objects' own tables: "  beir Site=NAME
// a cancer site: Solid, Lung, ... (13 names)".
QString choicesHelp()
{
    QString text;
    for (const CalcObject &object : calcObjects()) {
        for (const CalcChoice &choice : object.choices) {
            // A file choice has no names either, so readText must be tested before the empty list
            // or it would be shown as NUMBER.
            const QString head = QStringLiteral("  %1 %2=%3").arg(QString::fromLatin1(object.name),
                QString::fromLatin1(choice.name),
                choice.readText ? QStringLiteral("FILE") : choice.names.isEmpty() ? QStringLiteral("NUMBER") : QStringLiteral("NAME"));
            QString what = QString::fromUtf8(choice.what);
            if (!choice.names.isEmpty()) {
                // With 13 names the first three are shown, then "... (13 names)". With three or
                // fewer the whole list is shown and the count is left out.
                const QStringList first = choice.names.mid(0, 3);
                what += QStringLiteral(": ") + first.join(QStringLiteral(", "));
                if (choice.names.size() > first.size())
                    what += QStringLiteral(", ... (%1 names)").arg(choice.names.size());
            }
            // Wrapped at 80 columns beside the names, as the options below are.
            const int indent = 27;
            // The head fills 26 columns and each word brings its own space, so the text starts
            // after 27. "  beir Site=NAME" has 16 characters and gets 10 spaces. A head of 26 or
            // more stays on a line of its own.
            QString line = head.size() < indent - 1 ? head.leftJustified(indent - 1) : head + QLatin1Char('\n') + QString(indent - 1, QLatin1Char(' '));
            // Without a line break lastIndexOf() gives -1 and this is the whole length. In both
            // cases the column starts at 26.
            int column = line.size() - line.lastIndexOf(QLatin1Char('\n')) - 1;
            for (const QString &word : what.split(QLatin1Char(' '))) {
                // At column 74 a word of 5 letters ends at 80 and stays, while one of 6 moves
                // down. The second test keeps a word too long for a whole line from breaking again
                // at a line's start, where the column is 26.
                if (column + 1 + word.size() > 80 && column > indent) {
                    line += QLatin1Char('\n') + QString(indent - 1, QLatin1Char(' '));
                    column = indent - 1;
                }
                line += QLatin1Char(' ') + word;
                column += 1 + word.size();
            }
            text += line + QLatin1Char('\n');
        }
    }
    return text;
}
