// The drawing layer: every public header of the gdi area.
#pragma once

#include <platform/gdi/records.h>
#include <platform/gdi/bitmaps.h>
#include <platform/gdi/blits.h>
#include <platform/gdi/device_context.h>
#include <platform/gdi/devmode.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/palettes.h>
#include <platform/gdi/png.h>
#include <platform/gdi/printing.h>
#include <platform/gdi/text.h>
#include <platform/gdi/clip.h>
#include <platform/gdi/coords.h>
#include <platform/gdi/draw.h>
#include <platform/gdi/region.h>
#include <platform/gdi/metafile.h>
#include <platform/gdi/paths.h>
#include <platform/rect.h>
