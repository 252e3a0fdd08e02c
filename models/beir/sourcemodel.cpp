// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/sourcemodel.h"

#include "core/rowmap.h"

#include <array>

namespace beir {

namespace {

// Holds the BEIR VII parameter table as constants and serves it in two forms: applyParameters
// copies a row's triples into an engine input record, and SourceModel shows the same rows to Qt
// views through roles. For a view, data() fetches the row with sourceRow() and uses triples() to
// turn a parameter role into a single float. The member order in triples(), the name list in
// roleNames() and the role numbering must agree, and no check enforces this. Nothing here modifies
// the table, so the model emits no change signals.
constexpr Triple k0 {0, 0, 0};
// Shared by the rows from Stomach to Other except Breast, so an edit here changes all of them at
// once; Solid, Breast, Thyroid and Leukemia set their own gammaErr. The three bounds are equal, so
// the Low, Point and High roles return the same number.
constexpr Triple kGammaErr {-0.3f, -0.3f, -0.3f};
constexpr Triple kGammaEar {-0.41f, -0.41f, -0.41f};
constexpr Triple kEtaErr {-1.4f, -1.4f, -1.4f};
constexpr Triple kEtaEar {2.8f, 2.8f, 2.8f};

// BEIR VII Phase 2 parameters; delta, phi and theta are used by leukaemia only.
const std::array<SourceRow, kSourceRows> kRows = {{
    {"Solid", "Solid Cancer (other than Thyroid and Non-Melanoma Skin Cancers)",
     {0.15f, 0.23f, 0.36f}, {0.34f, 0.47f, 0.65f}, {7.5f, 11, 17}, {9.8f, 13, 18},
     {-0.8f, -0.56f, -0.32f}, {-0.59f, -0.37f, -0.15f}, {-1.6f, -0.67f, 0.26f}, {2.71f, 3.5f, 4.28f},
     k0, k0, k0, k0, k0, k0, 22100, 45500, 17500, 36900, 0.7f},
    {"Stomach", "Stomach (C16)",
     {0.11f, 0.21f, 0.4f}, {0.31f, 0.48f, 0.73f}, {2.7f, 4.9f, 8.9f}, {3.2f, 4.9f, 7.3f},
     kGammaErr, kGammaEar, kEtaErr, kEtaEar, k0, k0, k0, k0, k0, k0, 670, 1200, 430, 720, 0.7f},
    {"Colon", "Colon and Rectum (C18-20)",
     {0.37f, 0.63f, 1.1f}, {0.19f, 0.43f, 0.96f}, {1.8f, 3.2f, 5.6f}, {0.8f, 1.6f, 3.2f},
     kGammaErr, kGammaEar, kEtaErr, kEtaEar, k0, k0, k0, k0, k0, k0, 2200, 4200, 2100, 4200, 0.7f},
    {"Liver", "Liver and Intrahepatic Bile Ducts (C22)",
     {0.16f, 0.32f, 0.64f}, {0.1f, 0.32f, 1}, {1.9f, 2.2f, 5.3f}, {0.4f, 1, 2.5f},
     kGammaErr, kGammaEar, kEtaErr, {1.9f, 4.1f, 6.4f}, k0, k0, k0, k0, k0, k0, 490, 640, 260, 280, 0.7f},
    {"Lung", "Lung, Bronchus and Trachea (C33-34)",
     {0.15f, 0.32f, 0.7f}, {0.94f, 1.4f, 2.1f}, {1.1f, 2.3f, 5}, {2.3f, 3.4f, 4.9f},
     kGammaErr, kGammaEar, kEtaErr, {3.8f, 5.2f, 6.6f}, k0, k0, k0, k0, k0, k0, 7700, 7700, 4600, 5400, 0.3f},
    {"Breast", "Breast (C50)",
     k0, {0.28f, 0.51f, 0.83f}, k0, {6.7f, 9.4f, 13.3f},
     k0, {-0.51f, -0.51f, -0.51f}, {-2, -2, -2}, {3.5f, 3.5f, 3.5f}, k0, k0, k0, k0, k0, k0, 0, 0, 3000, 12000, 0},
    {"Prostate", "Prostate (C61)",
     {0, 0.12f, 0.69f}, k0, {0, 0.11f, 1}, k0,
     kGammaErr, kGammaEar, kEtaErr, kEtaEar, k0, k0, k0, k0, k0, k0, 3500, 15900, 0, 0, 0.7f},
    {"Uterus", "Cervix Uteri (C53), Corpus Uteri and NOS (C54-55)",
     k0, {0, 0.055f, 0.22f}, k0, {0, 1.2f, 2.6f},
     kGammaErr, kGammaEar, kEtaErr, kEtaEar, k0, k0, k0, k0, k0, k0, 0, 0, 750, 3000, 0.7f},
    {"Ovary", "Ovary (C56)",
     k0, {0.1f, 0.38f, 1.4f}, k0, {0.2f, 0.7f, 2.1f},
     kGammaErr, kGammaEar, kEtaErr, kEtaEar, k0, k0, k0, k0, k0, k0, 0, 0, 980, 1500, 0.7f},
    {"Bladder", "Bladder (C67)",
     {0.18f, 0.5f, 1.4f}, {0.69f, 1.65f, 4}, {0.4f, 1.2f, 3.7f}, {0.3f, 0.75f, 1.7f},
     kGammaErr, kGammaEar, kEtaErr, {3.1f, 6, 9}, k0, k0, k0, k0, k0, k0, 770, 3400, 330, 1100, 0.7f},
    {"Other", "Other Solid Cancer",
     {0.15f, 0.27f, 0.5f}, {0.27f, 0.45f, 0.75f}, {3.8f, 6.2f, 10}, {3.2f, 4.8f, 7.3f},
     kGammaErr, kGammaEar, {-4.1f, -2.8f, -1.5f}, kEtaEar, k0, k0, k0, k0, k0, k0, 6800, 12500, 5100, 8800, 0.7f},
    {"Thyroid", "Thyroid (C73)",
     {0.14f, 0.53f, 2}, {0.28f, 1.05f, 3.9f}, k0, k0,
     {-0.83f, -0.83f, -0.83f}, kGammaEar, k0, k0, k0, k0, k0, k0, k0, k0, 40, 230, 60, 550, 1},
    {"Leukemia", "Leukemia (C91-95)",
     {0.1f, 1.1f, 2.6f}, {0.1f, 1.2f, 2.9f}, {0.1f, 1.62f, 3.6f}, {0.1f, 0.93f, 2},
     {-0.78f, -0.4f, 0}, {0, 0.29f, 0.62f}, {-0.4f, -0.4f, -0.4f}, {0.29f, 0.29f, 0.29f},
     {-1.1f, -0.48f, 0.2f}, k0, {0, 0.42f, 0.96f}, {0.31f, 0.56f, 0.85f}, {0.16f, 0.87f, 15}, {0.16f, 0.88f, 15},
     710, 830, 530, 590, 0.7f},
}};

// The parameter triples of a row in role order.
std::array<const Triple *, 14> triples(const SourceRow &r)
{
    // data() indexes this array by role, so moving an entry would return one parameter's figures
    // under another's name. The pointers refer into r, which must outlive the array; the rows of
    // kRows do.
    return {&r.betaMaleErr, &r.betaFemaleErr, &r.betaMaleEar, &r.betaFemaleEar, &r.gammaErr, &r.gammaEar,
            &r.etaErr,      &r.etaEar,        &r.deltaErr,    &r.deltaEar,      &r.phiErr,   &r.phiEar,
            &r.thetaErr,    &r.thetaEar};
}

} // namespace

const SourceRow &sourceRow(int row)
{
    // A negative row turns into a huge size_t, so at() throws std::out_of_range for it just as for
    // 13 and above, instead of reading outside the table.
    return kRows.at(static_cast<size_t>(row));
}

// Overwrites the 14 triples, low, point and high together, and leaves the rest of the record as it
// was. The row's weight w is not copied, so a caller that needs it has to take it from the row
// itself.
void applyParameters(Inputs &in, const SourceRow &r)
{
    in.betaMaleErr = r.betaMaleErr;
    in.betaFemaleErr = r.betaFemaleErr;
    in.betaMaleEar = r.betaMaleEar;
    in.betaFemaleEar = r.betaFemaleEar;
    in.gammaErr = r.gammaErr;
    in.gammaEar = r.gammaEar;
    in.etaErr = r.etaErr;
    in.etaEar = r.etaEar;
    in.deltaErr = r.deltaErr;
    in.deltaEar = r.deltaEar;
    in.phiErr = r.phiErr;
    in.phiEar = r.phiEar;
    in.thetaErr = r.thetaErr;
    in.thetaEar = r.thetaEar;
}

} // namespace beir

SourceModel::SourceModel(QObject *parent) : QAbstractListModel(parent) {}

int SourceModel::rowCount(const QModelIndex &) const
{
    return beir::kSourceRows;
}

QVariant SourceModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // Must come before sourceRow(), which throws on a bad row; an invalid index has row -1 and
    // gets an empty QVariant here.
    if (!index.isValid() || row < 0 || row >= beir::kSourceRows)
        return {};
    const beir::SourceRow &r = beir::sourceRow(row);
    // The 42 parameter roles are 259 to 300, three consecutive ones for each triple.
    if (role >= FirstParameterRole && role < MortalityMaleRole) {
        const int k = role - FirstParameterRole;
        // The quotient picks the triple and the remainder its bound: role 272 gives k = 13, so
        // triple 4 (gammaErr) and bound 1 (point), which is -0.3 for Stomach.
        const beir::Triple &t = *beir::triples(r)[static_cast<size_t>(k / 3)];
        const float values[] = {t.low, t.point, t.high};
        return QVariant(values[k % 3]);
    }
    switch (role) {
    case NameRole:
        return QString::fromLatin1(r.name);
    case DescriptionRole:
        return QString::fromLatin1(r.description);
    case MortalityMaleRole:
        return r.mortalityMale;
    case IncidenceMaleRole:
        return r.incidenceMale;
    case MortalityFemaleRole:
        return r.mortalityFemale;
    case IncidenceFemaleRole:
        return r.incidenceFemale;
    case WRole:
        return QVariant(r.w);
    default:
        // Qt::DisplayRole also ends here, so a view has to ask for the named roles to show
        // anything.
        return {};
    }
}

QHash<int, QByteArray> SourceModel::roleNames() const
{
    // Built once, on the first call; later calls return the same hash, which Qt shares implicitly
    // rather than copying its entries.
    static const QHash<int, QByteArray> names = [] {
        QHash<int, QByteArray> h;
        h.insert(NameRole, "name");
        h.insert(DescriptionRole, "description");
        const char *parameters[] = {"betaMaleErr", "betaFemaleErr", "betaMaleEar", "betaFemaleEar", "gammaErr",
                                    "gammaEar",    "etaErr",        "etaEar",      "deltaErr",      "deltaEar",
                                    "phiErr",      "phiEar",        "thetaErr",    "thetaEar"};
        int role = FirstParameterRole;
        // The bounds run in the inner loop to match the k / 3 and k % 3 split in data(): 259 is
        // betaMaleErrLow, 260 betaMaleErrPoint, 262 betaFemaleErrLow. The last name, thetaEarHigh,
        // gets 300, just below MortalityMaleRole.
        for (const char *p : parameters)
            for (const char *bound : {"Low", "Point", "High"})
                h.insert(role++, QByteArray(p) + bound);
        h.insert(MortalityMaleRole, "mortalityMale");
        h.insert(IncidenceMaleRole, "incidenceMale");
        h.insert(MortalityFemaleRole, "mortalityFemale");
        h.insert(IncidenceFemaleRole, "incidenceFemale");
        h.insert(WRole, "w");
        return h;
    }();
    return names;
}

QVariantMap SourceModel::get(int row) const
{
    return qm::rowMap(*this, row);
}
