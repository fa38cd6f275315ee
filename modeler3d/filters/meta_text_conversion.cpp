// Imported text becomes 3D text: each block typed with its font at the
// screen point of its group's origin, the missing faces replaced by the
// import's substitute, every block's objects put into the import group.
#include <memory>
#include <string>

#include <platform/gdi.h>
#include <platform/user.h>

#include "filters/filter_links.h"
#include "filters/meta_conversion.h"
#include "filters/meta_elements.h"
#include "filters/meta_picture_builder.h"
#include "images/scene_context.h"
#include "images/view_messages.h"
#include "solids/text_fonts.h"

namespace {

// Client height used when no model view is active.
constexpr int kDefaultClientHeight = 480;
constexpr double kSmallestPixelHeight = 8.0;

// Shared by every text conversion; its face name stays between imports.
FontDescription importFont;

class MetaTextBuilder {
 public:
  MetaTextBuilder(MetaTextGroup& group, const MetaMapping& mapping) : group_(group), mapping_(mapping) {}

  void Convert();

 private:
  bool MakeFont(const std::string& face);
  bool SelectFont(const MetaTextBlock& block);
  bool FallbackFont();
  void Type(const MetaTextBlock& block);

  MetaTextGroup& group_;
  const MetaMapping& mapping_;
  std::unique_ptr<TextFont> font_;
};

bool MetaTextBuilder::MakeFont(const std::string& face) {
  importFont.faceName = face;
  font_.reset();
  font_ = Links().CreateTextFont(importFont);
  if (font_ && font_->GetGdiFont()) return true;
  font_.reset();
  return false;
}

bool MetaTextBuilder::SelectFont(const MetaTextBlock& block) {
  FilterLinks& links = Links();
  const double height = block.charHeight * mapping_.yScale;
  const int client = links.GetActiveViewSurface() && links.ViewClientHeight() > 0 ? links.ViewClientHeight()
                                                                                   : kDefaultClientHeight;
  double pixels = mapping_.viewHeight != 0.0 ? height * client / mapping_.viewHeight : 0.0;
  if (pixels < kSmallestPixelHeight) pixels = kSmallestPixelHeight;
  const MetaFontRecord record = block.font ? *block.font : MetaFontRecord();
  importFont.weight = record.weight >= 6 && record.weight <= 9 ? 700 : 400;
  importFont.italic = record.posture == 2 ? 1 : 0;
  importFont.pointSize = pixels;
  importFont.faceName = record.faceName;
  if (!links.FaceInstalled(record.faceName)) return false;
  return MakeFont(record.faceName);
}

bool MetaTextBuilder::FallbackFont() {
  MetaPictureBuilder* context = group_.context;
  std::string face = importFont.faceName;
  if (context && context->MissingFontQuestion()) {
    int32_t keepAsking = 0;
    Links().AskMissingFont(&face, &keepAsking);
    context->SetSubstituteFont(face.c_str());
    if (keepAsking == 0) context->SetMissingFontQuestion(0);
  } else if (context) {
    face = context->SubstituteFont();
  }
  return MakeFont(face);
}

void MetaTextBuilder::Type(const MetaTextBlock& block) {
  HWND view = Links().ActiveModelView();
  if (!view) return;
  HDC dc = GetDC(view);
  if (!dc) return;
  const HGDIOBJ old = SelectObject(dc, font_->GetGdiFont());
  if (const MetaTextAlignment* alignment = group_.alignment.get()) {
    std::string all;
    for (const auto& child : group_.Children())
      if (child->IsText()) all += static_cast<const MetaTextBlock&>(*child).characters;
    SIZE extent{0, 0};
    GetTextExtentPoint32A(dc, all.c_str(), static_cast<int>(all.size()), &extent);
    if (alignment->horizontal == 2) PenX = static_cast<int16_t>(PenX - extent.cx / 2);
    if (alignment->horizontal == 3) PenX = static_cast<int16_t>(PenX - extent.cx);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    if (alignment->vertical == 2) PenY = static_cast<int16_t>(PenY - metrics.tmAscent);
    if (alignment->vertical == 3) PenY = static_cast<int16_t>(PenY - metrics.tmAscent / 2);
    if (alignment->vertical == 5) PenY = static_cast<int16_t>(PenY + metrics.tmDescent);
  }
  TextPlacement placement;
  placement.orientation = group_.path;
  const MetaCharOrientation* orientation = block.Orientation();
  placement.angle = orientation ? orientation->angle : 0.0;
  if (placement.angle != 0.0) {
    const Vector3 centre = MapPoint(mapping_, group_.origin.x, group_.origin.y, 0.0);
    placement.axisStart[0] = placement.axisEnd[0] = centre.x;
    placement.axisStart[1] = placement.axisEnd[1] = centre.y;
  }
  placement.color[0] = block.colour.red;
  placement.color[1] = block.colour.green;
  placement.color[2] = block.colour.blue;
  placement.color[3] = 1;
  for (unsigned char c : block.characters) font_->TypeKey(dc, c, 0, &placement);
  SelectObject(dc, old);
  ReleaseDC(view, dc);
}

void MetaTextBuilder::Convert() {
  FilterLinks& links = Links();
  links.ModelPointToScreen(MapPoint(mapping_, group_.origin.x, group_.origin.y, 0.0), &PenX, &PenY);
  MetaPictureBuilder* context = group_.context;
  for (const auto& child : group_.Children()) {
    if (!child->IsText()) continue;
    const auto& block = static_cast<const MetaTextBlock&>(*child);
    if (!SelectFont(block) && !FallbackFont()) continue;
    const int16_t before = links.CurrentObject();
    Type(block);
    if (context) {
      ++context->Converted();
      context->ReportProgress();
    }
    links.Notify(kViewStatusImportedObjectName);
    const int16_t made = font_->GetGroupObject() >= 0 ? font_->GetGroupObject() : font_->GetFirstObject();
    if (context && made >= 0 && made != before) {
      links.SetCurrentObject(made);
      context->GroupCurrentObject();
    }
    font_.reset();
  }
}

}  // namespace

void MetaTextGroup::Convert(const MetaMapping& mapping) { MetaTextBuilder(*this, mapping).Convert(); }
