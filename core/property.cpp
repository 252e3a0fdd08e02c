// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/property.h"

#include <cstring>
#include <iterator>

namespace qm::detail {

void defer(QObject *object, void (*run)(QObject *))
{
    std::vector<Deferred> &pending = writes().pending;
    for (const Deferred &d : pending)
        if (d.run == run && d.object == object)
            return;
    pending.push_back({object, run});
}

void runDeferred()
{
    Writes &w = writes();
    // A routine run here writes its results: those writes end at depth 0 again,
    // and what they put off joins this queue rather than starting another.
    if (w.running)
        return;
    w.running = true;
    while (!w.pending.empty()) {
        const Deferred next = w.pending.front();
        w.pending.erase(w.pending.begin());
        if (next.object)
            next.run(next.object);
    }
    w.running = false;
}

bool repeatedLine(const char *text)
{
    LinesOnce &lines = linesOnce();
    // A chart repeats the same literal at every point: its address finds it at
    // once; the text decides, as another line may since have taken that address.
    for (int i = 0; i < lines.count; ++i)
        if (lines.address[i] == text && std::strcmp(lines.printed[i], text) == 0)
            return true;
    for (int i = 0; i < lines.count; ++i)
        if (std::strcmp(lines.printed[i], text) == 0)
            return true;
    // Copied, so a line built at run time may be freed meanwhile; one too long
    // to keep, or past the first few, is printed every time.
    const size_t length = std::strlen(text);
    if (lines.count < int(std::size(lines.printed)) && length < sizeof lines.printed[0]) {
        lines.address[lines.count] = text;
        std::memcpy(lines.printed[lines.count++], text, length + 1);
    }
    return false;
}

} // namespace qm::detail
