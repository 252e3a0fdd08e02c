.pragma library
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading what the window shows for the calculation report. Controls report
// themselves through a `reportRows()` function (rows of { kind, label, value },
// kind input, result, heading, note, reason, source or chart); a text that belongs
// in the report without being a control says so with `reportAs: "note"` (it
// stays with its inputs) or `reportAs: "reason"` (why a result is what it is:
// it goes with the answer). Hidden items are left out, as on screen.

// Text shown as plain text, made safe for the report, which reads styled text:
// "<b>" stays "<b>" there too, and no tag of it is obeyed.
function escaped(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// Whether an item shows its text as plain text (Text.PlainText, or no text
// format at all): what it shows from files and users reaches the report as such.
function isPlain(item) {
    return item.textFormat === undefined || item.textFormat === 0;
}

// The rows of an item and everything in it, in page order.
function rows(item, out) {
    out = out || [];
    if (!item || item.visible === false)
        return out;
    if (typeof item.reportRows === "function") {
        var own = item.reportRows();
        for (var i = 0; i < own.length; ++i)
            out.push(own[i]);
        if (item.reportChildren !== true)
            return out;
    } else if ((item.reportAs === "note" || item.reportAs === "reason") && item.text) {
        out.push({ kind: item.reportAs, label: isPlain(item) ? escaped(item.text) : item.text });
    }
    if (item.reportSources)
        for (var s = 0; s < item.reportSources.length; ++s)
            out.push({ kind: "source", label: escaped(item.reportSources[s]) });
    var children = item.children;
    for (var c = 0; c < children.length; ++c)
        rows(children[c], out);
    return out;
}

function ofKind(list, kinds) {
    return list.filter(function (row) { return kinds.indexOf(row.kind) >= 0; });
}

// A tile caption or label on one line: the window breaks some across two.
function oneLine(text) {
    return String(text).replace(/<br\s*\/?>|\n/g, " ").replace(/\s+/g, " ").trim();
}

function isText(item) {
    return item.font !== undefined && typeof item.text === "string" && item.textFormat !== undefined;
}

function isBox(item) {
    return item.radius !== undefined && item.border !== undefined && item.color !== undefined;
}

// The texts and boxes drawn over a chart (titles, legend, notes), in chart units,
// leaving out `skip` (the drawing surface, recorded apart).
function shapes(root, item, skip, out) {
    out = out || [];
    var children = item.children;
    for (var i = 0; i < children.length; ++i) {
        var child = children[i];
        if (child === skip || !child.visible || child.opacity <= 0)
            continue;
        // The item's own place before its rotation, which turns it about its centre.
        var origin = child.parent.mapToItem(root, 0, 0);
        var place = { x: origin.x + child.x, y: origin.y + child.y, width: child.width, height: child.height };
        if (isText(child)) {
            place.type = "text";
            place.text = isPlain(child) ? escaped(child.text) : child.text;
            place.rotation = child.rotation;
            place.pixelSize = child.font.pixelSize;
            place.bold = child.font.weight >= 63;
            place.color = String(child.color);
            out.push(place);
            continue;
        }
        if (isBox(child)) {
            place.type = "box";
            place.color = String(child.color);
            place.radius = child.radius;
            place.rotation = child.rotation;
            out.push(place);
        }
        shapes(root, child, skip, out);
    }
    return out;
}
