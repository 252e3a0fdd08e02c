// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1

// A test case of a calculator's documents: fresh calculators for every test,
// the documents of qml/pages/<folder> created under `host`, and the user's
// actions on the shared components.
TestCase {
    id: testCase

    property Item host: null
    property string folder: ""

    when: windowShown

    function init() {
        _testing.reset()
    }

    // Creates pages/<folder>/<name>.qml, as large as the host.
    function load(name) {
        var component = Qt.createComponent("../../qml/pages/" + folder + "/" + name + ".qml")
        verify(component.status === Component.Ready, component.errorString())
        var item = createTemporaryObject(component, host, { width: host.width, height: host.height })
        verify(item, name)
        return item
    }

    function part(root, name) {
        var found = findChild(root, name)
        verify(found, name)
        return found
    }

    // Picks an entry with the keyboard, one step at a time, as a user does;
    // each step selects the entry it reaches.
    function choose(comboBox, index) {
        var combo = part(comboBox, "combo")
        combo.forceActiveFocus()
        verify(combo.activeFocus)
        for (var steps = 0; combo.currentIndex !== index && steps < 100; ++steps)
            keyClick(index > combo.currentIndex ? Qt.Key_Down : Qt.Key_Up)
        compare(combo.currentIndex, index)
    }

    // One step of a spin box: "plus" or "minus".
    function step(spinBox, button) {
        mouseClick(part(spinBox, button))
    }

    function clickOption(radioButton, index) {
        mouseClick(part(radioButton, "option" + index))
    }

    // Flips a switch and waits until it shows the new state.
    function toggle(title) {
        var control = part(title, "switch")
        var before = control.checked
        mouseClick(control)
        tryCompare(control, "checked", !before)
        // No state to wait for here: a second click within the interval would be a
        // double click, which the switch ignores.
        wait(Qt.styleHints.mouseDoubleClickInterval + 50)
    }

    // Clicks the edit icon at the right end of a result box.
    function clickEditIcon(labelBox) {
        waitForRendering(labelBox) // the column places boxes that were just shown
        mouseClick(labelBox, labelBox.width - app.dp20, labelBox.height / 2)
    }

    // Opens a collapsible panel by a click on its header.
    function open(panel) {
        if (panel.state !== "opened")
            mouseClick(panel, panel.width / 2, app.dp20)
        tryCompare(panel, "state", "opened")
        // The body takes clicks only inside the panel, which grows while its
        // transition runs.
        for (var i = 0; i < panel.transitions.length; ++i)
            tryCompare(panel.transitions[i], "running", false)
    }
}
