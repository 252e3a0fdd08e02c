.pragma library
// SPDX-License-Identifier: GPL-3.0-or-later
.import "Format.js" as Format

// How a declared result (qm::declareResults) is written, by a tile and by a
// page's result box alike. `declared` is the Declared singleton, `utils` the
// published Utils (both handed in: a library script sees no context).

// "$Name" in a declared label or unit: the object's property, with the
// input's declared decimals; text from files goes in escaped.
function filled(text, target, declared, utils) {
    return String(text).replace(/\$([A-Za-z][A-Za-z0-9]*)/g, function (whole, name) {
        var value = target[name]
        if (value === undefined)
            return whole
        var input = declared.input(target, name)
        return typeof value === "number" && input.decimals !== undefined ? Format.fixed(value, input.decimals)
                                                                          : utils.escaped(String(value))
    })
}

// One figure as its declaration writes it ("n/a" where it is missing);
// `decimals`, where given, fixed decimals in place of the declared ones.
function figure(target, name, declared, utils, decimals) {
    var declaration = target ? declared.result(target, name) : ({})
    var value = target ? target[name] : undefined
    if (!Format.isNumber(value) || declaration.digits === undefined)
        return "n/a"
    if (decimals !== undefined)
        return Format.fixed(value, decimals)
    if (declaration.digits === "fixed")
        return Format.fixed(value, declaration.decimals)
    if (declaration.digits === "significant")
        return Format.significant(value)
    return utils.setPrecision(value, 100, declaration.decimals)
}

// A declared result's unit as shown, styled, "$Name" filled ("" for none).
function unit(target, name, declared, utils) {
    var declaration = target ? declared.result(target, name) : ({})
    return declaration.styledUnit !== undefined ? filled(declaration.styledUnit, target, declared, utils) : ""
}

// Its caption: the page's words (`label`; the declared label where none is
// given), " [unit]" and `suffix`. `together` keeps the unit on one line (no
// break after a "/" of "Gy/F"), as a tile shows it.
function caption(target, name, label, suffix, declared, utils, together) {
    var declaration = target ? declared.result(target, name) : ({})
    if (declaration.label === undefined)
        return label || ""
    var shown = unit(target, name, declared, utils)
    if (together)
        shown = shown.replace(/([^<])\//g, "$1/\u2060")
    return (label !== undefined && label !== "" ? label : filled(declaration.styledLabel, target, declared, utils))
            + (shown !== "" ? " [" + shown + "]" : "") + (suffix || "")
}
