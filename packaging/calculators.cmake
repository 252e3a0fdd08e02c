# SPDX-License-Identifier: GPL-3.0-or-later
# The calculators as the package's texts name them: the one list the menu
# entry's comment, the AppStream metainfo, the manual page, the package's
# description and `quillometry --help` are made from. Each entry is
# "short name|what it computes".
set(QM_CALCULATORS
  "cancer risk|Radiogenic cancer risk by the BEIR VII models: excess relative and absolute risk, lifetime attributable risk and years of life lost, with their intervals"
  "dose fractionation|Dose fractionation by the linear-quadratic-linear model: biologically effective and equieffective doses, repair, repopulation, a treatment calendar, NTCP and an isodose-based dose"
  "re-irradiation|Re-irradiation: the cumulative EQD2 to an organ over several courses, with a recovery allowance and the published spinal-cord rule"
  "treatment gaps|Treatment gaps: three ways of making up missed treatment days, with the tumour's and an organ's BED"
  "DVH evaluation|DVH evaluation: the dose-volume histograms of a plan, read from planning-system exports or DICOM RT Dose, as EQD2 and BED, with gEUD, NTCP and published dose constraints"
  "breast models|Breast fibrosis after breast-conserving radiotherapy and ipsilateral breast relapse (NKI/AvL models)"
  "survival nomograms|Published survival nomograms: conditional survival, benefit of adjuvant treatment, neoadjuvant chemoradiation and cause-specific mortality")

set(QM_CALCULATOR_SHORT "")
set(QM_CALCULATOR_XML "")
set(QM_CALCULATOR_MAN "")
set(QM_CALCULATOR_TEXT "")
foreach(entry IN LISTS QM_CALCULATORS)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} short)
  math(EXPR rest "${bar} + 1")
  string(SUBSTRING "${entry}" ${rest} -1 long)
  list(APPEND QM_CALCULATOR_SHORT "${short}")
  string(APPEND QM_CALCULATOR_XML "      <li>${long}</li>\n")
  string(APPEND QM_CALCULATOR_MAN ".IP \\(bu 2\n${long}.\n")
  string(APPEND QM_CALCULATOR_TEXT "- ${long}.\n")
endforeach()
# "cancer risk, dose fractionation, ... and survival nomograms"
list(POP_BACK QM_CALCULATOR_SHORT last)
list(JOIN QM_CALCULATOR_SHORT ", " QM_CALCULATOR_COMMENT)
string(APPEND QM_CALCULATOR_COMMENT " and ${last}")
string(SUBSTRING "${QM_CALCULATOR_COMMENT}" 0 1 first)
string(TOUPPER "${first}" first)
string(SUBSTRING "${QM_CALCULATOR_COMMENT}" 1 -1 tail)
set(QM_CALCULATOR_COMMENT "${first}${tail}")
