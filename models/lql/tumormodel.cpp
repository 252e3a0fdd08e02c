#include "models/lql/tumormodel.h"

#include "core/rowmap.h"

namespace {

struct Row
{
    const char *organ;
    float a;
    float ab;
    float dt;
    float tk;
    float tp;
};

constexpr Row kTable[TumorModel::kRows] = {
    {"Standard Tumor", 0.35f, 10.0f, 20.0f, 21.0f, 3.0f},
    {"Breast (C50)", 0.08f, 2.88f, 5.76f, 21.0f, 14.0f},
    {"Carcinoma", 0.35f, 10.0f, 20.0f, 21.0f, 9.0f},
    {"Esophagus (C15)", 0.35f, 10.0f, 20.0f, 21.0f, 5.0f},
    {"Glioblastoma (C71.9)", 0.05f, 2.0f, 4.0f, 14.0f, 3.0f},
    {"Larynx (C32)", 0.35f, 14.5f, 29.0f, 21.0f, 4.0f},
    {"Liposarcoma (C49.9)", 0.35f, 0.4f, 0.8f, 21.0f, 3.0f},
    {"Lung (C34)", 0.35f, 10.0f, 20.0f, 21.0f, 3.0f},
    {"Medulloblastoma (C71.6)", 0.86f, 8.0f, 16.0f, 28.0f, 4.9f},
    {"Melanoma (C43)", 0.001f, 0.6f, 1.2f, 28.0f, 3.0f},
    {"Mucosa", 0.35f, 10.0f, 20.0f, 7.0f, 2.5f},
    {"Nasopharynx (C11)", 0.35f, 16.0f, 32.0f, 21.0f, 3.0f},
    {"Oropharynx (C10)", 0.35f, 16.0f, 32.0f, 21.0f, 3.0f},
    {"Prostate (C61)", 0.35f, 3.1f, 6.2f, 21.0f, 42.0f},
    {"Rectum (C20)", 0.35f, 10.0f, 20.0f, 21.0f, 5.0f},
    {"Skin", 0.35f, 8.5f, 17.0f, 21.0f, 3.0f},
    {"Tonsil (C09)", 0.35f, 7.2f, 14.4f, 21.0f, 5.0f},
    {"Uterus (C53-55)", 0.208f, 0.9f, 1.8f, 28.0f, 5.0f},
    {"Vocal Cords (C32)", 0.35f, 13.0f, 26.0f, 21.0f, 3.0f},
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
        return {};
    }
}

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

QString TumorModel::organ(int row)
{
    if (row < 0 || row >= kRows)
        return {};
    return QString::fromUtf8(kTable[row].organ);
}

QStringList TumorModel::organs()
{
    QStringList names;
    for (int row = 0; row < kRows; ++row)
        names << organ(row);
    return names;
}
