#include "psToQVZelPS/UpstreamFraming.h"

// Until the spooled conversions lay pages out themselves, a spooled job is copied out as it
// was spooled, so the upstream framing stays in place.
void vRemoveUpstreamFraming(const char* /*line*/, int /*lineLength*/, int /*nupFaces*/,
                            int /*borderType*/, FilterLineState* /*state*/)
{
}
