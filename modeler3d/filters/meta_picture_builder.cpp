#include "filters/meta_picture_builder.h"

#include "filters/filter_codec.h"

MetaPictureBuilder::MetaPictureBuilder(int32_t mode) : mode_(mode) {}

MetaPictureBuilder::~MetaPictureBuilder() = default;

int MetaPictureBuilder::AddTopLevel(std::unique_ptr<MetaElement> element) {
  topLevel_.push_back(std::move(element));
  return static_cast<int>(topLevel_.size()) - 1;
}

MetaElement* MetaPictureBuilder::PopContainer() {
  if (open_.empty()) return nullptr;
  MetaElement* top = open_.back();
  open_.pop_back();
  return top;
}

int32_t MetaPictureBuilder::TakeTextPath() {
  const int32_t path = textPath_;
  textPath_ = 0;
  return path;
}

void MetaPictureBuilder::SetCellArrayImage(std::unique_ptr<FilterCodec> image) { image_ = std::move(image); }

std::unique_ptr<FilterCodec> MetaPictureBuilder::TakeCellArrayImage() { return std::move(image_); }

double MetaPictureBuilder::NextDepth() {
  if (!depthLayering_) return 0.0;
  const double depth = nextDepth_;
  nextDepth_ -= depthStep_;
  return depth;
}

int MetaPictureBuilder::CountPrimitives() const {
  int total = 0;
  for (const auto& element : topLevel_) total += element->CountPrimitives();
  return total;
}

int MetaPictureBuilder::PictureCount() const {
  int count = 0;
  for (const auto& element : topLevel_) count += dynamic_cast<const MetaPicture*>(element.get()) != nullptr;
  return count;
}

void MetaPictureBuilder::DumpAll() const {
  for (const auto& element : topLevel_) element->Dump();
}

void MetaPictureBuilder::DeleteAll() {
  open_.clear();
  topLevel_.clear();
}
