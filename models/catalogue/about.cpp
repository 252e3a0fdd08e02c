// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/catalogue/about.h"

#include "core/declared.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <string>

namespace qm {

namespace {

// Where a reference does not describe the cohort, the panel says so rather
// than guess it.
const QString kCohortNotGiven = QStringLiteral(
    "n/a: the reference below does not describe the patients the nomogram was fitted on; read it before "
    "applying the figures to a patient unlike them.");

// Shared by the entries whose key starts with _vizo, so a change here alters the limits shown for
// each of them. Three of those entries append a sentence about how age enters their model; the
// appended literals begin with a space, and this text therefore has to end in a full stop with no
// space after it. It is copied into the table when the table is first built, so that first call
// must come after this file's constants have been initialised.
const QString kNomogramLimits = QStringLiteral(
    "Adults with the cancer named above, treated as the arms describe; ages under 18 are marked as an "
    "extrapolation. Figures are the model's population estimates, not a prognosis for one patient.");

// Holds the panel texts in one map, built on the first call and shared by later ones. Keeping it
// inside a function delays the construction until a lookup needs it, and the language guarantees
// that two threads arriving together build it once. The keys are matched byte for byte, leading
// underscore and capitals included, so a calculator whose context name changes needs its key
// changed here too; otherwise aboutOf finds nothing and reports no error.
const std::map<std::string, About> &table()
{
    // Each entry is a key followed by the four texts in the order of the fields of About:
    // computes, endpoint, population, limits. The fields are filled by position and all four are
    // QString, so two swapped texts still compile and simply appear under the wrong heading. A key
    // entered twice is not an error either: the map keeps one of the two entries and drops the
    // other silently. An entry with fewer than four texts leaves the remaining ones empty.
    static const std::map<std::string, About> about = {
        {"_beir",
         {QStringLiteral("The added lifetime risk of cancer after an exposure to low-LET radiation by the BEIR VII "
                         "Phase 2 models: excess relative and absolute risk, the lifetime attributable risk (LAR) and "
                         "its variants, and years of life lost, with parameter-limit bounds and a Monte Carlo "
                         "uncertainty interval. For physicists and radiation-protection staff weighing an imaging "
                         "or other exposure."),
          QStringLiteral("Excess cancer cases (or deaths, by the model chosen) per 100,000 persons exposed, for the "
                         "chosen cancer site, summed over the attained ages shown."),
          QStringLiteral("The BEIR VII risk models were fitted mainly to the Japanese atomic-bomb survivors of the "
                         "Life Span Study and are transported to the target population's baseline rates (the "
                         "population tables the target page names)."),
          QStringLiteral("Low-LET radiation; the solid cancers' linear models are divided by the DDREF for low doses "
                         "and dose rates. A population average, not an individual's prediction. A figure that needs "
                         "a table the program does not hold reads n/a.")}},
        {"_lql",
         {QStringLiteral("Biologically effective and equieffective doses of a prescription and an alternative "
                         "schedule for one organ at risk and one tumour by the linear-quadratic-linear model, with "
                         "incomplete repair, repopulation, a treatment calendar, the Lyman-Kutcher-Burman "
                         "complication probability and an isodose-based dose. For radiation oncologists and "
                         "physicists comparing fractionation schedules."),
          QStringLiteral("BED and the equieffective total dose in fractions of the reference dose (EQD2) in Gy; the "
                         "NTCP is the probability of the organ's endpoint as its library row names it."),
          QStringLiteral("No single cohort: each library row's parameters come from the source it cites (the "
                         "normal-tissue tolerance doses of Emami et al. 1991 and their fits by Burman et al. 1991, "
                         "the tumour parameters of the radiobiology literature)."),
          QStringLiteral("Linear-quadratic below the transition dose, linear above it; the tolerance data were "
                         "gathered for conventional fractionation of adults. A dose outside a field's range cannot "
                         "be entered.")}},
        {"_dvh",
         {QStringLiteral("A plan's dose-volume histograms, read from a planning-system export or DICOM RT Dose, "
                         "converted bin by bin to BED or EQD2, with mean, maximum, dose and volume points, the "
                         "generalised equivalent uniform dose (gEUD) and the Lyman-Kutcher-Burman NTCP. For "
                         "physicists evaluating a plan."),
          QStringLiteral("gEUD in Gy and the NTCP of the endpoint the structure's tissue row names."),
          QStringLiteral("The LKB parameters come from the published fits each tissue row cites (Burman et al. 1991 "
                         "to the tolerance data of Emami et al. 1991, and later fits where offered)."),
          QStringLiteral("The conversion assumes equal fractions with full repair between them and no repopulation; "
                         "the NTCP fits hold for conventional fractionation; the figures are only as fine as the "
                         "file's bins.")}},
        {"_reirradiation",
         {QStringLiteral("The cumulative BED and EQD2 an organ at risk receives over two to five courses of "
                         "radiotherapy, with an optional recovery allowance for the earlier courses, the EQD2 "
                         "left before the organ's cumulative limit, and for the spinal cord the published "
                         "re-irradiation rule. For radiation oncologists planning a second course."),
          QStringLiteral("Cumulative EQD2 (Gy) and BED (Gy) to the organ; for the cord, whether the three "
                         "conditions of Nieder et al. for a low risk of myelopathy are met."),
          QStringLiteral("No cohort of its own: the linear-quadratic(-linear) relation with the organ's library "
                         "parameters; the cord rule from the re-irradiation series Nieder et al. analysed."),
          QStringLiteral("The doses are those the organ received per fraction (for instance its D0.03cc); "
                         "published evidence for recovery exists for few organs, so 0 % is the conservative "
                         "choice; the cord rule holds for the fractionations of its series.")}},
        {"_treatmentGaps",
         {QStringLiteral("Three ways of making up treatment days missed in a course: treating on weekend days or "
                         "twice a day to finish on time, a higher dose per fraction over the remaining days, or "
                         "extra fractions, each with the tumour's and an organ's BED beside the plan's. For "
                         "radiation oncologists after an unplanned interruption."),
          QStringLiteral("The tumour's BED with repopulation after its kick-off time, and the organ's BED, in Gy."),
          QStringLiteral("No cohort of its own: the tumour library's repopulation parameters and the gap "
                         "guidance the references cite."),
          QStringLiteral("Days missed count as planned treatment days; a way that raises the organ's BED above "
                         "the plan's is marked; the guidance on which tumours need compensation is advice, not a "
                         "rule for every patient.")}},
        {"_breastFibrosis",
         {QStringLiteral("The 10-year risk of breast fibrosis after breast-conserving therapy for early breast "
                         "cancer, with and without a boost, by the NKI/AvL model. For radiation oncologists weighing "
                         "a boost."),
          QStringLiteral("Breast fibrosis at 10 years after breast-conserving therapy, in percent."),
          QStringLiteral("Patients of the EORTC 22881-10882 \"boost versus no boost\" trial, as the reference "
                         "below reports."),
          QStringLiteral("The boost result counts as valid only when it adds at least 5 percentage points of risk; "
                         "chart values outside the model's input range are shaded.")}},
        {"_breastRelapse",
         {QStringLiteral("The 10-year probability of remaining free of ipsilateral breast relapse (IBR) after "
                         "breast-conserving therapy, with and without a boost, by the NKI/AvL IBR model. For "
                         "radiation oncologists weighing a boost."),
          QStringLiteral("Freedom from ipsilateral breast relapse at 10 years, in percent."),
          QStringLiteral("Patients of the EORTC 22881-10882 \"boost versus no boost\" trial, as the reference "
                         "below reports."),
          QStringLiteral("Ages and tumour diameters within the declared ranges; chart values outside the model's "
                         "input range are shaded.")}},
        {"_vizoCondSurvNeck",
         {QStringLiteral("The conditional survival of a patient with head and neck cancer who has already "
                         "survived a number of months: the chance of surviving the years asked for more."),
          QStringLiteral("Overall survival, conditional on the months already survived, in percent."),
          kCohortNotGiven, kNomogramLimits}},
        {"_vizoCondSurvRectum",
         {QStringLiteral("The conditional survival of a patient with rectal cancer who has already survived a "
                         "number of months: the chance of surviving the years asked for more."),
          QStringLiteral("Overall survival, conditional on the months already survived, in percent."),
          kCohortNotGiven, kNomogramLimits}},
        {"_vizoPostCrtGallbladder",
         {QStringLiteral("The survival of resected gallbladder cancer after surgery alone and with adjuvant "
                         "chemoradiation, to weigh the benefit of the adjuvant treatment."),
          QStringLiteral("Median and overall survival after surgery, by treatment arm."), kCohortNotGiven,
          kNomogramLimits + QStringLiteral(" The age term stays at its value of 65 for younger patients.")}},
        {"_vizoPostCrtPancreas",
         {QStringLiteral("The survival of resected pancreatic adenocarcinoma after surgery alone, with adjuvant "
                         "chemotherapy and with adjuvant chemoradiation."),
          QStringLiteral("Median and overall survival after surgery, by treatment arm."),
          QStringLiteral("Tumours larger than 2 cm with perineural invasion, which the page shows fixed; otherwise "
                         "n/a: the reference below does not describe the patients further."),
          kNomogramLimits}},
        {"_vizoPostRtEhcc",
         {QStringLiteral("The survival of resected extrahepatic cholangiocarcinoma by adjuvant treatment "
                         "(none, radiotherapy, chemoradiation)."),
          QStringLiteral("Median and overall survival after surgery, by treatment arm."),
          QStringLiteral("A population-based analysis of locoregional extrahepatic cholangiocarcinoma, as the "
                         "reference below describes it."),
          kNomogramLimits + QStringLiteral(" Age enters only as under or over 65.")}},
        {"_vizoPostRtNscl",
         {QStringLiteral("The survival of resected non-small cell lung cancer with and without post-operative "
                         "radiotherapy."),
          QStringLiteral("Median and overall survival after surgery, by treatment arm."), kCohortNotGiven,
          kNomogramLimits}},
        {"_vizoPostRtOral",
         {QStringLiteral("The survival of resected oral cavity squamous cell carcinoma with and without "
                         "post-operative radiotherapy."),
          QStringLiteral("Median and overall survival after surgery, by treatment arm."), kCohortNotGiven,
          kNomogramLimits}},
        {"_vizoPreCrtEsophagus",
         {QStringLiteral("The survival of esophageal cancer after surgery alone and after neoadjuvant "
                         "chemoradiation followed by surgery."),
          QStringLiteral("Median and overall survival, by treatment arm."),
          QStringLiteral("A SEER-Medicare analysis, as the reference below describes it."),
          kNomogramLimits + QStringLiteral(" The age term stays at its value of 65 for younger patients.")}},
        {"_vizoSpecMortThyroid",
         {QStringLiteral("The cause-specific mortality of differentiated thyroid cancer."),
          QStringLiteral("Death from thyroid cancer within the years asked for, in percent."), kCohortNotGiven,
          kNomogramLimits}},
    };
    // A reference is enough because the map lives until the program ends and is const: nothing can
    // add, remove or move an entry after the first call, so iterators into it stay valid.
    return about;
}

} // namespace

// Finds the panel texts by an exact search of table(). For example, "_breastRelapse" gives the
// four texts of that entry, while "breastRelapse" without the underscore gives an About with four
// empty strings. A caller that has to tell a calculator without an entry from one with texts can
// test whether they are empty. The name must be a valid, zero-terminated string, since the search
// turns it into a std::string, which cannot be made from a null pointer.
About aboutOf(const char *contextName)
{
    // The map has std::string keys and the default comparison, so the C string is converted to a
    // temporary key for this search. The iterator may be compared with the end() of a second
    // table() call because both calls return the same static map.
    const auto found = table().find(contextName);
    // The result is returned by value, so a caller may keep or change it without touching the
    // table. The copy is cheap: QString shares its characters until one of the copies is modified.
    return found == table().end() ? About{} : found->second;
}

// Builds the lines by walking the class's properties in meta-object order and asking declared()
// about each one. The order is therefore that of the properties in the class, base classes first,
// and not that of the table passed to qm::declare. For the Diameter of BreastRelapse, with label
// "Tumor diameter", unit "mm" and the range 1 to 50, the line reads "Tumor diameter [mm]: 1 to
// 50". No object is needed, since the ranges belong to the class and not to current values.
QStringList declaredRanges(const QMetaObject *meta)
{
    // Stays empty for a class without labelled declared inputs, so the caller gets an empty list
    // and not an error.
    QStringList lines;
    // The count includes inherited properties, and the walk starts at 0, so QObject's own
    // objectName is visited as well. It needs no special case here: a property without a
    // declaration is passed over just below.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const Input *input = declared(meta, meta->property(i).name());
        // Two cases are left out: a property that was not declared as an input, such as a result,
        // and an input declared with an empty label, which would give a line with nothing before
        // the colon. The null test has to come first, because the second test reads through the
        // pointer. The label itself must not be null, as its first character is read.
        if (!input || !*input->label)
            continue;
        QString line = plainLabel(input->label);
        // An empty unit adds no brackets, so a dimensionless input reads "label: min to max". The
        // unit is decoded as UTF-8 because units may hold characters outside ASCII, such as a
        // superscript or a Greek letter.
        if (*input->unit)
            line += QStringLiteral(" [%1]").arg(QString::fromUtf8(input->unit));
        // A bound that names no other property is fixed, and the two numbers then say everything.
        // Where either bound follows another input, as the upper bound of Start in BreastRelapse
        // follows End, the numbers are just the outer range and the value accepted at a given
        // moment may be narrower. The second form tells the reader so. Only the class is known
        // here, so the narrower bound cannot be worked out.
        if (!input->minFrom.property && !input->maxFrom.property)
            line += QStringLiteral(": %1 to %2").arg(numberText(input->min), numberText(input->max));
        else
            line += QStringLiteral(": %1 to %2, within the other inputs' bounds")
                        .arg(numberText(input->min), numberText(input->max));
        // The three bounds of a BEIR parameter share their label and range: one line.
        if (!lines.contains(line))
            lines << line;
    }
    return lines;
}

} // namespace qm
