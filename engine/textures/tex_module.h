// The texture module's records and state: the texture list read from
// "qndtex.dat", the current texture with its three layers, the buffers they
// share and the tables the generators look up.
#pragma once

#include <platform/types.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "transdib/texture_table.h"

namespace textures {

enum ValueType : BYTE { kInteger = 0, kReal = 1, kChoice = 2, kColorTable = 3 };
constexpr BYTE kAbsent = 255;
constexpr BYTE kValueOnly = 0;

// One parameter: numbers are default, current, minimum, maximum and the two
// further numbers; integer and choice parameters hold whole values.
struct Param {
  char name[24] = {};
  WORD id = 0;
  BYTE flags = 0;
  BYTE kind = kAbsent;
  BYTE type = kReal;
  std::array<double, 6> numbers{};
  double current() const { return numbers[1]; }
  LONG whole() const;
};

struct ColorTable {
  char name[24] = {};
  WORD id = 0;
  BYTE flags = 0;
  BYTE kind = kAbsent;
  std::vector<texColorEntry> entries;
};

// Layer parameters x01..x14 by their last two digits.
enum LayerParam {
  kExponent = 1, kP2 = 2, kP3 = 3, kP4 = 4, kStretch = 5, kRelief = 6, kLight = 7, kSeed = 8,
  kGenerator = 9, kCount = 10, kCurve = 11, kRepeat = 12, kStart = 13, kEnd = 14,
};

struct Texture;

struct Layer {
  Texture* owner = nullptr;
  bool regenerate = true;
  BYTE* buffer = nullptr;
  size_t bufferSize = 0;
  std::array<Param, 14> params;
  ColorTable colors;
  Param& p(LayerParam which) { return params[which - 1]; }
  const Param& p(LayerParam which) const { return params[which - 1]; }
};

struct Texture {
  char name[32] = {};
  std::string section;  // the list file's section, kept whole
  WORD id = 0;
  SHORT composition = 1;
  WORD flags = 0;
  std::array<Layer, 3> layers;
  LONG renderSize = 128;
  LONG outWidth = 128;
  LONG outHeight = 128;
  Param seamless, mirror, blend, sharedSeed;  // parameters 1, 2, 3 and 4
};

constexpr WORD kDefinitionRead = 1;

// The built-in template every new record starts from.
std::unique_ptr<Texture> NewTexture();
// The parameter with that id in the texture, or null.
Param* FindParam(Texture& texture, LONG id);
// The layer that owns a layer parameter id (101.., 201.., 151..), or null.
Layer* OwningLayer(Texture& texture, LONG id);
ColorTable* FindColorTable(Texture& texture, LONG id);

// The pseudo-random generator all generators share.
struct Random {
  uint32_t state = 12345;
  LONG Draw();
  LONG Next(LONG a, LONG b);
  LONG Gauss();
};

// What a generator works with: the layer, its levels, the height field and
// the module's tables.
struct Work {
  Texture& texture;
  Layer& layer;
  LONG n;  // render size, halved under mirror
  BYTE* levels;
  std::vector<int32_t>& field;  // column-major, stride fieldStride
  LONG fieldStride;
  int32_t smallest = 2000000000;
  int32_t largest = -2000000000;
  LONG zeroSteps = 0;

  int32_t& Q(LONG x, LONG y) { return field[static_cast<size_t>(x) * fieldStride + y]; }
  BYTE& L(LONG x, LONG y) { return levels[static_cast<size_t>(y) * n + x]; }
  double Real(LayerParam which) const;
  double Norm(LayerParam which) const;  // (value - minimum) / (maximum - minimum)
  LONG Int(LayerParam which) const;
  bool Seamless() const { return texture.seamless.current() != 0; }
  void Enter(int32_t v);       // into smallest and largest, counting a zero step
  void Step(LONG units);       // a progress report
  void Put(LONG x, LONG y, int32_t v) { Q(x, y) = v; Enter(v); }
};

struct Module {
  bool initialised = false;
  HINSTANCE instance = 0;
  std::string defaultFile;
  std::string currentFile;
  std::vector<std::unique_ptr<Texture>> list;
  size_t cursor = 0;
  Texture* current = nullptr;
  LONG currentId = -1;
  LONG currentComposition = -1;
  // Shared buffers of the current texture.
  std::array<std::vector<BYTE>, 3> buffers;
  std::vector<int32_t> field;
  LONG fieldStride = 0;
  size_t bufferSize = 0;
  // Tables and the transfer curve.
  std::array<double, 361> sines{};
  std::array<LONG, 256> directions{};
  std::array<int32_t, 4097> curve{};
  LONG curveKind = -1;
  double curveKey[4] = {0, 0, 0, -1.0};
  Random random;
  LONG zeroReports = 0;
  LONG progressN = 1;
  LONG progressLeft = 0;  // units of the announced total not reported yet
};

Module& module();
bool EnsureInitialised();
void BuildTables(Module& m);
void FreeAll(Module& m);
// Sizes the shared buffers for the texture at render size n and attaches them.
bool SizeBuffers(Texture& texture, LONG n);
void DetachBuffers(Texture& texture);
void MarkAll(Texture& texture);

// Lookups of the one-degree sine table.
double Sin(double radians);
double Cos(double radians);
// Round half away from zero, held to what 32-bit sums can carry.
int64_t Round(double v);
LONG Clamp32(int64_t v);

// The progress callbacks; a zero report counts as one N-th of a unit.
void ReportStep(LONG units);

// Builds the layer's transfer curve when its key changed.
void BuildCurve(Layer& layer);
// Normalises, shapes, stretches and embosses the height field into levels.
void PostProcess(Work& work, LONG stretch);
// Runs the layer's generator; false for kinds that generate nothing.
bool RunGenerator(Work& work);
// The generators of the two families.
bool RunHeightField(Work& work, LONG kind);
bool RunPattern(Work& work, LONG kind);
void Fractal(Work& work);

}  // namespace textures
