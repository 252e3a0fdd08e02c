// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls

// The sidebar's page stack: a push slides the new page in from the right, a
// pop slides it back out, each in 300 ms; a replace (a tab change) is instant.
// The stack is disabled while a transition runs, so a quick second click
// cannot push twice.
Controls.StackView {
    id: stack

    // Once no transition is running: the stack is enabled again (its page can
    // take the keyboard focus from then on).
    signal settled

    // Enables the stack again once no transition is running.
    function settle() {
        if (!busy) {
            enabled = true
            settled()
        }
    }

    onBusyChanged: settle()

    delegate: Controls.StackViewDelegate {
        function transitionFinished(properties) {
            if (properties.exitItem) {
                properties.exitItem.opacity = 1
                properties.exitItem.x = 0
            }
        }

        pushTransition: Controls.StackViewTransition {
            PropertyAnimation { target: enterItem; property: "x"; from: target.width; to: 0; duration: 300 }
            PropertyAnimation { target: exitItem; property: "x"; from: 0; to: -target.width; duration: 300 }
        }

        popTransition: Controls.StackViewTransition {
            PropertyAnimation { target: enterItem; property: "x"; from: -target.width; to: 0; duration: 300 }
            PropertyAnimation { target: exitItem; property: "x"; from: 0; to: target.width; duration: 300 }
        }

        replaceTransition: Controls.StackViewTransition {
            PropertyAnimation { target: enterItem; property: "x"; from: 0; to: 0; duration: 0 }
            PropertyAnimation { target: exitItem; property: "opacity"; from: 1; to: 0; duration: 0 }
        }
    }
}
