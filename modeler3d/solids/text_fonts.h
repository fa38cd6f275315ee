// Text fonts: typed characters become glyph mesh objects, one text's objects
// kept together in a group, with a pen that moves along the text line in one
// of four orientations. Type 1 faces read their outlines from the Type 1
// font manager, every other face from the system's glyph outlines.
#pragma once

#include <platform/atm.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "geometry/vector3.h"
#include "solids/mesh_builder.h"

struct FontDescription {
  std::int32_t weight = 400;
  std::int32_t italic = 0;
  double pointSize = 0;
  std::string faceName;
  const LOGFONTA* logFont = nullptr;
  std::int32_t escapement = 0;
};

struct TextPlacement {
  float unused = 0;
  std::int32_t orientation = 0;
  double angle = 0;
  float axisEnd[3] = {0, 0, 0};
  float axisStart[3] = {0, 0, 0};
  std::uint8_t color[4] = {0, 0, 0, 1};
};

// What a text font needs of the active model view and the camera.
class TextFontServices {
 public:
  virtual ~TextFontServices() = default;
  // Request 16: the window of the main frame's active model view, or 0.
  virtual HWND ActiveModelView() = 0;
  // Requests 9 and 10 switch the main frame's tool, 11 refreshes the render
  // device after the selected objects changed.
  virtual void Request(int code) = 0;
  // Report 20 (font refused) or 21 (out of memory) in a message box.
  virtual void Report(int code) = 0;
  virtual double Zoom() = 0;
  // The profile value "Main Window" / "Orientation" ("LeftToRight" when unset).
  virtual std::string OrientationSetting() = 0;
  // Depth of the plane through the camera's target, in screen units.
  virtual float GlyphDepth() = 0;
  // A screen point at a depth to the world, then through the inverse camera
  // rotation and transform.
  virtual Vector3 ScreenPointToWorld(float x, float y, float depth) = 0;
};

TextFontServices& TextServices();
// nullptr restores the built-in services, which have no view.
void InstallTextFontServices(TextFontServices* services);

// Program-wide text state, shared by every font object.
extern std::int32_t TextOrientation;
extern std::int16_t PenX;
extern std::int16_t PenY;
extern std::int16_t LineStartX;
extern std::int16_t LineStartY;
extern std::int32_t GlyphBuildInProgress;

void AdvancePen(std::int32_t dx, std::int32_t dy);
void StartNewLine(std::int32_t lineHeight, std::int32_t averageWidth);

// Point flags of the contour being built.
inline constexpr std::int32_t kPointFree = 0;
inline constexpr std::int32_t kPointEmit = 1;
inline constexpr std::int32_t kPointDropped = 2;

class TextFont {
 public:
  TextFont(const TextFont&) = delete;
  TextFont& operator=(const TextFont&) = delete;

  virtual int AddOutlinePoint(float x, float y, float depth);
  virtual int BuildGlyph(HDC dc, MeshBuilder& builder, float depth) = 0;
  virtual void AddCharacter(HDC dc, int code, int quiet, const TextPlacement* placement);
  virtual ~TextFont();
  virtual double GetFontHeight() const = 0;
  virtual void SetOrientation(std::int32_t orientation);

  HFONT GetGdiFont() const { return font_; }
  std::int32_t GetAscent() const { return ascent; }
  std::int16_t GetFirstObject() const { return firstObject; }
  std::int16_t GetGroupObject() const { return groupObject; }
  std::int32_t EntryCount() const { return entryCount; }

  void TypeKey(HDC dc, int key, int quiet, const TextPlacement* placement);
  // Everything typed so far built again in this font; its first character
  // takes `colour` (when given), which the font hands on to the others.
  void RebuildText(HDC dc, const std::uint8_t* colour = nullptr);
  std::int32_t CopyLayoutFrom(const TextFont& other, int rescale, double oldZoom);
  void Clear();
  void NewLine();
  void DeleteCharacter(std::int32_t i);
  double ScaleForSize(double x) const;
  void MeasureMetrics(HFONT font, HDC dc);

  // Contour bookkeeping shared by the glyph readers.
  void MergeClosePoints();
  int EmitContourPoints(MeshBuilder& builder);
  static bool PointsCoincide(const MeshPoint& a, const MeshPoint& b);
  int FlattenQuadratic(const POINTFX& p0, const POINTFX& p1, const POINTFX& p2, float depth);
  int FlattenCubic(const POINTFX& p0, const POINTFX& p1, const POINTFX& p2, const POINTFX& p3, float depth);
  bool AllocateContour(std::size_t capacity);
  void FreeContour();
  // Contours of native outline records (polygon headers with line and
  // quadratic spline records) and of the Type 1 writer's records, handed to
  // the builder; -1 for a damaged record, with the contour under way left open.
  int DecodeNativeOutline(std::span<const std::uint8_t> data, MeshBuilder& builder, float depth);
  int DecodeAtmOutline(std::span<const std::uint8_t> data, MeshBuilder& builder, float depth);

  // A character's native outline and metrics as the font selected into the
  // DC gave them, kept by character with that font's description, so that a
  // character typed again reads no outline; a font that differs in any field
  // reads its own. Null when the system has no outline for it.
  struct NativeOutline {
    LOGFONTA font{};
    GLYPHMETRICS metrics{};
    std::vector<std::uint8_t> data;
  };
  const NativeOutline* ReadNativeOutline(HDC dc, int code);
  std::map<int, NativeOutline> nativeOutlines;

  float curveSteps = 4.0f;
  std::int32_t characterCode = 0;
  std::int32_t lineHeight = 0;
  std::int32_t averageWidth = 0;
  std::int32_t ascent = 0;
  std::int32_t entryCount = 0;
  std::int16_t firstObject = -1;
  std::int16_t groupObject = -1;
  // Layout entries 1 .. count (index 0 unused for models and codes); they grow as text is typed.
  std::vector<std::int32_t> modelEntries;
  std::vector<std::int32_t> codes;
  std::vector<std::int32_t> xAdvances;
  std::vector<std::int32_t> yAdvances;
  std::vector<MeshPoint> contourPoints;
  std::vector<std::int32_t> contourFlags;
  std::size_t contourCapacity = 0;
  std::size_t contourCount = 0;
  std::int32_t glyphOriginX = 0;
  std::int32_t glyphOriginY = 0;
  std::int32_t weight = 400;
  std::int32_t italic = 0;
  double pointSize = 0;
  std::string faceName;

 protected:
  TextFont() = default;
  // Construction steps 1-8 and 10; false when the system font could not be made.
  bool Create(const FontDescription& description, int useLogicalFont, bool type1);
  bool BuildCharacter(HDC dc, int code, const std::uint8_t* color);
  void GrowLayout(std::int32_t entries);

  HFONT font_ = 0;
};

class TrueTypeTextFont final : public TextFont {
 public:
  TrueTypeTextFont(const FontDescription& description, int useLogicalFont);
  int BuildGlyph(HDC dc, MeshBuilder& builder, float depth) override;
  double GetFontHeight() const override { return pointSize * 1.47; }
};

class Type1TextFont final : public TextFont {
 public:
  Type1TextFont(const FontDescription& description, int useLogicalFont);
  int BuildGlyph(HDC dc, MeshBuilder& builder, float depth) override;
  double GetFontHeight() const override { return pointSize * 1.35; }
  void ExtendBounds(float x, float y);
  int AddOutlinePoint(float x, float y, float depth) override;

  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  std::int32_t emptyBox = 1;
};

std::unique_ptr<TextFont> CreateTextFont(const FontDescription& description, int useLogicalFont);
bool IsType1Face(const std::string& faceName);

// Type 1 font manager binding ("ATMLIB"), made on first need and kept.
bool AtmIsRunning();
void AtmRelease();
int AtmFontSelected(HDC dc);
// Bytes of the outline records of the character (counting only when buffer is null); 0 when none.
std::uint32_t GetAtmOutline(HDC dc, int code, std::uint8_t* buffer, std::uint32_t size);

// The writer behind GetAtmOutline: the font manager's callbacks append the
// outline records; without a buffer they only count. A writer whose buffer
// was too small answers one byte more than it counted.
using AtmFixedPoint = ATMFixedPoint;
void ResetAtmWriter(std::uint8_t* buffer, std::uint32_t size);
std::uint32_t AtmWriterTotal();
int AtmMoveTo(const AtmFixedPoint* point, void* user);
int AtmLineTo(const AtmFixedPoint* point, void* user);
int AtmCurveTo(const AtmFixedPoint* p1, const AtmFixedPoint* p2, const AtmFixedPoint* p3, void* user);
int AtmClosePath(void* user);

// 16.16 fixed-point helpers of the outline readers.
double FixedToDouble(std::int32_t v);
std::int32_t DoubleToFixed(double x);
std::int32_t FixedMidpoint(std::int32_t a, std::int32_t b);
