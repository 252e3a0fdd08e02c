// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The default value of each input, as the model's constructor sets it: the
// constructor stays the one place a default is written, and the declared layer
// reads it from a fresh object, made once per class by the factory the
// registry hands over (core knows no model). The field's tooltip and
// quillometry-calc --inputs show it.

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace qm {

using ObjectFactory = std::unique_ptr<QObject> (*)();

// How a fresh object of `meta` is made (as start-up makes it); a later call
// for the same class replaces the earlier one.
void registerFactory(const QMetaObject &meta, ObjectFactory create);

// The value a fresh object of `meta` (or of the nearest class it derives from
// that has a factory) holds for the property `name`; invalid when no factory is
// registered or the class has no such property. The fresh object is made once
// per class, its error lines dropped, and only its values are kept, so any
// thread may ask.
QVariant defaultValue(const QMetaObject *meta, const char *name);

// The same as a person reads it: a number with its declared unit ("2 Gy/F"),
// a list entry by its declared label, "On"/"Off", a date as yyyy-MM-dd; empty
// where there is no default to show, "n/a (none until chosen)" for a number
// that a later choice fills in.
QString defaultText(const QMetaObject *meta, const char *name);

} // namespace qm
