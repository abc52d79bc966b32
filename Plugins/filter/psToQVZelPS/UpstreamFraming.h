#pragma once
// Removal of the upstream filter's own N-up framing while a spooled job from "cgpdftops" is
// written to spool file A: it may clear state->writeLine and may write a page comment.

#include "psToQVZelPS/LinePass.h"
#include "psToQVZelPS/LineScan.h"

void vRemoveUpstreamFraming(const LineScan& line, int nupFaces, int borderType,
                            FilterLineState* state);
