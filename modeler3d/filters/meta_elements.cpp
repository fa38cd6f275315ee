#include "filters/meta_elements.h"

#include <cmath>
#include <cstdio>

#include <platform/user/message_box.h>

#include "filters/filter_links.h"
#include "images/scene_context.h"

namespace {

void Show(const std::string& text) { MessageBoxA(0, text.c_str(), "draw", MB_OK); }

std::string CornersText(const char* format, const MetaCorners& c) {
  char text[160];
  std::snprintf(text, sizeof text, format, c.x1, c.y1, c.x2, c.y2);
  return text;
}

}  // namespace

void MetaElement::AddChild(std::unique_ptr<MetaElement>) {}

// Last child first, so that the first lies in front; Escape in the message
// pump after a child stops the rest.
void MetaContainerElement::Convert(const MetaMapping& mapping) {
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    (*child)->Convert(mapping);
    if (PumpPendingMessages()) AbortState = 1;
    if (AbortState) return;
  }
}

int MetaContainerElement::CountPrimitives() const {
  int total = 0;
  for (const auto& child : children_) total += child->CountPrimitives();
  return total;
}

int MetaContainerElement::CountPolygons() const {
  int total = 0;
  for (const auto& child : children_) total += child->CountPolygons();
  return total;
}

void MetaContainerElement::CollectPolygons(MetaPolygonCollector& collector) {
  for (const auto& child : children_) child->CollectPolygons(collector);
}

void MetaContainerElement::RemoveElement(MetaElement* element) {
  for (auto child = children_.begin(); child != children_.end(); ++child) {
    if (child->get() == element) {
      (void)child->release();
      children_.erase(child);
      return;
    }
    (*child)->RemoveElement(element);
  }
}

void MetaContainerElement::Dump() const {
  for (const auto& child : children_) child->Dump();
}

void MetaVdcExtent::Dump() const {
  Show(CornersText("VDC Extent Data Reached - x1:%.2f, y1:%.2f : x2:%.2f, y2:%.2f", corners));
}

void MetaDeviceViewport::Dump() const {
  Show(CornersText("Device Viewport Data Reached - x1:%.2f, y1:%.2f : x2:%.2f, y2:%.2f", corners));
}

void MetaViewportSpecMode::Dump() const {
  char text[96];
  std::snprintf(text, sizeof text, "Device Viewport Spec. Mode - mode:%.d, Scale:%.2f", mode, scale);
  Show(text);
}

MetaCharOrientation::MetaCharOrientation(double upX, double upY, double baseX, double baseY)
    : upX(upX), upY(upY), baseX(baseX), baseY(baseY), angle(0.0) {
  if (baseY != 0.0) {
    angle = std::atan2(baseY, baseX) * 180.0 / 3.141592654;
    if (angle < 0.0) angle += 360.0;
  }
}

void MetaPicture::Dump() const {
  Show("Picture Reached");
  if (viewport) viewport->Dump();
  if (extent) extent->Dump();
  if (specMode) specMode->Dump();
  MetaContainerElement::Dump();
}

void MetaSegment::Dump() const {
  Show("Segment Reached");
  MetaContainerElement::Dump();
}

void MetaFigure::Dump() const {
  Show("Figure Reached");
  MetaContainerElement::Dump();
}

void MetaPolygonSet::Dump() const {
  Show("Polygon Set Reached");
  MetaContainerElement::Dump();
}

void MetaPolyline::Dump() const { Show("Polyline Reached: " + std::to_string(count)); }

void MetaPolygon::AddPoint(const MetaPointRecord& point) {
  for (const MetaPointRecord& held : points)
    if (std::fabs(held.x - point.x) < 0.001 && std::fabs(held.y - point.y) < 0.001) return;
  points.push_back(point);
}

void MetaPolygon::Dump() const { Show("Polygon Reached: " + std::to_string(points.size())); }

const MetaCharOrientation* MetaTextBlock::Orientation() const {
  if (ownOrientation) return ownOrientation.get();
  return group ? group->orientation.get() : nullptr;
}

void MetaTextBlock::Dump() const { Show("TextBlock Reached: " + characters); }

void MetaTextGroup::Dump() const {
  Show("Text Group Reached");
  MetaContainerElement::Dump();
}
