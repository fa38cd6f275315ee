// The two compressor functions of the movie output dialog: the search for
// default compressors and the standard compressor-choice dialog.
#pragma once

#include <platform/types.h>

#include "render/devices/movie_output_settings.h"

// Fills both compressor records with the first compressor that opens for a
// 320 x 240 frame of each depth ("MRLE" first for 8 bits, "cvid" and "MSVC"
// first for 24), with its defaults and state. A record stays as it was when
// nothing opens. Answers 1.
int FindDefaultCompressors(MovieOutputSettings* settings, CompressorState* state8, CompressorState* state24);

// Lets the user pick the compressor of the settings' current depth; 0 when
// the dialog is cancelled or cannot be shown, else 1.
int ChooseCompressor(HWND parent, MovieOutputSettings* settings, CompressorState* state8, CompressorState* state24);
