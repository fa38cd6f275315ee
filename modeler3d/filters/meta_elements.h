// The imported picture model: the elements an import filter's CGI stream
// is recorded into, pictures, segments and figures as containers, lines,
// polygons and text as leaves, and the picture description.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MetaPictureBuilder;
class MetaPolygon;
struct MetaMapping;

struct MetaRgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const MetaRgb&) const = default;
};

// A point of the filters' point lists (24 bytes in the stream).
struct MetaPointRecord {
  double x = 0.0;
  double y = 0.0;
  int32_t edge = 0;
  int32_t reserved = 0;
};

// Points no further apart than 0.001 in x and in y are one point.
bool PointsCoincide(const MetaPointRecord& a, const MetaPointRecord& b);

struct MetaFontRecord {
  int32_t familyClass = 0;
  int32_t weight = 5;
  int32_t expansion = 5;
  int32_t posture = 1;
  std::string faceName;  // at most kFaceNameLength characters
  static constexpr size_t kFaceNameLength = 67;
};

class MetaPolygonCollector {
 public:
  explicit MetaPolygonCollector(int capacity) : polygons_(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}
  void Append(MetaPolygon* polygon) {
    if (count_ < static_cast<int>(polygons_.size())) polygons_[static_cast<size_t>(count_++)] = polygon;
  }
  MetaPolygon* At(int i) const { return polygons_.at(static_cast<size_t>(i)); }
  int Count() const { return count_; }

 private:
  std::vector<MetaPolygon*> polygons_;
  int count_ = 0;
};

class MetaElement {
 public:
  MetaElement() = default;
  MetaElement(const MetaElement&) = delete;
  MetaElement& operator=(const MetaElement&) = delete;
  virtual ~MetaElement() = default;
  virtual void Convert(const MetaMapping& mapping) = 0;
  virtual void AddChild(std::unique_ptr<MetaElement> child);
  virtual int IsText() const { return 0; }
  virtual int CountPrimitives() const { return 0; }
  virtual int CountPolygons() const { return 0; }
  virtual void CollectPolygons(MetaPolygonCollector&) {}
  virtual void RemoveElement(MetaElement*) {}
  virtual void Dump() const {}
};

class MetaLeafElement : public MetaElement {
 public:
  void Convert(const MetaMapping&) override {}
};

class MetaContainerElement : public MetaElement {
 public:
  void Convert(const MetaMapping& mapping) override;
  void AddChild(std::unique_ptr<MetaElement> child) override { children_.push_back(std::move(child)); }
  int CountPrimitives() const override;
  int CountPolygons() const override;
  void CollectPolygons(MetaPolygonCollector& collector) override;
  // Unlinks the element (without deleting it: the caller takes it over).
  void RemoveElement(MetaElement* element) override;
  void Dump() const override;

  const std::vector<std::unique_ptr<MetaElement>>& Children() const { return children_; }

 protected:
  std::vector<std::unique_ptr<MetaElement>> children_;
};

// Two corners of three doubles each; only x and y are used.
struct MetaCorners {
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
};

class MetaVdcExtent : public MetaLeafElement {
 public:
  explicit MetaVdcExtent(const MetaCorners& corners) : corners(corners) {}
  void Dump() const override;
  MetaCorners corners;
};

class MetaDeviceViewport : public MetaLeafElement {
 public:
  explicit MetaDeviceViewport(const MetaCorners& corners) : corners(corners) {}
  void Dump() const override;
  MetaCorners corners;
};

class MetaViewportSpecMode : public MetaLeafElement {
 public:
  MetaViewportSpecMode(int32_t mode, double scale) : mode(mode), scale(scale) {}
  void Dump() const override;
  int32_t mode;
  double scale;
};

class MetaCharOrientation : public MetaLeafElement {
 public:
  MetaCharOrientation(double upX, double upY, double baseX, double baseY);
  double upX, upY, baseX, baseY;
  double angle;  // degrees in [0, 360)
};

class MetaTextAlignment : public MetaLeafElement {
 public:
  MetaTextAlignment(int16_t horizontal, int16_t vertical, double continuousH, double continuousV)
      : horizontal(horizontal), vertical(vertical), continuousH(continuousH), continuousV(continuousV) {}
  int16_t horizontal, vertical;
  double continuousH, continuousV;
};

class MetaPicture : public MetaContainerElement {
 public:
  void Dump() const override;
  std::unique_ptr<MetaDeviceViewport> viewport;
  std::unique_ptr<MetaVdcExtent> extent;
  std::unique_ptr<MetaViewportSpecMode> specMode;
};

class MetaSegment : public MetaContainerElement {
 public:
  explicit MetaSegment(int32_t id) : id(id) {}
  void Dump() const override;
  int32_t id = -1;
};

class MetaFigure : public MetaContainerElement {
 public:
  void Dump() const override;
};

class MetaPolygonSet : public MetaContainerElement {
 public:
  void Dump() const override;
};

class MetaPolyline : public MetaLeafElement {
 public:
  MetaPolyline(MetaRgb colour, int32_t count, MetaPictureBuilder* context)
      : count(count), colour(colour), context(context) {}
  void Convert(const MetaMapping& mapping) override;
  int CountPrimitives() const override { return 1; }
  void Dump() const override;
  std::vector<MetaPointRecord> points;
  int32_t count;
  MetaRgb colour;
  MetaPictureBuilder* context;
};

class MetaPolygon : public MetaLeafElement {
 public:
  explicit MetaPolygon(MetaPictureBuilder* context) : context(context) {}
  // Drops a point equal within 0.001 in x and y to one already held.
  void AddPoint(const MetaPointRecord& point);
  void Convert(const MetaMapping& mapping) override;
  // The first index whose point coincides with a point of the other polygon, or -1.
  int FindSharedVertex(const MetaPolygon& other) const;
  // The first index i with a later point coinciding with point i, neither
  // of them the excluded index (-1 excludes none); -1 when there is none.
  int FindRepeatedVertex(int exclude) const;
  // Splits a keyhole outline, which visits two vertices twice, into its
  // outer points and an inner contour.
  void SplitKeyhole();
  int CountPrimitives() const override { return 1; }
  int CountPolygons() const override { return 1; }
  void CollectPolygons(MetaPolygonCollector& collector) override { collector.Append(this); }
  void Dump() const override;
  std::vector<MetaPointRecord> points;
  MetaRgb fill;
  std::vector<MetaPointRecord> innerContour;
  MetaPictureBuilder* context;
};

class MetaTextGroup;

class MetaTextBlock : public MetaLeafElement {
 public:
  MetaTextBlock(MetaTextGroup* group) : group(group) {}
  int IsText() const override { return 1; }
  int CountPrimitives() const override { return 1; }
  void Dump() const override;
  // The orientation in effect: the block's own, else its group's.
  const MetaCharOrientation* Orientation() const;
  std::string characters;
  std::unique_ptr<MetaFontRecord> font;
  double charHeight = 0.0;
  MetaTextGroup* group;
  std::unique_ptr<MetaCharOrientation> ownOrientation;
  MetaRgb colour;
};

class MetaTextGroup : public MetaContainerElement {
 public:
  explicit MetaTextGroup(MetaPictureBuilder* context) : context(context) {}
  void Convert(const MetaMapping& mapping) override;
  void Dump() const override;
  MetaPointRecord origin;
  int32_t path = 0;
  std::unique_ptr<MetaCharOrientation> orientation;
  std::unique_ptr<MetaTextAlignment> alignment;
  MetaPictureBuilder* context;
};
