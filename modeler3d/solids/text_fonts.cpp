/*
 * Turns typed characters into glyph mesh objects and keeps the record needed to take them back.
 * CreateTextFont asks IsType1Face which class to build, and that class's constructor runs Create
 * to make the system font and measure it. TypeKey then sends a key to AddCharacter, NewLine or
 * DeleteCharacter, which write or undo one layout entry and move the pen. Entry n keeps its model
 * and code at index n but its advances at n - 1. The pen and the orientation are globals shared by
 * all fonts. CopyLayoutFrom and RebuildText together carry a text over to another font.
 */
#include "solids/text_fonts.h"

#include <cmath>
#include <cstring>
#include <new>
#include <span>
#include <strings.h>

#include "geometry/model_deletion.h"
#include "geometry/object_display.h"
#include "geometry/object_grouping.h"
#include "geometry/object_matrices.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "images/view_messages.h"
#include "scene/current_object.h"

std::int32_t TextOrientation = 0;
std::int16_t PenX = 0;
std::int16_t PenY = 0;
// StartNewLine takes the pen back to this position on the axis the text runs along.
std::int16_t LineStartX = 0;
std::int16_t LineStartY = 0;
// 1 from just before a glyph is built until its undo step is recorded; also back to 0 when the
// glyph made no object.
std::int32_t GlyphBuildInProgress = 0;

namespace {

constexpr std::int32_t kUndoNewCharacter = 16;
constexpr int kAnimAttachedToGroup = 18;
constexpr std::uint8_t kGlyphModelType = 17;
// Below this size the font is made at 50 and its results are shrunk by pointSize * 0.02, that is
// pointSize / 50: size 12 gives 0.24.
constexpr double kSmallSize = 50.0;

// Without a view there is nothing to report to, no camera and no profile.
class NoViewServices : public TextFontServices {
 public:
  HWND ActiveModelView() override { return 0; }
  void Request(int) override {}
  void Report(int) override {}
  double Zoom() override { return 1.0; }
  std::string OrientationSetting() override { return "LeftToRight"; }
  float GlyphDepth() override { return 0; }
  Vector3 ScreenPointToWorld(float x, float y, float depth) override { return {x, y, depth}; }
};

NoViewServices builtInServices;
TextFontServices* installed = &builtInServices;

// Keeps the low 16 bits, so a pen that leaves the range wraps round instead of stopping at the
// end: 32770 becomes -32766.
std::int16_t Wrap16(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

// The index of the matching name is the value that AdvancePen and StartNewLine switch on. Case is
// ignored, and an unknown name counts as 0.
std::int32_t OrientationOf(const std::string& text) {
  static const char* const kNames[] = {"LeftToRight", "RightToLeft", "UpToDown", "DownToUp"};
  for (std::int32_t i = 0; i < 4; ++i)
    if (strcasecmp(text.c_str(), kNames[i]) == 0) return i;
  return 0;
}

// Makes the current object the only selected one.
void SelectCurrentAlone() {
  TheSelectionManager().Reset();
  TheSelectionManager().Select(CurrentObjectHandle, 0);
}

}  // namespace

TextFontServices& TextServices() { return *installed; }

// The services are not owned, so the caller keeps its object alive while it is installed. Falling
// back to the built-in object keeps the pointer from being null, which is why TextServices can
// dereference it unchecked.
void InstallTextFontServices(TextFontServices* services) { installed = services ? services : &builtInServices; }

// Only the distance along the text line counts: dy is ignored for orientations 0 and 1, dx for 2
// and 3, so a caller may pass both. Any other orientation leaves the pen where it is.
void AdvancePen(std::int32_t dx, std::int32_t dy) {
  switch (TextOrientation) {
    case 0: PenX = Wrap16(PenX + dx); break;
    case 1: PenX = Wrap16(PenX - dx); break;
    case 2: PenY = Wrap16(PenY - dy); break;
    case 3: PenY = Wrap16(PenY + dy); break;
    default: break;
  }
}

// Horizontal text steps down by lowering y, vertical text starts its next column further left.
// With orientation 0, LineStartX 10, the pen at (90, 200) and a line height of 17, the pen goes to
// (10, 183).
void StartNewLine(std::int32_t lineHeight, std::int32_t averageWidth) {
  switch (TextOrientation) {
    case 0:
      PenX = LineStartX;
      PenY = Wrap16(PenY - lineHeight);
      break;
    case 1:
      PenX = Wrap16(LineStartX + averageWidth);
      PenY = Wrap16(PenY - lineHeight);
      break;
    case 2:
      PenX = Wrap16(PenX - averageWidth);
      PenY = LineStartY;
      break;
    case 3:
      PenX = Wrap16(PenX - averageWidth);
      PenY = Wrap16(LineStartY - lineHeight);
      break;
    default: break;
  }
}

TextFont::~TextFont() {
  if (font_ != 0) DeleteObject(font_);
}

void TextFont::SetOrientation(std::int32_t orientation) { TextOrientation = orientation; }

double TextFont::ScaleForSize(double x) const { return pointSize >= kSmallSize ? x : x * pointSize * 0.02; }

void TextFont::GrowLayout(std::int32_t entries) {
  // One more than the entry count because index 0 exists too. Entry 1024 needs 1025 elements, so
  // the 1024 that Clear set up double to 2048; all four vectors grow together and keep one length.
  const auto n = static_cast<std::size_t>(entries) + 1;
  if (modelEntries.size() >= n) return;
  const std::size_t grown = std::max(n, modelEntries.size() * 2);
  modelEntries.resize(grown, 0);
  codes.resize(grown, 0);
  xAdvances.resize(grown, 0);
  yAdvances.resize(grown, 0);
}

void TextFont::Clear() {
  modelEntries.assign(1024, 0);
  codes.assign(1024, 0);
  xAdvances.assign(1024, 0);
  yAdvances.assign(1024, 0);
  entryCount = 0;
  firstObject = groupObject = -1;
}

bool TextFont::Create(const FontDescription& d, int useLogicalFont, bool type1) {
  TextOrientation = OrientationOf(TextServices().OrientationSetting());
  Clear();
  weight = d.weight;
  italic = d.italic;
  pointSize = d.pointSize;
  faceName = d.faceName;
  // A size that is not a finite positive number makes no font.
  if (!std::isfinite(pointSize) || pointSize <= 0) {
    TextServices().Report(kViewMessageCreateFontFailed);
    return false;
  }
  // Size 12 is built at 50, so a TrueType face gets a height of 73 (73.5 cut off); size 72.9 is
  // cut to 72 first and gets 105.
  const double basis = pointSize >= kSmallSize ? std::trunc(pointSize) : kSmallSize;
  const auto height = static_cast<int>(basis * (type1 ? 1.35 : 1.47));
  const bool logical = useLogicalFont && d.logFont != nullptr;
  const int escapement = logical ? d.escapement : 0;
  const DWORD charset = logical ? d.logFont->lfCharSet : 1;
  const DWORD pitch = logical ? d.logFont->lfPitchAndFamily : 2;
  font_ = CreateFontA(height, 0, escapement, escapement, weight, static_cast<BYTE>(italic), 0, 0, charset, 2, 0, 2,
                      pitch, faceName.c_str());
  if (font_ == 0) {
    TextServices().Report(kViewMessageCreateFontFailed);
    return false;
  }
  const HWND view = TextServices().ActiveModelView();
  HDC dc = GetDC(view);
  // Without a device context the font is kept, but its type goes unchecked and the metrics stay
  // unmeasured.
  if (dc == 0) return true;
  HGDIOBJ old = SelectObject(dc, font_);
  if (type1 && AtmFontSelected(dc) == 0) {
    // The old font goes back in first, because GDI does not delete an object that is still
    // selected. Clearing font_ then keeps the destructor from deleting it again.
    SelectObject(dc, old);
    DeleteObject(font_);
    font_ = 0;
    ReleaseDC(view, dc);
    TextServices().Report(kViewMessageCreateFontFailed);
    return false;
  }
  // A face whose file cannot be read is stood in for by a face without
  // outlines, from which no character could be built: refused like a font
  // that could not be made.
  TEXTMETRICA realized{};
  if (!type1 && (GetTextMetricsA(dc, &realized) == 0 || (realized.tmPitchAndFamily & TMPF_TRUETYPE) == 0)) {
    SelectObject(dc, old);
    DeleteObject(font_);
    font_ = 0;
    ReleaseDC(view, dc);
    TextServices().Report(kViewMessageCreateFontFailed);
    return false;
  }
  SelectObject(dc, old);
  MeasureMetrics(font_, dc);
  ReleaseDC(view, dc);
  return true;
}

void TextFont::MeasureMetrics(HFONT font, HDC dc) {
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // Metrics read from the font made at size 50 are brought to the real size and cut to whole
  // units: a height of 73 at size 12 gives 17.52, stored as 17.
  lineHeight = static_cast<std::int32_t>(ScaleForSize(tm.tmHeight));
  averageWidth = static_cast<std::int32_t>(ScaleForSize(tm.tmAveCharWidth));
  ascent = static_cast<std::int32_t>(ScaleForSize(tm.tmAscent));
  SelectObject(dc, old);
}

TrueTypeTextFont::TrueTypeTextFont(const FontDescription& d, int useLogicalFont) { Create(d, useLogicalFont, false); }

Type1TextFont::Type1TextFont(const FontDescription& d, int useLogicalFont) { Create(d, useLogicalFont, true); }

// Null means the object could not be allocated. A font that Create refused still comes back as an
// object, with GetGdiFont() returning 0.
std::unique_ptr<TextFont> CreateTextFont(const FontDescription& d, int useLogicalFont) {
  if (IsType1Face(d.faceName))
    return std::unique_ptr<TextFont>(new (std::nothrow) Type1TextFont(d, useLogicalFont));
  return std::unique_ptr<TextFont>(new (std::nothrow) TrueTypeTextFont(d, useLogicalFont));
}

// Makes a throwaway font of the face and asks the Type 1 manager about the one selected into the
// desktop's context. A failure at any step answers false, which sends the face down the TrueType
// path.
bool IsType1Face(const std::string& faceName) {
  HFONT test = CreateFontA(100, 0, 0, 0, 400, 0, 0, 0, 1, 2, 0, 2, 2, faceName.c_str());
  if (test == 0) return false;
  const HWND desktop = GetDesktopWindow();
  HDC dc = GetDC(desktop);
  bool type1 = false;
  if (dc != 0) {
    HGDIOBJ old = SelectObject(dc, test);
    type1 = AtmIsRunning() && AtmFontSelected(dc) != 0;
    SelectObject(dc, old);
    ReleaseDC(desktop, dc);
  }
  DeleteObject(test);
  return type1;
}

// A null colour leaves the builder at its own default. On success AddCharacter picks up the new
// glyph through CurrentObjectHandle.
bool TextFont::BuildCharacter(HDC dc, int code, const std::uint8_t* color) {
  characterCode = code;
  const float depth = TextServices().GlyphDepth();
  std::unique_ptr<MeshBuilder> builder = color ? std::make_unique<MeshBuilder>(color) : std::make_unique<MeshBuilder>();
  BuildGlyph(dc, *builder, depth);
  builder->Build(kGlyphModelType, 0);
  // A glyph without contours makes no object; the previous one stays as it was.
  return builder->lastObject >= 0;
}

void TextFont::AddCharacter(HDC dc, int code, int quiet, const TextPlacement* placement) {
  // The pen before the glyph; the difference afterwards is the advance, however BuildGlyph moved
  // it.
  const std::int16_t keptX = PenX, keptY = PenY;
  const std::int32_t n = ++entryCount;
  GrowLayout(n);
  // Deletions can leave old handles behind, so they are dropped here: the first entry has no
  // earlier object to follow, and the second cannot have a group yet.
  if (n <= 2) groupObject = -1;
  if (n <= 1) firstObject = -1;
  const auto at = static_cast<std::size_t>(n);
  if (code == 32) {
    modelEntries[at] = -1;
    codes[at] = 32;
    // A space stores both measures and lets AdvancePen choose by orientation. DeleteCharacter
    // passes the same pair negated.
    xAdvances[at - 1] = averageWidth;
    yAdvances[at - 1] = lineHeight;
    AdvancePen(averageWidth, lineHeight);
    return;
  }
  GlyphBuildInProgress = 1;
  if (placement) SetOrientation(placement->orientation);
  const bool made = BuildCharacter(dc, code, placement ? placement->color : nullptr);
  if (!made) {
    GlyphBuildInProgress = 0;
    modelEntries[at] = -1;
    codes[at] = code;
    xAdvances[at - 1] = PenX - keptX;
    yAdvances[at - 1] = PenY - keptY;
    return;
  }
  if (pointSize < kSmallSize) {
    SelectCurrentAlone();
    ScaleSelection(glyphOriginX, glyphOriginY, pointSize * 0.02, 1, 0, 0, 0);
  }
  // A rotation that is not a finite number is refused like none at all.
  if (placement && placement->angle != 0 && std::isfinite(placement->angle)) {
    SelectCurrentAlone();
    RotateSelectionAboutAxis(placement->angle, placement->axisStart, placement->axisEnd, 1, 1);
  }
  // Each later glyph copies the first one's colour, so the text stays uniform and recolouring
  // needs to touch only the first.
  if (firstObject >= 0) std::memcpy(GetObjectRecord(CurrentObjectHandle)->color, GetObjectRecord(firstObject)->color, 4);
  if (quiet) {
    ReselectCurrentObject();
  } else {
    SelectOnlyObject(CurrentObjectHandle);
    UpdateCurrentObjectViewMatrix();
  }
  const std::int16_t current = CurrentObjectHandle;
  Services().RecordUndo(kUndoNewCharacter, current, {});
  GlyphBuildInProgress = 0;
  // The first glyph stands alone, the second is grouped with it, and from the third on glyphs are
  // attached to the existing group.
  if (firstObject < 0) {
    firstObject = current;
  } else if (groupObject < 0) {
    groupObject = GroupObjects(firstObject, current);
    Services().RecordUndo(kUndoNewCharacter, current, {});
  } else {
    const double none[7] = {};
    Services().AnimRecordChange(kAnimAttachedToGroup, current, none);
    AttachObjectToParent(groupObject, current);
  }
  // The model index is stored, not the object handle; DeleteCharacter looks the object up from it.
  modelEntries[at] = GetObjectRecord(current)->dataIndex;
  codes[at] = code;
  xAdvances[at - 1] = PenX - keptX;
  yAdvances[at - 1] = PenY - keptY;
}

void TextFont::NewLine() {
  const std::int32_t before = entryCount;
  GrowLayout(before + 1);
  // A line break cannot be undone by a distance, so this slot holds the absolute pen position.
  // With 3 entries the position goes to index 3 and the break becomes entry 4.
  xAdvances[static_cast<std::size_t>(before)] = PenX;
  yAdvances[static_cast<std::size_t>(before)] = PenY;
  const std::int32_t n = ++entryCount;
  if (n <= 2) groupObject = -1;
  if (n <= 1) firstObject = -1;
  modelEntries[static_cast<std::size_t>(n)] = -2;
  codes[static_cast<std::size_t>(n)] = 13;
  StartNewLine(lineHeight, averageWidth);
}

// Undoes one entry and puts the pen back where it was before it. Later entries are not moved down,
// so a text is taken apart from its end, as TypeKey and RebuildText do.
void TextFont::DeleteCharacter(std::int32_t i) {
  if (i <= 0 || i > entryCount) return;
  const auto at = static_cast<std::size_t>(i);
  const std::int32_t model = modelEntries[at];
  // Only positive values name a mesh; -2 is a line break, -1 a space or a glyph without contours,
  // 0 an empty slot.
  if (model > 0) {
    CurrentModelIndex = static_cast<std::int16_t>(model);
    RedrawCurrentObjectMode3();
    // The render device drops this glyph's mesh alone, before the models
    // after it move down, so that no other glyph has to be built again.
    const std::int16_t glyph = FindObjectOfModel(static_cast<std::int16_t>(model));
    if (glyph >= 0) Services().RenderDeviceForgetObjects(std::span<const std::int16_t>(&glyph, 1));
    DeleteModel(0, static_cast<std::int16_t>(model));
    CurrentObjectHandle = -1;
  }
  if (model == -2) {
    PenX = Wrap16(xAdvances[at - 1]);
    PenY = Wrap16(yAdvances[at - 1]);
  } else if (model == -1 && codes[at] == 32) {
    AdvancePen(-xAdvances[at - 1], -yAdvances[at - 1]);
  } else {
    // Holds even when the pen wrapped: from 32760 to -32766 stored -65526, and subtracting that
    // gives 32760 again.
    PenX = Wrap16(PenX - xAdvances[at - 1]);
    PenY = Wrap16(PenY - yAdvances[at - 1]);
  }
  modelEntries[at] = 0;
  entryCount -= 1;
  int models = 0;
  for (std::int32_t k = 0; k <= entryCount; ++k)
    if (modelEntries[static_cast<std::size_t>(k)] > 0) ++models;
  // With fewer than two glyphs left there is nothing to group, so the next glyph forms a new group
  // with firstObject.
  if (models < 2) groupObject = -1;
}

void TextFont::TypeKey(HDC dc, int key, int quiet, const TextPlacement* placement) {
  if (placement) TextServices().Request(kViewStatusSelectTextTool);
  if (key == 8) {
    if (entryCount != 0) DeleteCharacter(entryCount);
  } else if (key == 13) {
    NewLine();
  } else {
    AddCharacter(dc, key, quiet, placement);
  }
  if (placement) {
    TextServices().Request(kViewStatusSelectSelectionTool);
    SetCurrentObject(groupObject >= 0 ? groupObject : firstObject);
  }
}

void TextFont::RebuildText(HDC dc, const std::uint8_t* colour) {
  TextServices().Request(kViewStatusUpdateSelection);
  const std::int32_t n = entryCount;
  // Going backwards also walks the pen back to where the text began, which is where the rebuilding
  // starts.
  for (std::int32_t i = n; i >= 1; --i) DeleteCharacter(i);
  entryCount = 0;
  firstObject = groupObject = -1;
  // DeleteCharacter leaves the codes in place, so they can still be read here. They are copied
  // because AddCharacter and NewLine write to the same vector.
  const std::vector<std::int32_t> kept(codes.begin(), codes.begin() + n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (kept[static_cast<std::size_t>(i)] == 13) {
      NewLine();
    } else {
      // Noted before the call, which may set firstObject. Leading spaces and empty glyphs leave it
      // negative, so the colour waits for the first real object.
      const bool first = firstObject < 0;
      AddCharacter(dc, kept[static_cast<std::size_t>(i)], 1, nullptr);
      if (first && colour && firstObject >= 0) std::memcpy(GetObjectRecord(firstObject)->color, colour, 4);
    }
    TextServices().Request(kViewStatusUpdateSelection);
  }
}

std::int32_t TextFont::CopyLayoutFrom(const TextFont& other, int rescale, double oldZoom) {
  entryCount = other.entryCount;
  GrowLayout(entryCount);
  // A zoom going from 2 to 1 gives 0.5, so an advance of 9 becomes 4. Without rescaling, or with
  // an old zoom of 0, the advances are copied unchanged.
  const double factor = rescale && oldZoom != 0 ? TextServices().Zoom() / oldZoom : 1.0;
  for (std::int32_t i = 1; i <= entryCount; ++i) {
    // Both fonts now name the same models, so RebuildText on this one deletes the glyphs the other
    // made before building its own.
    modelEntries[static_cast<std::size_t>(i)] = other.modelEntries[static_cast<std::size_t>(i)];
    codes[static_cast<std::size_t>(i)] = other.codes[static_cast<std::size_t>(i)];
  }
  for (std::int32_t i = 0; i < entryCount; ++i) {
    xAdvances[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(other.xAdvances[static_cast<std::size_t>(i)] * factor);
    yAdvances[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(other.yAdvances[static_cast<std::size_t>(i)] * factor);
  }
  return entryCount;
}
