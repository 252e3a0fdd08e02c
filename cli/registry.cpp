#include "cli/registry.h"

#include "models/catalogue/registry.h"

const std::vector<CalcObject> &calcObjects()
{
    static const std::vector<CalcObject> objects = [] {
        std::vector<CalcObject> offered;
        for (const qm::Registered &entry : qm::registry())
            if (entry.inTool)
                offered.push_back({entry.contextName + 1, entry.metaObject, entry.create});
        return offered;
    }();
    return objects;
}
