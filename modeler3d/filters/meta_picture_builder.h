// The import context: one per import, filled by the device driver's
// callbacks while the filter plays its file, then converted (vector
// imports) or emptied of its cell-array image (raster imports).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "filters/meta_elements.h"
#include "images/palette.h"

class FilterCodec;
struct MetaMapping;

namespace import_mode {
inline constexpr int32_t kPostScript = 0;
inline constexpr int32_t kVector = 1;
inline constexpr int32_t kRaster = 2;
}  // namespace import_mode

class MetaPictureBuilder {
 public:
  explicit MetaPictureBuilder(int32_t mode);
  MetaPictureBuilder(const MetaPictureBuilder&) = delete;
  MetaPictureBuilder& operator=(const MetaPictureBuilder&) = delete;
  ~MetaPictureBuilder();

  int32_t Mode() const { return mode_; }

  int AddTopLevel(std::unique_ptr<MetaElement> element);
  // Attaches to the open container, else to the top-level list; answers the
  // element, which its new owner keeps.
  template <class Element>
  Element* Attach(std::unique_ptr<Element> element) {
    Element* kept = element.get();
    if (MetaElement* top = TopContainer())
      top->AddChild(std::move(element));
    else
      AddTopLevel(std::move(element));
    return kept;
  }
  void PushContainer(MetaElement* container) { open_.push_back(container); }
  MetaElement* PopContainer();
  MetaElement* TopContainer() const { return open_.empty() ? nullptr : open_.back(); }

  void SetFont(std::unique_ptr<MetaFontRecord> font) { font_ = std::move(font); }
  const MetaFontRecord* Font() const { return font_.get(); }
  void SetCharHeight(double height) { charHeight_ = height; }
  double CharHeight() const { return charHeight_; }
  void SetTextPath(int32_t path) { textPath_ = path; }
  int32_t TakeTextPath();
  void SetPendingOrientation(std::unique_ptr<MetaCharOrientation> orientation) {
    orientation_ = std::move(orientation);
  }
  std::unique_ptr<MetaCharOrientation> TakePendingOrientation() { return std::move(orientation_); }
  void SetPendingAlignment(std::unique_ptr<MetaTextAlignment> alignment) { alignment_ = std::move(alignment); }
  std::unique_ptr<MetaTextAlignment> TakePendingAlignment() { return std::move(alignment_); }

  void SetTextColour(MetaRgb c) { textColour_ = c; }
  void SetFillColour(MetaRgb c) { fillColour_ = c; }
  void SetLineColour(MetaRgb c) { lineColour_ = c; }
  void SetBackgroundColour(MetaRgb c) { backgroundColour_ = c; }
  MetaRgb TextColour() const { return textColour_; }
  MetaRgb FillColour() const { return fillColour_; }
  MetaRgb LineColour() const { return lineColour_; }
  MetaRgb BackgroundColour() const { return backgroundColour_; }

  // Replaces (and deletes) the image held before.
  void SetCellArrayImage(std::unique_ptr<FilterCodec> image);
  FilterCodec* GetCellArrayImage() const { return image_.get(); }
  std::unique_ptr<FilterCodec> TakeCellArrayImage();
  void SetColourTable(PaletteRef palette) { colourTable_ = std::move(palette); }
  const PaletteRef& ColourTable() const { return colourTable_; }
  void SetSourceName(const char* name) { sourceName_ = name ? name : ""; }
  const std::string& SourceName() const { return sourceName_; }
  void SetHasRaster() { hasRaster_ = 1; }
  int32_t HasRaster() const { return hasRaster_; }

  void SetGroup(int16_t handle) { group_ = handle; }
  int16_t Group() const { return group_; }
  double NextDepth();
  void SetMissingFontQuestion(int32_t value) { missingFontQuestion_ = value; }
  int32_t MissingFontQuestion() const { return missingFontQuestion_; }
  void SetSubstituteFont(const char* name) { substituteFont_ = name ? name : ""; }
  const std::string& SubstituteFont() const { return substituteFont_; }

  void SetTotal(int32_t total) { total_ = total; }
  int32_t Total() const { return total_; }
  int32_t& Converted() { return converted_; }
  int CountPrimitives() const;
  int PictureCount() const;
  void DumpAll() const;
  void DeleteAll();

  const std::vector<std::unique_ptr<MetaElement>>& TopLevel() const { return topLevel_; }

  // Conversion into scene objects, picture by picture (numbered from 1).
  // ComputeMapping answers false for a picture without a usable VDC extent,
  // which is then not converted; width and height are not used.
  bool ComputeMapping(MetaMapping* mapping, double width, double height, int picture);
  void JoinPolygons(int picture);
  void ConvertPicture(const MetaMapping& mapping, int picture);
  void ReportProgress();
  void EndProgress();
  void PostProcessObjects();
  void Finish();
  // Puts the current object into the import group, making the group first.
  void GroupCurrentObject();

 private:
  int32_t mode_;
  std::vector<std::unique_ptr<MetaElement>> topLevel_;
  std::vector<MetaElement*> open_;
  int32_t total_ = 0;
  int32_t converted_ = 0;
  std::unique_ptr<MetaFontRecord> font_;
  double charHeight_ = 1.0;
  int32_t textPath_ = 0;
  std::unique_ptr<MetaCharOrientation> orientation_;
  std::unique_ptr<MetaTextAlignment> alignment_;
  MetaRgb textColour_, fillColour_, lineColour_;
  MetaRgb backgroundColour_{255, 255, 255};
  int32_t missingFontQuestion_ = 1;
  std::unique_ptr<FilterCodec> image_;
  PaletteRef colourTable_;
  std::string sourceName_;
  int32_t depthLayering_ = 1;
  double nextDepth_ = 0.0;
  double depthStep_ = 0.01;
  int16_t group_ = -1;
  MetaPicture* Picture(int number) const;
  std::string substituteFont_ = "Times New Roman";
  int32_t hasRaster_ = 0;
};
