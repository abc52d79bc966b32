// The truth rule of option values.
#include "common/OptionValue.h"

#include <cstring>

// Compares four characters only, so "trueish" counts as true, while "tRUE", "1" and null do not.
bool bIsTrueValue(const char* value)
{
    return value != nullptr && (std::strncmp(value, "true", 4) == 0 ||
                                std::strncmp(value, "True", 4) == 0 ||
                                std::strncmp(value, "TRUE", 4) == 0);
}
