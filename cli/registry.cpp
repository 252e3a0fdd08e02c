#include "registry.h"

#include "models/beir/beir.h"
#include "models/breast/breastfibrosis.h"
#include "models/breast/breastrelapse.h"
#include "models/lql/lql.h"
#include "models/nomograms/vizocondsurvneck.h"
#include "models/nomograms/vizocondsurvrectum.h"
#include "models/nomograms/vizopostcrtgallbladder.h"
#include "models/nomograms/vizopostcrtpancreas.h"
#include "models/nomograms/vizopostrtehcc.h"
#include "models/nomograms/vizopostrtnscl.h"
#include "models/nomograms/vizopostrtoral.h"
#include "models/nomograms/vizoprecrtesophagus.h"
#include "models/nomograms/vizothyroid.h"
#include "theme.h"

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
        entry<Beir>("beir"),
        entry<Lql>("lql"),
        entry<BreastFibrosis>("breastFibrosis"),
        entry<BreastRelapse>("breastRelapse"),
        entry<VizoCondSurvNeck>("vizoCondSurvNeck"),
        entry<VizoCondSurvRectum>("vizoCondSurvRectum"),
        entry<VizoPostCrtGallbladder>("vizoPostCrtGallbladder"),
        entry<VizoPostCrtPancreas>("vizoPostCrtPancreas"),
        entry<VizoPostRtEhcc>("vizoPostRtEhcc"),
        entry<VizoPostRtNscl>("vizoPostRtNscl"),
        entry<VizoPostRtOral>("vizoPostRtOral"),
        entry<VizoPreCrtEsophagus>("vizoPreCrtEsophagus"),
        entry<VizoSpecMortThyroid>("vizoSpecMortThyroid"),
    };
    return objects;
}
