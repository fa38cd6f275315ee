#include "gallery_strips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "galleries/bevel_library.h"
#include "galleries/material_gallery.h"
#include "galleries/material_library.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/selection_deletion.h"
#include "geometry/selection_manager.h"
#include "geometry/units.h"
#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "render/background.h"
#include "render/offscreen_buffer.h"
#include "sample_scene.h"
#include "solids/apply_bevel.h"

namespace {

// Each cell is rendered four times as large and averaged down.
constexpr int kScale = 4;
constexpr int kRenderWidth = kCellWidth * kScale, kRenderHeight = kCellHeight * kScale;

}  // namespace

bool Strip::WriteBmp(const std::filesystem::path& file) const {
  const int height = kCellHeight * static_cast<int>(cells.size());
  const int stride = (kCellWidth * 3 + 3) & ~3;
  const std::uint32_t size = 54 + static_cast<std::uint32_t>(stride * height);
  std::vector<std::uint8_t> bytes(54, 0);
  const auto put = [&bytes](std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, kCellWidth, 4);
  put(22, static_cast<std::uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = height - 1; y >= 0; --y) {
    const Cell& cell = cells[static_cast<std::size_t>(y / kCellHeight)];
    const std::uint8_t* row = &cell[static_cast<std::size_t>(y % kCellHeight) * kCellWidth * 3];
    for (int x = 0; x < kCellWidth; ++x) {
      bytes.push_back(row[3 * x + 2]);
      bytes.push_back(row[3 * x + 1]);
      bytes.push_back(row[3 * x]);
    }
    bytes.resize(bytes.size() + static_cast<std::size_t>(stride - kCellWidth * 3), 0);
  }
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

Cell RenderCell(int width, int height) {
  ImageBuffer target;
  const PixelFormat format(pixel_code::kRgba32);
  Cell cell(static_cast<std::size_t>(kCellWidth) * kCellHeight * 3, 0);
  if (target.Allocate(width, height, &format, 1.0, 0) != 0) return cell;
  OffscreenBuffer buffer;
  buffer.Setup(2, 0, 256);
  buffer.AddConsumer(&target, 0);
  buffer.Render();
  std::vector<std::uint32_t> sums(cell.size(), 0);
  std::vector<std::uint32_t> counts(cell.size() / 3, 0);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* pixels = target.GetRow(row.data(), y, &format);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * kCellHeight / height) * kCellWidth + x * kCellWidth / width;
      std::uint32_t* sum = &sums[at * 3];
      sum[0] += pixels[4 * x + 2];
      sum[1] += pixels[4 * x + 1];
      sum[2] += pixels[4 * x];
      ++counts[at];
    }
  }
  for (std::size_t i = 0; i < cell.size(); ++i)
    cell[i] = static_cast<std::uint8_t>(counts[i / 3] ? sums[i] / counts[i / 3] : 0);
  return cell;
}

namespace {

// A big "A" at the scene's origin, tilted back a little, selected.
std::int16_t TiltedLetter() {
  static const std::uint8_t kSlate[3] = {70, 100, 150};
  const std::int16_t letter = TypeText("A", kRenderWidth / 2 - 80, kRenderHeight / 2 + 80, 210, kSlate);
  if (letter < 0) return -1;
  SelectionManager& selection = TheSelectionManager();
  selection.Reset();
  selection.Select(letter, 0);
  // Centred a little above the middle: the cell's caption takes its foot.
  Vector3 moved;
  MoveSelectionCenterTo(&moved, 0, 14, 0, 0);
  Matrix4& transform = GetObjectRecord(letter)->transform;
  transform.RotateX(-12);
  return letter;
}

void DeleteSelection() { DeleteSelectedObjects(0, 0, 0); }

bool MaterialStrip(Strip& strip) {
  const std::int16_t letter = TiltedLetter();
  if (letter < 0) return false;
  BevelStyle bevel{};
  TheBevelLibrary.GetProfile(7, &bevel);
  bevel.depth = 14.0f;
  bevel.bevelSize = 3.0f;
  if (ApplyBevelToSelection(bevel, 0, 0) != 1) return false;
  for (int item = 0; item < kGalleryItemCount; ++item) {
    // The materials that keep the colour show the letter's own slate blue.
    ObjectTextSettings grey;
    grey.red = 70;
    grey.green = 100;
    grey.blue = 150;
    grey.changeMask = kSettingRed | kSettingGreen | kSettingBlue;
    ApplyObjectSettingsToAll(grey, 0, 1);
    ObjectTextSettings material;
    TheMaterialLibrary.Get(item, &material);
    // As the gallery applies it: a material without maps clears them.
    material.changeMask |= kSettingSurfaceMap | kSettingPictureMap;
    JoinMapsFolder(material.surfaceMapName);
    JoinMapsFolder(material.pictureMapName);
    ApplyObjectSettingsToAll(material, 0, 1);
    strip.cells.push_back(RenderCell(kRenderWidth, kRenderHeight));
  }
  DeleteSelection();
  return true;
}

// The bevels gallery's preview spins the letter; each cell shows it turned
// part of the way, so that the profile shows at the letter's sides.
constexpr double kBevelTurn = 35;

bool BevelStrip(Strip& strip) {
  for (int item = 0; item < kGalleryItemCount; ++item) {
    const std::int16_t letter = TiltedLetter();
    if (letter < 0) return false;
    GetObjectRecord(letter)->transform.RotateY(kBevelTurn);
    BevelStyle bevel{};
    TheBevelLibrary.GetProfile(item, &bevel);
    float size[4];
    TheBevelLibrary.GetSize(item, size);
    // The preset sizes are in model units at the model scale; the cell's
    // letter is drawn large, its bevel ten times as deep.
    bevel.depth = size[0] * ModelScale * 40.0f * 10.0f;
    bevel.bevelSize = size[1] * ModelScale * 40.0f * 10.0f;
    bevel.partMode = 1;
    if (bevel.depth <= 0 || ApplyBevelToSelection(bevel, 0, 0) != 1) return false;
    strip.cells.push_back(RenderCell(kRenderWidth, kRenderHeight));
    DeleteSelection();
  }
  return true;
}

// An arrow along the points, drawn into the cell in dark red with a white rim.
void DrawArrow(Cell& cell, const std::vector<std::array<double, 2>>& points) {
  const auto plot = [&cell](double x, double y, int radius, std::uint8_t value) {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
        if (px < 0 || py < 0 || px >= kCellWidth || py >= kCellHeight) continue;
        std::uint8_t* p = &cell[(static_cast<std::size_t>(py) * kCellWidth + px) * 3];
        p[0] = value == 0 ? 255 : 170;
        p[1] = p[2] = value == 0 ? 255 : 20;
      }
  };
  const auto stroke = [&](int radius, std::uint8_t value) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      for (int s = 0; s <= 8; ++s) {
        const double t = s / 8.0;
        plot(points[i][0] + (points[i + 1][0] - points[i][0]) * t, points[i][1] + (points[i + 1][1] - points[i][1]) * t,
             radius, value);
      }
    // The head: two strokes back from the last point.
    const auto& a = points[points.size() - 2];
    const auto& b = points.back();
    const double angle = std::atan2(b[1] - a[1], b[0] - a[0]);
    for (const double side : {2.5, -2.5})
      for (int s = 0; s <= 6; ++s)
        plot(b[0] - std::cos(angle + side) * s, b[1] - std::sin(angle + side) * s, radius, value);
  };
  stroke(1, 0);
  stroke(0, 1);
}

std::vector<std::array<double, 2>> Arc(double cx, double cy, double rx, double ry, double from, double to) {
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i <= 16; ++i) {
    const double a = (from + (to - from) * i / 16.0) * M_PI / 180.0;
    points.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
  return points;
}

bool MotionStrip(Strip& strip) {
  if (TiltedLetter() < 0) return false;
  const Cell letter = RenderCell(kRenderWidth, kRenderHeight);
  DeleteSelection();
  using Points = std::vector<std::array<double, 2>>;
  const double cx = kCellWidth / 2.0, cy = kCellHeight / 2.0;
  const Points paths[kGalleryItemCount] = {
      {},                                          // No Motion
      Arc(cx, cy, 10, 26, 60, -240),               // Spin Down
      Arc(cx, cy, 30, 8, 120, -180),               // Spin Right
      Arc(cx, cy, 30, 8, 60, 360),                 // Spin Left
      Arc(cx, cy, 14, 28, -120, 120),              // Orbit Up
      {{88, 52}, {60, 52}},                        // Slide From Right
      Arc(cx, cy, 36, 12, -60, 200),               // Orbit Left
      {{cx + 24, 4}, {cx + 24, 28}},               // Slide From Top
      Arc(cx - 10, cy + 20, 34, 40, 170, 40),      // Arc Left Top
      Arc(cx - 10, cy - 20, 34, 40, 190, 320),     // Arc Left Bottom
      Arc(cx + 10, cy + 20, 34, 40, 10, 140),      // Arc Right Top
      Arc(cx + 10, cy - 20, 34, 40, -10, -140),    // Arc Right Bottom
  };
  for (const Points& path : paths) {
    Cell cell = letter;
    if (path.size() > 1) DrawArrow(cell, path);
    strip.cells.push_back(cell);
  }
  return true;
}

}  // namespace

bool WriteGalleryStrips(const std::filesystem::path& folder) {
  // A light grey behind the letters, under which the cells' black
  // captions read.
  SetBackgroundMode(kBackgroundColour);
  SetBackgroundValues(0xB400, 0xBC00, 0xC800, 0);
  SetViewport(0, 0, kRenderWidth - 1, kRenderHeight - 1);
  TheSelectionManager().SetViewSize(kRenderWidth, kRenderHeight);
  if (!LightTheWord()) return false;
  std::filesystem::create_directories(folder);
  Strip materials, bevels, motions;
  return MaterialStrip(materials) && materials.WriteBmp(folder / "materials.bmp") && BevelStrip(bevels) &&
         bevels.WriteBmp(folder / "bevels.bmp") && MotionStrip(motions) && motions.WriteBmp(folder / "motions.bmp");
}
