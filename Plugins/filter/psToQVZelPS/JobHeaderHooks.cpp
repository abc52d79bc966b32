// The line pass's calls into the customisation reader and the PJL header generator.
#include "psToQVZelPS/JobHeaderHooks.h"

#include "PDL_Control/PJLHeader.h"
#include "psToQVZelPS/FilterCustomize.h"

// A failed load does not stop the job: iFilterMain only records whether this gave 0 and runs the
// line pass either way.
int iLoadFilterCustomizeTables(PsPjlTables* tables, const char* modelFolder, int num_options,
                               cups_option_t* options)
{
    return ossFilterCreatePsPjlTablesForJob(tables, modelFolder, num_options, options);
}

void vFreeFilterCustomizeTables(PsPjlTables* tables)
{
    ossFilterFreePsPjlTables(tables);
}

// Pass the options the tables were built with, since entries for options unset then have no syntax
// list.
void vWriteJobHeader(int num_options, cups_option_t* options, FILE* output,
                     const PsPjlTables* tables, bool /*spooling*/)
{
    WritePJLHeader_TypeGeneral(num_options, options, output, tables);
}

bool bMatchFeatureBlock(const char* line, char* keywordBuffer, const PsPjlTables* tables)
{
    return bJudgementPsDscEntries(line, keywordBuffer, tables);
}

// keywordBuffer carries the keyword bMatchFeatureBlock stored; vRunLinePass keeps that one buffer
// across lines, so it outlives the matching line.
int iWriteFeatureReplacement(int num_options, cups_option_t* options, FILE* output,
                             char* keywordBuffer, const PsPjlTables* tables, bool /*spooling*/)
{
    return iWritePS_DscEntry(num_options, options, output, keywordBuffer, tables);
}
