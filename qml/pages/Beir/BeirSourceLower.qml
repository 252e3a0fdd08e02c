// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The lower 95 % limits of the source population's parameters.
BeirSourceFields {
    bound: "Low"
    elevation: 1
    limitOrder: true
}
