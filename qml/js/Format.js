.pragma library
// SPDX-License-Identifier: GPL-3.0-or-later

// How every page shows a number. A missing figure (NaN, infinite, or no
// number at all) reads "n/a", never "nan", 0 or blank.

function isNumber(value) {
    return typeof value === "number" && isFinite(value);
}

// Fixed decimals (0 to 20).
function fixed(value, decimals) {
    if (!isNumber(value))
        return "n/a";
    return Number(value).toFixed(Math.max(0, Math.min(decimals, 20)));
}

// Four significant digits, written out in full also for large values.
function significant(value) {
    if (!isNumber(value))
        return "n/a";
    var text = Number(value).toPrecision(4);
    return text.indexOf("e") >= 0 ? String(Number(text)) : text;
}

// A symbol with a subscript, as the styled text of labels writes it.
function sub(symbol, subscript) {
    return symbol + "<font size='2'>" + subscript + "</font>";
}

// A declared unit with a subscript on its first symbol, the alpha/beta a dose
// is counted in: unitAt("Gy/F", "3.00") is Gy with 3.00 below, then /F.
function unitAt(unit, subscript) {
    var slash = unit.indexOf("/");
    var head = slash > 0 ? unit.slice(0, slash) : unit;
    return head + "<font size=\"2\">" + subscript + "</font>" + (slash > 0 ? unit.slice(slash) : "");
}
