// A rendered picture written through a picture writer in one of the output
// pixel formats: an 8-bit picture first gets a palette of at most the given
// number of the picture's colours (its first entry kept black for a
// transparent background).
#pragma once

#include <memory>

class ImageBuffer;
class PictureCodec;

// The writer's result (0 written).
int WritePicture(ImageBuffer& picture, std::unique_ptr<PictureCodec> writer, int pixelCode, int compression,
                 bool transparent, int colours);
