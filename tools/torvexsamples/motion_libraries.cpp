/*
 * Builds binary libraries of animation scripts, one file for each row of a family table. A row's
 * function turns an entry number into a Motion, a list of intervals that each hold the steps
 * written together. Script turns that Motion into text, LibraryBytes packs the texts behind a
 * header and two tables, and WriteMotionLibraries saves the result. The motions are plain
 * arithmetic on the entry number, so an entry's number alone fixes its content, and renumbering a
 * family changes what a stored choice plays.
 */
#include "motion_libraries.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "animation/anim_node.h"
#include "animation/script_text.h"
#include "catalog_writer.h"

namespace {

constexpr int kHeaderSize = 192;
constexpr int kCountAt = 188;
constexpr int kEntryPrefix = 46;  // the entry's name, before its script
constexpr int kFramesPerInterval = 30;
constexpr int kFeet = 1;          // the scripts' unit: lengths below are feet
constexpr int kRot = 3;           // angle, then two points of the axis in the scene
constexpr int kMoveX = 35;        // + axis: a distance
constexpr int kScaleX = 38;       // + axis: a factor
constexpr int kTransparency = 45;

enum Axis { kX, kY, kZ };

// A turn fills all seven values; moves, stretches and fades set only the first, and aggregate
// initialisation leaves the rest zero.
struct Step {
  std::int32_t code;
  float values[7];
  EaseRecord ease{kEaseAccelerate, {50.0f, 50.0f, 0.0f}};
};
using Interval = std::vector<Step>;
using Motion = std::vector<Interval>;

// A turn about the axis through the point, which entries give from the
// scene's origin, where the gallery's motions are made.
Step Turn(double angle, Axis axis, double x = 0, double y = 0, double z = 0) {
  Step step{kRot, {static_cast<float>(angle), static_cast<float>(x), static_cast<float>(y),
                           static_cast<float>(z), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}};
  // The second point is the first moved one unit along the axis, which sets the direction.
  // Turn(90, kZ, 2) gives 90, then 2 0 0, then 2 0 1.
  step.values[4 + axis] += 1.0f;
  return step;
}
Step Move(Axis axis, double feet) { return {kMoveX + axis, {static_cast<float>(feet)}}; }
Step Stretch(Axis axis, double factor) { return {kScaleX + axis, {static_cast<float>(factor)}}; }
Step Fade(double transparency, int speed) {
  Step step{kTransparency, {static_cast<float>(transparency)}};
  // Speeds 0, 1 and 2 give 10, 30 and 50 in the first two ease values, in place of the default 50.
  step.ease.values[0] = step.ease.values[1] = static_cast<float>(10 + 20 * speed);
  return step;
}

// Each family's entries vary by a direction (the entry's place in a run of
// four: its sign and axis) and a variant (which run: size and speed).
struct Variant {
  // Entry 13 has direction 1 and size 3, so its sign is -1 and its flat axis is X.
  explicit Variant(int entry) : direction(entry % 4), size(entry / 4) {}
  double Sign() const { return direction % 2 ? -1.0 : 1.0; }
  Axis Flat() const { return direction < 2 ? kX : kY; }
  int direction;
  int size;
};

Motion Orbit(int entry) {
  const Variant v(entry);
  // The pivot lies 1.5 to 2.25 feet along negative Z. Only size % 4 counts, so entries 16 apart
  // make the same motion.
  return {{Turn(360 * v.Sign(), v.direction < 2 ? kY : kX, 0, 0, -(1.5 + 0.25 * (v.size % 4)))}};
}

Motion Arc(int entry) {
  const Variant v(entry);
  const double side = v.direction < 2 ? -1.0 : 1.0;
  // Odd sizes make a half turn and even ones a quarter, while each pair of sizes moves the pivot
  // out by half a foot. Entry 13 turns -180 about a point at X = -2.5.
  return {{Turn(90 * (1 + v.size % 2) * v.Sign(), kZ, side * (2 + 0.5 * (v.size / 2)))}};
}

// The second half slides out the way the first slides in.
Motion Slide(int entry) {
  const Variant v(entry);
  // Entry 32 has size 8, which wraps to 0, so it mirrors entry 0: -6 feet along X instead of +6.
  const double out = entry >= 32 ? -1.0 : 1.0;
  return {{Move(v.Flat(), out * v.Sign() * (6 + v.size % 8))}};
}

// The first three fade in from transparent, the others out from visible.
Motion FadeInOrOut(int entry) {
  const int speed = entry % 3;
  if (entry < 3) return {{Fade(100, speed)}, {Fade(0, speed)}};
  return {{Fade(100, speed)}};
}

Motion Spin(int entry) {
  const Variant v(entry);
  // Adding the size to the axis choice lets the runs reach Z as well. Entry 6 has direction 2 and
  // size 1, so it turns 720 degrees about axis (1 + 1) % 3, which is Z.
  return {{Turn(360 * (1 + v.size % 2) * v.Sign(), static_cast<Axis>((v.direction / 2 + v.size) % 3))}};
}

Motion Spiral(int entry) {
  const Variant v(entry);
  const double rise = (v.direction < 2 ? 1.0 : -1.0) * (2 + v.size % 4);
  return {{Turn(360 * v.Sign(), kY, 0, 0, -1.5), Move(kY, rise)}};
}

Motion StretchAndBack(int entry) {
  const Variant v(entry);
  const Axis axis = static_cast<Axis>(v.direction % 3);
  const double factor = 1.5 + 0.25 * (v.size % 4);
  // The second factor is the reciprocal of the first, so the object ends at its own size: 1.5 and
  // then 1 / 1.5.
  return {{Stretch(axis, factor)}, {Stretch(axis, 1 / factor)}};
}

Motion Swing(int entry) {
  const Variant v(entry);
  const double angle = (20 + 10 * v.size) * v.Sign();
  const Axis axis = v.direction < 2 ? kZ : kX;
  // The angles must add up to zero for the object to end where it began: 20, -40, 20 for entry 0.
  return {{Turn(angle, axis)}, {Turn(-2 * angle, axis)}, {Turn(angle, axis)}};
}

Motion Bounce(int entry) {
  const Variant v(entry);
  // Entry 5 has direction 1 and size 1: height 7, so it goes up and down 7 feet, then up and down
  // 3.5, in four intervals.
  const double height = 2 + v.direction + 4 * v.size;
  Motion motion;
  for (int bounce = 0; bounce <= v.size; ++bounce) {
    motion.push_back({Move(kY, height / (bounce + 1))});
    motion.push_back({Move(kY, -height / (bounce + 1))});
  }
  return motion;
}

Motion Misc(int entry) {
  const Variant v(entry);
  const double squeeze = 0.5 + 0.25 * (v.size % 2);
  // The squeeze is undone in the second interval, but the half turn is not.
  return {{Turn(180 * v.Sign(), v.direction < 2 ? kY : kX), Stretch(kX, squeeze)}, {Stretch(kX, 1 / squeeze)}};
}

Motion Zoom(int entry) {
  const Variant v(entry);
  const double factor = v.direction < 2 ? 2.0 : 0.5;
  return {{Move(kZ, v.Sign() * (10 + 2 * v.size)), Stretch(kX, factor), Stretch(kY, factor), Stretch(kZ, factor)}};
}

// Swings about a pivot above the object.
Motion Pendulum(int entry) {
  const Variant v(entry);
  const double angle = (20 + 5 * (v.size % 4)) * v.Sign();
  const double pivot = 3 + v.size % 3;
  const Axis axis = v.direction < 2 ? kZ : kX;
  // As in Swing the three angles cancel, and all three turns must share one pivot or the object
  // would drift.
  return {{Turn(angle, axis, 0, pivot)}, {Turn(-2 * angle, axis, 0, pivot)}, {Turn(angle, axis, 0, pivot)}};
}

Motion Skid(int entry) {
  const Variant v(entry);
  const double tilt = 15 * v.Sign();
  // The tilt is taken back in the second interval; the distance moved stays.
  return {{Move(v.Flat(), v.Sign() * (8 + v.size)), Turn(tilt, kZ)}, {Turn(-tilt, kZ)}};
}

Motion SlideAndSpin(int entry) {
  const Variant v(entry);
  return {{Move(v.Flat(), v.Sign() * (6 + v.size % 8)), Turn(360 * v.Sign(), kZ)}};
}

Motion Rotate(int entry) {
  const Variant v(entry);
  // Halving the size before choosing the axis gives each axis both a quarter and a half turn; size
  // % 2 alone picks between them.
  return {{Turn(90 * (1 + v.size % 2) * v.Sign(), static_cast<Axis>((v.direction / 2 + v.size / 2) % 3))}};
}

struct Family {
  const char* name;
  int entries;  // room for every entry the gallery's choices name
  Motion (*motion)(int entry);
};

// A name serves as file name, header title, entry prefix and the script's object name, so changing
// one changes all four.
constexpr Family kFamilies[] = {
    {"orbit", 48, Orbit},      {"arc", 32, Arc},           {"slide", 64, Slide},   {"fade", 6, FadeInOrOut},
    {"spin", 160, Spin},       {"spiral", 64, Spiral},     {"stretch", 32, StretchAndBack},
    {"swing", 16, Swing},      {"bounce", 8, Bounce},      {"misc", 16, Misc},     {"zoom", 48, Zoom},
    {"pendulum", 144, Pendulum}, {"skid", 16, Skid},       {"slid&spn", 64, SlideAndSpin},
    {"rotate", 48, Rotate}};

std::string Script(const char* family, const Motion& motion) {
  ScriptTextWriter writer;
  writer.Header("");
  writer.Units(kFeet, 1.0);
  writer.ObjectStart(family);
  int number = 0;
  for (const Interval& interval : motion) {
    writer.IntervalStart(++number, kFramesPerInterval);
    for (const Step& step : interval) writer.Effect(step.code, step.values, step.ease, 1.0);
    writer.IntervalEnd();
  }
  writer.ObjectEnd(true);
  return writer.Text();
}

// Low byte first, whatever the host's byte order: 240 is stored as F0 00 00 00.
void Append32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The header ("C" and the family's name, the count at 188), the entries'
// positions, their scripts' lengths, then each entry's name and script,
// complemented as the program reads them.
std::vector<std::uint8_t> LibraryBytes(const Family& family) {
  std::vector<std::uint8_t> entries;
  std::vector<std::uint32_t> positions, lengths;
  // Each entry takes four bytes in the position table and four in the length table. For the six
  // fades the first entry starts at 192 + 48 = 240.
  const std::uint32_t first = kHeaderSize + 8u * static_cast<std::uint32_t>(family.entries);
  for (int entry = 0; entry < family.entries; ++entry) {
    positions.push_back(first + static_cast<std::uint32_t>(entries.size()));
    std::string name(kEntryPrefix, '\0');
    // The rest of the 46 bytes stays zero, so every script starts at the same distance from its
    // entry's position.
    std::snprintf(name.data(), name.size(), "%s %d", family.name, entry);
    const std::string script = Script(family.name, family.motion(entry));
    // The length covers the script alone, while the position points at the name before it.
    lengths.push_back(static_cast<std::uint32_t>(script.size()));
    // Only names and scripts are complemented; the header and both tables are written plain.
    for (const char c : name + script) entries.push_back(static_cast<std::uint8_t>(~static_cast<unsigned char>(c)));
  }
  std::vector<std::uint8_t> bytes(kHeaderSize, 0);
  const std::string title = std::string("C ") + family.name;
  std::copy(title.begin(), title.end(), bytes.begin());
  // Cutting the header back to 188 bytes makes the appended count land there and brings the size
  // to 192 again, where the positions must begin.
  bytes.resize(kCountAt);
  Append32(bytes, static_cast<std::uint32_t>(family.entries));
  for (const std::uint32_t position : positions) Append32(bytes, position);
  for (const std::uint32_t length : lengths) Append32(bytes, length);
  bytes.insert(bytes.end(), entries.begin(), entries.end());
  return bytes;
}

}  // namespace

bool WriteMotionLibraries(const std::filesystem::path& install) {
  // The first failure ends the run and leaves the libraries already written in place.
  for (const Family& family : kFamilies)
    if (!WriteHostFile((install / (std::string(family.name) + ".LIB")).string(), LibraryBytes(family))) return false;
  return true;
}
