.pragma library
// SPDX-License-Identifier: GPL-3.0-or-later

// The treatment arms of the nomograms that compare treatments: the label of
// the page's results (without the unit), whether the viewer has a tile for it
// (its caption is the result's declaration) and the names of the arm's median
// and overall survival.

function arm(label, tile, result) {
    return { label: label, tile: tile, median: "MedianSurvival" + result, overall: "OverallSurvival" + result };
}

var chemo = [
    arm("Surgery alone", true, "SurgeryAlone"),
    arm("Surgery followed by chemotherapy", true, "SurgeryChemotherapy"),
    arm("Surgery followed by chemoradiation", true, "SurgeryChemoradiation")
];

var radiation = [
    arm("Surgery alone", true, "SurgeryAlone"),
    arm("Surgery followed by radiation", true, "SurgeryRadiation"),
    arm("Net benefit", false, "Diff")
];

var crt = [
    arm("Surgery alone", false, "SurgeryAlone"),
    arm("CRT followed by surgery", false, "CrtSurgery"),
    arm("Net benefit", false, "Diff")
];

var ehcc = [
    arm("Without treatment", true, "NoTreatment"),
    arm("Radiation alone", true, "RadiationAlone"),
    arm("Subtotal resection alone", true, "SubtotalResectionAlone"),
    arm("Subtotal resection followed by radiation", true, "SubtotalResectionRadiation"),
    arm("Total resection alone", true, "TotalResectionAlone"),
    arm("Total resection followed by radiation", true, "TotalResectionRadiation")
];
