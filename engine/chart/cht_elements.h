// The elements a built chart is made of: groups and the drawn kinds, each
// from a pool of its own, walked by the projection, drawing and emit passes.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <new>
#include <string>

#include "chart/cht_model.h"
#include "chart/cht_ops.h"

enum : uint16_t {
  CHT_KIND_ELEMENT = 0,
  CHT_KIND_RECT = 1,
  CHT_KIND_ELLIPSE = 2,
  CHT_KIND_POLYGON = 3,
  CHT_KIND_TEXT = 4,
  CHT_KIND_ROUNDRECT = 5,
  CHT_KIND_POLYLINE = 6,
  CHT_KIND_PICTURE = 7,
  CHT_KIND_SOLID = 0x100,
  CHT_KIND_FACE = 0x103,
  CHT_KIND_EDGE = 0x106,
  CHT_KIND_GROUP = 0x800,
  CHT_KIND_ANCHORED_GROUP = 0x900,
};

// What a drawing pass hands every element.
struct chtPassRecord {
  chtDocument* document;
  HDC target;
  chtChart* chart;
  WORD flags;
  chtPrimitive primitive;
};

// What an emit pass hands every element.
struct chtEmitRecord {
  chtDocument* document;
  chtPrimitive primitive;
};

class chtGroup;

class chtElement {
 public:
  explicit chtElement(chtChart* chart);
  virtual ~chtElement();
  chtElement(const chtElement&) = delete;
  chtElement& operator=(const chtElement&) = delete;

  virtual uint16_t GetKind() const { return CHT_KIND_ELEMENT; }
  virtual void Project() {}
  virtual LONG Draw(chtPassRecord&) { return 0; }
  virtual bool IsSkipped(const chtPassRecord& pass) const;
  virtual LONG Emit(chtEmitRecord&) { return 0; }
  virtual chtElement* Next() const;

  LONG SetBounds(LONG left, LONG top, LONG right, LONG bottom);
  void GetBounds(int32_t* out) const;
  void SetExtent(const int32_t* box);
  void Inset(LONG a, LONG b);
  // Projects the anchor into the view anchor (3D charts).
  LONG ProjectAnchor();

  chtElement* prev = nullptr;
  chtElement* next = nullptr;
  chtGroup* parent = nullptr;
  int16_t angleStart = 0;
  uint8_t sideStart = 0;
  int16_t angleEnd = 0;
  uint8_t sideEnd = 0;
  uint32_t id = 0;
  int32_t interval[4] = {};
  int32_t anchor[3] = {};
  int32_t viewAnchor[3] = {};
  chtChart* chart;
  int32_t bounds[4] = {};
  int32_t extent[6] = {};

 protected:
  // Fills the box, identifier and build interval of the primitive.
  void FillCommon(chtPrimitive& p) const;
};

class chtGroup : public chtElement {
 public:
  explicit chtGroup(chtChart* chart) : chtElement(chart) {}
  ~chtGroup() override;
  static void* operator new(size_t size);
  static void operator delete(void* block);

  uint16_t GetKind() const override { return ownAnchor ? CHT_KIND_ANCHORED_GROUP : CHT_KIND_GROUP; }
  void Project() override;
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;
  chtElement* Next() const override;

  LONG Add(chtElement* child, bool atEnd);
  LONG Remove(chtElement* child);
  void MoveForward(chtElement* child);
  chtElement* First() const { return first; }
  chtElement* Last() const { return last; }
  void SetTag(uint32_t value) { tag = value; }

  uint32_t ownAnchor = 1;
  chtElement* first = nullptr;
  chtElement* last = nullptr;
  uint32_t tag = 0;
};

// Every drawn kind but text: a drawing style taken from the host by identifier.
class chtShape : public chtElement {
 public:
  chtShape(chtChart* chart, uint32_t styleId);
  ~chtShape() override;
  void SetShade(LONG percent) { shade = percent; }

  int32_t style = 0;
  int32_t shade = 100;

 protected:
  void FillShape(chtPrimitive& p) const;
  // Draws or emits through the kind's slots after the skip test.
  LONG DrawThrough(chtPassRecord& pass, chtDrawProc slot);
  LONG EmitThrough(chtEmitRecord& record, chtEmitProc slot);
  virtual void FillOwn(chtPrimitive&) const {}
};

class chtRect : public chtShape {
 public:
  chtRect(chtChart* chart, uint32_t styleId) : chtShape(chart, styleId) {}
  static void* operator new(size_t size);
  static void operator delete(void* block);
  uint16_t GetKind() const override { return CHT_KIND_RECT; }
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;
};

class chtEllipse : public chtRect {
 public:
  using chtRect::chtRect;
  uint16_t GetKind() const override { return CHT_KIND_ELLIPSE; }
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;
};

class chtRoundRect : public chtRect {
 public:
  using chtRect::chtRect;
  uint16_t GetKind() const override { return CHT_KIND_ROUNDRECT; }
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;
};

class chtPolygon : public chtShape {
 public:
  chtPolygon(chtChart* chart, uint32_t styleId, LONG count, bool outline);
  ~chtPolygon() override;
  static void* operator new(size_t size);
  static void operator delete(void* block);
  // False when the point array could not be had.
  bool Allocated() const { return points != nullptr || count == 0; }

  uint16_t GetKind() const override { return CHT_KIND_POLYGON; }
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;

  void SetPoint(LONG i, LONG x, LONG y);
  POINT GetPoint(LONG i) const { return points[i]; }
  LONG PointCount() const { return count; }

  uint8_t flag = 0;
  uint8_t outline;
  int32_t count;
  POINT* points = nullptr;

 protected:
  void FillOwn(chtPrimitive& p) const override;
};

class chtPolyline : public chtPolygon {
 public:
  using chtPolygon::chtPolygon;
  static void* operator new(size_t size);
  static void operator delete(void* block);
  uint16_t GetKind() const override { return CHT_KIND_POLYLINE; }
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;
};

class chtText : public chtElement {
 public:
  chtText(chtChart* chart, uint32_t textId);
  static void* operator new(size_t size);
  static void operator delete(void* block);
  uint16_t GetKind() const override { return CHT_KIND_TEXT; }
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;

  void Set(const std::string& value, LONG x, LONG y, LONG code, LONG rotation, LONG bounded);
  chtTextAttrs* Attributes() { return &attrs; }

  chtTextAttrs attrs;
  uint32_t attrsExtra = 0;
  std::string text;
  int32_t anchorX = 0, anchorY = 0;
  uint8_t anchorCode = 10;
  int32_t angle = 0;
  int32_t useBounds = 0;

 private:
  void Fill(chtPrimitive& p) const;
};

class chtPicture : public chtShape {
 public:
  explicit chtPicture(chtChart* chart) : chtShape(chart, 0) {}
  static void* operator new(size_t size);
  static void operator delete(void* block);
  uint16_t GetKind() const override { return CHT_KIND_PICTURE; }
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;

  int32_t scale = 0;
  uint32_t picture = 0;
  uint8_t stacked = 0;
  uint8_t crop = 0;

 protected:
  void FillOwn(chtPrimitive& p) const override;
};

class chtSolid : public chtShape {
 public:
  chtSolid(chtChart* chart, const chtBox& box, LONG corners, uint32_t styleId);
  static void* operator new(size_t size);
  static void operator delete(void* block);
  uint16_t GetKind() const override { return CHT_KIND_SOLID; }
  void Project() override;
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;
  LONG CornerCount() const { return corners; }

  int32_t corners;
  int32_t ring[8][3] = {};
  int32_t anchors[20][3] = {};
  int32_t projectedRing[8][3] = {};
  int32_t projectedAnchors[20][3] = {};
  POINT screen[8] = {};

 protected:
  void FillOwn(chtPrimitive& p) const override;
};

class chtFace : public chtShape {
 public:
  chtFace(chtChart* chart, uint32_t styleId, LONG count, bool outline);
  ~chtFace() override;
  static void* operator new(size_t size);
  static void operator delete(void* block);
  bool Allocated() const { return count == 0 || (projected && screen && plot); }

  uint16_t GetKind() const override { return CHT_KIND_FACE; }
  void Project() override;
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;

  void SetPoint(LONG i, LONG x, LONG y, LONG z);
  void SetNormalPoint(LONG which, LONG x, LONG y, LONG z);
  void SetPointCount(LONG n) { inUse = n < capacity ? n : capacity; }
  LONG PointCount() const { return inUse; }

  int32_t* projected = nullptr;  // n × (x, y, depth)
  int32_t projectedNormals[6] = {};
  POINT* screen = nullptr;
  uint8_t open = 0;
  uint8_t outline;
  int32_t inUse;
  int32_t* plot = nullptr;  // n × (x, y, z)
  int32_t normals[6] = {};

 protected:
  void FillOwn(chtPrimitive& p) const override;
  int32_t capacity;
  int32_t count;
};

class chtEdge : public chtFace {
 public:
  using chtFace::chtFace;
  static void* operator new(size_t size);
  static void operator delete(void* block);
  uint16_t GetKind() const override { return CHT_KIND_EDGE; }
  LONG Draw(chtPassRecord& pass) override;
  LONG Emit(chtEmitRecord& record) override;
};

// Makes an element; 4 when its block or its point arrays cannot be had (the
// block then goes back to its pool).
template <class T, class... Args>
LONG chtMake(T** out, Args&&... args) {
  *out = nullptr;
  T* made = nullptr;
  try {
    made = new T(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    return 4;
  }
  if constexpr (requires { made->Allocated(); }) {
    if (!made->Allocated()) {
      delete made;
      return 4;
    }
  }
  *out = made;
  return 0;
}

// Measures texts in one font on the screen's DC, held for the measurer's
// life so that a run of labels makes the font once; sizes in 16.16 inches.
class chtTextMeasurer {
 public:
  explicit chtTextMeasurer(const chtTextAttrs* attrs);
  ~chtTextMeasurer();
  chtTextMeasurer(const chtTextMeasurer&) = delete;
  chtTextMeasurer& operator=(const chtTextMeasurer&) = delete;
  // Widest line and summed line heights, at least the height of "Wj"; (0, 0)
  // without attributes or a screen DC.
  void Measure(const char* text, LONG length, SIZE* out) const;

 private:
  HDC dc_ = 0;
  HGDIOBJ font_ = 0;
  HGDIOBJ old_ = 0;
  int dpiX_ = 96, dpiY_ = 96;
  LONG minimumHeight_ = 0;
};

extern "C" {
// Text measuring of the layout: width and height in 16.16 inches.
LONG chtMeasureText(SIZE* out, const chtTextAttrs* attrs, const char* text, LONG length);
}

// The box of a text from its anchor, alignment and angle.
void chtTextBoxFromAnchor(int32_t* box, const chtTextAttrs* attrs, const std::string& text, LONG x, LONG y,
                          LONG alignment, LONG angle);
