// The data of a picture resource in the file being saved.
#pragma once

#include <platform/types.h>

#include "model/records.h"

extern "C" {
// Its stored data copied unchanged when that applies, else its JPEG source
// file ("DJBM") or its DIB ("DBBM"), then "END "; 0 or an engine message.
LONG spWritePicture(qxPicture* picture);
}
