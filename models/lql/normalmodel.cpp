// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/normalmodel.h"

#include "core/rowmap.h"

namespace {

using Row = NormalModel::Entry;

// Tolerance doses: TD50/5 and TD5/5 for one third, two thirds and the whole organ.
// The slope m is Burman et al. 1991's fit for the row's endpoint
// (data/tissues/lkb_parameters.csv): the acute ear's 0.15, the retina's 0.19 and the
// larynx cartilage necrosis's 0.075 reproduce Emami's TD5 where the chronic ear's,
// the optic nerve's and the laryngeal oedema's values did not.
constexpr Row kTable[NormalModel::kRows] = {
    {.organ = "Acute-Reacting",
     .endpoint = "", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 10.0f, .dprol = 0.3f, .dt = 20.0f, .m = 0.17f, .t12 = 1.5f,
     .td50_1 = 85.0f, .td50_2 = 78.0f, .td50_3 = 70.0f, .td5_1 = 70.0f, .td5_2 = 60.0f, .td5_3 = 55.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Late-Reacting",
     .endpoint = "", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 2.0f, .dprol = 0.1f, .dt = 10.0f, .m = 0.12f, .t12 = 5.0f,
     .td50_1 = 85.0f, .td50_2 = 78.0f, .td50_3 = 70.0f, .td5_1 = 70.0f, .td5_2 = 60.0f, .td5_3 = 55.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Bladder",
     .endpoint = "Ulcer and Contraction", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 6.0f, .dprol = 0.3f, .dt = 12.0f, .m = 0.11f, .t12 = 2.0f,
     .td50_1 = 106.0f, .td50_2 = 95.0f, .td50_3 = 80.0f, .td5_1 = 93.0f, .td5_2 = 80.0f, .td5_3 = 65.0f,
     .tk = 135.0f, .tp = 9.0f},
    {.organ = "Brachial Plexus",
     .endpoint = "Clinically Apparent Nerve Damage", .endpointRisk = "<1% Brachial Plexopathy",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 5.0f, .dprol = 0.0f, .dt = 10.0f, .m = 0.12f, .t12 = 4.0f,
     .td50_1 = 77.0f, .td50_2 = 76.0f, .td50_3 = 75.0f, .td5_1 = 62.0f, .td5_2 = 61.0f, .td5_3 = 60.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Brain",
     .endpoint = "Infarction and Necrosis", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 2.1f, .dprol = 0.3f, .dt = 4.2f, .m = 0.15f, .t12 = 4.0f,
     .td50_1 = 75.0f, .td50_2 = 65.0f, .td50_3 = 60.0f, .td5_1 = 60.0f, .td5_2 = 50.0f, .td5_3 = 45.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Brainstem",
     .endpoint = "Infarction and Necrosis", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 2.1f, .dprol = 0.3f, .dt = 4.2f, .m = 0.14f, .t12 = 4.0f,
     .td50_1 = 75.0f, .td50_2 = 68.0f, .td50_3 = 65.0f, .td5_1 = 60.0f, .td5_2 = 53.0f, .td5_3 = 50.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Cauda Equina",
     .endpoint = "Clinically Apparent Nerve Damage", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 2.5f, .dprol = 0.0f, .dt = 5.0f, .m = 0.12f, .t12 = 4.0f,
     .td50_1 = 75.0f, .td50_2 = 75.0f, .td50_3 = 75.0f, .td5_1 = 60.0f, .td5_2 = 60.0f, .td5_3 = 60.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Colon",
     .endpoint = "Obstruction, Perforation, Ulceration and Fistula", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 4.0f, .dprol = 0.3f, .dt = 8.0f, .m = 0.11f, .t12 = 2.0f,
     .td50_1 = 65.0f, .td50_2 = 58.0f, .td50_3 = 55.0f, .td5_1 = 55.0f, .td5_2 = 48.0f, .td5_3 = 45.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Ear (Acute Effects)",
     .endpoint = "Acute Serious Otitis", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.0f, .dprol = 0.3f, .dt = 6.0f, .m = 0.15f, .t12 = 5.0f,
     .td50_1 = 40.0f, .td50_2 = 40.0f, .td50_3 = 40.0f, .td5_1 = 30.0f, .td5_2 = 30.0f, .td5_3 = 30.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Ear (Late Effects)",
     .endpoint = "Chronic Serious Otitis", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.0f, .dprol = 0.3f, .dt = 6.0f, .m = 0.095f, .t12 = 5.0f,
     .td50_1 = 65.0f, .td50_2 = 65.0f, .td50_3 = 65.0f, .td5_1 = 55.0f, .td5_2 = 55.0f, .td5_3 = 55.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Esophagus",
     .endpoint = "Stricture and Perforation", .endpointRisk = "<5% Fatal Perforation",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 35.0f,
     .ab = 3.0f, .dprol = 0.3f, .dt = 6.0f, .m = 0.11f, .t12 = 5.0f,
     .td50_1 = 72.0f, .td50_2 = 70.0f, .td50_3 = 68.0f, .td5_1 = 60.0f, .td5_2 = 58.0f, .td5_3 = 55.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Eye Lens",
     .endpoint = "Cataract Requiring Intervention", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 1.2f, .dprol = 0.0f, .dt = 2.4f, .m = 0.27f, .t12 = 2.0f,
     .td50_1 = 18.0f, .td50_2 = 18.0f, .td50_3 = 18.0f, .td5_1 = 10.0f, .td5_2 = 10.0f, .td5_3 = 10.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Femoral Head and Neck",
     .endpoint = "Necrosis", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 0.8f, .dprol = 0.3f, .dt = 1.6f, .m = 0.12f, .t12 = 5.0f,
     .td50_1 = 65.0f, .td50_2 = 65.0f, .td50_3 = 65.0f, .td5_1 = 52.0f, .td5_2 = 52.0f, .td5_3 = 52.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Heart",
     .endpoint = "Pericarditis", .endpointRisk = "<1% Long-Term Cardiac Mortality",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 10.0f,
     .ab = 2.0f, .dprol = 0.3f, .dt = 4.0f, .m = 0.1f, .t12 = 5.0f,
     .td50_1 = 70.0f, .td50_2 = 55.0f, .td50_3 = 50.0f, .td5_1 = 60.0f, .td5_2 = 45.0f, .td5_3 = 40.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Kidney",
     .endpoint = "Clinical Nephritis", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 0.2f, .dprol = 0.3f, .dt = 6.0f, .m = 0.1f, .t12 = 5.0f,
     .td50_1 = 58.0f, .td50_2 = 40.0f, .td50_3 = 28.0f, .td5_1 = 50.0f, .td5_2 = 30.0f, .td5_3 = 23.0f,
     .tk = 90.0f, .tp = 11.0f},
    {.organ = "Larynx (Cartilage Necrosis)",
     .endpoint = "Cartilage Necrosis", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.8f, .dprol = 0.3f, .dt = 7.6f, .m = 0.075f, .t12 = 4.9f,
     .td50_1 = 90.0f, .td50_2 = 80.0f, .td50_3 = 80.0f, .td5_1 = 79.0f, .td5_2 = 70.0f, .td5_3 = 70.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Larynx (Laryngeal Edema)",
     .endpoint = "Laryngeal Edema", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.8f, .dprol = 0.3f, .dt = 7.6f, .m = 0.17f, .t12 = 4.9f,
     .td50_1 = 80.0f, .td50_2 = 80.0f, .td50_3 = 80.0f, .td5_1 = 45.0f, .td5_2 = 45.0f, .td5_3 = 45.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Liver",
     .endpoint = "Liver Failure, Acute and Chronic Hepatitis", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 1.5f, .dprol = 0.7f, .dt = 3.0f, .m = 0.15f, .t12 = 5.0f,
     .td50_1 = 55.0f, .td50_2 = 45.0f, .td50_3 = 40.0f, .td5_1 = 50.0f, .td5_2 = 35.0f, .td5_3 = 30.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Lung",
     .endpoint = "Pneumonitis", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 5.0f, .dprol = 0.54f, .dt = 10.0f, .m = 0.18f, .t12 = 0.8f,
     .td50_1 = 65.0f, .td50_2 = 40.0f, .td50_3 = 24.5f, .td5_1 = 45.0f, .td5_2 = 30.0f, .td5_3 = 17.5f,
     .tk = 12.0f, .tp = 4.0f},
    {.organ = "Mucosa",
     .endpoint = "", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 10.0f, .dprol = 0.8f, .dt = 20.0f, .m = 0.0f, .t12 = 3.0f,
     .td50_1 = 0.0f, .td50_2 = 0.0f, .td50_3 = 0.0f, .td5_1 = 0.0f, .td5_2 = 0.0f, .td5_3 = 0.0f,
     .tk = 7.0f, .tp = 2.5f},
    {.organ = "Muscle, Vascularization and Cartilage",
     .endpoint = "", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.5f, .dprol = 0.3f, .dt = 10.0f, .m = 0.0f, .t12 = 2.0f,
     .td50_1 = 0.0f, .td50_2 = 0.0f, .td50_3 = 0.0f, .td5_1 = 0.0f, .td5_2 = 0.0f, .td5_3 = 0.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Optic Chiasm",
     .endpoint = "Blindness", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.0f, .dprol = 0.0f, .dt = 6.0f, .m = 0.14f, .t12 = 4.0f,
     .td50_1 = 65.0f, .td50_2 = 65.0f, .td50_3 = 65.0f, .td5_1 = 50.0f, .td5_2 = 50.0f, .td5_3 = 50.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Optic Nerve",
     .endpoint = "Blindness", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.0f, .dprol = 0.0f, .dt = 6.0f, .m = 0.14f, .t12 = 4.0f,
     .td50_1 = 65.0f, .td50_2 = 65.0f, .td50_3 = 65.0f, .td5_1 = 50.0f, .td5_2 = 50.0f, .td5_3 = 50.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Oral Cavity and Oropharynx",
     .endpoint = "Cartilage Necrosis", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 0.8f, .dprol = 0.3f, .dt = 10.0f, .m = 0.075f, .t12 = 3.0f,
     .td50_1 = 106.0f, .td50_2 = 95.0f, .td50_3 = 80.0f, .td5_1 = 93.0f, .td5_2 = 80.0f, .td5_3 = 65.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Parotid",
     .endpoint = "Xerostomia", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.0f, .dprol = 0.3f, .dt = 6.0f, .m = 0.18f, .t12 = 3.0f,
     .td50_1 = 46.0f, .td50_2 = 46.0f, .td50_3 = 46.0f, .td5_1 = 32.0f, .td5_2 = 32.0f, .td5_3 = 32.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Rectum",
     .endpoint = "Severe Proctitis, Necrosis, Stenosis and Fistula", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.9f, .dprol = 0.3f, .dt = 7.8f, .m = 0.15f, .t12 = 5.0f,
     .td50_1 = 81.0f, .td50_2 = 80.0f, .td50_3 = 80.0f, .td5_1 = 61.0f, .td5_2 = 60.0f, .td5_3 = 60.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Retina",
     .endpoint = "Blindness", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.0f, .dprol = 0.0f, .dt = 6.0f, .m = 0.19f, .t12 = 5.0f,
     .td50_1 = 65.0f, .td50_2 = 65.0f, .td50_3 = 65.0f, .td5_1 = 45.0f, .td5_2 = 45.0f, .td5_3 = 45.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Rib Cage",
     .endpoint = "Pathologic Fracture", .endpointRisk = "<5% Fracture",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 2.0f, .dprol = 0.3f, .dt = 4.0f, .m = 0.21f, .t12 = 5.0f,
     .td50_1 = 65.0f, .td50_2 = 65.0f, .td50_3 = 65.0f, .td5_1 = 50.0f, .td5_2 = 50.0f, .td5_3 = 50.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Skin (Acute Effects)",
     .endpoint = "Erythema", .endpointRisk = "<1% Moist Desquamation (Tx ≥16 days)",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 15.0f,
     .ab = 10.8f, .dprol = 0.12f, .dt = 21.6f, .m = 0.17f, .t12 = 2.1f,
     .td50_1 = 85.0f, .td50_2 = 78.0f, .td50_3 = 70.0f, .td5_1 = 70.0f, .td5_2 = 60.0f, .td5_3 = 55.0f,
     .tk = 28.0f, .tp = 1.0f},
    {.organ = "Skin (Late Effects)",
     .endpoint = "Necrosis", .endpointRisk = "<5 Moderate Fibrosis",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 15.0f,
     .ab = 2.3f, .dprol = 0.3f, .dt = 4.0f, .m = 0.12f, .t12 = 5.0f,
     .td50_1 = 85.0f, .td50_2 = 78.0f, .td50_3 = 70.0f, .td5_1 = 70.0f, .td5_2 = 60.0f, .td5_3 = 55.0f,
     .tk = 28.0f, .tp = 1.0f},
    {.organ = "Small Intestine",
     .endpoint = "Obstruction, Ulcer, Stricture, Perforation and Adhesions", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 7.0f, .dprol = 0.3f, .dt = 14.0f, .m = 0.16f, .t12 = 5.0f,
     .td50_1 = 60.0f, .td50_2 = 56.0f, .td50_3 = 55.0f, .td5_1 = 50.0f, .td5_2 = 43.0f, .td5_3 = 40.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Spinal Cord",
     .endpoint = "Myelitis and Necrosis", .endpointRisk = "<3% Myelopathy",
     .endpointDosePerFraction = 1.8f, .endpointFractions = 25.0f,
     .ab = 3.0f, .dprol = 0.0f, .dt = 6.0f, .m = 0.175f, .t12 = 5.0f,
     .td50_1 = 70.0f, .td50_2 = 70.0f, .td50_3 = 68.0f, .td5_1 = 50.0f, .td5_2 = 50.0f, .td5_3 = 47.0f,
     .tk = 120.0f, .tp = 3.0f},
    {.organ = "Stomach",
     .endpoint = "Ulceration and Perforation", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 8.0f, .dprol = 0.3f, .dt = 16.0f, .m = 0.14f, .t12 = 5.0f,
     .td50_1 = 70.0f, .td50_2 = 67.0f, .td50_3 = 65.0f, .td5_1 = 60.0f, .td5_2 = 55.0f, .td5_3 = 50.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Temporomandibular Joint",
     .endpoint = "Marked Limitation of the Joint Function", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.5f, .dprol = 0.3f, .dt = 7.0f, .m = 0.1f, .t12 = 5.0f,
     .td50_1 = 77.0f, .td50_2 = 72.0f, .td50_3 = 72.0f, .td5_1 = 65.0f, .td5_2 = 60.0f, .td5_3 = 60.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Testicle",
     .endpoint = "Sterility", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.0f, .dprol = 0.0f, .dt = 10.0f, .m = 0.15f, .t12 = 2.0f,
     .td50_1 = 10.0f, .td50_2 = 10.0f, .td50_3 = 10.0f, .td5_1 = 7.0f, .td5_2 = 7.0f, .td5_3 = 7.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Thyroid",
     .endpoint = "Clinical Thyroiditis and Hypothyroidism", .endpointRisk = "",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 25.0f,
     .ab = 3.0f, .dprol = 0.3f, .dt = 6.0f, .m = 0.26f, .t12 = 5.0f,
     .td50_1 = 80.0f, .td50_2 = 80.0f, .td50_3 = 80.0f, .td5_1 = 45.0f, .td5_2 = 45.0f, .td5_3 = 45.0f,
     .tk = 28.0f, .tp = 5.0f},
    {.organ = "Trachea and Bronchi",
     .endpoint = "Stenosis, Perforation and Hemoptysis", .endpointRisk = "<5% Fatal Stenosis, Perforation or Hemoptysis",
     .endpointDosePerFraction = 2.0f, .endpointFractions = 35.0f,
     .ab = 3.0f, .dprol = 0.3f, .dt = 6.0f, .m = 0.11f, .t12 = 5.0f,
     .td50_1 = 72.0f, .td50_2 = 70.0f, .td50_3 = 68.0f, .td5_1 = 60.0f, .td5_2 = 58.0f, .td5_3 = 55.0f,
     .tk = 28.0f, .tp = 5.0f},
};

} // namespace

// Nothing is loaded here. The rows sit in the constant kTable, which is built at compile time and
// shared by every instance, so the constructor only hands the parent on. With a parent given, Qt's
// object tree owns the model and deletes it along with that parent.
NormalModel::NormalModel(QObject *parent) : QAbstractListModel(parent) {}

// The parent index is left unnamed because the model is a flat list and the answer does not depend
// on it.
int NormalModel::rowCount(const QModelIndex &) const
{
    // kRows is also the bound of kTable, so the count and the storage cannot drift apart. The
    // table is constexpr and its length is fixed for the whole run, which is why this code has no
    // insert, remove or reset notifications. Code that made the rows editable would have to add
    // them, or attached views would go stale.
    return kRows;
}

// Looks up one field of one organ: the index picks the row, the role picks the field. Only the row
// part of the index counts; the column is not looked at. Text comes back as a QString and figures
// as plain floating-point numbers, with no unit and no rounding for display.
QVariant NormalModel::data(const QModelIndex &index, int role) const
{
    // Reading the row before the validity test is harmless, since a default-constructed
    // QModelIndex reports row -1.
    const int row = index.row();
    // The access to kTable below has no bounds check of its own, so this test has to come first.
    // It lets through rows 0 to kRows - 1; row kRows is the first one refused. The range test is
    // needed besides isValid(), because a valid index can still carry a row number this table does
    // not have. A refused index gives an invalid QVariant.
    if (!index.isValid() || row < 0 || row >= kRows)
        return {};
    // A reference is enough: the table has static storage, so no row is copied for a single field.
    const Row &r = kTable[row];
    // Each role handled here also has a name in roleNames(). A new field needs its role, a case
    // here and a name there; without the case its name would resolve but yield an invalid
    // QVariant.
    switch (role) {
    case OrganRole:
        return QString::fromUtf8(r.organ);
    case EndpointRole:
        return QString::fromUtf8(r.endpoint);
    // The table's text is UTF-8 and not pure ASCII: the acute skin row contains "≥", which takes
    // three bytes. Decoding it as Latin-1 would show three wrong characters in its place, so the
    // texts all go through fromUtf8.
    case EndpointRiskRole:
        return QString::fromUtf8(r.endpointRisk);
    // This and the next role describe one schedule and belong together, as the total dose is their
    // product. For the spinal cord that is 1.8 x 25 = 45 Gy, for the heart 2.0 x 10 = 20 Gy.
    // Changing one of them in a row changes the total that goes with the endpoint.
    case EndpointDosePerFractionRole:
        return r.endpointDosePerFraction;
    // A whole number of fractions, yet stored as a floating-point value (25.0f in most rows).
    // Lql's IsodoseEndpointFractions is an int, so the value has to be converted on its way there.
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
    // The suffixes 1, 2 and 3 stand for one third, two thirds and the whole organ, while
    // Lql::Volume counts the same steps from 0, so WHOLE = 2 goes with td50_3. For the lung the
    // three values are 65, 40 and 24.5: the more of the organ is irradiated, the lower the dose.
    // Swapping two suffixes would still compile and give plausible figures.
    case Td50_1Role:
        return r.td50_1;
    case Td50_2Role:
        return r.td50_2;
    case Td50_3Role:
        return r.td50_3;
    // Same volume order as the TD50 roles, with the lower dose of each pair: the whole lung has
    // 17.5 here against 24.5 there. The Mucosa and Muscle rows hold 0 in all six tolerance fields,
    // so a reader must be ready for zero before dividing by one of them.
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
    // Qt views also ask for roles such as fonts, colours and decorations. An invalid QVariant is
    // Qt's way of saying the model has nothing for a role, and the view then uses its own default.
    default:
        return {};
    }
}

// Gives QML and other name-based readers their way into data(). The names are matched as strings
// at run time, so renaming one breaks its users without a compile error. They are spelled exactly
// like the fields of Entry, which keeps the table, the roles and the bindings easy to compare.
QHash<int, QByteArray> NormalModel::roleNames() const
{
    // The list replaces the base class's names and does not extend them, so a built-in name such
    // as "display" is not available. QHash keeps no order, so the order of these lines carries no
    // meaning, but each role may appear only once: a repeated key would leave just one of its
    // names.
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

// One whole row at once, for callers that want a map instead of asking data() role by role.
QVariantMap NormalModel::get(int row) const
{
    // The row goes on as given, with no range check at this point. Passing the model itself means
    // the table is not unpacked a second time here.
    return qm::rowMap(*this, row);
}

// Typed access for C++ callers, without the detour through roles and QVariant. The result is a
// reference to constant storage, valid for the whole run, so it may be kept but not written
// through. Row numbers follow Lql::Normal for the values that enum defines: LUNG = 18 is the Lung
// row. Reordering the table would therefore silently attach organs to the wrong figures.
const NormalModel::Entry &NormalModel::entry(int row)
{
    // Static so that the reference returned for a missing row stays valid after the call; a local
    // without static storage would leave it dangling.
    static constexpr Entry kNone = {};
    // Both branches are lvalues of the same const type, so the expression yields a reference and
    // copies nothing. Rows -1 and kRows both give kNone. The caller gets no other sign that the
    // row was missing, and a zero dose does not prove it, since Mucosa has zeros of its own; code
    // that must know has to test the range itself.
    return row < 0 || row >= kRows ? kNone : kTable[row];
}

// Name of one organ, decoded into a new QString on each call.
QString NormalModel::organ(int row)
{
    // Tested here instead of going through entry(), so a missing row returns a null QString
    // directly and the placeholder entry's text is never decoded. Every organ written in the table
    // has a name, so an empty result means the row was out of range.
    if (row < 0 || row >= kRows)
        return {};
    return QString::fromUtf8(kTable[row].organ);
}

// The names in table order, so a position in the list is also the row number for entry(), organ()
// and Lql::selectOrgan(). Position 0 is "Acute-Reacting" and position 18 is "Lung". Sorting or
// filtering the list would break that link.
QStringList NormalModel::organs()
{
    QStringList names;
    // The loop has the same limits as the check in organ(), so no name comes from the out-of-range
    // branch and the list has exactly kRows elements.
    for (int row = 0; row < kRows; ++row)
        names << organ(row);
    return names;
}
