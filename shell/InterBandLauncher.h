#pragma once

// Makes the inter-band dialog the one that the menu command 32975 and the inter-band run
// start open (common/InterBandSetup.h): each opening gives it the main frame's band, the IM
// order shown before the inter-band test was switched on, and the frame's IM order and the
// view's IM label to set. Without a main window the dialog is not shown (0).
void InstallInterBandDialog();
