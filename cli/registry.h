// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// A choice a page makes by name, which the tool applies as a write ("Site=Lung"):
// it runs the model's own routine, the one the page calls, so the window and the
// tool cannot differ.
struct CalcChoice
{
    const char *name; // the column or write name, such as "Site"
    const char *what; // for messages: "a cancer site"
    // The accepted names, in list order, and other names of the same entries
    // (empty, or as many as names).
    QStringList names;
    QStringList aliases;
    // Applies the entry at `index` of names.
    std::function<void(QObject &, int)> apply;
    // For a typed number instead of a named entry (names empty): applies it.
    // The value must lie in the declared range of the model's property of the choice's name.
    std::function<void(QObject &, double)> applyNumber = {};
    // A property whose writes this choice takes over ("Cancer" for "Site"): the
    // page never writes it alone, so neither does the tool. Its enum names and
    // values name the entry of the same value.
    const char *replaces = nullptr;
    // For a text instead of a named entry (names empty): reads it before any
    // object exists (a file's contents for a file name), returning why it cannot
    // be used or "" with *value set; then applies the value.
    std::function<QString(const QString &text, QString *value)> readText = {};
    std::function<void(QObject &, const QString &)> applyText = {};
};

// The objects quillometry-calc can create, by their context names without the
// leading underscore, in start-up order: the registry's rows offered to the tool.
struct CalcObject
{
    const char *name;
    const QMetaObject *metaObject;
    std::function<std::unique_ptr<QObject>()> create;
    std::vector<CalcChoice> choices = {};
};

const std::vector<CalcObject> &calcObjects();

// The --help lines of every choice above, one or more per choice.
QString choicesHelp();
