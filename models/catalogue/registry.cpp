// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/catalogue/registry.h"

#include "core/chart.h"
#include "core/declared.h"
#include "core/defaults.h"
#include "core/theme.h"
#include "core/units.h"
#include "core/utils.h"
#include "models/beir/beir.h"
#include "models/breast/breastfibrosis.h"
#include "models/breast/breastrelapse.h"
#include "models/dvh/dvh.h"
#include "models/lql/lql.h"
#include "models/lql/normalmodel.h"
#include "models/lql/tumormodel.h"
#include "models/lql/reirradiation.h"
#include "models/lql/treatmentgaps.h"
#include "models/nomograms/vizocondsurvneck.h"
#include "models/nomograms/vizocondsurvrectum.h"
#include "models/nomograms/vizopostcrtgallbladder.h"
#include "models/nomograms/vizopostcrtpancreas.h"
#include "models/nomograms/vizopostrtehcc.h"
#include "models/nomograms/vizopostrtnscl.h"
#include "models/nomograms/vizopostrtoral.h"
#include "models/nomograms/vizoprecrtesophagus.h"
#include "models/nomograms/vizothyroid.h"

#include <QRegularExpression>

#include <algorithm>

namespace qm {

namespace {

// Builds styled text: the model's name as a bold heading, a line break, then the permission line.
// Both arguments go in as markup and are not escaped, so a literal "<" or "&" has to be written as
// an entity. The default permission speaks of one author; the nomograms share one text below that
// speaks of several.
QString copyright(const char *model, const char *permission = "(reproduced with permission of the author)")
{
    return QStringLiteral("<b><font color='#E8EAED'>") + QString::fromUtf8(model) + QStringLiteral("</font></b><br>")
        + QString::fromUtf8(permission);
}

// The nomograms are credited to their authors as a group: the references name them.
const QString kNomogramCopyright = copyright("Nomogram", "(reproduced with permission of the authors)");

// The default factory of a row. Its address is stored in the row as a plain function pointer, so
// listing a class creates no object; one is made when the pointer is called. T needs a default
// constructor and must derive from QObject, whose virtual destructor lets the returned pointer
// delete the object through its base. Each call gives a new object without a parent, owned by the
// caller.
template <typename T>
std::unique_ptr<QObject> make()
{
    return std::make_unique<T>();
}

// The palette is filled before anyone sees the object.
std::unique_ptr<QObject> makeTheme()
{
    // Kept as a Theme until the palette is filled, because assignPalette() cannot be reached
    // through the QObject pointer that is returned.
    auto theme = std::make_unique<Theme>();
    theme->assignPalette();
    return theme;
}

// A row for an object that is no calculator. Its catalogue part stays empty, and that is how
// registry() and catalogueRows() tell it from a calculator: it gets no search words or ranges and
// never reaches the sidebar's list. The factory is make<T> unless another is given; Theme gives
// makeTheme, so whoever creates it through the row gets a filled palette.
template <typename T>
Registered helper(const char *contextName, bool inTool, std::unique_ptr<QObject> (*create)() = make<T>)
{
    // The values are given by position, so they must keep the order in which Registered declares
    // its members.
    return {contextName, &T::staticMetaObject, create, inTool, std::nullopt};
}

// A row for a calculator. It differs from helper() in three ways: the catalogue part is filled,
// the tool flag is set without asking, and the factory cannot be replaced. A class listed here
// must therefore be usable straight from its default constructor. The row is taken by value and
// moved in, which spares a second copy of its lists.
template <typename T>
Registered calculator(const char *contextName, CatalogueRow row)
{
    return {contextName, &T::staticMetaObject, make<T>, true, std::move(row)};
}

// A single-page calculator: one tab without an icon, named after the calculator,
// its viewer named after its page. A new row gives its information-panel texts
// here, beside its reference; the earlier rows' are in about.cpp.
CatalogueRow onePage(PageModel::PageCategory category, const char *title, const char *description,
                     const char *page, const QString &copyright, const char *reference, QStringList keywords,
                     About about = {})
{
    // One name gives both paths: "Breast/BreastFibrosis" is the only page, and
    // "Breast/BreastFibrosisViewer" is the viewer. The two files have to be named to match. The
    // name is read as Latin-1, unlike the titles and the reference, which are UTF-8.
    const QString path = QString::fromLatin1(page);
    return {category, QString::fromUtf8(title), QString::fromUtf8(description), path + QStringLiteral("Viewer"),
            copyright, {path}, {QString()}, {QString::fromUtf8(title)}, {QString::fromUtf8(reference)},
            std::move(keywords), std::move(about)};
}

// The search words of a nomogram: what it is, what it predicts, and its site
// as clinicians also name it.
QStringList nomogram(QStringList site)
{
    // The two shared words come first, then the site's: the thyroid row gets "nomogram",
    // "survival", "thyroid", "papillary", "follicular". The type is spelled out because a bare
    // braced list cannot stand to the left of "+". Input labels are appended later, in registry().
    return QStringList{QStringLiteral("nomogram"), QStringLiteral("survival")} + site;
}

// The organs of the normal-tissue library, and its tumours: a calculator that
// takes them is found by any of their names.
QStringList libraryOrgans()
{
    // Read from the library itself, so an organ added there becomes a search word without a change
    // here. The names keep the order of the library's rows and are not checked for repeats. Both
    // the dose fractionation and the DVH rows add them to their own words.
    QStringList names;
    for (int row = 0; row < NormalModel::kRows; ++row)
        names.append(NormalModel::organ(row));
    return names;
}

// The counterpart for the tumour library, whose names also come from a function called organ().
// Only the dose fractionation row adds these; the DVH row takes the normal organs alone.
QStringList libraryTumours()
{
    QStringList names;
    for (int row = 0; row < TumorModel::kRows; ++row)
        names.append(TumorModel::organ(row));
    return names;
}

// Every calculator is also found by the labels of its inputs, as its pages show them.
void addInputLabels(Registered &entry)
{
    // The catalogue part must be present, since it is written through without a check; registry()
    // calls this for calculators only.
    const QMetaObject *meta = entry.metaObject;
    // Counting from 0 takes in inherited properties too, such as QObject's objectName. Those
    // without a declaration give null below and are passed over.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const Input *input = declared(meta, meta->property(i).name());
        // The second test looks at the label's first character, so an input declared with an empty
        // label adds no word. The labels follow the words written in the table, in the order of
        // the properties.
        if (input && *input->label)
            entry.catalogue->keywords.append(plainLabel(input->label));
    }
}

// Citations of the published sources. Where we could not confirm a source's
// exact title, the entry describes it instead of guessing one.
std::vector<Registered> table()
{
    // Helpers come first, then the calculators. The order of the calculators matters within a
    // category, because catalogueRows() sorts by category and leaves equal ones as they stand
    // here: "Dose Fractionation" comes before "DVH Evaluation" since it is listed first. In a row
    // with several pages, the pages, icons and page titles run side by side and must stay equally
    // long: the BEIR row has four of each, the re-irradiation row two. References are shown
    // numbered in the order given, so moving one changes its number in the panel.
    return {
        helper<Chart>("_chart", false),
        helper<Theme>("_theme", true, makeTheme),
        helper<Units>("_units", false),
        helper<Utils>("_utils", false),
        calculator<Beir>(
            "_beir",
            {PageModel::RADIOGENIC, QStringLiteral("Radiation-Induced Cancer"),
             QStringLiteral("Biological Effects of Ionizing Radiation VII"), QStringLiteral("Beir/BeirViewer"),
             QString(),
             {QStringLiteral("Beir/BeirModels"), QStringLiteral("Beir/BeirSource"), QStringLiteral("Beir/BeirTarget"),
              QStringLiteral("Beir/BeirResults")},
             {QStringLiteral("style"), QStringLiteral("file_upload"), QStringLiteral("file_download"),
              QStringLiteral("data_usage")},
             {QStringLiteral("Models"), QStringLiteral("Source Population"), QStringLiteral("Target Population"),
              QStringLiteral("Results")},
             {QStringLiteral("Online cancer-risk calculator (2009)."),
              QStringLiteral("National Research Council. Health Risks from Exposure to Low Levels of Ionizing "
                             "Radiation: BEIR VII Phase 2. Washington, DC: The National Academies Press. 2006."),
              QStringLiteral("Radiation-induced cancer risk and rate software tool (2010).")},
             {QStringLiteral("BEIR"), QStringLiteral("LAR"), QStringLiteral("lifetime attributable risk"),
              QStringLiteral("ERR"), QStringLiteral("EAR"), QStringLiteral("cancer risk"), QStringLiteral("CT"),
              QStringLiteral("imaging"), QStringLiteral("exposure"), QStringLiteral("CT scan"),
              QStringLiteral("computed tomography"), QStringLiteral("X-ray"), QStringLiteral("radiography"),
              QStringLiteral("mammography"), QStringLiteral("nuclear medicine"), QStringLiteral("mSv"),
              QStringLiteral("Sv"), QStringLiteral("mGy"), QStringLiteral("effective dose"),
              QStringLiteral("organ dose"), QStringLiteral("second cancer"), QStringLiteral("secondary cancer"),
              QStringLiteral("radiation-induced cancer"), QStringLiteral("leukaemia"), QStringLiteral("leukemia"),
              QStringLiteral("solid cancer"), QStringLiteral("stomach"), QStringLiteral("colon"),
              QStringLiteral("liver"), QStringLiteral("lung"), QStringLiteral("breast"), QStringLiteral("prostate"),
              QStringLiteral("uterus"), QStringLiteral("ovary"), QStringLiteral("bladder"),
              QStringLiteral("thyroid"), QStringLiteral("years of life lost"), QStringLiteral("YLL")}}),
        calculator<Lql>(
            "_lql",
            {PageModel::RADIOBIOLOGY, QStringLiteral("Dose Fractionation"),
             QStringLiteral("Linear-Quadratic-Linear (LQ-L)"), QStringLiteral("Lql/LqlViewer"), QString(),
             {QStringLiteral("Lql/LqlDose"), QStringLiteral("Lql/LqlNormal"), QStringLiteral("Lql/LqlTumor"),
              QStringLiteral("Lql/LqlResults")},
             {QStringLiteral("event"), QStringLiteral("security"), QStringLiteral("whatshot"),
              QStringLiteral("data_usage")},
             {QStringLiteral("Prescription"), QStringLiteral("Organ at Risk"), QStringLiteral("Tumour"),
              QStringLiteral("Results")},
             {QStringLiteral("Fractionation-planning software package (2015)."),
              QStringLiteral("Emami B, Lyman J, Brown A, et al. Tolerance of normal tissue to therapeutic irradiation. "
                             "Int J Radiat Oncol Biol Phys. 1991."),
              QStringLiteral("Joiner M, van der Kogel A, eds. Basic Clinical Radiobiology. 4th ed. 2009."),
              QStringLiteral("Software for the calculation of biological effects and equivalent doses (journal "
                             "article, 2014).")},
             QStringList{QStringLiteral("BED"), QStringLiteral("biologically effective dose"), QStringLiteral("EQD2"),
              QStringLiteral("equieffective dose"), QStringLiteral("NTCP"), QStringLiteral("LQ"),
              QStringLiteral("linear-quadratic"), QStringLiteral("alpha/beta"), QStringLiteral("isodose"),
              QStringLiteral("organ at risk"), QStringLiteral("tumour"), QStringLiteral("tumor"),
              QStringLiteral("repopulation"), QStringLiteral("fractionation"), QStringLiteral("hypofractionation"),
              QStringLiteral("SBRT"), QStringLiteral("SABR"), QStringLiteral("stereotactic"),
              QStringLiteral("incomplete repair"), QStringLiteral("interruption"), QStringLiteral("tolerance"),
              QStringLiteral("Lyman"), QStringLiteral("LKB"), QStringLiteral("cord"), QStringLiteral("myelopathy"),
              QStringLiteral("xerostomia")}
                 + libraryOrgans() + libraryTumours()}),
        calculator<Dvh>(
            "_dvh",
            {PageModel::RADIOBIOLOGY, QStringLiteral("DVH Evaluation"),
             QStringLiteral("EQD2, gEUD and NTCP from a DVH"), QStringLiteral("Dvh/DvhViewer"), QString(),
             {QStringLiteral("Dvh/DvhFile"), QStringLiteral("Dvh/DvhStructures"), QStringLiteral("Dvh/DvhSchedule"),
              QStringLiteral("Dvh/DvhResults")},
             {QStringLiteral("file_upload"), QStringLiteral("security"), QStringLiteral("event"),
              QStringLiteral("data_usage")},
             {QStringLiteral("File"), QStringLiteral("Structures"), QStringLiteral("Schedule"),
              QStringLiteral("Results")},
             {QStringLiteral("Niemierko A. Reporting and analyzing dose distributions: a concept of equivalent "
                             "uniform dose. Med Phys. 1997;24(1):103-110."),
              QStringLiteral("Lyman JT. Complication probability as assessed from dose-volume histograms. Radiat Res "
                             "Suppl. 1985;8:S13-S19."),
              QStringLiteral("Kutcher GJ, Burman C. Calculation of complication probability factors for non-uniform "
                             "normal tissue irradiation: the effective volume method. Int J Radiat Oncol Biol Phys. "
                             "1989;16(6):1623-1630."),
              QStringLiteral("Burman C, Kutcher GJ, Emami B, Goitein M. Fitting of normal tissue tolerance data to "
                             "an analytic function. Int J Radiat Oncol Biol Phys. 1991;21(1):123-135."),
              QStringLiteral("DICOM PS3.3, Information Object Definitions: RT Dose and RT Structure Set modules. "
                             "NEMA.")},
             QStringList{QStringLiteral("DVH"), QStringLiteral("dose-volume histogram"), QStringLiteral("gEUD"),
              QStringLiteral("EUD"), QStringLiteral("equivalent uniform dose"), QStringLiteral("NTCP"),
              QStringLiteral("LKB"), QStringLiteral("Lyman"), QStringLiteral("EQD2"), QStringLiteral("BED"),
              QStringLiteral("DICOM"), QStringLiteral("RT Dose"), QStringLiteral("plan"),
              QStringLiteral("DVH file"), QStringLiteral("RT Structure Set"), QStringLiteral("dose grid"),
              QStringLiteral("treatment planning system"), QStringLiteral("TPS"), QStringLiteral("Eclipse"),
              QStringLiteral("RayStation"), QStringLiteral("Monaco"), QStringLiteral("Pinnacle"),
              QStringLiteral("Oncentra"), QStringLiteral("TomoTherapy"), QStringLiteral("Brainlab"),
              QStringLiteral("3D Slicer"), QStringLiteral("dose constraint"), QStringLiteral("QUANTEC"),
              QStringLiteral("TG-101"), QStringLiteral("D2cc"), QStringLiteral("alpha/beta"), QStringLiteral("cord"),
              QStringLiteral("organ at risk")}
                 + libraryOrgans()}),
        calculator<Reirradiation>(
            "_reirradiation",
            {PageModel::RADIOBIOLOGY, QStringLiteral("Re-irradiation"),
             QStringLiteral("Cumulative EQD2 over several courses"), QStringLiteral("Lql/ReirradiationViewer"),
             QString(), {QStringLiteral("Lql/ReirradiationCourses"), QStringLiteral("Lql/ReirradiationResults")},
             {QStringLiteral("event"), QStringLiteral("data_usage")},
             {QStringLiteral("Courses"), QStringLiteral("Results")},
             Reirradiation::cordReferences() + QStringList{
              QStringLiteral("Joiner M, van der Kogel A, eds. Basic Clinical Radiobiology. 4th ed. 2009."),
              QStringLiteral("Fowler JF. The linear-quadratic formula and progress in fractionated radiotherapy. "
                             "Br J Radiol. 1989;62(740):679-694.")},
             {QStringLiteral("reirradiation"), QStringLiteral("re-treatment"), QStringLiteral("retreatment"),
              QStringLiteral("cumulative dose"), QStringLiteral("EQD2"), QStringLiteral("BED"),
              QStringLiteral("spinal cord"), QStringLiteral("myelopathy"), QStringLiteral("Nieder"),
              QStringLiteral("recovery"), QStringLiteral("second course")}}),
        calculator<TreatmentGaps>(
            "_treatmentGaps",
            {PageModel::RADIOBIOLOGY, QStringLiteral("Treatment Gaps"),
             QStringLiteral("Making up missed treatment days"), QStringLiteral("Lql/TreatmentGapsViewer"),
             QString(), {QStringLiteral("Lql/TreatmentGapsPlan"), QStringLiteral("Lql/TreatmentGapsResults")},
             {QStringLiteral("event"), QStringLiteral("data_usage")},
             {QStringLiteral("Plan and Gap"), QStringLiteral("Results")},
             {QString::fromUtf8(TreatmentGaps::guidanceReference()),
              QStringLiteral("Dale RG, Hendry JH, Jones B, et al. Practical methods "
                             "for compensating for missed treatment days in radiotherapy, with particular reference "
                             "to head and neck schedules. Clin Oncol (R Coll Radiol). 2002;14(5):382-393."),
              QStringLiteral("Joiner M, van der Kogel A, eds. Basic Clinical Radiobiology. 4th ed. 2009.")},
             {QStringLiteral("gap"), QStringLiteral("interruption"), QStringLiteral("missed fractions"),
              QStringLiteral("missed days"), QStringLiteral("compensation"), QStringLiteral("overall time"),
              QStringLiteral("repopulation"), QStringLiteral("BED"), QStringLiteral("RCR"),
              QStringLiteral("twice daily"), QStringLiteral("weekend")}}),
        calculator<BreastFibrosis>(
            "_breastFibrosis",
            onePage(PageModel::BREAST, "Breast Fibrosis Risk", "Breast Cancer", "Breast/BreastFibrosis",
                    copyright("NKI/AvL Model of Breast Fibrosis Risk after RT"),
                    "Collette S, Collette L, Budiharto T, et al. Predictors of the risk of fibrosis at 10 years "
                    "after breast conserving therapy for early breast cancer: a study based on the EORTC Trial "
                    "22881-10882 'boost versus no boost'. Eur J Cancer. 2008.",
                    {QStringLiteral("NKI"), QStringLiteral("AvL"), QStringLiteral("EORTC"), QStringLiteral("boost"),
                     QStringLiteral("breast-conserving"), QStringLiteral("toxicity")})),
        calculator<BreastRelapse>(
            "_breastRelapse",
            onePage(PageModel::BREAST, "Ipsilateral Breast Relapse", "Breast Cancer", "Breast/BreastRelapse",
                    copyright("NKI/AvL IBR Prediction Model"),
                    "van Werkhoven E, et al. Nomogram to predict ipsilateral breast relapse based on pathology review from the EORTC "
                    "22881-10882 boost versus no boost trial. Radiother Oncol. 2011.",
                    {QStringLiteral("IBR"), QStringLiteral("local recurrence"), QStringLiteral("NKI"),
                     QStringLiteral("AvL"), QStringLiteral("EORTC"), QStringLiteral("boost"),
                     QStringLiteral("breast-conserving")})),
        calculator<VizoCondSurvNeck>(
            "_vizoCondSurvNeck",
            onePage(PageModel::HEADNECK, "Conditional Survival", "Head & Neck Cancer", "Vizo/VizoCondSurvNeck",
                    kNomogramCopyright, "Conditional survival in head and neck cancer (journal article, 2011).",
                    nomogram({QStringLiteral("head and neck"), QStringLiteral("HNSCC")}))),
        calculator<VizoCondSurvRectum>(
            "_vizoCondSurvRectum",
            onePage(PageModel::RECTUM, "Conditional Survival", "Rectal Cancer", "Vizo/VizoCondSurvRectum",
                    kNomogramCopyright,
                    "Wang SJ, et al. An interactive tool for individualized estimation of conditional survival in rectal "
                    "cancer. Ann Surg Oncol. 2011.",
                    nomogram({QStringLiteral("rectum"), QStringLiteral("rectal"), QStringLiteral("colorectal")}))),
        calculator<VizoPostCrtGallbladder>(
            "_vizoPostCrtGallbladder",
            onePage(PageModel::GALLBLADDER, "Post-Operative Chemoradiation", "Gallbladder Cancer",
                    "Vizo/VizoPostCrtGallbladder", kNomogramCopyright,
                    "Wang SJ, et al. Nomogram for predicting the benefit of adjuvant chemoradiotherapy for resected gallbladder "
                    "cancer. J Clin Oncol. 2011.",
                    nomogram({QStringLiteral("gallbladder"), QStringLiteral("biliary"), QStringLiteral("adjuvant"),
                              QStringLiteral("chemotherapy"), QStringLiteral("radiation")}))),
        calculator<VizoPostCrtPancreas>(
            "_vizoPostCrtPancreas",
            onePage(PageModel::PANCREAS, "Post-Operative Chemoradiation", "Pancreas Cancer",
                    "Vizo/VizoPostCrtPancreas", kNomogramCopyright,
                    "Nomogram for the benefit of adjuvant therapy in resected pancreatic ductal adenocarcinoma "
                    "(meeting report, 2011).",
                    nomogram({QStringLiteral("pancreas"), QStringLiteral("pancreatic"),
                              QStringLiteral("adenocarcinoma"), QStringLiteral("adjuvant"),
                              QStringLiteral("chemotherapy"), QStringLiteral("radiation")}))),
        calculator<VizoPostRtEhcc>(
            "_vizoPostRtEhcc",
            onePage(PageModel::EHCC, "Post-Operative Chemoradiation", "Extrahepatic Cholangiocarcinoma",
                    "Vizo/VizoPostRtEhcc", kNomogramCopyright,
                    "Fuller CD, et al. Multimodality therapy for locoregional extrahepatic cholangiocarcinoma: a population-based "
                    "analysis. Cancer. 2009.",
                    nomogram({QStringLiteral("bile duct cancer"), QStringLiteral("biliary"), QStringLiteral("adjuvant"),
                              QStringLiteral("chemotherapy"), QStringLiteral("radiation")}))),
        calculator<VizoPostRtNscl>(
            "_vizoPostRtNscl",
            onePage(PageModel::LUNG, "Post-Operative Radiation", "Non-Small Cell Lung Cancer", "Vizo/VizoPostRtNscl",
                    kNomogramCopyright,
                    "Nomogram for the survival benefit of post-operative radiotherapy in non-small cell lung "
                    "cancer (meeting report, 2008).",
                    nomogram({QStringLiteral("lung"), QStringLiteral("NSCLC"), QStringLiteral("PORT"),
                              QStringLiteral("radiotherapy")}))),
        calculator<VizoPostRtOral>(
            "_vizoPostRtOral",
            onePage(PageModel::HEADNECK, "Post-Operative Radiation", "Oral Cavity Squamous Cell Cancer",
                    "Vizo/VizoPostRtOral", kNomogramCopyright,
                    "Model for the benefit of post-operative radiotherapy in oral cavity squamous cell carcinoma "
                    "(meeting report, 2010).",
                    nomogram({QStringLiteral("oral cavity"), QStringLiteral("mouth"), QStringLiteral("head and neck"),
                              QStringLiteral("PORT"), QStringLiteral("radiotherapy")}))),
        calculator<VizoPreCrtEsophagus>(
            "_vizoPreCrtEsophagus",
            onePage(PageModel::ESOPHAGUS, "Neoadjuvant Chemoradiation", "Esophageal Cancer",
                    "Vizo/VizoPreCrtEsophagus", kNomogramCopyright,
                    "Nomogram for the benefit of neoadjuvant chemoradiotherapy in esophageal cancer, from a "
                    "SEER-Medicare analysis (conference report, 2013).",
                    nomogram({QStringLiteral("esophagus"), QStringLiteral("oesophagus"),
                              QStringLiteral("oesophageal"), QStringLiteral("preoperative"),
                              QStringLiteral("chemotherapy"), QStringLiteral("radiation")}))),
        calculator<VizoSpecMortThyroid>(
            "_vizoSpecMortThyroid",
            onePage(PageModel::THYROID, "Cause-Specific Mortality", "Differentiated Thyroid Cancer",
                    "Vizo/VizoThyroid", kNomogramCopyright,
                    "Nomogram for 10-year cause-specific mortality in differentiated thyroid cancer (meeting "
                    "report, 2012).",
                    nomogram({QStringLiteral("thyroid"), QStringLiteral("papillary"), QStringLiteral("follicular")}))),
    };
}

} // namespace

// The one list of objects and calculators, built on the first call and constant afterwards. Later
// calls return the same vector, so a reference or pointer to a row stays valid until the program's
// statics are destroyed.
const std::vector<Registered> &registry()
{
    // C++ runs this initialiser once, even when several threads call at the same time. Nothing
    // called inside it may call registry() again, because re-entering a static's own initialiser
    // is undefined; this covers the declared layer, aboutOf() and the constructors of objects made
    // on the way. The first call must also come after this file's static initialisation, which
    // fills kNomogramCopyright.
    static const std::vector<Registered> rows = [] {
        // A copy that can still be changed: the table gives what is written by hand, and the steps
        // below add what is derived from the declarations.
        std::vector<Registered> out = table();
        // The declared layer reads each input's default from a fresh object made so.
        for (const Registered &entry : out)
            registerFactory(*entry.metaObject, entry.create);
        // A second loop, not a part of the first, so that the factories of all rows, helpers
        // included, are registered before the first declaration is read. Merged into one loop, an
        // early calculator would be completed while later classes had no factory yet.
        for (Registered &entry : out)
            if (entry.catalogue) {
                addInputLabels(entry);
                // The field "computes" decides for the whole set: a row that fills it keeps its
                // own texts, and any other has all its texts replaced. A row that gave only its
                // limits would lose them, so a new row has to fill "computes" as well. No row in
                // the table passes texts at present, so each calculator takes this branch.
                if (entry.catalogue->about.computes.isEmpty())
                    entry.catalogue->about = aboutOf(entry.contextName);
                // Assigned without a condition, so ranges written in a table row would be
                // overwritten. They come from the same declarations that describe the inputs, and
                // a changed range reaches the information panel without an edit here. PageModel
                // escapes these lines itself, so they are kept as plain text.
                entry.catalogue->inputRanges = declaredRanges(entry.metaObject);
            }
        return out;
    }();
    return rows;
}

// The sidebar's rows, in the order shown. A position in this vector is the row number PageModel
// uses in data(), get() and matches(), so the order must not change while the program runs;
// building it once ensures that. The rows are copies, and the registry keeps its own in table
// order. The first call also builds the registry if nothing has done so yet.
const std::vector<CatalogueRow> &catalogueRows()
{
    static const std::vector<CatalogueRow> rows = [] {
        // With the present table, 16 rows remain after the four helpers are left out.
        std::vector<CatalogueRow> out;
        for (const Registered &entry : registry())
            if (entry.catalogue)
                out.push_back(*entry.catalogue);
        // The comparison looks at the category's number alone, so the enumeration's order is the
        // order of the sidebar. A stable sort is needed to keep rows of one category in table
        // order; std::sort could swap them. Traced through: the two breast rows take positions 0
        // and 1, the two head and neck rows 5 and 6, the four radiobiology rows 9 to 12, and
        // thyroid the last, 15. PROSTATE has no calculator in the table and so leaves no gap in
        // the numbering.
        std::stable_sort(out.begin(), out.end(),
                         [](const CatalogueRow &a, const CatalogueRow &b) { return a.category < b.category; });
        return out;
    }();
    return rows;
}

} // namespace qm
