// The measurement system from the user's locale.

#include "CoreServices/CoreServices.h"

#include <cstdlib>
#include <string>

namespace {

// The locale name that decides measurement, as the C library would pick it.
std::string sMeasurementLocale()
{
    for (const char* name : {"LC_ALL", "LC_MEASUREMENT", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return "";
}

} // namespace

Boolean IsMetric()
{
    // "language_TERRITORY.codeset@modifier": only the territory counts.
    std::string name = sMeasurementLocale();
    size_t underscore = name.find('_');
    if (underscore == std::string::npos)
        return true;
    std::string territory = name.substr(underscore + 1, name.find_first_of(".@", underscore) -
                                                            underscore - 1);
    return territory != "US" && territory != "LR" && territory != "MM";
}
