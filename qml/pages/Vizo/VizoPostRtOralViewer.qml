// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

VizoLineChart {
    target: _vizoPostRtOral
    numberOfDatasets: 2
    legend: ["Surgery + radiation", "Surgery alone"]
}
