import QtQuick 2.6

// The calculator catalogue: one row per calculator of the search proxy,
// grouped by category with the current section header kept at the top.
Item {
    id: pageList

    property alias model: list.model
    property alias view: list

    signal opened(int row)

    ListView {
        id: list
        objectName: "pageList"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        delegate: ListSubtitled {
            objectName: "pageRow" + index
            // The section this row is drawn under.
            readonly property string sectionName: ListView.section
            width: list.width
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
}
