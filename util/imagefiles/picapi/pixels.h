// Moving pixels between the codecs' top-down rows and packed DIBs, and
// filling the request from a decoded picture.
#pragma once

#include <qndul50/imagefiles.h>

#include <optional>
#include <vector>

namespace picapi {

// Largest width and height the adapter decodes.
constexpr LONG kMaxSide = 8192;

// A 24-bit picture from top-down rows of 3 (RGB) or 4 (RGBA) bytes per
// pixel. With alpha, pixels below half opacity become black and the
// picture is marked transparent by colour (opaque black lifted to blue 8).
bxPackedDib FromRows(LONG width, LONG height, int channels, const std::vector<BYTE>& rows, bool& transparent);

// The picture's pixels as top-down RGB rows; nothing for a bad picture.
std::optional<std::vector<BYTE>> RgbRows(bxPackedDib dib, LONG& width, LONG& height);

// Fills the request's outputs for a decoded picture (which it takes) of the
// given format and frame count; the picture may be null when neither
// the picture nor its header is asked for.
LONG Deliver(bxImageRequest& request, bxPackedDib dib, DWORD format, DWORD frames, LONG transparentIndex,
             bool transparentByColor);

// The request's frame index check; BXIR_OK when the frame exists.
LONG CheckFrame(const bxImageRequest& request, DWORD frames);

}  // namespace picapi
