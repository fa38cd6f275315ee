// The binary CGM reader of imCGM2.flt: pictures with their VDC extent,
// polylines, disjoint polylines, polygons, polygon sets, rectangles,
// circles, text and restricted text with its font, height and colour, line and fill colours
// (direct or through the colour table), and the precisions they are read
// with. Elements it does not draw are skipped.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kit_raster.h"
#include "kit_vector.h"

namespace {

// Decodes a big-endian element stream and replays its drawing elements on a KitVectorPlayer. Read
// splits the bytes into elements and joins their partitions, Params hands out the parameter
// values, and Element either changes the reader's state or draws. State elements act on what
// follows them: precisions decide how later numbers are read, and colours, font and height go out
// with the next primitive. Body and TextBody stand before the player's drawing calls, so that a
// picture is begun and its attributes are sent first.
constexpr int kCircleSteps = 64;

// The parameters of one element, read big-endian; reading past their end
// yields zeros and marks the reader spent.
class Params {
 public:
  explicit Params(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool Left() const { return at_ < bytes_.size(); }
  bool Spent() const { return spent_; }
  // Takes whole bytes only, for widths of 8, 16, 24 or 32 bits. Any other width, or too few bytes
  // left, spends the reader and moves it to the end, so loops on Left() stop as well. The bytes 01
  // 02 read with 16 bits give 258.
  uint32_t Unsigned(int bits) {
    const size_t n = static_cast<size_t>(bits / 8);
    if (bits % 8 != 0 || n == 0 || n > 4 || at_ + n > bytes_.size()) {
      spent_ = true;
      at_ = bytes_.size();
      return 0;
    }
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | bytes_[at_++];
    return v;
  }
  int32_t Signed(int bits) {
    const uint32_t v = Unsigned(bits);
    // A refused width must not reach the shift below, and spent_ is set in that case. The flag is
    // never cleared, so signed reads after a failure give 0.
    if (spent_) return 0;
    if (bits == 32) return static_cast<int32_t>(v);
    // Two's complement for the narrower widths: with 16 bits, FFFE has the sign bit 8000 set, so
    // 10000 hex is subtracted and the result is -2.
    const uint32_t sign = 1u << (bits - 1);
    return static_cast<int32_t>(v & sign ? v - (sign << 1) : v);
  }
  double Real(int form, int whole, int fraction) {
    if (form == 1) {  // fixed point: a signed whole part and an unsigned fraction
      // The fraction always adds upwards, also for negative numbers: -1.5 with 16 and 16 bits is
      // whole part -2 and fraction 32768, and 32768 / 65536 = 0.5.
      const double w = Signed(whole), f = Unsigned(fraction);
      return spent_ ? 0.0 : w + f / std::ldexp(1.0, fraction);
    }
    // Any form other than 1 is IEEE floating point: 64 bits in total make a double with its high
    // word first, any other total is read as a 32-bit float. Infinities and NaN become 0, so they
    // don't reach the coordinates.
    if (whole + fraction == 64) {
      const uint32_t hi = Unsigned(32), lo = Unsigned(32);
      const uint64_t bits = static_cast<uint64_t>(hi) << 32 | lo;
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return std::isfinite(d) ? d : 0.0;
    }
    const uint32_t bits = Unsigned(32);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return std::isfinite(f) ? f : 0.0;
  }
  std::string String() {
    size_t length = Unsigned(8);
    // A length byte of 255 announces a 16-bit length word, of which only the low 15 bits count.
    if (length == 255) length = Unsigned(16) & 0x7FFF;
    // A string that claims more than is left is cut to the remaining bytes and still returned,
    // with the reader marked spent.
    if (at_ + length > bytes_.size()) {
      spent_ = true;
      length = bytes_.size() - at_;
    }
    std::string text(bytes_.begin() + static_cast<long>(at_), bytes_.begin() + static_cast<long>(at_ + length));
    at_ += length;
    return text;
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
  bool spent_ = false;
};

class CgmReader {
 public:
  explicit CgmReader(KitVectorPlayer& player) : player_(player) {
    // Until a colour table element replaces them, index 0 is white and the other 255 entries are
    // black.
    table_.assign(256, KitColour{0, 0, 0});
    table_[0] = {255, 255, 255};
  }
  int Read(std::span<const uint8_t> bytes);

 private:
  void Element(int elementClass, int id, Params& p);
  double Vdc(Params& p) {
    return vdcReal_ ? p.Real(vdcRealForm_, vdcRealWhole_, vdcRealFraction_) : p.Signed(vdcIntBits_);
  }
  KitPoint Point(Params& p) {
    // x is stored ahead of y in the stream, so it has to be read first.
    const double x = Vdc(p);
    return {x, Vdc(p)};
  }
  KitColour Direct(Params& p);
  KitColour Colour(Params& p);
  // Reads points to the end of the parameters and drops an incomplete last one: 10 bytes of 16-bit
  // coordinates give two points, and the odd x after them is discarded.
  std::vector<KitPoint> Points(Params& p) {
    std::vector<KitPoint> points;
    while (p.Left() && !p.Spent()) {
      const KitPoint point = Point(p);
      if (!p.Spent()) points.push_back(point);
    }
    return points;
  }
  // The picture begun when its first primitive comes, and the attributes
  // in force sent with each primitive (the player drops repeats).
  bool Body() {
    // The extent is handed over once, at this moment; a later extent element only counts for the
    // next picture. Outside a picture inBody_ stays false and nothing is drawn.
    if (!inBody_ && inPicture_) inBody_ = player_.BeginPicture(extent_[0], extent_[1], extent_[2], extent_[3]);
    return inBody_ && player_.LineColour(line_) && player_.FillColour(fill_);
  }
  bool TextBody() {
    // The font is sent only after a font index has picked one; until then font_ is empty and the
    // player is not told of any.
    if (!Body() || !player_.TextColour(text_) || !player_.CharacterHeight(height_)) return false;
    return font_.empty() || player_.TextFont(font_);
  }

  KitVectorPlayer& player_;
  bool ended_ = false, inPicture_ = false, inBody_ = false;
  int intBits_ = 16, indexBits_ = 16, colourBits_ = 8, colourIndexBits_ = 8, vdcIntBits_ = 16;
  int realForm_ = 1, realWhole_ = 16, realFraction_ = 16;
  bool vdcReal_ = false;
  int vdcRealForm_ = 1, vdcRealWhole_ = 16, vdcRealFraction_ = 16;
  bool indexed_ = true;
  uint32_t extentMin_[3] = {0, 0, 0}, extentMax_[3] = {255, 255, 255};
  // Two corners as x, y, x, y, in force when the file gives no extent.
  double extent_[4] = {0, 0, 32767, 32767};
  std::vector<KitColour> table_;
  std::vector<std::string> fonts_;
  KitColour line_, fill_, text_;
  double height_ = 1.0;
  std::string font_;
  // Nesting level of Read: 0 for the file itself, more inside a defaults replacement.
  int depth_ = 0;
};

KitColour CgmReader::Direct(Params& p) {
  uint8_t c[3];
  for (int i = 0; i < 3; ++i) {
    const double v = p.Unsigned(colourBits_);
    const double low = extentMin_[i], high = extentMax_[i];
    // Maps the file's colour range onto 0 to 255: with the range 0 to 65535, 32768 gives 127.502
    // and rounds to 128. An empty or reversed range would divide by zero or flip the scale, so the
    // value is then only clamped.
    const double scaled = high > low ? (v - low) * 255.0 / (high - low) : v;
    c[i] = static_cast<uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, scaled))));
  }
  return {c[0], c[1], c[2]};
}

KitColour CgmReader::Colour(Params& p) {
  if (!indexed_) return Direct(p);
  const uint32_t index = p.Unsigned(colourIndexBits_);
  // The colour is copied out of the table, so changing the table later does not alter line, fill
  // or text colours already set. An index beyond the table gives black.
  return index < table_.size() ? table_[index] : KitColour{0, 0, 0};
}

void CgmReader::Element(int elementClass, int id, Params& p) {
  switch (elementClass << 8 | id) {
    case 0x0002: ended_ = true; break;  // END METAFILE
    case 0x0003:                         // BEGIN PICTURE
      // A picture still open when the next one begins is ended first, which keeps the player's
      // begin and end calls paired.
      if (inBody_) player_.EndPicture();
      inPicture_ = true;
      inBody_ = false;
      break;
    case 0x0004:
      if (!inBody_ && inPicture_) inBody_ = player_.BeginPicture(extent_[0], extent_[1], extent_[2], extent_[3]);
      break;
    case 0x0005:
      if (inBody_) player_.EndPicture();
      inPicture_ = inBody_ = false;
      break;
    case 0x0103: vdcReal_ = p.Signed(16) == 1; break;
    // The new width is itself read with the old one, and counts from the next integer on. Widths
    // are stored unchecked; Params refuses those it can't read.
    case 0x0104: intBits_ = p.Signed(intBits_); break;
    case 0x0105:
      realForm_ = p.Signed(16);
      realWhole_ = p.Signed(intBits_);
      realFraction_ = p.Signed(intBits_);
      break;
    case 0x0106: indexBits_ = p.Signed(intBits_); break;
    case 0x0107: colourBits_ = p.Signed(intBits_); break;
    case 0x0108: colourIndexBits_ = p.Signed(intBits_); break;
    case 0x010A:
      for (uint32_t& v : extentMin_) v = p.Unsigned(colourBits_);
      for (uint32_t& v : extentMax_) v = p.Unsigned(colourBits_);
      break;
    case 0x010C: {  // METAFILE DEFAULTS REPLACEMENT: elements inside
      std::vector<uint8_t> inner;
      while (p.Left()) inner.push_back(static_cast<uint8_t>(p.Unsigned(8)));
      // The inner elements run through Read on this same object, so the state they set stays in
      // force afterwards. The limit allows two nested levels and bounds the recursion; an end
      // element inside must not stop the outer file, hence the reset of ended_.
      if (depth_ < 2) {
        ++depth_;
        Read(inner);
        --depth_;
        ended_ = false;
      }
      break;
    }
    case 0x010D:
      fonts_.clear();
      while (p.Left() && !p.Spent()) fonts_.push_back(p.String());
      break;
    case 0x0202: indexed_ = p.Signed(16) == 0; break;
    case 0x0206:
      for (double& v : extent_) v = Vdc(p);
      break;
    case 0x0301: vdcIntBits_ = p.Signed(intBits_); break;
    case 0x0302:
      vdcRealForm_ = p.Signed(16);
      vdcRealWhole_ = p.Signed(intBits_);
      vdcRealFraction_ = p.Signed(intBits_);
      break;
    case 0x0401:
      if (Body()) player_.Polyline(Points(p));
      break;
    case 0x0402: {
      const std::vector<KitPoint> points = Points(p);
      // Each pair of points is a line of its own; of five points, 0-1 and 2-3 are drawn and the
      // last is left out.
      for (size_t i = 0; i + 1 < points.size() && Body(); i += 2) player_.Polyline(std::span(&points[i], 2));
      break;
    }
    case 0x0404: {
      const KitPoint origin = Point(p);
      // This value is not used, but it lies between the point and the string and must be read to
      // reach the text.
      p.Signed(16);
      const std::string text = p.String();
      if (TextBody()) player_.Text(origin, text);
      break;
    }
    case 0x0405: {  // RESTRICTED TEXT: the box it must fit, then as TEXT
      Vdc(p);
      Vdc(p);
      const KitPoint origin = Point(p);
      p.Signed(16);
      const std::string text = p.String();
      if (TextBody()) player_.Text(origin, text);
      break;
    }
    case 0x0407:
      if (Body()) player_.Polygon(Points(p));
      break;
    case 0x0408: {
      std::vector<std::vector<KitPoint>> outlines(1);
      while (p.Left() && !p.Spent()) {
        const KitPoint point = Point(p);
        const int flag = p.Signed(16);
        if (p.Spent()) break;
        outlines.back().push_back(point);
        // Flags 2 and 3 end the current outline, others carry it on. Three points flagged 1, 1, 3
        // make one outline, followed by a fresh empty one for the points to come.
        if (flag == 2 || flag == 3) outlines.emplace_back();
      }
      if (Body()) player_.PolygonSet(outlines);
      break;
    }
    case 0x040B: {
      const KitPoint a = Point(p), b = Point(p);
      // The corners run round the rectangle: (1,2) and (5,6) give (1,2), (5,2), (5,6), (1,6).
      // Another order would cross the sides.
      const KitPoint corners[] = {a, {b.x, a.y}, b, {a.x, b.y}};
      if (!p.Spent() && Body()) player_.Polygon(corners);
      break;
    }
    case 0x040C: {
      const KitPoint centre = Point(p);
      const double radius = Vdc(p);
      std::vector<KitPoint> outline;
      for (int i = 0; i < kCircleSteps; ++i) {
        // 64 steps of 5.625 degrees; the first point is not repeated at the end.
        const double a = 2 * 3.14159265358979323846 * i / kCircleSteps;
        outline.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
      }
      if (!p.Spent() && Body()) player_.Polygon(outline);
      break;
    }
    case 0x0504: line_ = Colour(p); break;
    case 0x050A: {
      const int32_t index = p.Signed(indexBits_);
      // Font indices count from 1 in the order of the font list. An index outside the list keeps
      // the previous font.
      if (index >= 1 && static_cast<size_t>(index) <= fonts_.size()) font_ = fonts_[static_cast<size_t>(index - 1)];
      break;
    }
    case 0x050E: text_ = Colour(p); break;
    case 0x050F: height_ = Vdc(p); break;
    case 0x0517: fill_ = Colour(p); break;
    case 0x0522: {
      uint32_t index = p.Unsigned(colourIndexBits_);
      // Entries are direct colours even while indexed colour is selected. Filling stops at entry
      // 255 or at an incomplete colour.
      while (p.Left() && !p.Spent() && index < table_.size()) {
        const KitColour colour = Direct(p);
        if (!p.Spent()) table_[index++] = colour;
      }
      break;
    }
    default: break;
  }
}

int CgmReader::Read(std::span<const uint8_t> bytes) {
  size_t at = 0;
  auto word = [&]() -> int {
    if (at + 2 > bytes.size()) return -1;
    const int w = bytes[at] << 8 | bytes[at + 1];
    at += 2;
    return w;
  };
  while (!ended_ && !player_.Stopped()) {
    const int header = word();
    if (header < 0) break;
    // The header word holds 4 bits of class, 7 of element and 5 of length: 4028 hex is class 4,
    // element 1 with 8 bytes, a polyline of two points at 16-bit coordinates.
    const int elementClass = header >> 12, id = header >> 5 & 0x7F;
    size_t length = header & 0x1F;
    std::vector<uint8_t> params;
    bool more = false;
    do {
      // Length 31 means that the real length follows in a word, whose top bit says that another
      // partition comes after this one.
      if (length == 31) {
        const int longForm = word();
        if (longForm < 0) return kit_result::kBadFile;
        more = longForm & 0x8000;
        length = longForm & 0x7FFF;
      } else {
        more = false;
      }
      if (length > bytes.size() - at) return kit_result::kBadFile;
      params.insert(params.end(), bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
      // Odd data is padded to an even position. The min covers a file that ends without the pad
      // byte and keeps at within the data, on which the subtraction above relies.
      at = std::min(bytes.size(), at + length + (length & 1));
      if (more) {
        // Each further partition has its own 16-bit length word.
        length = 31;
      }
    } while (more);
    Params p(std::move(params));
    Element(elementClass, id, p);
  }
  if (player_.Stopped()) return kit_result::kStopped;
  // Ends a picture the file left open. A nested Read must not do so, since the outer elements may
  // still draw into it.
  if (inBody_ && depth_ == 0) player_.EndPicture();
  return kit_result::kOk;
}

}  // namespace

int KitReadCgm(std::span<const uint8_t> bytes, KitVectorPlayer& player) {
  // Masks off the 5 length bits, so a first element of class 0, id 1 passes with any length: 0025
  // becomes 0020. Read then starts at that same element and skips it.
  if (bytes.size() < 2 || ((bytes[0] << 8 | bytes[1]) & 0xFFE0) != 0x0020) return kit_result::kBadFile;
  return CgmReader(player).Read(bytes);
}

int (*const kKitVectorReader)(std::span<const uint8_t>, KitVectorPlayer&) = &KitReadCgm;
