/*
 * Converts between the remembered movie settings and the block in a project file. Both directions
 * start from LoadMovieSettings: writing fills a zeroed record from it, while applying lays the
 * block's values over it and saves the result, so settings the block does not carry, such as the
 * compressors, survive.
 */
#include "output/movie_settings_block.h"

#include <algorithm>
#include <cstring>

#include "output/make_movie_dialog.h"

namespace {

// Cuts the text to N - 1 characters and zeroes the rest, so the field stays terminated.
template <std::size_t N>
void PutText(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

}  // namespace

MovieSettingsRecord WriteMovieSettingsBlock(const SettingsStore* store, const int area[2]) {
  MakeMovieSettings s;
  LoadMovieSettings(store, area, &s, nullptr);
  MovieSettingsRecord block{};
  PutText(block.movieType, MovieTypeExtension(s.type));
  block.movieFormat = s.format == 1 ? 24 : 8;
  block.colors = s.colours;
  block.movieXRes = s.width;
  block.workingXRes = s.areaWidth;
  block.workingYRes = s.areaHeight;
  block.sceneLength = s.length;
  block.pause = s.pause;
  block.frameRate = s.rate;
  PutText(block.inOut, s.direction == 1 ? "Out" : "In");
  return block;
}

bool ApplyMovieSettingsBlock(const MovieSettingsRecord& block, SettingsStore* store, const int area[2]) {
  if (block.sceneLength == 0.0f) return false;
  // The texts are read as at most their field holds, terminated or not.
  char type[sizeof block.movieType + 1] = {};
  std::memcpy(type, block.movieType, sizeof block.movieType);
  char direction[sizeof block.inOut + 1] = {};
  std::memcpy(direction, block.inOut, sizeof block.inOut);

  MakeMovieSettings s;
  MovieOutputSettings compressors;
  LoadMovieSettings(store, area, &s, &compressors);
  s.type = ParseMovieType(type);
  // Just 8 selects format 0, and 24 or another number selects 1, so formats 0 and 1 survive a
  // write and a read.
  s.format = block.movieFormat == 8 ? 0 : 1;
  s.colours = block.colors;
  s.width = block.movieXRes;
  s.length = block.sceneLength;
  s.pause = block.pause;
  s.rate = block.frameRate;
  s.direction = ScriptKeywordIs(direction, "in") ? 0 : 1;
  SaveMovieSettings(store, area, s, compressors);
  return true;
}
