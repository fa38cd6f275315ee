#include "silhouette.h"

#include <cstdlib>
#include <fstream>

namespace {

bool Shows(const ScenePicture& p, int x, int y, int tolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(p.At(x, y, c) - p.At(0, 0, c)) > tolerance) return true;
  return false;
}

}  // namespace

double SilhouetteOverlap(const ScenePicture& a, const ScenePicture& b, int tolerance) {
  if (a.width != b.width || a.height != b.height || a.width < 1 || a.height < 1) return 0;
  long both = 0, either = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const bool inA = Shows(a, x, y, tolerance), inB = Shows(b, x, y, tolerance);
      both += inA && inB ? 1 : 0;
      either += inA || inB ? 1 : 0;
    }
  return either > 0 ? static_cast<double>(both) / static_cast<double>(either) : 0;
}

bool ReadPpm(const std::string& path, ScenePicture* picture) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int numbers[3] = {};
  in >> magic;
  for (int& number : numbers) {
    while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
    in >> number;
  }
  in.get();
  if (!in || magic != "P6" || numbers[0] < 1 || numbers[1] < 1 || numbers[0] > 16384 || numbers[1] > 16384 ||
      numbers[2] != 255)
    return false;
  picture->width = numbers[0];
  picture->height = numbers[1];
  picture->rgb.resize(static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 3);
  in.read(reinterpret_cast<char*>(picture->rgb.data()), static_cast<std::streamsize>(picture->rgb.size()));
  return static_cast<bool>(in);
}
