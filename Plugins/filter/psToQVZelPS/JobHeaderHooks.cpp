#include "psToQVZelPS/JobHeaderHooks.h"

#include <cstring>

int iLoadFilterCustomizeTables(PsPjlTables* tables, const char* /*modelFolder*/)
{
    if (tables != nullptr)
        std::memset(tables, 0, sizeof(*tables));
    return -1;
}

void vFreeFilterCustomizeTables(PsPjlTables* tables)
{
    if (tables != nullptr)
        std::memset(tables, 0, sizeof(*tables));
}

void vWriteJobHeader(int /*num_options*/, cups_option_t* /*options*/, FILE* /*output*/,
                     const PsPjlTables* /*tables*/, bool /*spooling*/)
{
}

bool bMatchFeatureBlock(const char* /*line*/, char* /*keywordBuffer*/,
                        const PsPjlTables* /*tables*/)
{
    return false;
}

int iWriteFeatureReplacement(int /*num_options*/, cups_option_t* /*options*/, FILE* /*output*/,
                             char* /*keywordBuffer*/, const PsPjlTables* /*tables*/,
                             bool /*spooling*/)
{
    return -1;
}
