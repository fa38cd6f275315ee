/*
 * Blends an object's part in place towards a part read from a file. The file's part is loaded into
 * the shared scratch part, matched against the object's own, then blended entry by entry: four
 * components linearly and two values along fixed tables. Once loaded, the scratch part has to be
 * released by CancelScratchPart whichever way the blend ends.
 */
#include "scene/part_morph.h"

#include <array>
#include <cmath>

#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "images/file_stream.h"
#include "scene/object_files.h"

namespace {

// InterpolateOnScale keeps the last index that passes its test, so this table has to stay strictly
// falling and the next one strictly rising.
constexpr std::array<float, 33> kFallingScale{25.0f,  20.535f, 17.41f, 14.855f, 12.67f, 10.78f, 9.11f,  7.67f,  6.39f,
                                              5.25f,  4.22f,   3.28f,  2.41f,   1.6f,   0.84f,  0.12f,  -0.56f, -1.2f,
                                              -1.8f,  -2.36f,  -2.88f, -3.36f,  -3.8f,  -4.2f,  -4.56f, -4.88f, -5.16f,
                                              -5.4f,  -5.6f,   -5.76f, -5.88f,  -5.96f, -6.0f};
constexpr std::array<float, 33> kRisingScale{0.45f, 0.46f, 0.47f, 0.495f, 0.52f,  0.55f, 0.58f,  0.615f, 0.65f,
                                             0.69f, 0.73f, 0.77f, 0.81f,  0.855f, 0.9f,  0.95f,  1.0f,   1.325f,
                                             1.65f, 2.075f, 2.5f, 3.125f, 3.75f,  4.5f,  5.25f,  6.125f, 7.0f,
                                             8.0f,  9.0f,  10.25f, 11.5f, 12.75f, 14.0f};
constexpr int kPartBitsAttr = 514;
constexpr std::uint32_t kModelChangedBits = 0x6;

float Toward(float from, float to, double t) { return static_cast<float>(from + (double{to} - from) * t); }

// Loads the object file's part into the scratch part; false (the scratch part
// released) when it cannot be read.
bool LoadScratchPart(const FilePath& path) {
  char name[512];
  if (path.GetFullPath(name, sizeof name) == nullptr) return false;
  FileStream stream;
  if (stream.Open(name, 0) != 0) return false;
  std::uint32_t capacity = 0;
  // The buffers are sized only after the version has been read successfully, as && stops at the
  // first failure.
  const bool loaded = ReadStreamObjectFileVersion(stream) == 0 && SizeScratchBuffers(&capacity) == kScratchPart;
  if (!loaded) {
    stream.Close();
    return false;
  }
  const bool read = LoadPartFromStream(stream, kScratchPart) == 0;
  stream.Close();
  if (!read) CancelScratchPart();
  return read;
}

}  // namespace

// Turns a and b into table positions g and h, moves t of the way between them and reads the table
// there, interpolating between neighbours. On scale 2, from 1.0 to 14.0 with t 0.5, g is 16 and h
// is 32, so position 24 gives 5.25, where a straight blend would give 7.5. A value between two
// entries takes the one just outside the span.
int InterpolateOnScale(float a, float b, float t, float* out, int scale) {
  const std::array<float, 33>& s = scale == 1 ? kFallingScale : kRisingScale;
  int g = -1, h = -1;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    if (scale == 1 && b > a) {
      if (a < s[i]) g = i + 1;
      if (b <= s[i]) h = i;
    } else if (scale == 1) {
      if (a <= s[i]) g = i;
      if (b < s[i]) h = i + 1;
    } else if (b < a) {
      if (s[i] < a) g = i + 1;
      if (s[i] <= b) h = i;
    } else {
      if (s[i] <= a) g = i;
      if (s[i] < b) h = i + 1;
    }
  }
  if (g == -1 || h == -1) return 0;
  const double x = g + double{t} * (h - g);
  const auto k = static_cast<int>(x);
  const auto k2 = static_cast<int>(x + 1);
  const double f = x - k;
  // The i + 1 in the searches can yield 33 for a value past the last entry, so the position is
  // checked before the table is indexed.
  if (k < 0 || k > 32) return 0;
  *out = k2 <= 32 ? static_cast<float>(s[k] + f * (double{s[k2]} - s[k])) : s[k];
  return 1;
}

int MorphPartFromFile(std::int16_t object, double t, FilePath path) {
  const ObjectRecord* record = GetObjectRecord(object);
  const std::int16_t part = record->partIndex;
  CurrentPartIndex = part;
  if (!LoadScratchPart(path)) return 0;
  // The loop below uses one index for both parts, so they must match first.
  if (PartsMatch(part, kScratchPart) == 0) {
    CancelScratchPart();
    return 0;
  }
  std::uint32_t own = 0, other = 0;
  GetPartAttr(part, kPartBitsAttr, &own);
  GetPartAttr(kScratchPart, kPartBitsAttr, &other);
  if (own != other) {
    const std::uint32_t both = own & other;
    SetPartAttr(part, kPartBitsAttr, &both);
  }
  const std::uint32_t count = GetPartRecord(part)->entryCount;
  for (std::uint32_t i = 0; i < count; ++i) {
    PartEntry* e = GetPartEntry(part, i);
    const PartEntry* s = GetPartEntry(kScratchPart, i);
    if (IsDummyPartEntry(e) || IsDummyPartEntry(s)) {
      CancelScratchPart();
      return 0;
    }
    // The result overwrites the start value, so blends accumulate: 0 towards 10 at t 0.5 gives 5,
    // and a second call gives 7.5.
    e->x = Toward(e->x, s->x, t), e->y = Toward(e->y, s->y, t);
    e->z = Toward(e->z, s->z, t), e->w = Toward(e->w, s->w, t);
    const auto fraction = static_cast<float>(t);
    // A value off the scale leaves the entry's own value as it was, since out is written only on
    // success.
    if (e->valueD != s->valueD) InterpolateOnScale(e->valueD, s->valueD, fraction, &e->valueD, 1);
    if (s->valueE != e->valueE) InterpolateOnScale(e->valueE, s->valueE, fraction, &e->valueE, 2);
  }
  if (record->dataIndex >= 0) GetModelRecord(record->dataIndex)->flags &= ~kModelChangedBits;
  CancelScratchPart();
  return 1;
}

int WriteMorphRecord(std::int16_t, std::int32_t) { return 0; }

int ReadMorphRecord(std::int32_t, std::int16_t) { return 0; }

int MorphFileClose() { return 0; }
