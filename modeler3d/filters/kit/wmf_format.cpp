// The metafile reader of imWMF2.flt: placeable and plain Windows metafiles
// are enumerated through the platform's EnumMetaFile; polylines, line
// pieces, polygons, poly-polygons, rectangles, ellipses and text are kept
// with the pen, brush, font and text colour selected, and played as one
// picture whose VDC extent is the window (origin and extent), else the
// placement box, else the bounds of what is drawn, with y turned upwards.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <platform/gdi.h>

#include "kit_raster.h"
#include "kit_vector.h"

namespace {

// Ellipses are kept as polygons of this many corners, one for each 5.625 degrees.
constexpr int kEllipseSteps = 64;
// Size in bytes of the placement header that may stand before the metafile proper.
constexpr size_t kPlaceableHeader = 22;

// kFree marks a table slot the next created object may take. kOther is an object that is never
// drawn with but must hold its slot, or the indices of later objects would shift.
enum class ObjectKind { kFree, kPen, kBrush, kFont, kOther };

// One slot of the object table, whatever its kind: pens and brushes use colour and none, fonts use
// face and height.
struct GdiObject {
  ObjectKind kind = ObjectKind::kFree;
  KitColour colour;
  bool none = false;  // a null pen or a hollow brush
  std::string face;
  double height = 0.0;
};

// A drawing record together with the attributes current when it was met, because the objects may
// be deleted or replaced before the shapes are played. Text keeps its position as a single outline
// of one point.
struct Shape {
  enum Kind { kLine, kFill, kText } kind = kLine;
  std::vector<std::vector<KitPoint>> outlines;
  KitColour line, fill;
  bool stroked = true, filled = true;
  std::string text, face;
  double height = 0.0;
};

// Collects shapes and the window from records fed in file order. record_ and words_ describe the
// record in hand and are set anew by each call of Record.
class WmfReader {
 public:
  void Record(const METARECORD& record, size_t words);
  std::vector<Shape> shapes;
  bool haveOrigin = false, haveExtent = false;
  double originX = 0, originY = 0, extentX = 0, extentY = 0;

 private:
  // A parameter beyond the record's end reads as 0, so short records need no check of their own.
  // Values are signed; counts, indices and options are cast back to unsigned by the callers.
  int16_t Parm(size_t i) const { return i < words_ ? static_cast<int16_t>(record_->rdParm[i]) : 0; }
  // The colour is two words, low word first: 0x8040 and 0x00FF give red 0x40, green 0x80, blue
  // 0xFF.
  KitColour ColourAt(size_t i) const {
    const uint16_t lo = static_cast<uint16_t>(Parm(i)), hi = static_cast<uint16_t>(Parm(i + 1));
    return {static_cast<uint8_t>(lo & 0xFF), static_cast<uint8_t>(lo >> 8), static_cast<uint8_t>(hi & 0xFF)};
  }
  // For point arrays, which store x before y; records with a single position store y first and are
  // read by hand.
  KitPoint At(size_t i) const { return {static_cast<double>(Parm(i)), static_cast<double>(Parm(i + 1))}; }
  void Create(GdiObject object);
  void Add(Shape::Kind kind, std::vector<std::vector<KitPoint>> outlines);
  std::string Characters(size_t firstWord, size_t count) const;

  const METARECORD* record_ = nullptr;
  size_t words_ = 0;
  // The index in this table is the number by which select and delete records name an object, so
  // entries are never removed or moved.
  std::vector<GdiObject> objects_;
  GdiObject pen_{ObjectKind::kPen, {0, 0, 0}, false, "", 0};
  GdiObject brush_{ObjectKind::kBrush, {255, 255, 255}, false, "", 0};
  GdiObject font_{ObjectKind::kFont, {0, 0, 0}, false, "Arial", 12};
  KitColour textColour_;
  KitPoint position_;
  std::vector<KitPoint> pieces_;
};

// Takes the lowest free slot, as the platform does when it plays a metafile, since files rely on
// that numbering. With slots 0 to 2 in use and 1 deleted, the next object becomes 1 and the one
// after it 3.
void WmfReader::Create(GdiObject object) {
  for (GdiObject& slot : objects_)
    if (slot.kind == ObjectKind::kFree) {
      slot = std::move(object);
      return;
    }
  if (objects_.size() < 65535) objects_.push_back(std::move(object));
}

// Copies the current pen and brush into the shape. Text gets its font and colour afterwards, at
// the end of Record.
void WmfReader::Add(Shape::Kind kind, std::vector<std::vector<KitPoint>> outlines) {
  Shape shape;
  shape.kind = kind;
  shape.outlines = std::move(outlines);
  shape.line = pen_.colour;
  shape.fill = brush_.colour;
  shape.stroked = !pen_.none;
  shape.filled = !brush_.none;
  shapes.push_back(std::move(shape));
}

// Two characters share a word, low byte first: the words 0x6241 and 0x0043 with a count of 3 give
// "AbC". The text ends early if the record does.
std::string WmfReader::Characters(size_t firstWord, size_t count) const {
  std::string text;
  for (size_t i = 0; i < count && firstWord + i / 2 < words_; ++i) {
    const uint16_t w = static_cast<uint16_t>(Parm(firstWord + i / 2));
    text += static_cast<char>(i % 2 ? w >> 8 : w & 0xFF);
  }
  return text;
}

void WmfReader::Record(const METARECORD& record, size_t words) {
  record_ = &record;
  words_ = words;
  const uint16_t function = record.rdFunction;
  // A run of line pieces ends with anything but another piece.
  if (function != META_LINETO && pieces_.size() >= 2) {
    // This has to come before the record is handled, or a newly selected pen would colour lines
    // drawn earlier.
    Add(Shape::kLine, {pieces_});
    pieces_.clear();
  }
  switch (function) {
    case META_SETWINDOWORG:
      // Window records store y before x, and a later record replaces an earlier one.
      originY = Parm(0), originX = Parm(1), haveOrigin = true;
      break;
    case META_SETWINDOWEXT:
      extentY = Parm(0), extentX = Parm(1), haveExtent = true;
      break;
    case META_MOVETO:
      position_ = {static_cast<double>(Parm(1)), static_cast<double>(Parm(0))};
      pieces_.clear();
      break;
    case META_LINETO: {
      const KitPoint to{static_cast<double>(Parm(1)), static_cast<double>(Parm(0))};
      // The first piece brings its starting point along, so a move and two line pieces become one
      // polyline of three points.
      if (pieces_.empty()) pieces_.push_back(position_);
      pieces_.push_back(to);
      position_ = to;
      break;
    }
    case META_POLYLINE:
    case META_POLYGON: {
      const size_t count = static_cast<uint16_t>(Parm(0));
      std::vector<KitPoint> points;
      // The declared count is not enough to go by: a count of 500 in a record of 9 words yields 4
      // points.
      for (size_t i = 0; i < count && 2 + 2 * i <= words_; ++i) points.push_back(At(1 + 2 * i));
      Add(function == META_POLYLINE ? Shape::kLine : Shape::kFill, {points});
      break;
    }
    case META_POLYPOLYGON: {
      const size_t polygons = static_cast<uint16_t>(Parm(0));
      std::vector<std::vector<KitPoint>> outlines;
      // All the counts come first, then the points of every polygon in turn. For two polygons of 3
      // and 4 points, the points start at words 3 and 9.
      size_t at = 1 + polygons;
      for (size_t p = 0; p < polygons && at < words_; ++p) {
        const size_t count = static_cast<uint16_t>(Parm(1 + p));
        std::vector<KitPoint> points;
        for (size_t i = 0; i < count && at + 2 <= words_; ++i, at += 2) points.push_back(At(at));
        outlines.push_back(std::move(points));
      }
      Add(Shape::kFill, std::move(outlines));
      break;
    }
    case META_RECTANGLE: {
      // The corners are stored in reverse order, bottom first and left last.
      const double bottom = Parm(0), right = Parm(1), top = Parm(2), left = Parm(3);
      Add(Shape::kFill, {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}});
      break;
    }
    case META_ELLIPSE: {
      const double bottom = Parm(0), right = Parm(1), top = Parm(2), left = Parm(3);
      std::vector<KitPoint> points;
      for (int i = 0; i < kEllipseSteps; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / kEllipseSteps;
        // Centre and radii come from the bounding box: a box from (0, 0) to (100, 50) has its
        // centre at (50, 25), and its first corner is (100, 25).
        points.push_back({(left + right) / 2 + (right - left) / 2 * std::cos(a),
                          (top + bottom) / 2 + (bottom - top) / 2 * std::sin(a)});
      }
      Add(Shape::kFill, {points});
      break;
    }
    case META_TEXTOUT: {
      const size_t count = static_cast<uint16_t>(Parm(0));
      // Characters are padded to whole words: 5 of them fill words 1 to 3, so y is word 4 and x
      // word 5.
      const size_t after = 1 + (count + 1) / 2;
      Add(Shape::kText, {{{static_cast<double>(Parm(after + 1)), static_cast<double>(Parm(after))}}});
      shapes.back().text = Characters(1, count);
      break;
    }
    case META_EXTTEXTOUT: {
      const size_t count = static_cast<uint16_t>(Parm(2));
      const uint16_t options = static_cast<uint16_t>(Parm(3));
      // A rectangle of four words precedes the characters only when one of these options is set.
      const size_t first = (options & (ETO_OPAQUE | ETO_CLIPPED)) ? 8 : 4;
      Add(Shape::kText, {{{static_cast<double>(Parm(1)), static_cast<double>(Parm(0))}}});
      shapes.back().text = Characters(first, count);
      break;
    }
    case META_SETTEXTCOLOR: textColour_ = ColourAt(0); break;
    // The colour follows the style and the two words of the width; the width is not kept.
    case META_CREATEPENINDIRECT: Create({ObjectKind::kPen, ColourAt(3), Parm(0) == PS_NULL, "", 0}); break;
    case META_CREATEBRUSHINDIRECT: Create({ObjectKind::kBrush, ColourAt(1), Parm(0) == BS_NULL, "", 0}); break;
    case META_CREATEFONTINDIRECT: {
      // The face name follows nine words of other font fields. The height's sign, which tells cell
      // height from character height, is dropped.
      GdiObject font{ObjectKind::kFont, {0, 0, 0}, false, Characters(9, 32), std::fabs(Parm(0))};
      // All 32 bytes of the name were taken, so it is cut at its terminator here.
      font.face.resize(std::strlen(font.face.c_str()));
      Create(std::move(font));
      break;
    }
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH:
    case META_DIBCREATEPATTERNBRUSH:
    case META_CREATEREGION: Create({ObjectKind::kOther, {}, false, "", 0}); break;
    case META_SELECTOBJECT: {
      const size_t index = static_cast<uint16_t>(Parm(0));
      if (index >= objects_.size()) break;
      // The object is copied on selection, so deleting or reusing its slot later leaves the
      // current pen, brush or font as it was.
      const GdiObject& object = objects_[index];
      if (object.kind == ObjectKind::kPen) pen_ = object;
      if (object.kind == ObjectKind::kBrush) brush_ = object;
      if (object.kind == ObjectKind::kFont) font_ = object;
      break;
    }
    case META_DELETEOBJECT: {
      const size_t index = static_cast<uint16_t>(Parm(0));
      // The slot is freed in place, which keeps the other objects' indices valid.
      if (index < objects_.size()) objects_[index] = GdiObject();
      break;
    }
    default: break;
  }
  // Serves both text records. The shape's line colour, which Add took from the pen, becomes the
  // text colour.
  if (!shapes.empty() && shapes.back().kind == Shape::kText && shapes.back().face.empty()) {
    shapes.back().face = font_.face;
    shapes.back().height = font_.height;
    shapes.back().line = textColour_;
  }
}

int CALLBACK EnumRecord(HDC, HANDLETABLE*, METARECORD* record, int, LPARAM data) {
  // Record sizes count 16-bit words: the size and function take three.
  const size_t words = record->rdSize >= 3 ? record->rdSize - 3 : 0;
  // The pointer is the reader that KitReadWmf passed to the enumeration; returning 1 keeps the
  // enumeration going.
  reinterpret_cast<WmfReader*>(data)->Record(*record, words);
  return 1;
}

}  // namespace

// Gathers all shapes before playing any, because the picture's extent must be known first and may
// depend on every point.
int KitReadWmf(std::span<const uint8_t> bytes, KitVectorPlayer& player) {
  double box[4] = {0, 0, 0, 0};
  bool placed = false;
  if (bytes.size() >= kPlaceableHeader && bytes[0] == 0xD7 && bytes[1] == 0xCD && bytes[2] == 0xC6 &&
      bytes[3] == 0x9A) {
    // Words are little-endian and signed: the bytes 0x9C 0xFF give -100.
    auto word = [&](size_t at) { return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8); };
    box[0] = word(6), box[1] = word(8), box[2] = word(10), box[3] = word(12);
    // A box without width or height does not count as a placement.
    placed = box[2] != box[0] && box[3] != box[1];
    // The platform's call expects the standard header first, so the placement header is cut off.
    bytes = bytes.subspan(kPlaceableHeader);
  }
  const HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
  if (!metafile) return kit_result::kBadFile;
  WmfReader reader;
  EnumMetaFile(0, metafile, &EnumRecord, reinterpret_cast<LPARAM>(&reader));
  // The shapes hold their own copies of points and text, so the metafile is no longer needed.
  DeleteMetaFile(metafile);
  // Extents may be negative; the corners are put in order when the picture begins.
  if (reader.haveExtent && reader.extentX != 0 && reader.extentY != 0) {
    box[0] = reader.originX, box[1] = reader.originY;
    box[2] = reader.originX + reader.extentX, box[3] = reader.originY + reader.extentY;
  } else if (!placed) {
    // Without a window or a placement the picture is what the records draw.
    if (reader.shapes.empty()) return kit_result::kOk;
    // The box starts inside out, so that the first point sets all four sides.
    box[0] = box[1] = HUGE_VAL;
    box[2] = box[3] = -HUGE_VAL;
    for (const Shape& shape : reader.shapes)
      for (const auto& outline : shape.outlines)
        for (const KitPoint& p : outline) {
          box[0] = std::fmin(box[0], p.x), box[1] = std::fmin(box[1], p.y);
          box[2] = std::fmax(box[2], p.x), box[3] = std::fmax(box[3], p.y);
        }
  }
  // y grows downwards in the metafile and upwards in the picture.
  auto flip = [](std::vector<KitPoint> points) {
    for (KitPoint& p : points) p.y = -p.y;
    return points;
  };
  // Negating y swaps its smallest and largest values: a box from y 10 to 200 becomes -200 to -10.
  if (!player.BeginPicture(std::fmin(box[0], box[2]), -std::fmax(box[1], box[3]), std::fmax(box[0], box[2]),
                           -std::fmin(box[1], box[3])))
    return kit_result::kStopped;
  for (const Shape& shape : reader.shapes) {
    if (player.Stopped()) break;
    if (shape.kind == Shape::kText) {
      const KitPoint at = flip(shape.outlines[0])[0];
      if (!shape.face.empty()) player.TextFont(shape.face);
      // A font height of 0 is played as 1.
      player.CharacterHeight(shape.height > 0 ? shape.height : 1.0);
      player.TextColour(shape.line);
      player.Text(at, shape.text);
    } else if (shape.kind == Shape::kFill && shape.filled) {
      player.FillColour(shape.fill);
      if (shape.outlines.size() == 1) {
        player.Polygon(flip(shape.outlines[0]));
      } else {
        std::vector<std::vector<KitPoint>> outlines;
        for (const auto& outline : shape.outlines) outlines.push_back(flip(outline));
        player.PolygonSet(outlines);
      }
    } else if (shape.stroked) {
      // Reached by lines and by closed shapes with a hollow brush; a filled shape is played
      // without its pen's outline.
      player.LineColour(shape.line);
      for (const auto& outline : shape.outlines) {
        std::vector<KitPoint> line = flip(outline);
        // Closed outlines are kept without repeating their first point, so a rectangle's 4 corners
        // become 5 points here.
        if (shape.kind == Shape::kFill && !line.empty()) line.push_back(line.front());
        player.Polyline(line);
      }
    }
  }
  return player.Stopped() ? kit_result::kStopped : kit_result::kOk;
}

int (*const kKitVectorReader)(std::span<const uint8_t>, KitVectorPlayer&) = &KitReadWmf;
