// The readers of a picture's drawn data: PICT and CGM pictures are drawn
// into metafiles and stored metafiles are read by the metafile code, which
// sits above the loader and hands it these when the library starts
// (`mfInstallPictureHooks`, run by `vwModuleInit` in library/module_inits.cpp).
// Until then such a picture cannot load.
#pragma once

#include "model/records.h"

struct flbPictureHooks {
  // The picture's PICT or CGM data at the file's current position, drawn into its metafile.
  LONG (*importPicture)(qxPicture* picture);
  // The picture's metafile record at the file's current position.
  LONG (*readMetafile)(qxPicture* picture);
};

const flbPictureHooks& flbPictures();
void flbSetPictureHooks(const flbPictureHooks& hooks);
