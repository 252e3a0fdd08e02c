#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Batch mode against single cases: CASES (default 10000) BEIR lifetime-risk cases
# (single sites, random sexes, exposure ages 0-80 and doses; seed fixed) run once
# through `quillometry-calc beir --batch` and once as as many separate
# invocations, each timed, with the ratio. The results must agree. Build first.
set -euo pipefail
cd "$(dirname "$0")/.."
cases=${1:-10000}
calc=build/cli/quillometry-calc
[[ -x $calc ]] || { echo "missing $calc: build first (scripts/build.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$cases" >"$work/cases.csv" <<'PY'
import random, sys
random.seed(17)
sites = ["Stomach", "Colon", "Liver", "Lung", "Breast", "Prostate", "Uterus", "Ovary", "Bladder",
         "Other", "Thyroid", "Leukemia"]
print("Site,Sex,Country,AgeE,Age,Dose,Method")
for _ in range(int(sys.argv[1])):
    age = random.randint(0, 80)
    print("%s,%s,USA,%d,%d,%.3f,LAR" % (random.choice(sites), random.choice(["FEMALE", "MALE"]), age, age,
                                       random.uniform(0.001, 1.0)))
PY

now() { date +%s.%N; }
start=$(now)
"$calc" beir --batch "$work/cases.csv" --get RiskOrRatePoint >"$work/batch.csv" 2>/dev/null
batch=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }')

start=$(now)
tail -n +2 "$work/cases.csv" | while IFS=, read -r site sex country agee age dose method; do
  "$calc" beir "Site=$site" "Sex=$sex" "Country=$country" "AgeE=$agee" "Age=$age" "Dose=$dose" \
    "Method=$method" --get RiskOrRatePoint 2>/dev/null | sed -n 's/^  "RiskOrRatePoint": //p'
done >"$work/single.txt"
single=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }')

# The same numbers both ways (text as printed; the CSV column is the eighth).
tail -n +2 "$work/batch.csv" | cut -d, -f8 | sed 's/^"\(.*\)"$/\1/' >"$work/batch.txt"
sed 's/^"\(.*\)"$/\1/' "$work/single.txt" | cmp -s - "$work/batch.txt" || { echo "results differ" >&2; exit 1; }

echo "$cases cases on $(nproc) cores: batch ${batch} s, single invocations ${single} s," \
  "ratio $(awk -v s="$single" -v b="$batch" 'BEGIN { printf "%.0f", s / b }')x"
