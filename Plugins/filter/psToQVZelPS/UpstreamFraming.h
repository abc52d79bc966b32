#pragma once
// Removal of the upstream filter's own N-up framing while a spooled job from "cgpdftops" is
// written to spool file A: it may clear state->writeLine and may write a page comment.

#include "psToQVZelPS/LinePass.h"

void vRemoveUpstreamFraming(const char* line, int lineLength, int nupFaces, int borderType,
                            FilterLineState* state);
