#include "cli/registry.h"

#include "models/beir/beir.h"
#include "models/beir/dosemodel.h"
#include "models/beir/sourcemodel.h"
#include "models/catalogue/registry.h"
#include "models/lql/lql.h"
#include "models/lql/normalmodel.h"
#include "models/lql/tumormodel.h"

namespace {

// Runs `routine` on `object` as a Model; the registry pairs each choice with its
// object's class, so nothing else reaches it.
template <typename Model, typename Routine>
void as(QObject &object, Routine routine)
{
    if (Model *model = qobject_cast<Model *>(&object))
        routine(*model);
}

std::vector<CalcChoice> beirChoices()
{
    QStringList sites;
    QStringList descriptions;
    for (int row = 0; row < beir::kSourceRows; ++row) {
        sites << QString::fromUtf8(beir::sourceRow(row).name);
        descriptions << QString::fromUtf8(beir::sourceRow(row).description);
    }
    const DoseModel doses;
    const QStringList categories = doses.getCategories();
    QStringList studies;
    for (int row = 0; row < doses.rowCount(); ++row)
        studies << doses.get(row).value(QStringLiteral("name")).toString();

    return {
        {"Site", "a cancer site", sites, descriptions,
         [](QObject &object, int index) { as<Beir>(object, [&](Beir &beir) { beir.selectSite(index); }); }},
        {"DoseCategory", "a category of imaging studies", categories, {},
         [](QObject &object, int index) {
             as<Beir>(object, [&](Beir &beir) { beir.selectDoseCategory(index); });
         }},
        // A study is found in its category, which is chosen first, as on the page.
        {"Study", "an imaging study", studies, {},
         [studies, categories](QObject &object, int index) {
             as<Beir>(object, [&](Beir &beir) {
                 for (int category = 1; category < categories.size(); ++category) {
                     const int position = beir.getStudies(category).indexOf(studies.at(index));
                     if (position >= 0) {
                         beir.selectDoseCategory(category);
                         beir.selectStudy(position);
                         return;
                     }
                 }
             });
         }},
    };
}

std::vector<CalcChoice> lqlChoices()
{
    return {
        {"Organ", "an organ at risk", Lql::getNormModel(), {},
         [](QObject &object, int index) { as<Lql>(object, [&](Lql &lql) { lql.selectOrgan(index); }); }},
        {"Tumour", "a tumour site", Lql::getTumModel(), {},
         [](QObject &object, int index) { as<Lql>(object, [&](Lql &lql) { lql.selectTumour(index); }); }},
    };
}

} // namespace

const std::vector<CalcObject> &calcObjects()
{
    static const std::vector<CalcObject> objects = [] {
        std::vector<CalcObject> offered;
        for (const qm::Registered &entry : qm::registry()) {
            if (!entry.inTool)
                continue;
            CalcObject object{entry.contextName + 1, entry.metaObject, entry.create};
            if (entry.metaObject == &Beir::staticMetaObject)
                object.choices = beirChoices();
            else if (entry.metaObject == &Lql::staticMetaObject)
                object.choices = lqlChoices();
            offered.push_back(std::move(object));
        }
        return offered;
    }();
    return objects;
}
