// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/tumormodel.h"

#include "core/rowmap.h"

namespace {

using Row = TumorModel::Entry;

constexpr Row kTable[TumorModel::kRows] = {
    {.organ = "Standard Tumor",
     .a = 0.35f, .ab = 10.0f, .dt = 20.0f, .tk = 21.0f, .tp = 3.0f},
    {.organ = "Breast (C50)",
     .a = 0.08f, .ab = 2.88f, .dt = 5.76f, .tk = 21.0f, .tp = 14.0f},
    {.organ = "Carcinoma",
     .a = 0.35f, .ab = 10.0f, .dt = 20.0f, .tk = 21.0f, .tp = 9.0f},
    {.organ = "Esophagus (C15)",
     .a = 0.35f, .ab = 10.0f, .dt = 20.0f, .tk = 21.0f, .tp = 5.0f},
    {.organ = "Glioblastoma (C71.9)",
     .a = 0.05f, .ab = 2.0f, .dt = 4.0f, .tk = 14.0f, .tp = 3.0f},
    {.organ = "Larynx (C32)",
     .a = 0.35f, .ab = 14.5f, .dt = 29.0f, .tk = 21.0f, .tp = 4.0f},
    {.organ = "Liposarcoma (C49.9)",
     .a = 0.35f, .ab = 0.4f, .dt = 0.8f, .tk = 21.0f, .tp = 3.0f},
    {.organ = "Lung (C34)",
     .a = 0.35f, .ab = 10.0f, .dt = 20.0f, .tk = 21.0f, .tp = 3.0f},
    {.organ = "Medulloblastoma (C71.6)",
     .a = 0.86f, .ab = 8.0f, .dt = 16.0f, .tk = 28.0f, .tp = 4.9f},
    {.organ = "Melanoma (C43)",
     .a = 0.001f, .ab = 0.6f, .dt = 1.2f, .tk = 28.0f, .tp = 3.0f},
    {.organ = "Mucosa",
     .a = 0.35f, .ab = 10.0f, .dt = 20.0f, .tk = 7.0f, .tp = 2.5f},
    {.organ = "Nasopharynx (C11)",
     .a = 0.35f, .ab = 16.0f, .dt = 32.0f, .tk = 21.0f, .tp = 3.0f},
    {.organ = "Oropharynx (C10)",
     .a = 0.35f, .ab = 16.0f, .dt = 32.0f, .tk = 21.0f, .tp = 3.0f},
    {.organ = "Prostate (C61)",
     .a = 0.35f, .ab = 3.1f, .dt = 6.2f, .tk = 21.0f, .tp = 42.0f},
    {.organ = "Rectum (C20)",
     .a = 0.35f, .ab = 10.0f, .dt = 20.0f, .tk = 21.0f, .tp = 5.0f},
    {.organ = "Skin",
     .a = 0.35f, .ab = 8.5f, .dt = 17.0f, .tk = 21.0f, .tp = 3.0f},
    {.organ = "Tonsil (C09)",
     .a = 0.35f, .ab = 7.2f, .dt = 14.4f, .tk = 21.0f, .tp = 5.0f},
    {.organ = "Uterus (C53-55)",
     .a = 0.208f, .ab = 0.9f, .dt = 1.8f, .tk = 28.0f, .tp = 5.0f},
    {.organ = "Vocal Cords (C32)",
     .a = 0.35f, .ab = 13.0f, .dt = 26.0f, .tk = 21.0f, .tp = 3.0f},
};

} // namespace

TumorModel::TumorModel(QObject *parent) : QAbstractListModel(parent) {}

int TumorModel::rowCount(const QModelIndex &) const
{
    return kRows;
}

QVariant TumorModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // An index can be valid and still carry a row from another model, so the bounds are checked as
    // well before the table is read.
    if (!index.isValid() || row < 0 || row >= kRows)
        return {};
    const Row &r = kTable[row];
    switch (role) {
    case OrganRole:
        return QString::fromUtf8(r.organ);
    case ARole:
        return r.a;
    case AbRole:
        return r.ab;
    case DtRole:
        return r.dt;
    case TkRole:
        return r.tk;
    case TpRole:
        return r.tp;
    default:
        // Qt::DisplayRole, the default of the role argument, ends here too and gives an invalid
        // QVariant: callers have to ask for one of the roles above.
        return {};
    }
}

// The base class's names are not merged in, so QML delegates see these six and no "display". The
// keys are the field names of Entry.
QHash<int, QByteArray> TumorModel::roleNames() const
{
    return {
        {OrganRole, "organ"}, {ARole, "a"}, {AbRole, "ab"}, {DtRole, "dt"}, {TkRole, "tk"}, {TpRole, "tp"},
    };
}

QVariantMap TumorModel::get(int row) const
{
    return qm::rowMap(*this, row);
}

const TumorModel::Entry &TumorModel::entry(int row)
{
    // Static, because the function returns a reference that has to outlive the call. Both branches
    // below are lvalues of the same const type, so no temporary copy is made: entry(18) refers to
    // the last row in the table, entry(19) and entry(-1) to kNone.
    static constexpr Entry kNone = {};
    return row < 0 || row >= kRows ? kNone : kTable[row];
}

QString TumorModel::organ(int row)
{
    if (row < 0 || row >= kRows)
        return {};
    return QString::fromUtf8(kTable[row].organ);
}

QStringList TumorModel::organs()
{
    QStringList names;
    // Appending in row order makes a name's list position equal to its row, so a combo's index can
    // be passed straight to entry() or organ().
    for (int row = 0; row < kRows; ++row)
        names << organ(row);
    return names;
}
