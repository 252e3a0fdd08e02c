// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The three arms over the months of survival, the only variable here.
VizoLineChart {
    target: _vizoPostCrtPancreas
    numberOfDatasets: 3
    legend: ["Surgery + chemoradiation", "Surgery + chemotherapy", "Surgery alone"]
    horizontalAxisLabel: "Months of survival [m]"
}
