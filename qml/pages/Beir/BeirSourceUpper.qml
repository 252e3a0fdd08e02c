// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The upper 95 % limits of the source population's parameters.
BeirSourceFields {
    bound: "High"
    elevation: 1
    limitOrder: true
}
