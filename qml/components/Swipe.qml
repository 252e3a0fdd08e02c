// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../js/Charts.js" as Charts

// Pages side by side, one shown at a time. A drag that moves more than the
// threshold sideways before moving as far vertically becomes a swipe: the
// pages follow it, and on release a leftward swipe shows the next page, a
// rightward one the previous. Dots below tell the page.
Item {
    id: swipe

    property int count: 0
    property int currentIndex: 0
    // Instantiated once per page; it can read `pageIndex`.
    property Component delegate: null
    property real threshold: 16
    readonly property real pageHeight: height - dotBar.height

    clip: true

    function place(animated) {
        var target = -currentIndex * width
        if (animated) {
            slide.to = target
            slide.restart()
        } else {
            slide.stop()
            strip.x = target
        }
    }

    onCurrentIndexChanged: place(!drag.swiping)
    onWidthChanged: place(false)

    Row {
        id: strip

        Repeater {
            model: swipe.count

            Loader {
                readonly property int pageIndex: index
                width: swipe.width
                height: swipe.pageHeight
                sourceComponent: swipe.delegate
            }
        }
    }

    NumberAnimation {
        id: slide
        target: strip
        property: "x"
        duration: 500
        easing.type: Easing.OutExpo
    }

    MouseArea {
        id: drag

        property real startX: 0
        property real startY: 0
        property string direction: ""
        readonly property bool swiping: direction === "horizontal"

        anchors.fill: parent
        anchors.bottomMargin: dotBar.height
        preventStealing: swiping

        onPressed: {
            startX = mouse.x
            startY = mouse.y
            direction = ""
        }
        onPositionChanged: {
            var dx = mouse.x - startX
            if (direction === "")
                direction = Charts.dragDirection(dx, mouse.y - startY, swipe.threshold)
            if (swiping) {
                slide.stop()
                strip.x = -swipe.currentIndex * swipe.width + dx
            }
        }
        onReleased: {
            var wasSwiping = swiping
            var dx = mouse.x - startX
            direction = ""
            if (!wasSwiping)
                return
            var target = Charts.swipeTarget(swipe.currentIndex, swipe.count, dx)
            if (target === swipe.currentIndex)
                swipe.place(true)
            else
                swipe.currentIndex = target
        }
        onCanceled: {
            direction = ""
            swipe.place(true)
        }
    }

    Item {
        id: dotBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: swipe.count > 1 ? app.dp32 : 0

        Image {
            anchors.bottom: parent.top
            width: parent.width
            height: app.dp8
            source: "../img/bottomShadow.png"
            visible: swipe.count > 1
        }

        PageDots {
            anchors.centerIn: parent
            count: swipe.count
            currentIndex: swipe.currentIndex
            visible: swipe.count > 1
        }
    }
}
