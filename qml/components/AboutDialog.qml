// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The About dialog: name, field, version and build date, copyright, and the
// buttons for the terms of use, the web site and feedback.
Popover {
    id: dialog

    property string subtitle: "Radiation Oncology\nand Radiobiology Calculators"
    property string view: "main"

    signal websiteRequested
    signal feedbackRequested

    // byKey: opened from the keyboard, so its close button takes the focus.
    function show(byKey) {
        view = "main"
        open(null, 0, 0)
        settle.restart()
        if (byKey)
            closeButton.forceActiveFocus()
    }

    isDialog: true
    anchor: "center"
    overlayLayer: "dialogOverlayLayer"
    backdropColor: Qt.rgba(0, 0, 0, 0.3)
    color: _theme.SidebarLight
    elevation: 5
    openWidth: Math.min(app.dp528, 0.9 * app.appWidth)
    openHeight: Math.min(app.dp528, 0.9 * app.appHeight)

    // Keeps the dialog centred when the window changes size.
    onOpenWidthChanged: if (showing) open(null, 0, 0)
    onOpenHeightChanged: if (showing) open(null, 0, 0)

    // Its size settles while it fades in.
    NumberAnimation {
        id: settle
        target: dialog
        property: "scale"
        from: 0.95
        to: 1
        duration: 150
        easing.type: Easing.OutQuad
    }

    Item {
        id: mainView
        objectName: "aboutMain"
        anchors.fill: parent
        visible: dialog.view === "main"

        Column {
            anchors.centerIn: parent
            width: parent.width - 2 * app.dp24
            spacing: app.dp12

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: app.dp40
                color: _theme.White
                text: Qt.application.name
            }

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                style: "title"
                color: _theme.Text
                text: dialog.subtitle
                wrapMode: Text.Wrap
            }

            Item { width: 1; height: app.dp8 }

            Label {
                objectName: "aboutVersion"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: _theme.TextDark
                text: "Version " + Qt.application.version + " (built on " + _utils.getBuildDate() + ")"
                wrapMode: Text.Wrap
            }

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: _theme.TextDark
                text: _utils.getCopyright()
                wrapMode: Text.Wrap
            }

            Label {
                objectName: "aboutLicense"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: _theme.TextDark
                text: _utils.getLicense()
                wrapMode: Text.Wrap
            }

            Item { width: 1; height: app.dp8 }

            Flow {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, termsButton.width + websiteButton.width + feedbackButton.width + 2 * spacing)
                spacing: app.dp8

                Button {
                    id: termsButton
                    objectName: "termsButton"
                    text: "Terms of use"
                    onTriggered: dialog.view = "terms"
                }
                Button {
                    id: websiteButton
                    objectName: "websiteButton"
                    text: "Website"
                    onTriggered: dialog.websiteRequested()
                }
                Button {
                    id: feedbackButton
                    objectName: "feedbackButton"
                    text: "Feedback"
                    onTriggered: dialog.feedbackRequested()
                }
            }
        }
    }

    AboutTerms {
        objectName: "aboutTerms"
        anchors.fill: parent
        anchors.topMargin: app.dp48
        visible: dialog.view === "terms"
    }

    IconButton {
        id: backButton
        objectName: "termsBack"
        x: app.dp4
        y: app.dp4
        visible: dialog.view === "terms"
        iconSource: "arrow_back"
        iconSize: app.dp24
        onTriggered: {
            dialog.view = "main"
            termsButton.forceActiveFocus()
        }
    }

    IconButton {
        id: closeButton
        objectName: "aboutClose"
        anchors.right: parent.right
        anchors.rightMargin: app.dp4
        y: app.dp4
        iconSource: "close"
        iconSize: app.dp24
        onTriggered: dialog.close()
    }
}
