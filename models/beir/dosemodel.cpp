// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/dosemodel.h"

#include "core/rowmap.h"

#include <array>

namespace {

// Serves a fixed table of named radiation doses to Qt views as a flat list of category, name and
// dose. A view asks for the row count and the role names, then reads each cell by row and role;
// get() returns one row as a map. Each row stores its category as a number, which is turned into
// text by indexing kCategories when the cell is read. The table is constant, so the model has no
// setters and emits no change signals.
enum Category { NONE, COMPARISON, CT, FLUOROSCOPY, INTERVENTIONAL, NUCLEAR, PLAIN_FILM };

// Indexed by Category, so both lists must keep the same order and length: CT has the value 2 and
// entry 2 is "CT Scan". A category inserted in one list alone would shift the labels after it.
const char *const kCategories[] = {"None",
                                   "Comparison Doses",
                                   "CT Scan",
                                   "Fluoroscopy",
                                   "Interventional Procedure",
                                   "Nuclear Medicine",
                                   "Plain Film (X-Rays)"};

struct Row
{
    Category category;
    const char *name;
    float dose; // mSv
};

// The order within a category is the order of the study list.
const std::array<Row, 62> kRows = {{
    {COMPARISON, "7 Hour Airline Flight", 0.02f},
    {COMPARISON, "Average U.S. Exposure per Year", 6.2f},
    {COMPARISON, "Domestic Pilots per Year", 2.2f},
    {COMPARISON, "Natural Background per Year", 3.1f},
    {CT, "Abdomen CT (Dedicated Liver)", 15},
    {CT, "Abdomen CT", 8},
    {CT, "Abdomen and Pelvis CT", 14},
    {CT, "Brain CT (Standard)", 2},
    {CT, "Brain and Neck CTA/CTP", 16.4f},
    {CT, "Cardiac CT (Calcium Scoring)", 3},
    {CT, "Cardiac CT (Coronary CT)", 16},
    {CT, "Chest CT (Low Dose Screening)", 2},
    {CT, "Chest CT (PE Study)", 15},
    {CT, "Chest CT (Standard)", 7},
    {CT, "Chest, Abdomen and Pelvis CT", 21},
    {CT, "Dental CT", 0.2f},
    {CT, "Neck CT", 6},
    {CT, "Pelvis CT", 6},
    {CT, "Sinus CT", 0.7f},
    {CT, "Virtual Colonoscopy CT", 10},
    {FLUOROSCOPY, "Barium Enema", 8},
    {FLUOROSCOPY, "Hysterosalpingogram", 2},
    {FLUOROSCOPY, "IV Pyelogram", 3},
    {FLUOROSCOPY, "Small Bowel Follow-through", 5},
    {FLUOROSCOPY, "Upper GI (Barium Swallow)", 6},
    {INTERVENTIONAL, "Abdominal Angiogram", 12},
    {INTERVENTIONAL, "Coronary Angiogram (diagnostic)", 7},
    {INTERVENTIONAL, "Coronary Angiogram (stent, ablation)", 15},
    {INTERVENTIONAL, "ERCP", 4},
    {INTERVENTIONAL, "Endomyocardial Biopsy", 16},
    {INTERVENTIONAL, "Head and Neck Angiogram", 5},
    {INTERVENTIONAL, "Pelvic Vein Embolization", 60},
    {INTERVENTIONAL, "Pulmonary Angiogram", 5},
    {INTERVENTIONAL, "TIPS", 70},
    {NUCLEAR, "Bone Scan", 6.3f},
    {NUCLEAR, "Brain Scan", 6.9f},
    {NUCLEAR, "Cardiac Stress Test (Technetium)", 9.4f},
    {NUCLEAR, "Cardiac Stress Test (Thallium)", 40.7f},
    {NUCLEAR, "GI Bleeding Study", 7.8f},
    {NUCLEAR, "Gastric Emptying Study", 0.4f},
    {NUCLEAR, "Liver Scan (HIDA)", 3.1f},
    {NUCLEAR, "Lung Scan (Ventilation Perfusion - VQ)", 2.2f},
    {NUCLEAR, "Parathyroid Scan", 6.7f},
    {NUCLEAR, "Radionuclide Ventriculogram (RVG)", 7.8f},
    {NUCLEAR, "Renal Scan", 2.6f},
    {NUCLEAR, "Tagged WBC Study", 6.7f},
    {NUCLEAR, "Thyroid Scan", 4.8f},
    {NUCLEAR, "Urea Breath Test", 0.003f},
    {NUCLEAR, "Whole Body PET", 14.1f},
    {PLAIN_FILM, "Abdomen x-rays", 0.7f},
    {PLAIN_FILM, "Chest x-ray (2 views)", 0.1f},
    {PLAIN_FILM, "DEXA Scan (Bone Density)", 0.001f},
    {PLAIN_FILM, "Dental x-ray (panoramic)", 0.01f},
    {PLAIN_FILM, "Dental x-rays (4 intraoral bitewings)", 0.005f},
    {PLAIN_FILM, "Extremity x-rays (Hands, Feet, etc)", 0.001f},
    {PLAIN_FILM, "Hip x-rays (unilateral)", 0.7f},
    {PLAIN_FILM, "Lower Back x-rays", 1.5f},
    {PLAIN_FILM, "Mammogram (unilateral)", 0.4f},
    {PLAIN_FILM, "Neck x-rays", 0.2f},
    {PLAIN_FILM, "Pelvis x-rays", 0.6f},
    {PLAIN_FILM, "Skull x-rays", 0.1f},
    {PLAIN_FILM, "Upper Back x-rays", 1},
}};

} // namespace

DoseModel::DoseModel(QObject *parent) : QAbstractListModel(parent) {}

int DoseModel::rowCount(const QModelIndex &) const
{
    // Follows the declared length of kRows, not the number of entries written. A length set too
    // large would add zero-filled rows with category NONE and a null name; one set too small does
    // not compile.
    return static_cast<int>(kRows.size());
}

QVariant DoseModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // An invalid index has row -1, which the cast to size_t below would turn into a huge
    // subscript, so the bounds are tested first.
    if (!index.isValid() || row < 0 || row >= rowCount())
        return {};
    const Row &r = kRows[static_cast<size_t>(row)];
    switch (role) {
    case CategoryRole:
        return QString::fromLatin1(kCategories[r.category]);
    case NameRole:
        return QString::fromLatin1(r.name);
    case DoseRole:
        return QVariant(r.dose);
    default:
        // Qt::DisplayRole ends here too and gives an empty variant, so a view has to ask for one
        // of the three roles.
        return {};
    }
}

QHash<int, QByteArray> DoseModel::roleNames() const
{
    // Delegates and the keys of a row refer to these strings, so renaming one breaks its users
    // without a compile error.
    return {{CategoryRole, "category"}, {NameRole, "name"}, {DoseRole, "dose"}};
}

QVariantMap DoseModel::get(int row) const
{
    return qm::rowMap(*this, row);
}

QStringList DoseModel::getCategories() const
{
    // The position in this list equals the Category value, so a combo index can be compared with
    // the enum: index 3 is FLUOROSCOPY.
    QStringList categories;
    for (const char *category : kCategories)
        categories << QString::fromLatin1(category);
    return categories;
}
