// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import ".." as Shared

// A test case of the LQ-L documents, with the course starting on a Monday.
Shared.PageTestCase {
    readonly property var monday: new Date(2026, 0, 5)

    folder: "Lql"

    function init() {
        _testing.reset()
        _lql.StartDate = monday
    }
}
