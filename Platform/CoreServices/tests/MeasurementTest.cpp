// The measurement system follows the locale variable the C library would use.

#include "CoreServices/CoreServices.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// Runs IsMetric() against a table of locale settings. For each row the test puts the values for
// LC_ALL, LC_MEASUREMENT and LANG into its own process environment, calls the function and
// compares the answer. Each row sets or removes all three variables, so neither an earlier row nor
// the environment the test was started in can decide a result.
struct MetricCase
{
    const char* name;
    const char* all;
    const char* measurement;
    const char* lang;
    bool metric;
};

const MetricCase kCases[] = {
    {"a metric territory", nullptr, nullptr, "de_DE.UTF-8", true},
    {"the United States measure in inches", nullptr, nullptr, "en_US.UTF-8", false},
    {"Liberia and Myanmar too", nullptr, "en_LR", "de_DE", false},
    {"a territory with a modifier", nullptr, nullptr, "my_MM@latin", false},
    {"the territory, not the language", nullptr, nullptr, "en_GB.UTF-8", true},
    {"LC_ALL comes first", "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", true},
    {"then LC_MEASUREMENT", nullptr, "en_US.UTF-8", "de_DE.UTF-8", false},
    {"an empty variable is no name", "", "", "en_US", false},
    {"the C locale", nullptr, nullptr, "C", true},
    {"no locale at all", nullptr, nullptr, nullptr, true},
};

void vSet(const char* variable, const char* value)
{
    // A null pointer removes the variable while "" sets it to empty, so the table can test both
    // cases.
    if (value)
        setenv(variable, value, 1);
    else
        unsetenv(variable);
}

} // namespace

TEST(IsMetric, TerritoryOfTheMeasurementLocaleDecides)
{
    for (const MetricCase& c : kCases) {
        SCOPED_TRACE(c.name);
        vSet("LC_ALL", c.all);
        vSet("LC_MEASUREMENT", c.measurement);
        vSet("LANG", c.lang);
        EXPECT_EQ(static_cast<bool>(IsMetric()), c.metric);
    }
}
