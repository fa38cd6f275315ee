// The drawing file reader: the signature and header, then records until an
// end opcode, recursive for groups. Every length read from the file is
// checked against what its layout needs before anything is kept.
#include <cstring>
#include <string>

#include "vkrender/drw_file.h"
#include "vkrender/drw_fonts.h"

namespace {

// Little-endian fields out of a block read whole.
class Cursor {
 public:
  Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool has(size_t n) const { return size_ - at_ >= n; }
  size_t left() const { return size_ - at_; }
  uint8_t u8() { return data_[at_++]; }
  uint16_t u16() {
    uint16_t v = static_cast<uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
    at_ += 2;
    return v;
  }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() {
    uint32_t v = static_cast<uint32_t>(data_[at_]) | (static_cast<uint32_t>(data_[at_ + 1]) << 8) |
                 (static_cast<uint32_t>(data_[at_ + 2]) << 16) | (static_cast<uint32_t>(data_[at_ + 3]) << 24);
    at_ += 4;
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  drwPoint point() {
    int32_t x = i32();
    return {x, i32()};
  }
  void skip(size_t n) { at_ += n; }
  const uint8_t* here() const { return data_ + at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

struct FileColor {
  uint32_t cmyk = 0;
  std::string name;
};

struct FontMapEntry {
  uint8_t key = 0;
  uint8_t oldFont = 0;
  uint8_t oldStyle = 0;
  std::string name;
  uint8_t newFont = 0;
  uint8_t newStyle = 0;
  bool found = false;
};

struct Reader {
  LONG stream = -1;
  int version = 0;
  bool hasColors = false;
  std::vector<FileColor> colors;
  std::vector<FontMapEntry> fontMap;
  int depth = 0;
};

Reader g_reader;

bool Read(std::vector<uint8_t>& into, size_t n) {
  into.resize(n);
  return n == 0 || drwCheckedRead(g_reader.stream, into.data(), static_cast<LONG>(n), __LINE__, "VKRFILE");
}

bool ReadU16(uint16_t& value) {
  uint8_t b[2];
  if (!drwCheckedRead(g_reader.stream, b, 2, __LINE__, "VKRFILE")) return false;
  value = static_cast<uint16_t>(b[0] | (b[1] << 8));
  return true;
}

drwColorSpec ColorSpec(Cursor& in) {
  drwColorSpec spec;
  spec.kind = in.u8();
  spec.spare = in.u8();
  spec.value = in.u32();
  return spec;
}

drwStyle Style(Cursor& in) {
  drwStyle style;
  style.lineStyle = in.u8();
  style.lineWidth = in.u16();
  style.fillKind = in.u8();
  style.line = ColorSpec(in);
  style.fill = ColorSpec(in);
  return style;
}

drwFrame Frame(Cursor& in) {
  drwFrame f;
  f.cx = in.i32();
  f.cy = in.i32();
  f.xAxisY = in.i32();
  f.xAxisX = in.i32();
  f.yAxisY = in.i32();
  f.yAxisX = in.i32();
  f.halfWidth = in.i32();
  f.halfHeight = in.i32();
  return f;
}

// Gradient stops, dash lengths, line ends and path counts must all be there.
bool ParseNode(drwNode& node, Cursor in) {
  switch (node.kind) {
    case kNodeLinear:
    case kNodeRadial: {
      size_t fixed = node.kind == kNodeLinear ? 20 : 28;
      if (!in.has(fixed)) return false;
      drwGradient& g = node.gradient;
      g.stepWord = in.u16();
      uint8_t stops = in.u8();
      g.interpolation = in.u8();
      g.a = in.point();
      g.b = in.point();
      if (node.kind == kNodeRadial) {
        g.radiusA = in.i32();
        g.radiusB = in.i32();
      }
      if (!in.has(stops * 10u)) return false;
      for (int i = 0; i < stops; ++i) {
        drwGradientStop stop;
        stop.color = ColorSpec(in);
        stop.position = in.i32();
        g.stops.push_back(stop);
      }
      return true;
    }
    case kNodeDash: {
      if (!in.has(10)) return false;
      node.dash.flags = in.u8();
      in.skip(7);
      uint16_t count = in.u16();
      if (!in.has(count * 4u)) return false;
      for (int i = 0; i < count; ++i) node.dash.lengths.push_back(in.i32());
      return true;
    }
    case kNodeLineEnds: {
      if (!in.has(2)) return false;
      uint8_t count = in.u8();
      node.ends.flags = in.u8();
      if (!in.has(count * 11u)) return false;
      for (int i = 0; i < count; ++i) {
        drwLineEnd e;
        e.placement = in.u8();
        e.style = in.i16();
        e.length = in.i32();
        e.width = in.i32();
        node.ends.entries.push_back(e);
      }
      return true;
    }
    case kNodeOutline: {
      if (!in.has(2)) return false;
      uint16_t groups = in.u16();
      for (int g = 0; g < groups; ++g) {
        if (!in.has(2)) return false;
        uint16_t subpaths = in.u16();
        auto& group = node.outline.emplace_back();
        for (int s = 0; s < subpaths; ++s) {
          if (!in.has(2)) return false;
          uint16_t count = in.u16();
          if (!in.has(count * 8u)) return false;
          auto& path = group.emplace_back();
          for (int i = 0; i < count; ++i) path.push_back(in.point());
        }
      }
      return true;
    }
    case kNodeBoundsPoints: {
      if (!in.has(38)) return false;
      in.skip(5);
      uint8_t count = in.u8();
      in.skip(32);
      if (!in.has(count * 8u)) return false;
      for (int i = 0; i < count; ++i) node.points.push_back(in.point());
      return true;
    }
    default:
      node.data.assign(in.here(), in.here() + in.left());
      return true;
  }
}

bool ReadNodes(std::vector<drwNode>& pending) {
  pending.clear();
  for (;;) {
    uint16_t length;
    if (!ReadU16(length)) return false;
    if (length == 0) return true;
    uint16_t kindWord;
    std::vector<uint8_t> data;
    if (!ReadU16(kindWord) || !Read(data, length)) return false;
    int16_t kind = static_cast<int16_t>(kindWord);
    if (kind == 7 || kind == 11) continue;
    drwNode node;
    node.kind = kind;
    if (!ParseNode(node, Cursor(data.data(), data.size()))) return false;
    pending.insert(pending.begin(), std::move(node));
  }
}

void ConvertOldStyle(drwObject& object) {
  drwStyle& s = object.style;
  if (g_reader.version < 6) {
    switch (s.fillKind) {
      case 10: s.fillKind = 16; break;
      case 0xFC: s.fillKind = 3; break;
      case 0xFD:
      case 0xFE: s.fillKind = 2; break;
      case 0xFF: s.fillKind = 1; break;
      default: break;
    }
  }
  if (g_reader.version < 12) {
    if (s.lineStyle != 5 && s.lineWidth != 0) {
      s.lineStyle = 4;
      s.lineWidth |= 1;
    } else {
      s.lineWidth &= ~1;
    }
    if (const drwNode* dash = object.drwFindNode(kNodeDash)) {
      if (dash->dash.flags & 1) s.lineStyle |= 0x80;
      if (dash->dash.flags & 2) s.lineStyle |= 0x40;
    }
  }
}

void ResolveSpec(drwColorSpec& spec) {
  if (spec.kind != 1 && spec.kind != 2) return;
  uint16_t index = spec.index();
  if (index < g_reader.colors.size()) {
    const FileColor& entry = g_reader.colors[index];
    spec.value = drwTint(drwRegisterColor(entry.name, entry.cmyk), spec.tint());
  } else {
    spec.value = 0xFF000000u;
  }
  spec.kind = 0;
}

void ResolveColors(drwObject& object) {
  if (!g_reader.hasColors) return;
  drwStyle& s = object.style;
  int fill = s.fillKind & 0x0F;
  if (fill == 1) ResolveSpec(s.fill);
  if (fill == 2 || fill == 3) {
    if (drwNode* node = object.drwFindNode(fill == 2 ? kNodeLinear : kNodeRadial))
      for (drwGradientStop& stop : node->gradient.stops) ResolveSpec(stop.color);
  }
  if (s.lineDrawn()) ResolveSpec(s.line);
}

void MapFont(drwCharRecord& c) {
  for (const FontMapEntry& entry : g_reader.fontMap) {
    if (entry.key == 1 && entry.oldFont == c.font && entry.oldStyle == c.style) {
      c.font = entry.newFont;
      c.style = entry.newStyle;
      return;
    }
  }
  c.font = 0;
  c.style = 0;
}

bool ReadEmbedded(std::unique_ptr<drwEmbedded>& slot) {
  uint16_t length;
  auto embedded = std::make_unique<drwEmbedded>();
  if (!ReadU16(length) || !Read(embedded->image, length)) return false;
  std::vector<uint8_t>& image = embedded->image;
  // The image is an object record: links, attribute pointer, a reserved
  // word, the bounds, the flags word and the type, then the payload.
  if (image.size() >= 12) std::memset(image.data() + 8, 0, 4);
  if (image.size() >= 34) std::memset(image.data() + 32, 0, 2);
  if (image.size() >= 32) {
    Cursor in(image.data() + 16, 16);
    embedded->bounds.top = in.i32();
    embedded->bounds.left = in.i32();
    embedded->bounds.bottom = in.i32();
    embedded->bounds.right = in.i32();
  }
  slot = std::move(embedded);
  return true;
}

bool ReadQuad(std::array<drwPoint, 4>& quad) {
  std::vector<uint8_t> bytes;
  if (!Read(bytes, 32)) return false;
  Cursor in(bytes.data(), bytes.size());
  for (drwPoint& p : quad) p = in.point();
  return true;
}

bool ReadText(drwObject& object) {
  std::vector<uint8_t> bytes;
  if (!Read(bytes, 16)) return false;
  Cursor style(bytes.data(), bytes.size());
  object.style = Style(style);
  if (g_reader.version < 5 && !drwSkip(g_reader.stream, 34)) return false;
  auto text = std::make_unique<drwText>();
  if (!Read(bytes, 8)) return false;
  text->count = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  std::memcpy(text->header.data(), bytes.data() + 2, 6);
  if (g_reader.version == 13 && !ReadQuad(text->quad)) return false;
  if (!ReadU16(text->textFlags)) return false;
  if (!Read(text->codes, text->count)) return false;
  for (int i = 0; i < 2; ++i)
    if ((text->textFlags & (1 << i)) && !ReadEmbedded(text->embedded[i])) return false;
  if (text->textFlags & 4) {
    uint16_t length;
    if (!ReadU16(length) || !Read(bytes, length)) return false;
    // A block too short for one record per character is damage, not text.
    if (length < text->count * 60u) return false;
    Cursor in(bytes.data(), bytes.size());
    text->chars.resize(text->count);
    for (drwCharRecord& c : text->chars) {
      c.font = in.u8();
      c.style = in.u8();
      c.spare = in.u8();
      c.flags = in.u8();
      for (uint8_t& b : c.rest1) b = in.u8();
      for (drwPoint& p : c.quad) p = in.point();
      for (uint8_t& b : c.rest2) b = in.u8();
      in.skip(4);
      if (g_reader.version < 4) ++c.font;
      MapFont(c);
    }
  }
  if (g_reader.version >= 14 && !ReadQuad(text->quad)) return false;
  object.text = std::move(text);
  return true;
}

// Bezier points: a kind byte before every anchor (m a multiple of 3).
bool ReadBezierPoints(std::vector<drwPathPoint>& points, uint16_t count) {
  uint8_t b[9];
  for (int m = 0; m < count; ++m) {
    bool anchor = m % 3 == 0;
    LONG size = anchor ? 9 : 8;
    if (!drwCheckedRead(g_reader.stream, b, size, __LINE__, "VKRFILE")) return false;
    Cursor in(b + (anchor ? 1 : 0), 8);
    drwPathPoint p;
    p.x = in.i32();
    p.y = in.i32();
    p.extra = anchor ? b[0] : 0;
    points.push_back(p);
  }
  return true;
}

// Reads the bytes of one object record after its flags word. False on a
// short read; `keep` false drops the object without failing.
bool ReadObject(uint8_t opcode, drwObject& object, bool& keep) {
  std::vector<uint8_t> bytes;
  auto fixed = [&](size_t n) -> bool { return Read(bytes, n); };
  switch (opcode) {
    case kObjRectangle:
    case kObjEllipse:
    case kObjRoundRect:
    case kObjArc: {
      size_t n = opcode == kObjArc ? 58 : opcode == kObjRoundRect ? 52 : 48;
      if (!fixed(n)) return false;
      Cursor in(bytes.data(), bytes.size());
      object.style = Style(in);
      object.frame = Frame(in);
      if (opcode == kObjRoundRect) object.radius = in.i32();
      if (opcode == kObjArc) {
        object.pathFlags = in.u16();
        object.angleA = in.i32();
        object.angleB = in.i32();
      }
      return true;
    }
    case kObjLine: {
      if (!fixed(32)) return false;
      Cursor in(bytes.data(), bytes.size());
      object.style = Style(in);
      object.start = in.point();
      object.end = in.point();
      return true;
    }
    case kObjPolyline:
    case kObjBezier: {
      uint16_t count;
      if (!ReadU16(count) || !fixed(20)) return false;
      Cursor in(bytes.data(), bytes.size());
      object.style = Style(in);
      object.pathFlags = in.u16();
      uint16_t stored = in.u16();
      if (opcode == kObjBezier) {
        if (!ReadBezierPoints(object.points, count)) return false;
      } else {
        if (!fixed(count * 8u)) return false;
        Cursor pts(bytes.data(), bytes.size());
        for (int i = 0; i < count; ++i) {
          drwPoint p = pts.point();
          object.points.push_back({p.x, p.y, 0});
        }
      }
      if (stored < object.points.size()) object.points.resize(stored);
      if (opcode == kObjPolyline && stored == 1) keep = false;
      return true;
    }
    case kObjConnectionPoint: {
      if (!fixed(18)) return false;
      Cursor in(bytes.data(), bytes.size());
      object.start = in.point();
      object.word = in.i32();
      return true;
    }
    case kObjConnector: {
      uint16_t count;
      if (!ReadU16(count) || !fixed(56)) return false;
      Cursor in(bytes.data(), bytes.size());
      object.style = Style(in);
      drwConnectorSettings& s = object.connector;
      in.skip(10);  // handle and the two attachments, replaced below
      s.frameKind = in.u8();
      s.style = in.u8();
      s.corner = in.u8();
      s.endFlags = in.u8();
      s.width = in.i32();
      s.radius = in.i32();
      s.extend = in.i32();
      s.cap = in.i32();
      for (uint8_t& b : s.spare) b = in.u8();
      if (!fixed(count * 10u)) return false;
      Cursor pts(bytes.data(), bytes.size());
      for (int i = 0; i < count; ++i) {
        drwPathPoint p;
        p.x = pts.i32();
        p.y = pts.i32();
        p.extra = pts.i16();
        object.points.push_back(p);
      }
      s.handle = drwAllocHandle(&object);
      return s.handle != 0;
    }
    case kObjText:
      return ReadText(object);
    case kObjCompound: {
      uint16_t count;
      if (!ReadU16(count) || !fixed(16)) return false;
      Cursor in(bytes.data(), bytes.size());
      object.style = Style(in);
      for (int s = 0; s < count; ++s) {
        uint16_t flags, points;
        if (!ReadU16(flags) || !ReadU16(points)) return false;
        drwSubpath sub;
        sub.flags = flags;
        if (!ReadBezierPoints(sub.points, points)) return false;
        object.subpaths.push_back(std::move(sub));
      }
      return true;
    }
    default:
      return false;
  }
}

void FinishList(drwList* list) {
  if (list == nullptr) return;
  drwComputeBounds(*list);
  drwAttachConnectors(*list);
  drwLinkConnectionPoints(*list);
}

bool ReadFontMap() {
  uint16_t count;
  if (!ReadU16(count)) return false;
  g_reader.fontMap.clear();
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> head, name;
    if (!Read(head, 4) || !Read(name, head[3])) return false;
    FontMapEntry entry;
    entry.key = head[0];
    entry.oldFont = head[1];
    entry.oldStyle = head[2];
    entry.name.assign(name.begin(), name.end());
    drwFindFontVariant(entry.name.c_str(), entry.key, &entry.newFont, &entry.newStyle);
    entry.found = entry.newFont != 0 || entry.newStyle != 0;
    g_reader.fontMap.push_back(std::move(entry));
  }
  return true;
}

bool ReadColorTable() {
  uint16_t count;
  std::vector<uint8_t> bytes;
  if (!ReadU16(count) || !Read(bytes, count * 36u)) return false;
  Cursor in(bytes.data(), bytes.size());
  g_reader.colors.clear();
  for (int i = 0; i < count; ++i) {
    FileColor color;
    color.cmyk = in.u32();
    in.skip(2);
    const char* name = reinterpret_cast<const char*>(in.here());
    color.name.assign(name, strnlen(name, 30));
    in.skip(30);
    g_reader.colors.push_back(std::move(color));
  }
  g_reader.hasColors = true;
  return true;
}

bool ReadNamedColors() {
  uint16_t count;
  std::vector<uint8_t> bytes;
  if (!ReadU16(count) || !Read(bytes, count * 12u)) return false;
  if (!g_reader.hasColors) return true;
  for (int i = 5; i < count; ++i) {
    uint16_t index = static_cast<uint16_t>(bytes[i * 12] | (bytes[i * 12 + 1] << 8));
    if (index < g_reader.colors.size())
      drwRegisterColor(g_reader.colors[index].name, g_reader.colors[index].cmyk);
  }
  return true;
}

// Opcode 157: the new layers are complete before the old ones go.
bool ReadLayers() {
  uint16_t count, current;
  if (!ReadU16(count) || !ReadU16(current)) return false;
  if (current >= count) return false;
  std::vector<drwLayer> layers(count);
  for (drwLayer& layer : layers)
    if (!drwCheckedRead(g_reader.stream, layer.record.data(), 36, __LINE__, "VKRFILE")) return false;
  drwDocumentState& state = drwState();
  if (state.currentPage >= state.pages.size()) return false;
  drwPage& page = state.pages[state.currentPage];
  for (drwLayer& old : page.layers) drwFreeObjectList(old.list, 0);
  page.layers = std::move(layers);
  page.currentLayer = current;
  return true;
}

bool ReadPages() {
  uint16_t count, current;
  if (!ReadU16(count) || !ReadU16(current)) return false;
  if (count > 0 && current >= count) return false;
  std::vector<drwPage> pages(count);
  size_t recordSize = g_reader.version < 2 ? 8 : 16;
  for (drwPage& page : pages) {
    std::vector<uint8_t> bytes;
    if (!Read(bytes, recordSize)) return false;
    Cursor in(bytes.data(), bytes.size());
    page.word1 = in.u16();
    page.word2 = in.u16();
    page.currentLayer = in.u16();
    uint16_t layers = in.u16();
    if (recordSize == 16) {
      page.long1 = in.i32();
      page.long2 = in.i32();
    }
    if (layers > 0 && page.currentLayer >= layers) return false;
    page.layers.resize(layers);
    for (drwLayer& layer : page.layers)
      if (!drwCheckedRead(g_reader.stream, layer.record.data(), 36, __LINE__, "VKRFILE")) return false;
  }
  drwFreePages();
  drwState().pages = std::move(pages);
  drwState().currentPage = current;
  return true;
}

bool SkipCounted(size_t before) {
  uint16_t length;
  if (!ReadU16(length)) return false;
  if (before > 0) {
    if (!drwSkip(g_reader.stream, static_cast<LONG>(before))) return false;
    return drwSkip(g_reader.stream, length > before ? static_cast<LONG>(length - before) : 0);
  }
  return drwSkip(g_reader.stream, length);
}

bool IsObjectOpcode(uint8_t op) {
  switch (op) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 9: case 10: case 12: case 15: case 16:
      return true;
    default:
      return false;
  }
}

}  // namespace

int drwReadList(drwList* list, LONG stream) {
  g_reader.stream = stream;
  std::vector<drwNode> pending;
  drwList* target = list;
  auto finish = [&](int result) {
    FinishList(target);
    return result;
  };
  for (;;) {
    uint8_t opcode;
    if (drwReadBytes(stream, &opcode, 1) != 1) return finish(0);
    if (opcode == 11 || opcode == 180) return finish(1);
    if (IsObjectOpcode(opcode)) {
      if (target == nullptr) return finish(0);
      auto object = std::make_unique<drwObject>();
      object->nodes = std::move(pending);
      pending.clear();
      object->type = opcode;
      uint16_t flags;
      if (!ReadU16(flags)) return finish(0);
      object->flags = flags;
      bool keep = true;
      if (opcode == kObjGroup) {
        std::vector<uint8_t> word;
        if (!Read(word, 4)) return finish(0);
        object->members = std::make_unique<drwList>();
        ++g_reader.depth;
        int nested = drwReadList(object->members.get(), stream);
        --g_reader.depth;
        if (!nested) {
          drwFreeObjectList(*object->members, 0);
          return finish(0);
        }
      } else {
        bool ok = ReadObject(opcode, *object, keep);
        if (!ok) {
          if (opcode == kObjConnector) drwFreeHandle(object->connector.handle);
          return finish(0);
        }
      }
      if (opcode != kObjGroup && opcode != kObjConnectionPoint) {
        ConvertOldStyle(*object);
        ResolveColors(*object);
      }
      if (keep) drwAppend(*target, std::move(object));
      continue;
    }
    pending.clear();
    bool ok = true;
    uint16_t value = 0;
    switch (opcode) {
      case 120:
        ok = ReadNodes(pending);
        break;
      case 121:
      case 122: {
        // Switching lists inside a group would leave the group's parent
        // reading into a list it does not hold.
        if (g_reader.depth > 0 || !ReadU16(value)) return finish(0);
        drwDocumentState& state = drwState();
        if (opcode == 122 && state.currentPage < state.pages.size()) state.pages[state.currentPage].currentLayer = 0;
        FinishList(target);
        if (opcode == 121) {
          if (state.currentPage < state.pages.size() && value < state.pages[state.currentPage].layers.size())
            state.pages[state.currentPage].currentLayer = value;
        } else if (value < state.pages.size()) {
          state.currentPage = value;
        }
        target = drwCurrentList();
        break;
      }
      case 150:
        ok = ReadFontMap();
        break;
      case 151:
        ok = drwSkip(stream, g_reader.version >= 10 ? 56 : g_reader.version >= 3 ? 40 : 28);
        break;
      case 153:
        ok = ReadColorTable();
        break;
      case 154:
        ok = SkipCounted(40);
        break;
      case 155:
      case 166:
      case 170:
        ok = SkipCounted(0);
        break;
      case 157:
      case 165:
        if (g_reader.depth > 0) return finish(0);
        FinishList(target);
        target = nullptr;
        ok = opcode == 157 ? ReadLayers() : ReadPages();
        target = drwCurrentList();
        break;
      case 160:
        ok = ReadU16(value);
        break;
      case 162:
        ok = ReadNamedColors();
        break;
      case 164:
        ok = drwSkip(stream, 16);
        break;
      case 168:
        ok = ReadU16(value);
        if (ok) drwEnableLzss(stream);
        break;
      case 169: {
        std::vector<uint8_t> head;
        ok = Read(head, 12);
        if (ok) {
          Cursor in(head.data(), head.size());
          uint32_t total = in.u16();
          total += in.u16();
          total += in.u16();
          ok = drwSkip(stream, static_cast<LONG>(total * 4));
        }
        break;
      }
      default:
        ok = false;
        break;
    }
    if (!ok) return finish(0);
  }
}

int drwReadDrawing(drwList* list, LONG stream) {
  g_reader = Reader{};
  g_reader.stream = stream;
  int result = 0;
  char signature[4];
  uint16_t headerLength;
  std::vector<uint8_t> header;
  if (drwCheckedRead(stream, signature, 4, __LINE__, "VKRFILE") && std::memcmp(signature, "GSD1", 4) == 0 &&
      ReadU16(headerLength) && headerLength >= 2 && Read(header, headerLength)) {
    g_reader.version = static_cast<int16_t>(header[0] | (header[1] << 8));
    result = drwReadList(list, stream);
  }
  g_reader = Reader{};
  return result;
}
