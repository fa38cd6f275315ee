// Whether a page is being printed (export 62 runs): views then only fill.
#pragma once

#include <platform/types.h>

BOOL gfxPrintingPage();
