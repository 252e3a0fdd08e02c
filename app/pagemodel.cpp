/*
 * Serves a fixed table of calculators as a flat, read-only list model. The table is built once, on
 * the first call of rows(): single() fills in the one-page entries, the two four-page ones are
 * written out, and a final loop adds each row's numbered references by position. data() then picks
 * one field of a row by role, and roleNames() gives those roles their names for QML. Category
 * names and colours do not come from the table; getCategory() and getColor() work from the
 * category alone.
 */
#include "pagemodel.h"

#include "rowmap.h"

#include "theme.h"

namespace {

const QString kReferencesHeading =
    QStringLiteral("<b><font color='#E8EAED'>References</font></b><br>");
// Begins by closing the bold and font tags that each text in front of it opens, so it cannot be
// used on its own.
const QString kWithPermission = QStringLiteral("</font></b><br>(reproduced with permission of the author)");
// Must stay below kWithPermission: constants of one source file are initialised in the order they
// are written, and this one reads the other. The ampersand is escaped because the text is markup.
const QString kNomogramCopyright =
    QStringLiteral("<b><font color='#E8EAED'>Dozara Zidize &amp; Uvovore Zudovuvizi Nomogram") + kWithPermission;

struct Row
{
    PageModel::PageCategory category;
    QString title;
    QString description;
    QString viewer;
    QString copyright;
    QString references;
    QStringList pages;
    QStringList icons;
};

// Citations of the published sources. Where we could not confirm a source's
// exact title, the entry describes it instead of guessing one.
const QStringList &references(int row)
{
    // The outer position is the row number in rows(), and the inner lists hold that row's
    // citations in the order they are numbered. Row 9, for example, is Dose Fractionation with
    // four entries. Adjacent string literals join into one, so only a comma after a closing
    // bracket begins a new citation.
    static const QList<QStringList> refs = {
        {QStringLiteral("Collette S, Collette L, Budiharto T, et al. Predictors of the risk of fibrosis at 10 years "
                        "after breast conserving therapy for early breast cancer: a study based on the EORTC Trial "
                         "22881-10882 'boost versus no boost'. Eur J Cancer. 2008.")},
        {QStringLiteral("Nomogram to predict ipsilateral breast relapse based on pathology review from the EORTC "
                        "22881-10882 boost versus no boost trial. Radiother Oncol. 2011.")},
        {QStringLiteral("Nomogram for the benefit of neoadjuvant chemoradiotherapy in esophageal cancer, from a "
                        "SEER-Medicare analysis (conference report, 2013).")},
        {QStringLiteral("Multimodality therapy for locoregional extrahepatic cholangiocarcinoma: a population-based "
                        "analysis. Cancer. 2009.")},
        {QStringLiteral("Nomogram for predicting the benefit of adjuvant chemoradiotherapy for resected gallbladder "
                        "cancer. J Clin Oncol. 2011.")},
        {QStringLiteral("Conditional survival in head and neck cancer (journal article, 2011).")},
        {QStringLiteral("Model for the benefit of post-operative radiotherapy in oral cavity squamous cell carcinoma "
                        "(meeting report, 2010).")},
        {QStringLiteral("Nomogram for the survival benefit of post-operative radiotherapy in non-small cell lung "
                        "cancer (meeting report, 2008).")},
        {QStringLiteral("Nomogram for the benefit of adjuvant therapy in resected pancreatic ductal adenocarcinoma "
                        "(meeting report, 2011).")},
        {QStringLiteral("Fractionation-planning software package (2015)."),
         QStringLiteral("Emami B, Lyman J, Brown A, et al. Tolerance of normal tissue to therapeutic irradiation. "
                        "Int J Radiat Oncol Biol Phys. 1991."),
         QStringLiteral("Joiner M, van der Kogel A, eds. Basic Clinical Radiobiology. 4th ed. 2009."),
         QStringLiteral("Software for the calculation of biological effects and equivalent doses (journal "
                        "article, 2014).")},
        {QStringLiteral("Online cancer-risk calculator (2009)."),
         QStringLiteral("National Research Council. Health Risks from Exposure to Low Levels of Ionizing "
                        "Radiation: BEIR VII Phase 2. Washington, DC: The National Academies Press. 2006."),
         QStringLiteral("Radiation-induced cancer risk and rate software tool (2010).")},
        {QStringLiteral("An interactive tool for individualized estimation of conditional survival in rectal "
                        "cancer. Ann Surg Oncol. 2011.")},
        {QStringLiteral("Nomogram for 10-year cause-specific mortality in differentiated thyroid cancer (meeting "
                        "report, 2012).")},
    };
    // at() does not tolerate a row without an entry, so this list needs at least as many entries
    // as the table has rows.
    return refs.at(row);
}

// Joins the entries with line breaks between them and none at the end: "A" and "B" become "1.
// A<br>2. B". An empty list gives an empty string.
QString numbered(const QStringList &entries)
{
    QStringList out;
    for (int i = 0; i < entries.size(); ++i)
        out << QString::number(i + 1) + QStringLiteral(". ") + entries.at(i);
    return out.join(QStringLiteral("<br>"));
}

const QList<Row> &rows()
{
    // The lambda runs on the first call only, and C++ makes that initialisation thread-safe. Later
    // calls return the same constant list, so references to its rows stay valid while the program
    // runs.
    static const QList<Row> table = [] {
        const QString fibrosis = QStringLiteral("<b><font color='#E8EAED'>NKI/AvL Model of Breast Fibrosis Risk after RT") + kWithPermission;
        const QString relapse = QStringLiteral("<b><font color='#E8EAED'>NKI/AvL IBR Prediction Model") + kWithPermission;
        // One empty name rather than an empty list, so that a single page still has its matching
        // icon entry.
        const QStringList none{QString()};
        // Builds a row with exactly one page. The page "Breast/BreastFibrosis" gets the viewer
        // "Breast/BreastFibrosisViewer", and the references stay empty until the loop below fills
        // them.
        auto single = [&](PageModel::PageCategory c, const char *title, const char *description,
                          const char *page, const QString &copyright) {
            const QString path = QString::fromLatin1(page);
            // A single-page calculator's viewer is named after its page.
            return Row{c, QString::fromLatin1(title), QString::fromLatin1(description),
                       path + QStringLiteral("Viewer"), copyright, QString(), {path}, none};
        };
        // The order here is the order of the list and also the key into references(). A row that
        // is added, moved or removed needs the same change there, or the rows after it show the
        // wrong citations.
        QList<Row> t = {
            single(PageModel::BREAST, "Breast Fibrosis Risk", "Breast Cancer", "Breast/BreastFibrosis", fibrosis),
            single(PageModel::BREAST, "Ipsilateral Breast Relapse", "Breast Cancer", "Breast/BreastRelapse", relapse),
            single(PageModel::ESOPHAGUS, "Neoadjuvant Chemoradiation", "Esophageal Cancer",
                   "Vizo/VizoPreCrtEsophagus", kNomogramCopyright),
            single(PageModel::EHCC, "Post-Operative Chemoradiation", "Extrahepatic Cholangiocarcinoma",
                   "Vizo/VizoPostRtEhcc", kNomogramCopyright),
            single(PageModel::GALLBLADDER, "Post-Operative Chemoradiation", "Gallbladder Cancer",
                   "Vizo/VizoPostCrtGallbladder", kNomogramCopyright),
            single(PageModel::HEADNECK, "Conditional Survival", "Head & Neck Cancer", "Vizo/VizoCondSurvNeck",
                   kNomogramCopyright),
            single(PageModel::HEADNECK, "Post-Operative Radiation", "Oral Cavity Squamous Cell Cancer",
                   "Vizo/VizoPostRtOral", kNomogramCopyright),
            single(PageModel::LUNG, "Post-Operative Radiation", "Non-Small Cell Lung Cancer", "Vizo/VizoPostRtNscl",
                   kNomogramCopyright),
            single(PageModel::PANCREAS, "Post-Operative Chemoradiation", "Pancreas Cancer",
                   "Vizo/VizoPostCrtPancreas", kNomogramCopyright),
            Row{PageModel::RADIOBIOLOGY, QStringLiteral("Dose Fractionation"),
                QStringLiteral("Linear-Quadratic-Linear (LQ-L)"), QStringLiteral("Lql/LqlViewer"),
                QString(), QString(),
                {QStringLiteral("Lql/LqlDose"), QStringLiteral("Lql/LqlNormal"), QStringLiteral("Lql/LqlTumor"),
                 QStringLiteral("Lql/LqlResults")},
                {QStringLiteral("event"), QStringLiteral("security"), QStringLiteral("whatshot"),
                 QStringLiteral("data_usage")}},
            Row{PageModel::RADIOGENIC, QStringLiteral("Radiation-Induced Cancer"),
                QStringLiteral("Biological Effects of Ionizing Radiation VII"), QStringLiteral("Beir/BeirViewer"),
                QString(), QString(),
                {QStringLiteral("Beir/BeirModels"), QStringLiteral("Beir/BeirSource"),
                 QStringLiteral("Beir/BeirTarget"), QStringLiteral("Beir/BeirResults")},
                {QStringLiteral("style"), QStringLiteral("file_upload"), QStringLiteral("file_download"),
                 QStringLiteral("data_usage")}},
            single(PageModel::RECTUM, "Conditional Survival", "Rectal Cancer", "Vizo/VizoCondSurvRectum",
                   kNomogramCopyright),
            single(PageModel::THYROID, "Cause-Specific Mortality", "Differentiated Thyroid Cancer",
                   "Vizo/VizoSpecMortThyroid", kNomogramCopyright),
        };
        // Runs after the table is complete because the position of a row is what selects its
        // citations. It also covers the two rows written without single().
        for (int i = 0; i < t.size(); ++i)
            t[i].references = kReferencesHeading + numbered(references(i));
        return t;
    }();
    return table;
}

} // namespace

PageModel::PageModel(QObject *parent) : QAbstractListModel(parent) {}

int PageModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has children; answering 0 for a valid parent keeps views from
    // treating the rows as a tree.
    return parent.isValid() ? 0 : rows().size();
}

QVariant PageModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or a row outside the table yields an empty QVariant, so at() below is
    // reached only with a row that exists.
    if (!index.isValid() || index.row() < 0 || index.row() >= rows().size())
        return QVariant();
    const Row &r = rows().at(index.row());
    switch (role) {
    case CategoryRole:
        // Leaves as a plain int, so the variant does not depend on the enum being registered as a
        // metatype.
        return int(r.category);
    case TitleRole:
        return r.title;
    case DescriptionRole:
        return r.description;
    case ViewerRole:
        return r.viewer;
    case CopyrightRole:
        return r.copyright;
    // The role and the field have different names: what QML reads as "bibliography" is the
    // references text with its heading.
    case BibliographyRole:
        return r.references;
    case PageRole:
        return r.pages;
    case IconRole:
        return r.icons;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> PageModel::roleNames() const
{
    // QML delegates find the values by these names, so renaming one here breaks the bindings that
    // use it. A new role needs an entry here as well as a case in data().
    return {{CategoryRole, "category"},   {TitleRole, "title"},   {DescriptionRole, "description"},
            {ViewerRole, "viewer"},       {CopyrightRole, "copyright"}, {BibliographyRole, "bibliography"},
            {PageRole, "page"},           {IconRole, "icon"}};
}

QVariantMap PageModel::get(int row) const
{
    return qm::rowMap(*this, row);
}

QString PageModel::getCategory(PageCategory category) const
{
    // Indexed by the value of the category, so the order must follow PageCategory. The names are
    // broader than some row descriptions: LUNG gives "Lung Cancer", where its row says "Non-Small
    // Cell Lung Cancer".
    static const char *const names[] = {"Breast Cancer",          "Esophageal Cancer",
                                        "Extrahepatic Cholangiocarcinoma", "Gallbladder Cancer",
                                        "Head & Neck Cancer",     "Lung Cancer",
                                        "Pancreas Cancer",        "Prostate Cancer",
                                        "Radiobiology",           "Radiogenic Cancer Risk",
                                        "Rectal Cancer",          "Thyroid Cancer"};
    // The upper bound below takes THYROID as the last category. One added after it would get an
    // empty name until both the check and the table are extended.
    const int c = int(category);
    // No caller passes another value; an empty name is the harmless answer.
    if (c < 0 || c > THYROID)
        return QString();
    return QString::fromLatin1(names[c]);
}

QColor PageModel::getColor(PageCategory category) const
{
    // One palette is kept for all calls, separate from any other Theme object.
    static Theme palette;
    // The comma expression makes assignPalette() part of a static initialisation, so it runs once,
    // before the first colour is read. It has to follow the palette's own declaration.
    static const bool assigned = (palette.assignPalette(), true);
    Q_UNUSED(assigned)
    QColor colour;
    // The colour depends on the category alone, so both breast calculators share one, as do the
    // two for head and neck.
    switch (category) {
    case BREAST: colour = palette.Pink(); break;
    case ESOPHAGUS: colour = palette.DeepOrange(); break;
    case EHCC: colour = palette.Teal(); break;
    case GALLBLADDER: colour = palette.Green(); break;
    case HEADNECK: colour = palette.LightGreen(); break;
    case LUNG: colour = palette.LightBlue(); break;
    case PANCREAS: colour = palette.Orange(); break;
    case PROSTATE: colour = palette.Yellow(); break;
    case RADIOBIOLOGY: colour = palette.Purple(); break;
    case RADIOGENIC: colour = palette.DeepPurple(); break;
    case RECTUM: colour = palette.Brown(); break;
    case THYROID: colour = palette.Amber(); break;
    // White returns directly and skips the lightening below.
    default: return palette.White();
    }
    // Raises the brightness by 15 percent: an HSV value of 200 becomes 230. Where the result would
    // pass the maximum, Qt lowers the saturation instead.
    return colour.lighter(115);
}
