#include "models/lql/normalmodel.h"

#include "core/rowmap.h"

namespace {

struct Row
{
    const char *organ;
    const char *endpoint;
    const char *endpointRisk;
    float endpointDosePerFraction;
    float endpointFractions;
    float ab;
    float dprol;
    float dt;
    float m;
    float t12;
    float td50_1;
    float td50_2;
    float td50_3;
    float td5_1;
    float td5_2;
    float td5_3;
    float tk;
    float tp;
};

// Tolerance doses: TD50/5 and TD5/5 for one third, two thirds and the whole organ.
// The slope m is Burman et al. 1991's fit for the row's endpoint
// (data/tissues/lkb_parameters.csv): the acute ear's 0.15, the retina's 0.19 and the
// larynx cartilage necrosis's 0.075 reproduce Emami's TD5 where the chronic ear's,
// the optic nerve's and the laryngeal oedema's values did not.
constexpr Row kTable[NormalModel::kRows] = {
    {"Acute-Reacting", "", "", 2.0f, 25.0f, 10.0f, 0.3f, 20.0f, 0.17f, 1.5f, 85.0f, 78.0f, 70.0f, 70.0f, 60.0f, 55.0f, 28.0f, 5.0f},
    {"Late-Reacting", "", "", 2.0f, 25.0f, 2.0f, 0.1f, 10.0f, 0.12f, 5.0f, 85.0f, 78.0f, 70.0f, 70.0f, 60.0f, 55.0f, 28.0f, 5.0f},
    {"Bladder", "Ulcer and Contraction", "", 2.0f, 25.0f, 6.0f, 0.3f, 12.0f, 0.11f, 2.0f, 106.0f, 95.0f, 80.0f, 93.0f, 80.0f, 65.0f, 135.0f, 9.0f},
    {"Brachial Plexus", "Clinically Apparent Nerve Damage", "<1% Brachial Plexopathy", 2.0f, 25.0f, 5.0f, 0.0f, 10.0f, 0.12f, 4.0f, 77.0f, 76.0f, 75.0f, 62.0f, 61.0f, 60.0f, 28.0f, 5.0f},
    {"Brain", "Infarction and Necrosis", "", 2.0f, 25.0f, 2.1f, 0.3f, 4.2f, 0.15f, 4.0f, 75.0f, 65.0f, 60.0f, 60.0f, 50.0f, 45.0f, 28.0f, 5.0f},
    {"Brainstem", "Infarction and Necrosis", "", 2.0f, 25.0f, 2.1f, 0.3f, 4.2f, 0.14f, 4.0f, 75.0f, 68.0f, 65.0f, 60.0f, 53.0f, 50.0f, 28.0f, 5.0f},
    {"Cauda Equina", "Clinically Apparent Nerve Damage", "", 2.0f, 25.0f, 2.5f, 0.0f, 5.0f, 0.12f, 4.0f, 75.0f, 75.0f, 75.0f, 60.0f, 60.0f, 60.0f, 28.0f, 5.0f},
    {"Colon", "Obstruction, Perforation, Ulceration and Fistula", "", 2.0f, 25.0f, 4.0f, 0.3f, 8.0f, 0.11f, 2.0f, 65.0f, 58.0f, 55.0f, 55.0f, 48.0f, 45.0f, 28.0f, 5.0f},
    {"Ear (Acute Effects)", "Acute Serious Otitis", "", 2.0f, 25.0f, 3.0f, 0.3f, 6.0f, 0.15f, 5.0f, 40.0f, 40.0f, 40.0f, 30.0f, 30.0f, 30.0f, 28.0f, 5.0f},
    {"Ear (Late Effects)", "Chronic Serious Otitis", "", 2.0f, 25.0f, 3.0f, 0.3f, 6.0f, 0.095f, 5.0f, 65.0f, 65.0f, 65.0f, 55.0f, 55.0f, 55.0f, 28.0f, 5.0f},
    {"Esophagus", "Stricture and Perforation", "<5% Fatal Perforation", 2.0f, 35.0f, 3.0f, 0.3f, 6.0f, 0.11f, 5.0f, 72.0f, 70.0f, 68.0f, 60.0f, 58.0f, 55.0f, 28.0f, 5.0f},
    {"Eye Lens", "Cataract Requiring Intervention", "", 2.0f, 25.0f, 1.2f, 0.0f, 2.4f, 0.27f, 2.0f, 18.0f, 18.0f, 18.0f, 10.0f, 10.0f, 10.0f, 28.0f, 5.0f},
    {"Femoral Head and Neck", "Necrosis", "", 2.0f, 25.0f, 0.8f, 0.3f, 1.6f, 0.12f, 5.0f, 65.0f, 65.0f, 65.0f, 52.0f, 52.0f, 52.0f, 28.0f, 5.0f},
    {"Heart", "Pericarditis", "<1% Long-Term Cardiac Mortality", 2.0f, 10.0f, 2.0f, 0.3f, 4.0f, 0.1f, 5.0f, 70.0f, 55.0f, 50.0f, 60.0f, 45.0f, 40.0f, 28.0f, 5.0f},
    {"Kidney", "Clinical Nephritis", "", 2.0f, 25.0f, 0.2f, 0.3f, 6.0f, 0.1f, 5.0f, 58.0f, 40.0f, 28.0f, 50.0f, 30.0f, 23.0f, 90.0f, 11.0f},
    {"Larynx (Cartilage Necrosis)", "Cartilage Necrosis", "", 2.0f, 25.0f, 3.8f, 0.3f, 7.6f, 0.075f, 4.9f, 90.0f, 80.0f, 80.0f, 79.0f, 70.0f, 70.0f, 28.0f, 5.0f},
    {"Larynx (Laryngeal Edema)", "Laryngeal Edema", "", 2.0f, 25.0f, 3.8f, 0.3f, 7.6f, 0.17f, 4.9f, 80.0f, 80.0f, 80.0f, 45.0f, 45.0f, 45.0f, 28.0f, 5.0f},
    {"Liver", "Liver Failure, Acute and Chronic Hepatitis", "", 2.0f, 25.0f, 1.5f, 0.7f, 3.0f, 0.15f, 5.0f, 55.0f, 45.0f, 40.0f, 50.0f, 35.0f, 30.0f, 28.0f, 5.0f},
    {"Lung", "Pneumonitis", "", 2.0f, 25.0f, 5.0f, 0.54f, 10.0f, 0.18f, 0.8f, 65.0f, 40.0f, 24.5f, 45.0f, 30.0f, 17.5f, 12.0f, 4.0f},
    {"Mucosa", "", "", 2.0f, 25.0f, 10.0f, 0.8f, 20.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 7.0f, 2.5f},
    {"Muscle, Vascularization and Cartilage", "", "", 2.0f, 25.0f, 3.5f, 0.3f, 10.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 28.0f, 5.0f},
    {"Optic Chiasm", "Blindness", "", 2.0f, 25.0f, 3.0f, 0.0f, 6.0f, 0.14f, 4.0f, 65.0f, 65.0f, 65.0f, 50.0f, 50.0f, 50.0f, 28.0f, 5.0f},
    {"Optic Nerve", "Blindness", "", 2.0f, 25.0f, 3.0f, 0.0f, 6.0f, 0.14f, 4.0f, 65.0f, 65.0f, 65.0f, 50.0f, 50.0f, 50.0f, 28.0f, 5.0f},
    {"Oral Cavity and Oropharynx", "Cartilage Necrosis", "", 2.0f, 25.0f, 0.8f, 0.3f, 10.0f, 0.075f, 3.0f, 106.0f, 95.0f, 80.0f, 93.0f, 80.0f, 65.0f, 28.0f, 5.0f},
    {"Parotid", "Xerostomia", "", 2.0f, 25.0f, 3.0f, 0.3f, 6.0f, 0.18f, 3.0f, 46.0f, 46.0f, 46.0f, 32.0f, 32.0f, 32.0f, 28.0f, 5.0f},
    {"Rectum", "Severe Proctitis, Necrosis, Stenosis and Fistula", "", 2.0f, 25.0f, 3.9f, 0.3f, 7.8f, 0.15f, 5.0f, 81.0f, 80.0f, 80.0f, 61.0f, 60.0f, 60.0f, 28.0f, 5.0f},
    {"Retina", "Blindness", "", 2.0f, 25.0f, 3.0f, 0.0f, 6.0f, 0.19f, 5.0f, 65.0f, 65.0f, 65.0f, 45.0f, 45.0f, 45.0f, 28.0f, 5.0f},
    {"Rib Cage", "Pathologic Fracture", "<5% Fracture", 2.0f, 25.0f, 2.0f, 0.3f, 4.0f, 0.21f, 5.0f, 65.0f, 65.0f, 65.0f, 50.0f, 50.0f, 50.0f, 28.0f, 5.0f},
    {"Skin (Acute Effects)", "Erythema", "<1% Moist Desquamation (Tx ≥16 days)", 2.0f, 15.0f, 10.8f, 0.12f, 21.6f, 0.17f, 2.1f, 85.0f, 78.0f, 70.0f, 70.0f, 60.0f, 55.0f, 28.0f, 1.0f},
    {"Skin (Late Effects)", "Necrosis", "<5 Moderate Fibrosis", 2.0f, 15.0f, 2.3f, 0.3f, 4.0f, 0.12f, 5.0f, 85.0f, 78.0f, 70.0f, 70.0f, 60.0f, 55.0f, 28.0f, 1.0f},
    {"Small Intestine", "Obstruction, Ulcer, Stricture, Perforation and Adhesions", "", 2.0f, 25.0f, 7.0f, 0.3f, 14.0f, 0.16f, 5.0f, 60.0f, 56.0f, 55.0f, 50.0f, 43.0f, 40.0f, 28.0f, 5.0f},
    {"Spinal Cord", "Myelitis and Necrosis", "<3% Myelopathy", 1.8f, 25.0f, 3.0f, 0.0f, 6.0f, 0.175f, 5.0f, 70.0f, 70.0f, 68.0f, 50.0f, 50.0f, 47.0f, 120.0f, 3.0f},
    {"Stomach", "Ulceration and Perforation", "", 2.0f, 25.0f, 8.0f, 0.3f, 16.0f, 0.14f, 5.0f, 70.0f, 67.0f, 65.0f, 60.0f, 55.0f, 50.0f, 28.0f, 5.0f},
    {"Temporomandibular Joint", "Marked Limitation of the Joint Function", "", 2.0f, 25.0f, 3.5f, 0.3f, 7.0f, 0.1f, 5.0f, 77.0f, 72.0f, 72.0f, 65.0f, 60.0f, 60.0f, 28.0f, 5.0f},
    {"Testicle", "Sterility", "", 2.0f, 25.0f, 3.0f, 0.0f, 10.0f, 0.15f, 2.0f, 10.0f, 10.0f, 10.0f, 7.0f, 7.0f, 7.0f, 28.0f, 5.0f},
    {"Thyroid", "Clinical Thyroiditis and Hypothyroidism", "", 2.0f, 25.0f, 3.0f, 0.3f, 6.0f, 0.26f, 5.0f, 80.0f, 80.0f, 80.0f, 45.0f, 45.0f, 45.0f, 28.0f, 5.0f},
    {"Trachea and Bronchi", "Stenosis, Perforation and Hemoptysis", "<5% Fatal Stenosis, Perforation or Hemoptysis", 2.0f, 35.0f, 3.0f, 0.3f, 6.0f, 0.11f, 5.0f, 72.0f, 70.0f, 68.0f, 60.0f, 58.0f, 55.0f, 28.0f, 5.0f},
};

} // namespace

NormalModel::NormalModel(QObject *parent) : QAbstractListModel(parent) {}

int NormalModel::rowCount(const QModelIndex &) const
{
    return kRows;
}

QVariant NormalModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= kRows)
        return {};
    const Row &r = kTable[row];
    switch (role) {
    case OrganRole:
        return QString::fromUtf8(r.organ);
    case EndpointRole:
        return QString::fromUtf8(r.endpoint);
    case EndpointRiskRole:
        return QString::fromUtf8(r.endpointRisk);
    case EndpointDosePerFractionRole:
        return r.endpointDosePerFraction;
    case EndpointFractionsRole:
        return r.endpointFractions;
    case AbRole:
        return r.ab;
    case DprolRole:
        return r.dprol;
    case DtRole:
        return r.dt;
    case MRole:
        return r.m;
    case T12Role:
        return r.t12;
    case Td50_1Role:
        return r.td50_1;
    case Td50_2Role:
        return r.td50_2;
    case Td50_3Role:
        return r.td50_3;
    case Td5_1Role:
        return r.td5_1;
    case Td5_2Role:
        return r.td5_2;
    case Td5_3Role:
        return r.td5_3;
    case TkRole:
        return r.tk;
    case TpRole:
        return r.tp;
    default:
        return {};
    }
}

QHash<int, QByteArray> NormalModel::roleNames() const
{
    return {
        {OrganRole, "organ"},
        {EndpointRole, "endpoint"},
        {EndpointRiskRole, "endpointRisk"},
        {EndpointDosePerFractionRole, "endpointDosePerFraction"},
        {EndpointFractionsRole, "endpointFractions"},
        {AbRole, "ab"},
        {DprolRole, "dprol"},
        {DtRole, "dt"},
        {MRole, "m"},
        {T12Role, "t12"},
        {Td50_1Role, "td50_1"},
        {Td50_2Role, "td50_2"},
        {Td50_3Role, "td50_3"},
        {Td5_1Role, "td5_1"},
        {Td5_2Role, "td5_2"},
        {Td5_3Role, "td5_3"},
        {TkRole, "tk"},
        {TpRole, "tp"},
    };
}

QVariantMap NormalModel::get(int row) const
{
    return qm::rowMap(*this, row);
}

QString NormalModel::organ(int row)
{
    if (row < 0 || row >= kRows)
        return {};
    return QString::fromUtf8(kTable[row].organ);
}

QStringList NormalModel::organs()
{
    QStringList names;
    for (int row = 0; row < kRows; ++row)
        names << organ(row);
    return names;
}
