// Resource chunks of animation files: palettes, backgrounds, actors with
// their cels, wipes and sounds. Every count the file gives is checked
// against the bytes that carry it before anything is read by it.
#include "animplayer/kp_reader.h"

#include <algorithm>
#include <cstring>

namespace kp {
namespace {

int16_t S16(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }

// Bytes of a monochrome picture whose rows are padded to 16 bits.
int64_t MonoBytes(const Point16& size) { return int64_t{(size.x + 15) / 16 * 2} * size.y; }

bool UsableCelSize(const Point16& size) { return size.x > 0 && size.y > 0 && size.x <= 32767 && size.y <= 32767; }

// A "wd" holding a number or its two-letter form.
bool Is(uint16_t value, uint16_t number, const char (&letters)[3]) { return value == number || value == Letters(letters); }

std::string Cut(std::string text, size_t keep) {
  if (text.size() > keep) text.resize(keep);
  return text;
}

}  // namespace

bool Reader::readPalette(LONG position, LONG end, Palette& out) {
  FieldTable table{{Id("nm"), FLT_ps}, {Id("vr"), FLT_wd}, {Id("ne"), FLT_wd}, {Id("pe"), FLT_td}};
  FieldValue v;
  LONG declared = -1;
  LONG code;
  while ((code = field(position, end, table, v)) > 0) {
    switch (code) {
      case Id("nm"): out.name = Cut(v.text(), 63); break;
      case Id("vr"): out.version = v.u16(); break;
      case Id("ne"): declared = v.u16(); break;
      case Id("pe"): {
        std::vector<uint8_t> bytes;
        // The entries must follow their count and fill it.
        if (declared < 1 || v.length() < 4 * declared) return false;
        if (!data(position, v.length(), bytes, true, true)) return false;
        out.entries.resize(static_cast<size_t>(declared));
        for (LONG i = 0; i < declared; ++i)
          out.entries[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
        break;
      }
    }
  }
  return code == 0 && !out.entries.empty();
}

bool Reader::readBackground(LONG position, LONG end, Background& out) {
  FieldTable table{{Id("ty"), FLT_by}, {Id("nm"), FLT_ps}, {Id("fn"), FLT_fn}, {Id("pl"), FLT_ps},
                   {Id("ff"), FLT_nn}, {Id("fd"), FLT_tz}, {Id("gt"), FLT_by}, {Id("bx"), FLT_nn},
                   {Id("gb"), FLT_nn}, {Id("gs"), FLT_pt}, {Id("ge"), FLT_pt}, {Id("gx"), FLT_pt},
                   {Id("gc"), FLT_td}, {Id("rn"), FLT_wd}, {Id("rt"), FLT_by}, {Id("#f"), FLT_wd},
                   {Id("#t"), FLT_wd}, {Id("4o"), FLT_dw}, {Id("4s"), FLT_dw}, {Id("8o"), FLT_dw},
                   {Id("8s"), FLT_dw}};
  FieldValue v;
  LONG allocated = -1;
  FrameRecord* current = nullptr;
  LONG code;
  while ((code = field(position, end, table, v)) > 0) {
    switch (code) {
      case Id("ty"): {
        char kind = v.bytes[0];
        out.kind = (kind == 'd' || kind == 'r' || kind == 's') ? kind : 'b';
        break;
      }
      case Id("nm"): out.name = Cut(v.text(), 63); break;
      case Id("fn"): out.file = v.text(); break;
      case Id("pl"): out.paletteName = Cut(v.text(), 63); break;
      case Id("ff"): out.fromFile = true; break;
      case Id("fd"):
        if (!data(position, v.length(), out.dib)) return false;
        break;
      case Id("gt"): out.gradient.present = true; break;
      case Id("bx"): out.gradient.dither = true; break;
      case Id("gb"): out.gradient.blend = true; break;
      case Id("gs"): out.gradient.start = v.point(); break;
      case Id("ge"): out.gradient.end = v.point(); break;
      case Id("gx"): out.gradient.size = v.point(); break;
      case Id("gc"): {
        std::vector<uint8_t> bytes;
        if (!data(position, v.length(), bytes, true, true)) return false;
        out.gradient.colours.clear();
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
          out.gradient.colours.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) |
                                         (static_cast<uint32_t>(bytes[i + 3]) << 24));
        break;
      }
      case Id("rn"):
        allocated = v.u16();
        out.frames.clear();
        out.frames.reserve(static_cast<size_t>(allocated));
        current = nullptr;
        break;
      case Id("rt"):
        // More frame records than were announced mean a damaged chunk.
        if (allocated < 0 || static_cast<LONG>(out.frames.size()) >= allocated) return false;
        out.frames.push_back({});
        current = &out.frames.back();
        current->flags = v.bytes[0] == 'k' ? kFrameKey : kFrameChange;
        break;
      case Id("#f"): if (current) current->from = v.u16(); break;
      case Id("#t"): if (current) current->to = v.u16(); break;
      case Id("4o"): if (current) current->rle4Offset = static_cast<uint32_t>(v.word(0)); break;
      case Id("4s"): if (current) current->rle4Size = static_cast<uint32_t>(v.word(0)); break;
      case Id("8o"): if (current) current->rle8Offset = static_cast<uint32_t>(v.word(0)); break;
      case Id("8s"): if (current) current->rle8Size = static_cast<uint32_t>(v.word(0)); break;
    }
  }
  if (code != 0) return false;
  // Frame data is read later by offset: every record must lie in the stream.
  int64_t available = int64_t{limit_} - base_;
  for (const FrameRecord& f : out.frames) {
    if ((f.rle4Size && int64_t{f.rle4Offset} + f.rle4Size > available) ||
        (f.rle8Size && int64_t{f.rle8Offset} + f.rle8Size > available))
      return false;
  }
  return true;
}

namespace {

// Ends a cel: the text cel's index lists must point into its rectangles.
bool FinishCel(Cel& cel) {
  const size_t rects = cel.text.charRects.size();
  auto inside = [&](uint16_t start) { return start < rects; };
  return std::all_of(cel.text.wordStarts.begin(), cel.text.wordStarts.end(), inside) &&
         std::all_of(cel.text.lineStarts.begin(), cel.text.lineStarts.end(), inside);
}

void ReadLogFont(const std::vector<uint8_t>& b, LogFont16& f) {
  f.height = S16(&b[0]);
  f.width = S16(&b[2]);
  f.escapement = S16(&b[4]);
  f.orientation = S16(&b[6]);
  f.weight = S16(&b[8]);
  f.italic = b[10];
  f.underline = b[11];
  f.strikeOut = b[12];
  f.charSet = b[13];
  f.outPrecision = b[14];
  f.clipPrecision = b[15];
  f.quality = b[16];
  f.pitchAndFamily = b[17];
  std::memcpy(f.face.data(), &b[18], 32);
  f.face[31] = '\0';
}

}  // namespace

bool Reader::readActor(LONG position, LONG end, Actor& out) {
  FieldTable table{{Id("nm"), FLT_ps}, {Id("fn"), FLT_fn}, {Id("pl"), FLT_ps}, {Id("ff"), FLT_nn},
                   {Id("kd"), FLT_wd}, {Id("zt"), FLT_wd}, {Id("el"), FLT_nn}, {Id("ek"), FLT_wd},
                   {Id("ex"), FLT_pt}, {Id("ps"), FLT_pt}, {Id("rg"), FLT_pt}, {Id("er"), FLT_td},
                   {Id("es"), FLT_td}, {Id("im"), FLT_tz}, {Id("bi"), FLT_tz}, {Id("mb"), FLT_tz},
                   {Id("bs"), FLT_dw}, {Id("ms"), FLT_dw}, {Id("rb"), FLT_dw}, {Id("lf"), FLT_td},
                   {Id("ww"), FLT_nn}, {Id("al"), FLT_wd}, {Id("tc"), FLT_dw}, {Id("bc"), FLT_dw},
                   {Id("tr"), FLT_rc}, {Id("tx"), FLT_td}, {Id("ts"), FLT_ps}, {Id("mc"), FLT_wd},
                   {Id("cr"), FLT_rc}, {Id("nc"), FLT_wd}, {Id("nw"), FLT_wd}, {Id("wp"), FLT_wd},
                   {Id("nl"), FLT_wd}, {Id("lp"), FLT_wd}};
  FieldValue v;
  Cel* cel = nullptr;
  std::vector<uint8_t> bytes;
  // Monochrome bits need the cel's size first and must fill it.
  auto monochrome = [&](std::vector<uint8_t>& into, LONG declared) {
    if (!data(position, v.length(), into)) return false;
    if (headerOnly()) return true;
    if (!UsableCelSize(cel->size)) return false;
    int64_t needed = MonoBytes(cel->size);
    if (declared >= 0 && declared < needed) return false;
    return static_cast<int64_t>(into.size()) >= needed;
  };
  LONG code;
  while ((code = field(position, end, table, v)) > 0) {
    if (!cel && code != Id("el") && code != Id("nm") && code != Id("fn") && code != Id("pl") && code != Id("ff") &&
        code != Id("kd") && code != Id("zt")) {
      // Cel fields before the first cel have nothing to go to.
      bool dataRecord = code == Id("er") || code == Id("es") || code == Id("im") || code == Id("bi") ||
                        code == Id("mb") || code == Id("lf") || code == Id("tx");
      if (dataRecord && !data(position, v.length(), bytes, false)) return false;
      continue;
    }
    switch (code) {
      case Id("nm"): out.name = Cut(v.text(), 63); break;
      case Id("fn"): out.file = v.text(); break;
      case Id("pl"): out.paletteName = Cut(v.text(), 63); break;
      case Id("ff"): out.fromFile = true; break;
      case Id("kd"): out.kind = Is(v.u16(), 1, "tx") ? 1 : 0; break;
      case Id("zt"): break;
      case Id("el"):
        if (cel && !FinishCel(*cel)) return false;
        out.cels.push_back({});
        cel = &out.cels.back();
        cel->kind = out.kind;
        break;
      case Id("ek"): cel->kind = Is(v.u16(), 1, "tx") ? 1 : 0; break;
      case Id("ex"): cel->size = v.point(); break;
      case Id("ps"): cel->position = v.point(); break;
      case Id("rg"): cel->registration = v.point(); break;
      case Id("er"): {
        LONG body, bodyEnd;
        LONG number = embeddedChunk(position, v.length(), body, bodyEnd);
        if (number == kSWND) {
          Sound sound;
          if (readSound(body, bodyEnd, sound)) out.sounds.push_back(std::move(sound));
        } else if (number > 0) {
          warn(kUnexpectedChunk);
        }
        if (!skipTo(position, position + v.length())) return false;
        break;
      }
      case Id("es"): {
        LONG body, bodyEnd;
        LONG number = embeddedChunk(position, v.length(), body, bodyEnd);
        if (number == kSNEV) {
          Event event;
          if (readEvent(kSNEV, body, bodyEnd, true, event)) cel->sound.assign(1, std::get<SoundEvent>(event));
        } else if (number > 0) {
          warn(kUnexpectedChunk);
        }
        if (!skipTo(position, position + v.length())) return false;
        break;
      }
      case Id("im"):
        if (!data(position, v.length(), cel->dib)) return false;
        break;
      case Id("bi"):
        if (!monochrome(cel->bits, cel->bitsSize)) return false;
        break;
      case Id("mb"):
        if (!monochrome(cel->maskBits, cel->maskSize)) return false;
        break;
      case Id("bs"): cel->bitsSize = v.word(0); break;
      case Id("ms"): cel->maskSize = v.word(0); break;
      case Id("rb"):
        cel->hasTransparent = true;
        cel->transparent = static_cast<uint32_t>(v.word(0));
        break;
      case Id("lf"):
        if (!data(position, v.length(), bytes, true, true)) return false;
        // A font record too short for its structure is dropped.
        if (static_cast<LONG>(bytes.size()) >= kLogFont16Size) {
          ReadLogFont(bytes, cel->text.font);
          cel->text.hasFont = true;
        }
        break;
      case Id("ww"): cel->text.wordWrap = true; break;
      case Id("al"): cel->text.format = v.u16(); break;
      case Id("tc"): cel->text.textColour = static_cast<uint32_t>(v.word(0)); break;
      case Id("bc"): cel->text.backColour = static_cast<uint32_t>(v.word(0)); break;
      case Id("tr"): cel->text.rect = v.rect(); break;
      case Id("tx"):
        if (!data(position, v.length(), bytes, true, true)) return false;
        cel->text.text.assign(bytes.begin(), bytes.end());
        break;
      case Id("ts"): cel->text.text = v.text(); break;
      case Id("mc"):
        cel->text.declaredRects = v.u16();
        cel->text.charRects.clear();
        break;
      case Id("cr"):
        // Rectangles beyond the announced count are not kept.
        if (static_cast<LONG>(cel->text.charRects.size()) < cel->text.declaredRects)
          cel->text.charRects.push_back(v.rect());
        break;
      case Id("nc"): cel->text.charCount = v.u16(); break;
      case Id("nw"):
        cel->text.declaredWords = v.u16();
        cel->text.wordStarts.clear();
        break;
      case Id("wp"):
        if (static_cast<LONG>(cel->text.wordStarts.size()) < cel->text.declaredWords)
          cel->text.wordStarts.push_back(v.u16());
        break;
      case Id("nl"):
        cel->text.declaredLines = v.u16();
        cel->text.lineStarts.clear();
        break;
      case Id("lp"):
        if (static_cast<LONG>(cel->text.lineStarts.size()) < cel->text.declaredLines)
          cel->text.lineStarts.push_back(v.u16());
        break;
    }
  }
  if (code != 0) return false;
  return !cel || FinishCel(*cel);
}

bool Reader::readWipe(LONG position, LONG end, Wipe& out) {
  FieldTable table{{Id("nm"), FLT_ps}, {Id("fn"), FLT_fn}, {Id("ff"), FLT_nn}, {Id("fd"), FLT_nn},
                   {Id("np"), FLT_wd}, {Id("nv"), FLT_wd}, {Id("bs"), FLT_td}, {Id("of"), FLT_td},
                   {Id("wc"), FLT_nn}};
  FieldValue v;
  bool haveSteps = false, haveVertices = false;
  std::vector<uint8_t> bytes;
  LONG code;
  while ((code = field(position, end, table, v)) > 0) {
    bool embeddedField = code == Id("np") || code == Id("nv") || code == Id("bs") || code == Id("of") || code == Id("wc");
    if (embeddedField && !out.embedded) {
      // Shape fields without "fd" belong to nothing.
      if ((code == Id("bs") || code == Id("of")) && !data(position, v.length(), bytes, false)) return false;
      continue;
    }
    switch (code) {
      case Id("nm"): out.name = Cut(v.text(), 63); break;
      case Id("fn"): out.file = v.text(); break;
      case Id("ff"): out.fromFile = true; break;
      case Id("fd"): out.embedded = true; break;
      case Id("np"): out.steps = v.u16(); haveSteps = true; break;
      case Id("nv"): out.verticesPerStep = v.u16(); haveVertices = true; break;
      case Id("bs"):
        if (!haveSteps || v.length() < 2 * int64_t{out.steps}) return false;
        if (!data(position, v.length(), bytes, true, true)) return false;
        out.progression.resize(static_cast<size_t>(out.steps));
        for (LONG i = 0; i < out.steps; ++i) out.progression[i] = S16(&bytes[2 * i]);
        break;
      case Id("of"): {
        int64_t count = int64_t{out.steps} * out.verticesPerStep;
        if (!haveSteps || !haveVertices || v.length() < 4 * count) return false;
        if (!data(position, v.length(), bytes, true, true)) return false;
        out.vertices.resize(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i) out.vertices[i] = {S16(&bytes[4 * i]), S16(&bytes[4 * i + 2])};
        break;
      }
      case Id("wc"): out.ellipse = true; break;
    }
  }
  if (code != 0) return false;
  if (!out.embedded) return true;
  // An embedded shape must carry every step's value and vertices.
  return static_cast<LONG>(out.progression.size()) == out.steps &&
         static_cast<int64_t>(out.vertices.size()) == int64_t{out.steps} * out.verticesPerStep &&
         (!out.ellipse || out.verticesPerStep >= 2);
}

bool Reader::readSound(LONG position, LONG end, Sound& out) {
  FieldTable table{{Id("ty"), FLT_wd}, {Id("nm"), FLT_ps}, {Id("fn"), FLT_fn}, {Id("st"), FLT_wd},
                   {Id("et"), FLT_wd}, {Id("sp"), FLT_dw}, {Id("ep"), FLT_dw}, {Id("fs"), FLT_dw},
                   {Id("fd"), FLT_tz}, {Id("ff"), FLT_nn}};
  FieldValue v;
  LONG code;
  while ((code = field(position, end, table, v)) > 0) {
    switch (code) {
      case Id("ty"): {
        char kind = v.bytes[0];
        if (kind != 'c' && kind != 'k' && kind != 'm' && kind != 'w') return false;
        out.kind = kind;
        break;
      }
      case Id("nm"): out.name = Cut(v.text(), 63); break;
      case Id("fn"): out.file = v.text(); break;
      case Id("st"): out.startTrack = v.u16(); break;
      case Id("et"): out.endTrack = v.u16(); break;
      case Id("sp"): out.startPosition = static_cast<uint32_t>(v.word(0)); break;
      case Id("ep"): out.endPosition = static_cast<uint32_t>(v.word(0)); break;
      case Id("fs"): out.dataSize = static_cast<uint32_t>(v.word(0)); break;
      case Id("fd"):
        if (!data(position, v.length(), out.data)) return false;
        // The stated size is what the player plays: the data must hold it.
        if (!headerOnly()) {
          if (out.data.size() < out.dataSize) return false;
          out.data.resize(out.dataSize);
        }
        break;
      case Id("ff"): out.fromFile = true; break;
    }
  }
  return code == 0;
}

bool Reader::readResources(LONG position, LONG end) {
  while (position < end) {
    LONG chunkEnd = end;
    LONG number = chunkHeader(position, end, chunkEnd);
    if (number == kEndReached) break;
    if (number < 0) return false;
    bool ok = true;
    switch (number) {
      case kRLE4:
      case kRLE8: break;
      case kPALT: {
        Palette p;
        if ((ok = readPalette(position, chunkEnd, p))) file_.palettes.push_back(std::move(p));
        break;
      }
      case kBKGD: {
        Background b;
        if ((ok = readBackground(position, chunkEnd, b))) file_.backgrounds.push_back(std::move(b));
        break;
      }
      case kACTR: {
        Actor a;
        if ((ok = readActor(position, chunkEnd, a))) file_.actors.push_back(std::move(a));
        break;
      }
      case kWIPE: {
        Wipe w;
        if ((ok = readWipe(position, chunkEnd, w))) file_.wipes.push_back(std::move(w));
        break;
      }
      case kSWND: {
        Sound s;
        if ((ok = readSound(position, chunkEnd, s))) file_.sounds.push_back(std::move(s));
        break;
      }
      default: warn(kUnexpectedChunk); break;
    }
    if (!ok) return false;
    if (!skipTo(position, chunkEnd)) return false;
  }
  return true;
}

}  // namespace kp
