#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak resident memory of a batch of persons as the cohort grows: persons of 5
# whole-body exposures (as bench_cohort's), sorted by person, read from a file
# (streamed: a person is computed at its last row) and from standard input (held
# whole, as every batch of persons was before). Prints one line per cohort size.
#
#   bench/cohort_memory.sh [TOOL] [THREADS] [SAMPLES] [SIZES...]
#   e.g. bench/cohort_memory.sh build/cli/quillometry-calc 3 1000 10000 100000
set -euo pipefail
tool=${1:-build/cli/quillometry-calc}
threads=${2:-3}
samples=${3:-1000}
shift $(( $# < 3 ? $# : 3 ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000)
[ -x "$tool" ] || { echo "no tool $tool (build it first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

args=(beir --threads "$threads" --get AllSitesLar,AllSitesLarLow,AllSitesLarHigh)
[ "$samples" -gt 0 ] && args+=(UncertaintyEnabled=true "UncertaintySamples=$samples")

peak() { # peak RSS in MB of the command after the file for its standard input
    local in=$1
    shift
    /usr/bin/time -f '%M' -o "$work/rss" "$@" <"$in" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    awk '{ printf "%.1f", $1 / 1024 }' "$work/rss"
}

printf '%-9s %-10s %-22s %-22s\n' persons threads "file, streamed (MB)" "standard input (MB)"
for n in "${sizes[@]}"; do
    awk -v n="$n" 'BEGIN {
        print "person,Sex,age_at_exposure,dose,unit"
        for (p = 0; p < n; ++p)
            for (e = 0; e < 5; ++e)
                printf "p%d,%s,%d,%d,mSv\n", p, e ? "" : (p % 2 ? "FEMALE" : "MALE"), 5 + (p * 7 + e * 11) % 60, 1 + (p + e) % 25
    }' >"$work/cohort.csv"
    file=$(peak /dev/null "$tool" "${args[@]}" --batch "$work/cohort.csv")
    input=$(peak "$work/cohort.csv" "$tool" "${args[@]}" --batch -)
    printf '%-9s %-10s %-22s %-22s\n' "$n" "$threads" "$file" "$input"
done
