#pragma once
// The base of the Cover main panes. Every control of a Cover pane is bound to a PPD keyword:
// panekit loads, saves and summarises them; the panes only hand over their tables.

#include "panekit/QVPaneView.h"

class CoverMain : public QVPaneView
{
};
