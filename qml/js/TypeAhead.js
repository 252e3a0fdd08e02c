.pragma library
// SPDX-License-Identifier: GPL-3.0-or-later

// Type-ahead in a list, as desktop lists do: letters typed in quick succession
// jump to the next entry that starts with them; the same letter typed again
// steps through the entries starting with it. Case, accents and markup aside.

// An entry's text as it reads: markup dropped, entities decoded, lower case,
// accents removed.
function plain(text) {
    var s = String(text === undefined || text === null ? "" : text)
        .replace(/<[^>]*>/g, "")
        .replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"")
        .replace(/&#(\d+);/g, function (m, code) { return String.fromCharCode(Number(code)) })
        .replace(/&amp;/g, "&")
        .toLowerCase();
    if (s.normalize)
        s = s.normalize("NFD").replace(/[\u0300-\u036f]/g, "");
    return s;
}

// What has been typed so far, given the previous state ({typed, time}), the key's
// text, the time of the key (ms) and the interval (ms) after which typing starts
// afresh. Returns the new state.
function advance(state, text, now, interval) {
    var fresh = !state || now - state.time > interval;
    return { typed: (fresh ? "" : state.typed) + plain(text), time: now };
}

// Whether a key at `now` continues what was typed before it.
function typing(state, now, interval) {
    return !!state && state.typed !== "" && now - state.time <= interval;
}

// The entry to jump to for what has been typed (`typed`), from the current entry
// (`current`, -1 for none), or -1 when no entry matches. texts: the entries' texts.
function find(texts, current, typed) {
    var count = texts.length;
    if (typed === "" || count === 0)
        return -1;
    var key = typed;
    var start = current;
    // One letter repeated steps on through the entries starting with it.
    var repeated = key.length > 1 && key.split("").every(function (c) { return c === key.charAt(0) });
    if (key.length === 1 || repeated) {
        key = key.charAt(0);
        start = current + 1;
    }
    // A longer prefix may still be the current entry.
    for (var i = 0; i < count; ++i) {
        var index = ((Math.max(start, 0) + i) % count + count) % count;
        if (plain(texts[index]).indexOf(key) === 0)
            return index;
    }
    return -1;
}
