#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The objects quillometry-calc can create, by their context names without the
// leading underscore, in start-up order: the registry's rows offered to the tool.
struct CalcObject
{
    const char *name;
    const QMetaObject *metaObject;
    std::function<std::unique_ptr<QObject>()> create;
};

const std::vector<CalcObject> &calcObjects();
