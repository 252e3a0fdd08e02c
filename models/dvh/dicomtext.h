// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of DICOM elements, as the readers' messages and names use them; one
// copy for the DVH Sequence reader, the dose grid and the contours.

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <QString>

namespace dvh {

// A tag as the messages name it: "(3004,000E) Dose Grid Scaling".
inline QString tagText(const DcmTagKey &tag, const char *name)
{
    const auto hex = [](unsigned v) { return QString::number(v, 16).rightJustified(4, QLatin1Char('0')).toUpper(); };
    return QStringLiteral("(%1,%2) %3").arg(hex(tag.getGroup()), hex(tag.getElement()), QLatin1String(name));
}

// An element's text, trimmed; empty where the item lacks it. allValues: every
// value of a multi-valued element, as DICOM joins them ("a\b"); else the first.
inline QString stringOf(DcmItem *item, const DcmTagKey &tag, bool allValues = false)
{
    OFString value;
    const OFCondition found = allValues ? item->findAndGetOFStringArray(tag, value) : item->findAndGetOFString(tag, value);
    if (found.bad())
        return QString();
    return QString::fromLatin1(value.c_str()).trimmed();
}

} // namespace dvh
