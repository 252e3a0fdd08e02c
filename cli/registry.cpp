#include "registry.h"

#include "theme.h"

#include "models/lql/lql.h"

namespace {

template <typename T>
CalcObject entry(const char *name)
{
    return {name, &T::staticMetaObject, [] { return std::unique_ptr<QObject>(new T); }};
}

} // namespace

const std::vector<CalcObject> &calcObjects()
{
    static const std::vector<CalcObject> objects = {
        {"theme", &Theme::staticMetaObject,
         [] {
             auto theme = std::make_unique<Theme>();
             theme->assignPalette();
             return std::unique_ptr<QObject>(std::move(theme));
         }},
        entry<Lql>("lql"),
    };
    return objects;
}
