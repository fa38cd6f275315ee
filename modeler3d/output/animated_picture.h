// Whether a picture file holds a movie: an AVI file, or the first file of a
// numbered Targa sequence (it and the next number exist).
#pragma once

struct FilePath;

bool IsAnimatedPictureFile(const char* path);
// The path relative to the current directory is tested.
bool IsAnimatedPictureFile(const FilePath& path);
