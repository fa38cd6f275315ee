// Pictures read and written through the 3D program's own codecs: any file
// its codec of the picture type reads comes in as 24-bit; pictures go out
// as 24-bit files with the codec's option word.
#pragma once

#include <string>

#include "kit_raster.h"

int CoreReadPicture(int type, const std::string& hostPath, KitRaster& raster);
int CoreWritePicture(int type, const std::string& hostPath, const KitRaster& raster, int option);
