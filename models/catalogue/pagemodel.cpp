// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/catalogue/pagemodel.h"

#include "core/rowmap.h"
#include "core/theme.h"
#include "models/catalogue/registry.h"
#include "models/catalogue/search.h"

namespace {

// The list is numbered from 1 and joined with line breaks under the heading: two references A and
// B give "1. A<br>2. B" after it. An empty list leaves the heading alone.
QString bibliography(const QStringList &references)
{
    QStringList out;
    for (int i = 0; i < references.size(); ++i)
        out << QString::number(i + 1) + QStringLiteral(". ") + references.at(i);
    return PageModel::referencesHeading() + out.join(QStringLiteral("<br>"));
}

// The information panel's text of a row, as styled text of the program's own
// (the texts are escaped: they hold "<" and "&").
QString aboutText(const qm::CatalogueRow &row)
{
    // Wraps one text under a bold heading. Only the text is escaped; the heading is a literal from
    // this file.
    auto part = [](const char *heading, const QString &text) {
        return QStringLiteral("<b><font color='#E8EAED'>%1</font></b><br>").arg(QString::fromLatin1(heading))
            + text.toHtmlEscaped();
    };
    // A text the row leaves empty drops its heading as well, so the panel shows no bare headings.
    const qm::About &about = row.about;
    QStringList parts;
    if (!about.computes.isEmpty())
        parts << part("What it computes", about.computes);
    if (!about.endpoint.isEmpty())
        parts << part("Endpoint", about.endpoint);
    if (!about.population.isEmpty())
        parts << part("Developed on", about.population);
    if (!about.limits.isEmpty())
        parts << part("Limits", about.limits);
    if (!row.inputRanges.isEmpty()) {
        // The lines are escaped one by one before they are joined. Passing the joined text through
        // part() would escape the <br> between them too.
        QStringList inputs;
        for (const QString &line : row.inputRanges)
            inputs << line.toHtmlEscaped();
        parts << QStringLiteral("<b><font color='#E8EAED'>Inputs and their ranges</font></b><br>")
                     + inputs.join(QStringLiteral("<br>"));
    }
    return parts.join(QStringLiteral("<br><br>"));
}

int catalogueSize()
{
    return int(qm::catalogueRows().size());
}

} // namespace

PageModel::PageModel(QObject *parent) : QAbstractListModel(parent) {}

const QString &PageModel::referencesHeading()
{
    static const QString heading = QStringLiteral("<b><font color='#E8EAED'>References</font></b><br>");
    return heading;
}

int PageModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : catalogueSize();
}

QVariant PageModel::data(const QModelIndex &index, int role) const
{
    // The bounds are checked before at(), which throws on an index past the end.
    if (!index.isValid() || index.row() < 0 || index.row() >= catalogueSize())
        return QVariant();
    const qm::CatalogueRow &r = qm::catalogueRows().at(size_t(index.row()));
    switch (role) {
    case CategoryRole:
        return int(r.category);
    case TitleRole:
        return r.title;
    case DescriptionRole:
        return r.description;
    case ViewerRole:
        return r.viewer;
    case CopyrightRole:
        return r.copyright;
    case BibliographyRole:
        return bibliography(r.references);
    case PageRole:
        return r.pages;
    case IconRole:
        return r.icons;
    case PageTitleRole:
        return r.pageTitles;
    case AboutRole:
        return aboutText(r);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> PageModel::roleNames() const
{
    // A role needs its name here and its case in data(); with only one of the two, a view cannot
    // read it by name or gets an invalid value.
    return {{CategoryRole, "category"},   {TitleRole, "title"},   {DescriptionRole, "description"},
            {ViewerRole, "viewer"},       {CopyrightRole, "copyright"}, {BibliographyRole, "bibliography"},
            {PageRole, "page"},           {IconRole, "icon"},           {PageTitleRole, "pageTitle"},
            {AboutRole, "about"}};
}

QVariantMap PageModel::get(int row) const
{
    return qm::rowMap(*this, row);
}

QString PageModel::getCategory(PageCategory category) const
{
    return categoryName(category);
}

QString PageModel::categoryName(PageCategory category)
{
    // Indexed by the enumeration's value, so the order must follow PageCategory exactly: HEADNECK
    // is 4 and gives the fifth name. The check below takes THYROID as the last value, so a
    // category added after it must move that bound as well.
    static const char *const names[] = {"Breast Cancer",          "Esophageal Cancer",
                                        "Extrahepatic Cholangiocarcinoma", "Gallbladder Cancer",
                                        "Head & Neck Cancer",     "Lung Cancer",
                                        "Pancreas Cancer",        "Prostate Cancer",
                                        "Radiobiology",           "Radiogenic Cancer Risk",
                                        "Rectal Cancer",          "Thyroid Cancer"};
    const int c = int(category);
    // No caller passes another value; an empty name is the harmless answer.
    if (c < 0 || c > THYROID)
        return QString();
    return QString::fromLatin1(names[c]);
}

bool PageModel::matches(int row, const QStringList &queryWords) const
{
    // A row outside the catalogue matches nothing, whatever the words.
    if (row < 0 || row >= catalogueSize())
        return false;
    return qm::matchesSearch(qm::catalogueRows().at(size_t(row)), queryWords);
}

QColor PageModel::getColor(PageCategory category) const
{
    // One palette serves all calls and is separate from the Theme the registry makes. The second
    // static exists for its side effect: the comma expression fills the palette once, on the first
    // call, after the palette is constructed and before a colour is read.
    static Theme palette;
    static const bool assigned = (palette.assignPalette(), true);
    Q_UNUSED(assigned)
    QColor colour;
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
    // A value outside the enumeration returns here and skips the lightening below.
    default: return palette.White();
    }
    // QColor::lighter(115) makes the colour 15 % brighter.
    return colour.lighter(115);
}
