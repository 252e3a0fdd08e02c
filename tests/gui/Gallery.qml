// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "qrc:/qml/components"

// The shared components side by side, drawn by the real renderer, for the
// screenshot of the window test.
AppBase {
    id: app
    width: 1280
    height: 800

    Rectangle {
        anchors.fill: parent
        color: _theme.App
    }

    Rectangle {
        id: form
        width: app.sidebarWidth
        height: parent.height
        color: _theme.SidebarLight

        Flickable {
            anchors.fill: parent
            contentHeight: column.height + app.dp16

            Column {
                id: column
                x: app.dp16
                y: app.dp8
                width: parent.width - app.dp32
                spacing: app.dp8

                Title {
                    id: title
                    text: "LQL Cell Survival Model"
                    isSubTitle: false
                    buttonVisible: true
                    iconState: "opened"
                }
                Equation {
                    title: "Biologically effective dose"
                    equationSource: "lql"
                    notation: "<i>n</i> = number of fractions [F]; <i>d</i> = dose/fraction [Gy/F]"
                    state: title.iconState
                }
                SpinBox {
                    text: "Dose/fraction (d) [Gy/F]"
                    min: 0.5
                    max: 30
                    number: 2
                }
                ComboBox {
                    text: "Treatment modality"
                    model: ["EBRT/SBRT/SRS", "LDR Brachytherapy"]
                }
                Switch {
                    text: "Repopulation"
                    isSwitchChecked: true
                }
                RadioButton {
                    text: "Fractions/day (m) [F/d]"
                    array: ["1", "2", "3"]
                    itemWidth: app.dp40
                }
                LabelBox {
                    label: "Biologically effective dose [Gy]"
                    number: 60
                    iconVisible: true
                }
                Title {
                    text: "Schedule"
                    isSwitchVisible: true
                    isSwitchChecked: false
                }
                CollapsibleButton {
                    text: "Calendar"
                    source: "GalleryCalendar.qml"
                    state: "opened"
                }
            }
        }
    }

    Item {
        anchors.left: form.right
        anchors.right: parent.right
        height: parent.height / 2

        ViewerChart {
            objectName: "galleryLineChart"
            labels: ["0", "5", "10", "15", "20", "25", "30", "35", "40"]
            numberOfDatasets: 3
            data1: [0, 10, 22, 31, 45, 52, 60, 71, 80]
            data2: [0, 8, 15, 24, 33, 40, 49, 55, 61]
            data3: [0, 4, 9, 15, 20, 26, 30, 35, 40]
            legend: ["Tumour", "Organ at risk", "Prescription"]
            verticalAxisLabel: "BED [Gy]"
            horizontalAxisLabel: "Number of fractions [F]"
        }
    }

    ChartSwipe {
        objectName: "gallerySwipe"
        anchors.left: form.right
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height / 2
        numberOfDots: 2
        labels: [["0-4", "5-9", "10-14", "15-19", "20-24"], ["0", "1", "2"]]
        data1: [[12, 30, 22, 18, 9], [1, 2, 3]]
        data2: [[10, 25, 20, 14, 7], [1, 1, 1]]
        setChartType: function (index, bar, line) { return index === 0 ? bar : line }
        setNumberOfDatasets: function (index) { return 2 }
        setScaleStepSize: function (index) { return index === 0 ? 10 : 1 }
        scaleSteps: 4
        legend: ["Female", "Male"]
        verticalAxisLabel: "Population [%]"
        horizontalAxisLabel: "Age [y]"
    }
}
