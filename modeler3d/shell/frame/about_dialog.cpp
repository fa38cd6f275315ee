/*
 * Builds the About box from its template, without a parent.
 */
#include "shell/frame/about_dialog.h"

#include "shell/frame/frame_ids.h"

AboutDialog::AboutDialog() : PlacedDialog(IDD_ABOUT, nullptr, "About Dialog") {}
