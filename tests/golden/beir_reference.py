#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference figures of the BEIR VII calculator, computed apart from the program.

Reads the published BEIR VII parameters (tests/golden/beir_parameters.csv, a source
per row) and the program's shipped United States tables (data/population/tables/
usa_{incidence,mortality,survival}_{female,male}.csv), evaluates the BEIR VII Phase 2
chapter 12 models and the lifetime sum of Annex 12D for a table of cases, and writes
tests/golden/beir.csv (the rows tst_golden runs through quillometry-calc). Standard
library only; nothing of the program is called.

    python3 tests/golden/beir_reference.py           rewrites tests/golden/beir.csv
    python3 tests/golden/beir_reference.py --check   fails when the file is not current

The models (e* in decades; D in Sv; a attained, e exposure age):
  solid sites   ERR or EAR = beta_s D exp(gamma e*) (a/60)^eta
  leukaemia     ERR or EAR = beta_s D (1 + theta D) exp(gamma e*) (t/25)^(delta + phi e*),
                t = a - e, taken as 5 when a - e <= 4
  e* = min(0, (e - 30)/10); thyroid (e - 30)/10; breast (e - 25)/10; breast EAR eta 1.1
  from attained age 50 on; no excess before a = e + latency.
  ERR is carried to excess cases with the baseline rate of the year before a (incidence
  of the site; mortality for all solid cancers): EAR_T(ERR) = ERR x rate x 1e-5 x 10^4.
  Solid-cancer values are divided by DDREF, leukaemia's are not.
  LAR(a, e, D) = sum over i = a..100 of 10 x M_w(i) x S(i - 1) / S(e - 1), M_w the
  weighted geometric mean exp(w ln EAR_T(ERR) + (1 - w) ln EAR_T(EAR)); LAR_ERR and
  LAR_EAR one model; LARY each term also x e(i - 1) x 1e-5 (years of life remaining);
  DLAR_DY the single term at a. S and e from the life tables, indices limited to 0..99.
  Rates are 5-year means around the age (the calculator's default window), survival
  and years remaining the single row (window 1).

Table values, parameters, the dose and w are first rounded to single precision, as the
program stores them; everything after that is double precision.
"""

import argparse
import csv
import io
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TABLES = os.path.join(ROOT, "data", "population", "tables")
PARAMETERS = os.path.join(HERE, "beir_parameters.csv")
OUT = os.path.join(HERE, "beir.csv")

SITES = ["SOLID", "STOMACH", "COLON", "LIVER", "LUNG", "BREAST", "PROSTATE", "UTERUS", "OVARY", "BLADDER",
         "OTHER", "THYROID", "LEUKEMIA"]
NAMES = {s: s.capitalize() for s in SITES}
FORCED = {"BREAST": "FEMALE", "UTERUS": "FEMALE", "OVARY": "FEMALE", "PROSTATE": "MALE"}
DEFAULTS = {"Ddref": 1.5, "AvgIncidenceYears": 5, "AvgSurvivalYears": 1, "CiFor": "ALL"}
# Relative tolerance: see the note written at the head of beir.csv.
RELATIVE = 2e-5


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def parameters():
    """{(site, parameter): (low, point, high)} with "<0" as 0 and "n/a" as the point."""
    out = {}
    for r in read_csv(PARAMETERS):
        point = float(r["point"])
        bound = lambda v: point if v == "n/a" else 0.0 if v == "<0" else float(v)
        out[(r["site"].upper(), r["parameter"])] = (bound(r["low"]), point, bound(r["high"]))
    return out


def tables():
    """{(kind, sex): rows 0..100}, kind incidence/mortality ({site: value}) or survival."""
    out = {}
    for kind in ("incidence", "mortality", "survival"):
        for sex in ("female", "male"):
            rows = read_csv(os.path.join(TABLES, "usa_%s_%s.csv" % (kind, sex)))
            assert [int(r["age"]) for r in rows] == list(range(101)), (kind, sex)
            out[(kind, sex)] = [{k: (f32(v) if v != "NA" else math.nan) for k, v in r.items() if k != "age"}
                                for r in rows]
    return out


def window(rows, column, age, n):
    """Mean over the rows around age: n rows (n odd), n - 1 (n even), cut at 0 and 100."""
    if n <= 1:
        return rows[age][column]
    below, above = int(n / 2 - 0.5), int(n / 2 + 0.5)
    first, last = max(0, age - below), min(age + above, 101)
    return f32(sum(rows[i][column] for i in range(first, last)) / (last - first))


class Case:
    def __init__(self, P, T, site, sex, method, e, a, dose, **options):
        self.P, self.T = P, T
        self.site, self.method, self.e, self.a = site, method, e, a
        self.sex = FORCED.get(site, sex)
        self.dose = f32(dose)
        self.options = dict(DEFAULTS, **options)
        self.latency = options.get("Latency", P[(site, "latency")][1])
        self.w = f32(options.get("W", P[(site, "w")][1]))
        self.ddref = f32(self.options["Ddref"])

    def param(self, name, bound):
        if (self.site, name) not in self.P:
            return 0.0
        return f32(self.P[(self.site, name)][bound])

    def bounds(self, ci, model, a):
        """beta at the bound ci, the other parameters at the opposite bound (ci 0 low, 1 point, 2 high)."""
        ci_for = self.options["CiFor"]
        opposite = 2 - ci
        pick = lambda p: opposite if ci_for == "ALL" or ci_for == p.upper() else 1
        sexed = "betaMale" if self.sex == "MALE" else "betaFemale"
        beta = self.param(sexed + model, ci if ci_for in ("ALL", "BETA") else 1)
        values = {p: self.param(p + model, pick(p)) for p in ("gamma", "eta", "delta", "phi", "theta")}
        if self.site == "BREAST" and model == "Ear" and a >= 50:
            values["eta"] = f32(1.1)
        return beta, values

    def rate(self, age):
        kind = "mortality" if self.site == "SOLID" else "incidence"
        rows = self.T[(kind, self.sex.lower())]
        return window(rows, self.site, age, self.options["AvgIncidenceYears"]) * 1e-5

    def life(self, column, age):
        rows = self.T[("survival", self.sex.lower())]
        return window(rows, column, age, self.options["AvgSurvivalYears"])

    def estar(self):
        """The exposure-age term in decades."""
        e = self.e
        if self.site == "BREAST":
            return f32((e - 25) / 10)
        if self.site == "THYROID":
            return f32((e - 30) / 10)
        return f32(min(0.0, (e - 30) / 10))

    def model(self, ci, a, model, target):
        """ERR or EAR at attained age a, in the units of target (Err or Ear)."""
        e = self.e
        if a < e + self.latency:
            return 0.0
        beta, p = self.bounds(ci, model, a)
        D = self.dose
        estar = self.estar()
        if self.site == "LEUKEMIA":
            a = e + 5 if a - e <= 4 else a
            v = beta * (D + p["theta"] * D * D) * math.exp(p["gamma"] * estar) * ((a - e) / 25) ** (
                p["delta"] + p["phi"] * estar)
        else:
            v = beta * D * math.exp(p["gamma"] * estar) * (a / 60) ** p["eta"]
        idx = min(max(a - 1, 0), 99)
        if model == "Err" and target == "Ear":
            v *= self.rate(idx) * 1e4
        if self.site != "LEUKEMIA":
            v /= self.ddref
        if self.method == "LARY":
            v *= self.life("expected", idx) * 1e-5
        return v

    def term(self, ci, a):
        m = self.method
        if m == "LAR_ERR":
            v = self.model(ci, a, "Err", "Ear")
        elif m == "LAR_EAR":
            v = self.model(ci, a, "Ear", "Ear")
        elif self.w == 1:
            v = self.model(ci, a, "Err", "Ear")
        elif self.w == 0:
            v = self.model(ci, a, "Ear", "Ear")
        else:
            err, ear = self.model(ci, a, "Err", "Ear"), self.model(ci, a, "Ear", "Ear")
            v = 0.0 if err <= 0 or ear <= 0 else math.exp(self.w * math.log(err) + (1 - self.w) * math.log(ear))
        s = lambda age: self.life("survivors", min(max(age - 1, 0), 99))
        return 10 * v * s(a) / s(self.e)

    def value(self, ci):
        m = self.method
        if m in ("ERR", "EAR"):
            return self.model(ci, self.a, m.capitalize(), m.capitalize())
        if m == "DLAR_DY":
            return self.term(ci, self.a)
        return sum(self.term(ci, i) for i in range(max(self.a, 0), 101))

    def writes(self):
        w = ["Country=USA", "Sex=" + self.sex, "Site=" + NAMES[self.site], "Method=" + self.method,
             "AgeE=%d" % self.e, "Age=%d" % self.a, "Dose=%g" % float("%.6g" % self.dose)]
        for k, v in self.options.items():
            if DEFAULTS.get(k) == v:
                continue
            w.append("%s=%s" % (k, v))
        return " ".join(w)

    def source(self, ci):
        m = self.method
        p = self.P
        beta, par = self.bounds(ci, "Err" if m in ("ERR", "LAR_ERR") or (m not in ("EAR", "LAR_EAR") and self.w == 1)
                                else "Ear", self.a)
        bound = ("lower limit (beta low, the others high)", "point estimate", "upper limit (beta high, the others low)")[ci]
        if self.options["CiFor"] not in ("ALL",):
            bound += ", bounds for %s only" % self.options["CiFor"].lower()
        if self.site == "LEUKEMIA":
            formula = "beta D (1 + theta D) exp(gamma e*) (t/25)^(delta + phi e*)"
        else:
            formula = "beta D exp(gamma e*) (a/60)^eta"
        rate = "usa_%s_%s.csv" % ("mortality" if self.site == "SOLID" else "incidence", self.sex.lower())
        life = "usa_survival_%s.csv" % self.sex.lower()
        common = ("BEIR VII Phase 2 ch. 12 %s, %s, parameters of tests/golden/beir_parameters.csv (%s)"
                  % (formula, bound, NAMES[self.site]))
        extra = []
        if self.options["Ddref"] != 1.5 and self.site != "LEUKEMIA":
            extra.append("DDREF %g" % self.options["Ddref"])
        elif self.site != "LEUKEMIA":
            extra.append("DDREF 1.5")
        else:
            extra.append("no DDREF")
        extra.append("latency %d" % self.latency)
        if m in ("ERR", "EAR"):
            what = "%s at attained age %d, exposure %d, %g Sv" % (m, self.a, self.e, self.dose)
            if self.site == "LEUKEMIA" and self.a >= self.e + self.latency:
                t = max(self.a - self.e, 5)
                what += " = %g x (%g + %g x %g^2) x exp(%g x %g) x (%d/25)^(%g + %g x %g) by hand" % (
                    beta, self.dose, par["theta"], self.dose, par["gamma"], self.estar(), t, par["delta"],
                    par["phi"], self.estar())
            elif self.site != "LEUKEMIA" and self.a >= self.e + self.latency:
                what += " = %g x %g x exp(%g x %g) x (%d/60)^%g / %g by hand (e* = %g)" % (
                    beta, self.dose, par["gamma"], self.estar(), self.a, par["eta"], self.ddref, self.estar())
            return "%s: %s; %s" % (common, what, ", ".join(extra))
        if m != "LAR_ERR" and m != "LAR_EAR":
            extra.append("w %g" % self.w)
        what = {"LAR": "lifetime attributable risk", "LAR_ERR": "LAR of the ERR model alone",
                "LAR_EAR": "LAR of the EAR model alone", "LARY": "years of life lost (LAR x e(i-1) x 1e-5)",
                "DLAR_DY": "yearly LAR term"}[m]
        span = ("at attained age %d" % self.a) if m == "DLAR_DY" else ("summed over attained ages %d..100" % self.a)
        if self.options["AvgIncidenceYears"] != 5 or self.options["AvgSurvivalYears"] != 1:
            extra.append("rate window %d y, survival window %d y" % (self.options["AvgIncidenceYears"],
                                                                     self.options["AvgSurvivalYears"]))
        return ("%s; Annex 12D %s, exposure %d, %g Sv, %s, S(i-1)/S(e-1) with the US tables of "
                "data/population/tables/%s and %s; %s" % (common, what, self.e, self.dose, span, rate, life,
                                                         ", ".join(extra)))


def cases(P, T):
    out = []

    def add(*args, results=("RiskOrRatePoint", "RiskOrRateLow", "RiskOrRateHigh"), **options):
        out.append((Case(P, T, *args, **options), results))

    point = ("RiskOrRatePoint",)
    # The model values at single ages, with the checkpoints worked by hand.
    for sex in ("MALE", "FEMALE"):
        for site in ("SOLID", "LUNG", "THYROID"):
            for e, a in ((10, 40), (30, 60), (50, 80), (30, 100), (30, 34), (30, 35)):
                add(site, sex, "ERR", e, a, 0.1)
        for site in ("SOLID", "LUNG"):
            for e, a in ((10, 40), (30, 60), (50, 80), (20, 70)):
                add(site, sex, "EAR", e, a, 1 if (e, a) == (20, 70) else 0.1)
        for method in ("ERR", "EAR"):
            for e, a in ((20, 21), (20, 22), (20, 24), (20, 25), (10, 40), (50, 80)):
                for dose in (0.01, 0.1, 1):
                    add("LEUKEMIA", sex, method, e, a, dose, results=point if dose != 0.1 else
                        ("RiskOrRatePoint", "RiskOrRateLow", "RiskOrRateHigh"))
    for a in (49, 50):
        add("BREAST", "FEMALE", "EAR", 30, a, 0.1)
        add("BREAST", "FEMALE", "EAR", 15, a, 0.1, results=point)
        add("BREAST", "FEMALE", "DLAR_DY", 30, a, 0.1, results=point)
    add("BREAST", "FEMALE", "EAR", 30, 55, 0.1)
    add("BREAST", "FEMALE", "ERR", 35, 60, 0.1)
    # Lifetime risks: every site, both sexes where the site has them, three exposure ages,
    # the whole lifetime and the tail from 80 and from 100 (where an off-by-one in the
    # survival or rate lookups shows most).
    for site in SITES:
        for sex in ("MALE", "FEMALE"):
            if FORCED.get(site, sex) != sex:
                continue
            for e in (10, 30, 50):
                for a in (e, 80, 100):
                    add(site, sex, "LAR", e, a, 0.1, results=point if a != e else
                        ("RiskOrRatePoint", "RiskOrRateLow", "RiskOrRateHigh"))
    for site in ("SOLID", "LUNG", "BREAST", "THYROID", "LEUKEMIA"):
        for sex in ("MALE", "FEMALE"):
            if FORCED.get(site, sex) != sex:
                continue
            for method in ("LAR_ERR", "LAR_EAR", "LARY"):
                if site == "THYROID" and method == "LAR_EAR":
                    continue
                for e, a in ((10, 10), (30, 30), (50, 80)):
                    add(site, sex, method, e, a, 0.1, results=point if method != "LARY" or a != e else
                        ("RiskOrRatePoint", "RiskOrRateLow", "RiskOrRateHigh"))
            for a in (40, 80, 100):
                add(site, sex, "DLAR_DY", 30, a, 0.1, results=point)
    # Dose: linear for the solid sites, linear-quadratic for leukaemia.
    for dose in (0.01, 1):
        for site in ("SOLID", "LUNG", "LEUKEMIA"):
            for sex in ("MALE", "FEMALE"):
                add(site, sex, "LAR", 30, 30, dose, results=point)
    # The settings the page offers beside the site's own.
    add("SOLID", "MALE", "LAR", 30, 30, 0.1, results=point, Ddref=2)
    add("LEUKEMIA", "MALE", "LAR", 30, 30, 0.1, results=point, Ddref=2)
    add("SOLID", "FEMALE", "LAR", 30, 30, 0.1, results=point, W=0.5)
    add("LUNG", "MALE", "LAR", 30, 30, 0.1, results=point, W=1)
    add("LUNG", "MALE", "LAR", 30, 30, 0.1, results=point, W=0)
    add("SOLID", "MALE", "LAR", 30, 30, 0.1, results=point, Latency=10)
    add("SOLID", "MALE", "ERR", 30, 39, 0.1, results=point, Latency=10)
    add("SOLID", "MALE", "ERR", 30, 40, 0.1, results=point, Latency=10)
    add("LUNG", "FEMALE", "LAR", 30, 30, 0.1, results=point, AvgIncidenceYears=1)
    add("LUNG", "FEMALE", "LAR", 30, 30, 0.1, results=point, AvgIncidenceYears=10)
    add("SOLID", "MALE", "LAR", 30, 30, 0.1, results=point, AvgSurvivalYears=5)
    for ci_for in ("NONE", "BETA", "GAMMA", "ETA"):
        add("SOLID", "FEMALE", "LAR", 30, 30, 0.1, CiFor=ci_for)
    for ci_for in ("DELTA", "PHI", "THETA"):
        add("LEUKEMIA", "MALE", "ERR", 20, 40, 0.1, CiFor=ci_for)
    return out


HEADER = """writes,result,expected,tolerance,source
# Written by tests/golden/beir_reference.py (do not edit by hand): BEIR VII models
# and published parameters (beir_parameters.csv) on the program's shipped US tables.
# Tolerance %g x |expected|: the program evaluates each yearly model value in single
# precision (relative rounding about 6e-8 per operation, some 20 operations a term,
# the attained-age power magnifying its argument's rounding by |eta| <= 6.6) and sums
# in double, so it agrees to a few parts in a million; a changed coefficient in its
# last published digit, or a lookup one year off, moves a figure by 0.1 %% or more.
""" % RELATIVE


def render():
    P, T = parameters(), tables()
    lines = io.StringIO()
    lines.write(HEADER)
    writer = csv.writer(lines, lineterminator="\n")
    for case, results in cases(P, T):
        for result in results:
            ci = {"RiskOrRateLow": 0, "RiskOrRatePoint": 1, "RiskOrRateHigh": 2}[result]
            value = case.value(ci)
            tolerance = max(RELATIVE * abs(value), 1e-12)
            writer.writerow([case.writes(), result, "%.10g" % value, "%.3g" % tolerance, case.source(ci)])
    return lines.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when tests/golden/beir.csv is not current")
    args = parser.parse_args()
    text = render()
    if args.check:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit("tests/golden/beir.csv is not what tests/golden/beir_reference.py writes: re-run it")
        print("tests/golden/beir.csv is current")
        return
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote %s (%d rows)" % (os.path.relpath(OUT, ROOT), text.count("\n") - HEADER.count("\n")))


if __name__ == "__main__":
    main()
