// What the bundled sample presentation holds, in one place for the tool that
// writes it, the test that reads it back and the start-up benchmark that
// gives the same slides to its peer: the texts of the title, bullet and
// shapes slides, the picture (drawn here, so no outside file is needed) and
// where the texts, the picture and the shapes lie on the page.
#pragma once

#include <array>
#include <cstdint>

namespace quendar_sample {

inline constexpr const char* kFileName = "Sample.qsd";
// The blank template the program starts a new presentation from, in the
// program folder's "template" folder.
inline constexpr const char* kBlankTemplateName = "Blank.qst";
inline constexpr const char* kPictureName = "Sunrise";
// The master the outline import makes its title and body placeholders on.
inline constexpr const char* kMasterName = "1 Column";

inline constexpr const char* kTitle = "Quendar";
inline constexpr const char* kSubtitle = "A sample presentation";
inline constexpr const char* kBulletsTitle = "Bullets and a picture";
inline constexpr std::array<const char*, 3> kBullets = {"Text, shapes and pictures", "Transitions between slides",
                                                        "Saved in its own format"};
inline constexpr const char* kShapesTitle = "Shapes";

// A place on the page in inches.
struct Box {
  double left, top, width, height;
};

// The page of a new presentation: 480 x 360 points.
inline constexpr double kPageWidth = 480.0 / 72, kPageHeight = 360.0 / 72;

// The title slide's title and subtitle, in the middle of the page.
inline constexpr Box kTitleBox = {0.75, 1.5, 5.25, 1.0};
inline constexpr Box kSubtitleBox = {1.0, 2.75, 4.75, 0.75};
// The titles of the other slides.
inline constexpr Box kHeadingBox = {0.5, 0.25, 5.75, 0.875};
// The bullets, and the picture to their right with its size in pixels.
inline constexpr Box kBulletsBox = {0.375, 1.375, 3.25, 3.0};
inline constexpr Box kPictureBox = {3.875, 1.5, 2.5, 1.875};
inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 240;

// The bullet of the bulleted texts: the round bullet of the Windows code page.
inline constexpr const char* kBulletCharacter = "\x95";

// How each text looks: its size in points, bold, centred, bulleted.
struct TextLook {
  int points;
  bool bold, centred, bulleted;
};
inline constexpr TextLook kTitleLook = {40, true, true, false};
inline constexpr TextLook kSubtitleLook = {24, false, true, false};
inline constexpr TextLook kHeadingLook = {28, true, false, false};
inline constexpr TextLook kBulletsLook = {18, false, false, true};

// The picture's pixel at x, y (y from the top): a sun rising over the sea
// under a sky that darkens upwards.
struct Rgb {
  std::uint8_t red, green, blue;
};
constexpr Rgb SunrisePixel(int x, int y) {
  const int horizon = kPictureHeight * 5 / 8;
  const int dx = x - kPictureWidth / 2, dy = y - horizon;
  if (dx * dx + dy * dy < 50 * 50 && y < horizon) return {255, 210, 60};
  if (y < horizon) {
    const int t = y * 255 / horizon;
    return {static_cast<std::uint8_t>(60 + t * 3 / 4), static_cast<std::uint8_t>(70 + t / 2),
            static_cast<std::uint8_t>(160 - t / 4)};
  }
  const int wave = ((x / 8 + y / 3) % 5 == 0) ? 30 : 0;
  return {static_cast<std::uint8_t>(20 + wave), static_cast<std::uint8_t>(70 + wave),
          static_cast<std::uint8_t>(130 + wave)};
}

// The shapes slide: kind (1 rectangle, 2 ellipse, 4 rounded rectangle,
// 13 star), place and fill colour.
struct Shape {
  int kind;
  Box box;
  Rgb fill;
};
inline constexpr std::array<Shape, 4> kShapes = {{
    {1, {0.5, 1.375, 1.5, 1.0}, {200, 60, 50}},
    {2, {2.5, 1.375, 1.5, 1.0}, {60, 140, 200}},
    {4, {4.5, 1.375, 1.75, 1.0}, {80, 170, 90}},
    {13, {2.5, 2.625, 1.75, 1.75}, {240, 190, 40}},
}};

// The shapes slide comes in by this transition: a dissolve.
inline constexpr long kShapesTransition = 5;

}  // namespace quendar_sample
