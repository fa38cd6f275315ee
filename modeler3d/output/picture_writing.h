// A rendered picture written through a picture writer in one of the output
// pixel formats: an 8-bit picture first gets a palette of at most the given
// number of the picture's colours (its first entry kept black for a
// transparent background).
#pragma once

#include <memory>

struct FilePath;
class ImageBuffer;
class PictureCodec;
struct ImageOutputOptions;

// The writer's result (0 written).
int WritePicture(ImageBuffer& picture, std::unique_ptr<PictureCodec> writer, int pixelCode, int compression,
                 bool transparent, int colours);

// A picture written without a dialog under a name whose extension gives the
// type, in the type's full-colour format with the stored options; the file
// is made beside the name and replaces only a file, and only once complete.
// 0 written; kNoCodec for a name of no offered type.
int WritePictureFile(ImageBuffer& picture, const FilePath& name, const ImageOutputOptions& options);
