// The base of the Tonecraft main panes.

#include "ImageMain.h"

#include "ImageTables.h"

// Stores the context block for the panes derived from it and passes interface updates on to the
// quality window, when one has been set.
void ImageMain::CMInitialize(void* context)
{
    mPluginContext = static_cast<_ImagePluginContextBlock*>(context);
}

void ImageMain::CMUIUpdate(bool flag)
{
    if (oQualityWindow)
        oQualityWindow->UIUpdate(flag);
}

const CstDefinition* ImageMain::CMCstTableSOLID()
{
    return kImageCstTableSOLID;
}
