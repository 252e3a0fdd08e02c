.pragma library
// SPDX-License-Identifier: GPL-3.0-or-later

// The treatment arms of the nomograms that compare treatments: the label of
// the page's results (without the unit), the caption of the viewer's tile
// (its unit follows; no tile where there is none) and the names of the arm's
// median and overall survival.

function arm(label, tile, result) {
    return { label: label, tile: tile, median: "MedianSurvival" + result, overall: "OverallSurvival" + result };
}

var chemo = [
    arm("Surgery alone", "Surgery alone<br>", "SurgeryAlone"),
    arm("Surgery followed by chemotherapy", "Surgery followed by<br>Chemotherapy ", "SurgeryChemotherapy"),
    arm("Surgery followed by chemoradiation", "Surgery followed by<br>Chemoradiation ", "SurgeryChemoradiation")
];

var radiation = [
    arm("Surgery alone", "Surgery alone<br>", "SurgeryAlone"),
    arm("Surgery followed by radiation", "Surgery followed by<br>Radiation ", "SurgeryRadiation"),
    arm("Net benefit", "", "Diff")
];

var crt = [
    arm("Surgery alone", "", "SurgeryAlone"),
    arm("CRT followed by surgery", "", "CrtSurgery"),
    arm("Net benefit", "", "Diff")
];

var ehcc = [
    arm("Without treatment", "No treatment<br>", "NoTreatment"),
    arm("Radiation alone", "Radiation<br>alone ", "RadiationAlone"),
    arm("Subtotal resection alone", "Subtotal resection<br>alone ", "SubtotalResectionAlone"),
    arm("Subtotal resection followed by radiation", "Subtotal resection<br>+ Radiation ", "SubtotalResectionRadiation"),
    arm("Total resection alone", "Total resection<br>alone ", "TotalResectionAlone"),
    arm("Total resection followed by radiation", "Total resection<br>+ Radiation ", "TotalResectionRadiation")
];
