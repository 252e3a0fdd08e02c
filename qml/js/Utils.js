.pragma library
// SPDX-License-Identifier: GPL-3.0-or-later

// Number and text helpers of the input components and the main window.

function clamp(value, low, high) {
    return Math.min(Math.max(value, low), high);
}

// Rounds to a number of decimals without the binary tails of repeated steps.
function round(value, decimals) {
    var d = Math.max(0, Math.min(decimals, 15));
    return Number(Number(value).toFixed(d));
}

// Field format chosen from the size of the value: fewer decimals for larger
// numbers, so every value keeps about four significant digits.
function contractedFormat(value) {
    var v = Math.abs(value);
    if (v >= 1000)
        return { decimals: 0, stepSize: 1 };
    if (v >= 100)
        return { decimals: 1, stepSize: 0.1 };
    if (v >= 10)
        return { decimals: 2, stepSize: 0.01 };
    return { decimals: 3, stepSize: 0.001 };
}

function capitalize(text) {
    return text.length > 0 ? text.charAt(0).toUpperCase() + text.slice(1) : text;
}

// Stricter than encodeURIComponent: also escapes the characters it leaves.
function encode(text) {
    return encodeURIComponent(text).replace(/[!'()*]/g, function (c) {
        return "%" + c.charCodeAt(0).toString(16).toUpperCase();
    });
}

// "Name version (platform)".
function feedbackSubject(name, version, platform) {
    return name + " " + version + " (" + platform + ")";
}

// A mailto link whose address parts and subject are percent-encoded, so no
// character of either can add header fields or break the link.
function mailtoUrl(address, subject) {
    var at = address.lastIndexOf("@");
    var recipient = at < 0 ? encode(address)
                           : encode(address.slice(0, at)) + "@" + encode(address.slice(at + 1));
    return "mailto:" + recipient + "?subject=" + encode(subject);
}

// A typed number, or NaN when the text is not one. A comma is read as the
// decimal point, as typed with such a locale; exponents, words and infinities
// are not numbers here.
function parseNumber(text) {
    var t = String(text).trim().replace(",", ".");
    if (!/^[+-]?(\d+\.?\d*|\.\d+)$/.test(t))
        return NaN;
    var value = Number(t);
    return isFinite(value) ? value : NaN;
}
