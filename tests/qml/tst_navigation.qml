// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../qml/components"

// The window's navigation over stand-ins: a page stack whose transitions end
// when the test says so, a catalogue of three rows, a case session that answers
// the unsaved-changes question as told, and an information panel. Every
// stand-in writes what was asked of it into one list, so the order of a move
// (the edit ended before the question, the question before the object goes)
// can be read back.
Item {
    id: root
    width: 200
    height: 200

    // The page on top of the stand-in stack, with a collapsible panel in it.
    Item {
        id: page
        anchors.fill: parent
        Item {
            id: panel
            property bool buttonVisible: true
            property string iconState: "closed"
        }
    }

    Component {
        id: stackComponent
        QtObject {
            property int depth: 1
            property bool enabled: true
            property bool busy: false
            property var currentItem: page
            signal settled
            function push(component) { test.note("push " + component); depth += 1; busy = true }
            function pop() { test.note("pop"); depth -= 1; busy = true }
            function replace(component) { test.note("replace " + component) }
            function settle() {
                if (!busy) {
                    enabled = true
                    settled()
                }
            }
            // The running transition has finished.
            function finish() {
                busy = false
                settle()
            }
        }
    }

    Component {
        id: navigationComponent
        Navigation {}
    }

    TestCase {
        id: test
        name: "Navigation"
        when: windowShown

        property var events: []
        property var nav: null
        property var stack: null
        // What the case session answers to "Save / Discard / Cancel".
        property string answer: "discard"
        property var information: ({ state: "closed" })
        property bool overlayOpen: false

        readonly property var rows: [
            { title: "Dose Fractionation", viewer: "Lql/Lql", page: ["Lql/LqlTissue", "Lql/LqlDose"],
              pageTitle: ["Tissue", "Dose"], icon: ["a", "b"], description: "LQ-L" },
            { title: "Re-irradiation", viewer: "Reirradiation/Reirradiation", page: ["Reirradiation/ReirradiationCourses"],
              pageTitle: ["Courses"], icon: ["c"], description: "Cumulative dose" },
            { title: "Not built", viewer: "None/None", page: [], pageTitle: [], icon: [], description: "" }
        ]
        property string query: ""

        function note(text) {
            events.push(text)
        }

        function init() {
            events = []
            answer = "discard"
            query = ""
            overlayOpen = false
            information = { state: "closed" }
            panel.iconState = "closed"
            stack = stackComponent.createObject(root)
            var catalogue = {
                shown: function () { return test.rows.filter(function (r) { return r.title.indexOf(test.query) >= 0 }) },
                rowCount: function () { return this.shown().length },
                get: function (row) { return this.shown()[row] },
                search: function (text) { test.query = text }
            }
            var cases = {
                settleUnsaved: function () { test.note("asked"); return test.answer !== "cancel" },
                calculatorOpened: function (viewer) { test.note("case of " + (viewer === "" ? "none" : viewer)) }
            }
            var resetter = { reset: function (viewer) { test.note("fresh " + viewer); return true } }
            nav = navigationComponent.createObject(root, {
                stack: stack, catalogue: catalogue, cases: cases, resetter: resetter, information: information,
                pageComponent: function (path) { return path },
                overlays: [{ open: function () { return test.overlayOpen }, close: function () { test.overlayOpen = false } }]
            })
            var signalNames = ["leaving", "closing", "pageReady", "searchStarted", "searchEnded",
                               "replacingObject", "reloading", "resetDone", "caseShown"]
            signalNames.forEach(function (name) { nav[name].connect(function () { test.note(name) }) })
            nav.opening.connect(function (entry) { test.note("opening " + entry.title) })
        }

        function cleanup() {
            nav.destroy()
            stack.destroy()
        }

        // Opens the row and lets the push finish.
        function openRow(row) {
            nav.openCalculator(row)
            stack.finish()
            events = []
        }

        function test_openFromTheList() {
            nav.openCalculator(0)
            compare(events, ["opening Dose Fractionation", "push Lql/LqlTissue", "case of Lql/Lql"])
            compare(nav.title, "Dose Fractionation")
            compare(nav.tabPages, rows[0].page)
            compare(nav.viewer, "Lql/Lql")
            verify(nav.viewerShown)
            verify(!nav.isStackEmpty)
            // A second click while the page slides in pushes nothing.
            nav.openCalculator(1)
            compare(stack.depth, 2)
            compare(nav.title, "Dose Fractionation")
            // Its first control takes the focus once, when the page is in place.
            stack.finish()
            stack.settle()
            compare(events.filter(function (e) { return e === "pageReady" }).length, 1)
        }

        function test_openRefused_data() {
            return [
                { tag: "a calculator without pages", setUp: function () {}, row: 2 },
                { tag: "a calculator open already", setUp: function () { test.openRow(0) }, row: 1 }
            ]
        }

        function test_openRefused(data) {
            data.setUp()
            var depth = stack.depth
            nav.openCalculator(data.row)
            compare(stack.depth, depth)
            compare(events, [])
        }

        // Closing, Ctrl+F and Ctrl+R weigh the unsaved inputs only after the
        // edit in progress has ended; cancelled, the calculator stays as it was.
        function test_cancelledKeepsTheCalculator_data() {
            return [
                { tag: "close", move: function () { return nav.closeCalculator() } },
                { tag: "find", move: function () { nav.findCalculator() } },
                { tag: "reset", move: function () { nav.resetCalculator() } },
                { tag: "link", move: function () { nav.openLinkedCalculator("Re-irradiation", function () { test.note("carried") }) } }
            ]
        }

        function test_cancelledKeepsTheCalculator(data) {
            openRow(0)
            answer = "cancel"
            data.move()
            compare(events, ["leaving", "asked"])
            compare(stack.depth, 2)
            compare(nav.title, "Dose Fractionation")
            verify(!nav.searchActive)
            compare(nav.linkedCalculator, "")
        }

        function test_close() {
            openRow(0)
            verify(nav.closeCalculator())
            compare(events, ["leaving", "asked", "case of none", "closing", "pop"])
            verify(nav.isStackEmpty)
            verify(!nav.viewerShown)
            compare(nav.viewer, "")
            verify(!nav.closeCalculator())
        }

        function test_findGoesBackToTheSearch() {
            openRow(0)
            nav.findCalculator()
            verify(nav.isStackEmpty)
            verify(nav.searchActive)
            compare(events.slice(-1), ["searchStarted"])
        }

        // The link carries the values only once the question is answered, and
        // opens its calculator from the whole list once the pop has finished.
        function test_linkOpensTheOtherCalculator() {
            query = "Dose"
            openRow(0)
            nav.openLinkedCalculator("Re-irradiation", function () { test.note("carried") })
            compare(events, ["leaving", "asked", "carried", "leaving", "case of none", "closing", "pop"])
            compare(nav.linkedCalculator, "Re-irradiation")
            stack.finish()
            tryCompare(nav, "title", "Re-irradiation")
            compare(nav.linkedCalculator, "")
            compare(query, "")
            compare(events.indexOf("case of Reirradiation/Reirradiation") > 0, true)
        }

        function test_tabs() {
            openRow(0)
            nav.showTab(1)
            compare(events, ["leaving", "replace Lql/LqlDose"])
            compare(nav.currentTab, 1)
            events = []
            nav.showTab(1)
            nav.showTab(2)
            nav.showTab(-1)
            compare(events, [])
        }

        // The fresh object comes only after the question and once the page has
        // let go; the page shown (tab 2) is loaded again, not the first; the
        // case session starts a new case of it.
        function test_reset() {
            openRow(0)
            nav.showTab(1)
            events = []
            nav.resetCalculator()
            compare(events, ["leaving", "asked", "replacingObject", "fresh Lql/Lql", "reloading",
                             "replace Lql/LqlDose", "pageReady", "case of Lql/Lql", "resetDone"])
            compare(nav.currentTab, 1)
            compare(stack.depth, 2)
        }

        function test_resetRefused_data() {
            return [
                { tag: "the list", setUp: function () {} },
                { tag: "a page sliding in", setUp: function () { nav.openCalculator(0); test.events = [] } }
            ]
        }

        function test_resetRefused(data) {
            data.setUp()
            nav.resetCalculator()
            compare(events, [])
        }

        // A case's inputs are in place already: nothing asks again, and the case
        // session is not told of a calculator closing or a new case opening.
        function test_caseOfAnotherCalculator() {
            openRow(0)
            nav.startSearch()
            events = []
            nav.showCase("Reirradiation/Reirradiation")
            compare(events, ["leaving", "closing", "pop"])
            stack.finish()
            tryCompare(nav, "title", "Re-irradiation")
            verify(!nav.searchActive)
            compare(events.filter(function (e) { return e.indexOf("case of") === 0 || e === "asked" }), [])
            compare(events.slice(-1), ["caseShown"])
        }

        function test_caseOfTheOpenCalculator() {
            openRow(0)
            nav.showCase("Lql/Lql")
            compare(events, ["reloading", "replace Lql/LqlTissue", "pageReady", "caseShown"])
            compare(stack.depth, 2)
        }

        function test_caseFromTheList() {
            nav.showCase("Reirradiation/Reirradiation")
            compare(nav.title, "Re-irradiation")
            compare(events.slice(-1), ["caseShown"])
            verify(events.indexOf("case of Reirradiation/Reirradiation") < 0)
        }

        // Escape closes the top-most thing open, one per press: the window's
        // pop-ups, then the search while the list shows, then the information
        // panel, then a panel open on the page.
        function test_escapeOnTheList() {
            nav.startSearch()
            overlayOpen = true
            verify(nav.closeTopmost())
            verify(!overlayOpen)
            verify(nav.searchActive)
            verify(nav.closeTopmost())
            verify(!nav.searchActive)
            verify(!nav.closeTopmost())
        }

        function test_escapeOnACalculator() {
            openRow(0)
            // A query typed before the calculator opened stays for the list;
            // Escape on the calculator leaves it.
            nav.searchActive = true
            information.state = "opened"
            panel.iconState = "opened"
            overlayOpen = true
            var order = []
            while (nav.closeTopmost())
                order.push([overlayOpen, information.state, panel.iconState].join(" "))
            compare(order, ["false opened opened", "false closed opened", "false closed closed"])
            verify(nav.searchActive)
            compare(stack.depth, 2)
        }

        function test_informationFollowsTheCalculator() {
            nav.toggleInformation()
            compare(information.state, "closed")
            openRow(0)
            nav.toggleInformation()
            compare(information.state, "opened")
            // Another calculator opens with its panel closed.
            nav.closeCalculator()
            stack.finish()
            nav.openCalculator(1)
            compare(information.state, "closed")
        }
    }
}
