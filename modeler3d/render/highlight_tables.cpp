/*
 * Holds the row buffers and the precomputed highlight tables, and blends colours into a row by
 * depth. AllocRowBuffers creates the buffers and builds the tables; FreeRowBuffers drops only the
 * buffers, so the pool tables stay. Brighten and HighlightLookup read the tables, or compute the
 * value directly when a table could not be allocated.
 */
#include "render/highlight_tables.h"

#include <cmath>
#include <memory>
#include <new>

#include "render/background.h"
#include "render/light_tables.h"
#include "render/render_services.h"

std::uint16_t HighlightLevel = 0;
std::uint16_t BlendRange = 0;
PoolHandle FalloffBytes = -1;
PoolHandle HighlightLobes = -1;
int RowScanLength = 0;

namespace {

constexpr int kLobeColumns = 27;
constexpr int kLobeEntries = 128 * kLobeColumns;
constexpr double kPi = 3.14159265358979;

std::unique_ptr<PaletteColor[]> colours;
std::unique_ptr<std::uint16_t[]> depths;
std::unique_ptr<std::uint16_t[]> values;
std::unique_ptr<std::uint16_t[]> scanValues;

// Keeps a buffer that already exists, zeroes a new one and leaves null on failure, so repeated
// calls are harmless and users must test for null.
template <typename T>
void Allocate(std::unique_ptr<T[]>& buffer, int count) {
  if (!buffer) buffer.reset(new (std::nothrow) T[static_cast<std::size_t>(count)]());
}

double Clamp0(double c) { return c < 0 ? 0 : c; }

// Entry i of the lobe row at angle t.
std::uint16_t LobeEntry(int i, double t) {
  // Both forms peak at 65528 at angle 0, where c and e are 1: entry 0 gives 2 * 32764, the others
  // (1 + f) / (f + 1) * 65528. That still fits 16 bits.
  const double c = Clamp0(std::cos(t));
  const double e = 1 - std::sin(t);
  if (i == 0) return static_cast<std::uint16_t>(static_cast<std::int32_t>((c * c + e) * 32764));
  // Integer division pairs the entries: 2 and 3 share f = 2, but their cosine exponents differ, 9
  // and 16.
  const double f = i / 2 + 1;
  const long double lobe = (ClampedPower(c, (i + 1.0) * (i + 1.0)) + f * ClampedPower(e, f)) / (f + 1) * 65528;
  return static_cast<std::uint16_t>(static_cast<std::int32_t>(lobe));
}

std::uint16_t LobeAt(const std::uint16_t* table, int index) {
  if (index >= kLobeEntries) {
    Renderer().ReportError(18);
    index = kLobeEntries - 1;
  }
  return table[index];
}

}  // namespace

// Element 0 holds the entry count, so column 0 is the element after it.
PaletteColor* RowColours() { return colours ? colours.get() + 1 : nullptr; }
std::uint16_t* RowDepths() { return depths.get(); }
std::uint16_t* RowValues() { return values.get(); }
std::uint16_t* RowScanValues() { return scanValues.get(); }

// Returns 0 even if an allocation fails; the failure shows as a null accessor, or as a
// RowScanLength of 0.
int AllocRowBuffers() {
  if (!colours) {
    Allocate(colours, kMaxRasterWidth + 8);
    if (colours) {
      const std::uint32_t count = kMaxRasterWidth + 7;
      colours[0] = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
                    static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
    }
  }
  Allocate(depths, kMaxRasterWidth + 11);
  Allocate(values, kMaxRasterWidth + 11);
  Allocate(scanValues, kMaxRasterWidth + 3);
  RowScanLength = scanValues ? kMaxRasterWidth + 3 : 0;
  BuildHighlightTables();
  BackgroundPictureShown = 0;
  return 0;
}

int FreeRowBuffers() {
  colours.reset();
  depths.reset();
  values.reset();
  scanValues.reset();
  RowScanLength = 0;
  return 0;
}

// The lambda lets a failed allocation skip the remaining highlight tables while
// BuildSoftDiffuseTable still runs. Existing handles are reused and refilled.
void BuildHighlightTables() {
  [] {
    if (FalloffBytes == -1 && PoolAlloc(128 * 64, 0, 1, &FalloffBytes) != 0) return;
    std::uint8_t* bytes = PoolBase(FalloffBytes);
    for (int r = 0; r < 128; ++r) {
      const double base = 1.0 - r * 0.007874015748031496;
      const long double p = ClampedPower(base, 2);
      // The falloff goes from 209 at row 0, column 0 (255 * 0.8205) to nearly 0 in row 127.
      for (int i = 0; i < 64; ++i)
        bytes[r * 64 + i] = static_cast<std::uint8_t>(static_cast<std::int32_t>((255 - 4 * i) * p * 0.8205128205128205L));
    }
    if (HighlightLobes == -1 && PoolAlloc(kLobeEntries, 0, 2, &HighlightLobes) != 0) return;
    auto* lobes = reinterpret_cast<std::uint16_t*>(PoolBase(HighlightLobes));
    for (int r = 0; r < 128; ++r) {
      // Row r stands for r * pi / 254, so row 127 is a quarter turn. HighlightLookup inverts this,
      // and both must change together.
      const double t = r * kPi * 0.003937007874015748;
      for (int i = 0; i < kLobeColumns; ++i) lobes[r * kLobeColumns + i] = LobeEntry(i, t);
    }
  }();
  BuildSoftDiffuseTable();
}

// Levels below 5 leave a unchanged. Columns group a by fours and b picks the row: a = 100, b = 0
// reads entry 25, which is 127; at level 32 that adds 127 * 32 / 64 = 63, giving 163.
std::uint16_t Brighten(int a, int b) {
  const int level = HighlightLevel;
  if (level < 5) return static_cast<std::uint16_t>(a);
  const std::uint8_t* table = FalloffBytes == -1 ? nullptr : PoolBase(FalloffBytes);
  if (!table) {
    const std::int32_t raised = level * (256 - a) * (128 - b) * (128 - b) / 78;
    return static_cast<std::uint16_t>(a + (raised >> 14));
  }
  std::uint16_t index = static_cast<std::uint16_t>(b * 64 + a / 4);
  if (index > 8191) {
    Renderer().ReportError(17);
    index = 8191;
  }
  return static_cast<std::uint16_t>(a + ((table[index] * level) >> 6));
}

std::uint16_t HighlightLookup(int a, double angle) {
  const auto* table = HighlightLobes == -1 ? nullptr : reinterpret_cast<const std::uint16_t*>(PoolBase(HighlightLobes));
  if (!table) return LobeEntry(a, angle);
  const double d = angle / kPi * 254;
  const int row = static_cast<int>(d);
  const int index = static_cast<std::uint16_t>(a + kLobeColumns * row);
  // The last row has no successor to interpolate with. Elsewhere pi / 4 gives 63.5, the average of
  // rows 63 and 64.
  if (row == 127) return LobeAt(table, index);
  const double fraction = d - row;
  const double first = LobeAt(table, index);
  const double second = LobeAt(table, index + kLobeColumns);
  return static_cast<std::uint16_t>(static_cast<std::int32_t>((1 - fraction) * first + fraction * second));
}

// The column must lie within the row buffers, as it is not checked here.
void BlendIntoRow(int kind, int column, std::uint16_t depth, int red, int green, int blue) {
  PaletteColor* row = RowColours();
  std::uint16_t* rowDepths = RowDepths();
  if (!row || !rowDepths || (kind != kBlendBehind && kind != kBlendInFront)) return;
  const std::uint32_t range = BlendRange;
  const std::uint32_t stored = rowDepths[column];
  PaletteColor& pixel = row[column];
  auto mix = [](std::uint8_t& channel, std::uint32_t oldWeight, int value, std::uint32_t newWeight) {
    channel = static_cast<std::uint8_t>(channel * oldWeight / 256 + static_cast<std::uint32_t>(value) * newWeight / 256);
  };
  if (kind == kBlendBehind) {
    // Equal depths mix half and half, and the new colour fades out as it falls behind. With stored
    // 1000 and range 64, depth 1032 gives w = 64, a quarter new. The sum is unsigned, so depth may
    // exceed stored by at most range.
    const std::uint32_t w = range == 0 ? 128 : (stored - depth + range) * 128 / range;
    mix(pixel.blue, 256 - w, blue, w);
    mix(pixel.green, 256 - w, green, w);
    mix(pixel.red, 256 - w, red, w);
    return;
  }
  // Here w weighs the old colour: with stored 1000 and range 64, depth 968 leaves it 64 of 256 and
  // gives the new colour 192.
  const std::uint32_t w = range == 0 ? 128 : (depth - stored + range) * 128 / range;
  mix(pixel.blue, w, blue, 256 - w);
  mix(pixel.green, w, green, 256 - w);
  mix(pixel.red, w, red, 256 - w);
  // Only a colour in front takes over the pixel's depth; one blended behind leaves the nearer
  // depth in place for later blends.
  rowDepths[column] = depth;
}
