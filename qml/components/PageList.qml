// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The calculator catalogue: one row per calculator of the search proxy,
// grouped by category with the current section header kept at the top.
Item {
    id: pageList

    property alias model: list.model
    property alias view: list

    signal opened(int row)

    // Gives the list the keyboard focus with row highlighted.
    function focusList(row) {
        if (list.count === 0)
            return
        list.currentIndex = Math.max(0, Math.min(row, list.count - 1))
        list.forceActiveFocus()
    }

    ListView {
        id: list
        objectName: "pageList"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true
        currentIndex: -1
        activeFocusOnTab: true
        highlightFollowsCurrentItem: false
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        // A new search result starts without a highlight.
        onCountChanged: currentIndex = -1

        function move(step) {
            currentIndex = Math.max(0, Math.min(count - 1, currentIndex + step))
            positionViewAtIndex(currentIndex, ListView.Contain)
        }

        Keys.onUpPressed: move(-1)
        Keys.onDownPressed: move(1)
        Keys.onReturnPressed: if (currentIndex >= 0) pageList.opened(currentIndex)
        Keys.onEnterPressed: if (currentIndex >= 0) pageList.opened(currentIndex)

        delegate: ListSubtitled {
            objectName: "pageRow" + index
            // The section this row is drawn under.
            readonly property string sectionName: ListView.section
            width: list.width
            selected: ListView.isCurrentItem && list.activeFocus
            text: title
            subText: description
            avatarColor: _pageModel.getColor(category)
            avatarText: title.charAt(0)
            onTriggered: pageList.opened(index)
        }

        section.property: "category"
        section.criteria: ViewSection.FullString
        section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
        section.delegate: Header {
            objectName: "section" + section
            width: list.width
            z: 2
            text: _pageModel.getCategory(Number(section))
            textColor: _pageModel.getColor(Number(section))
        }
    }

    ScrollBar {
        flickableItem: list
    }

    Label {
        objectName: "noMatch"
        anchors.horizontalCenter: parent.horizontalCenter
        y: app.dp24
        visible: list.count === 0
        style: "subheading"
        color: _theme.TextDark
        text: "No calculator matches"
    }
}
