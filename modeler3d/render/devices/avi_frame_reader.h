// AVI movies as animated pictures: the movie's size, length, rate and pixel
// format, and single frames decoded into an image.
#pragma once

#include <platform/gdi/records.h>
#include <platform/vfw.h>

#include <memory>

class ImageBuffer;
class PixelFormat;

struct AviMovieInfo {
  char path[256];
  AVIFILEINFOA fileInfo;
  // The frame form asked of the decoder: 24 bits, or 8 with the movie's
  // colour count.
  BITMAPINFOHEADER wanted;
};

// False when the file cannot be read as an AVI movie. Without a video
// stream the movie counts 15 frames of 32-bit pixels; an 8-bit movie's
// format carries a palette of its colours.
bool ReadAviMovieInfo(const char* path, int size[2], int* frameCount, int* framesPerSecond, PixelFormat* format);
// NULL when the file cannot be opened or its name does not fit the record.
std::unique_ptr<AviMovieInfo> OpenAviMovie(const char* path);
// Decodes frame n (held to the movie's frames) into the image; false, with
// the image unchanged, when the frame cannot be had.
bool ReadAviFrame(const AviMovieInfo* movie, int frame, ImageBuffer* image);
void CloseAviMovie(std::unique_ptr<AviMovieInfo> movie);
