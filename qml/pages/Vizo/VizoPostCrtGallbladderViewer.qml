// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The three arms against the age or the months of survival.
VizoLineChart {
    target: _vizoPostCrtGallbladder
    numberOfDatasets: 3
    legend: ["Surgery + chemoradiation", "Surgery + chemotherapy", "Surgery alone"]
}
