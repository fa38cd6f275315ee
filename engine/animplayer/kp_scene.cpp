// The scene of an animation file: its frame count, the actor placements
// with their paths, and the events at their frames.
#include "animplayer/kp_reader.h"

#include <utility>

namespace kp {
namespace {

std::string Cut(std::string text, size_t keep) {
  if (text.size() > keep) text.resize(keep);
  return text;
}

uint16_t Direction(uint16_t value) {
  static constexpr std::pair<const char*, uint16_t> kCodes[] = {
      {"tp", 0}, {"tl", 1}, {"lf", 2}, {"bl", 3}, {"bt", 4}, {"br", 5}, {"rt", 6},
      {"tr", 7}, {"cn", 8}, {"no", 9}, {"ro", 0x100}, {"ra", 0x200}, {"sc", 0x300}};
  for (const auto& [letters, code] : kCodes)
    if (value == static_cast<uint16_t>(static_cast<BYTE>(letters[0]) | (static_cast<BYTE>(letters[1]) << 8))) return code;
  return value;
}

uint16_t InteractionKind(uint16_t value) {
  static constexpr const char* kKinds[] = {"wv", "mi", "cd", "ps", "go", "rg", "sp", "mv", "mc", "ea"};
  for (uint16_t i = 0; i < 10; ++i)
    if (value == static_cast<uint16_t>(static_cast<BYTE>(kKinds[i][0]) | (static_cast<BYTE>(kKinds[i][1]) << 8)))
      return static_cast<uint16_t>(i + 1);
  return value;
}

uint16_t PauseKind(char letter) {
  switch (letter) {
    case 'l': return 1;
    case 'w': return 2;
    case 'i': return 3;
    case 'a': return 4;
    default: return 0;
  }
}

LONG HoldLetter(char letter) { return letter == 's' ? 1 : letter == 'e' ? 2 : 0; }
LONG HoldAction(char letter) { return letter == 'f' ? 1 : letter == 'r' ? 2 : letter == 'p' ? 3 : 0; }

}  // namespace

bool Reader::readPlacement(LONG position, LONG end, std::vector<Placement>& into) {
  FieldTable table{
      {Id("fn"), FLT_wd}, {Id("nm"), FLT_ps}, {Id("st"), FLT_ps}, {Id("bs"), FLT_pt}, {Id("bs") | kAltType, FLT_dw},
      {Id("of"), FLT_pt}, {Id("of") | kAltType, FLT_dw}, {Id("mg"), FLT_nn}, {Id("sh"), FLT_wd}, {Id("sf"), FLT_wd},
      {Id("gh"), FLT_nn}, {Id("gf"), FLT_nn}, {Id("cs"), FLT_dw}, {Id("el"), FLT_td}, {Id("ia"), FLT_wd},
      {Id("ig"), FLT_wd}, {Id("ik"), FLT_wd}, {Id("ie"), FLT_td}, {Id("xf"), FLT_wd}, {Id("fi"), FLT_wd},
      {Id("fo"), FLT_wd}, {Id("di"), FLT_wd}, {Id("do"), FLT_wd}, {Id("ti"), FLT_wd}, {Id("to"), FLT_wd},
      {Id("si"), FLT_wd}, {Id("so"), FLT_wd}, {Id("ni"), FLT_wd}, {Id("no"), FLT_wd}, {Id("pw"), FLT_by},
      {Id("py"), FLT_nn}, {Id("pm"), FLT_nn}, {Id("pk"), FLT_wd}, {Id("vk"), FLT_wd}, {Id("dd"), FLT_nn},
      {Id("d>"), FLT_wd}, {Id("d<"), FLT_wd}, {Id("ds"), FLT_td}, {Id("ns"), FLT_nn}, {Id("ah"), FLT_by},
      {Id("at"), FLT_by}, {Id("ha"), FLT_ps}, {Id("ta"), FLT_ps}, {Id("aa"), FLT_by}};
  FieldValue v;
  Placement p;
  bool started = false;
  std::vector<uint8_t> bytes;
  LONG code;
  while ((code = field(position, end, table, v)) > 0) {
    const bool dataRecord = code == Id("el") || code == Id("ie") || code == Id("ds");
    if (!started && code != Id("fn")) {
      // Nothing exists to take fields before the first frame.
      if (dataRecord && !data(position, v.length(), bytes, false)) return false;
      continue;
    }
    BuildEffect* build = p.build.empty() ? nullptr : &p.build.front();
    PlacementEffect* display = p.display.empty() ? nullptr : &p.display.front();
    Interaction* interaction = p.interaction.empty() ? nullptr : &p.interaction.front();
    auto hold = [&]() -> HoldRecord& {
      if (p.hold.empty()) p.hold.emplace_back();
      return p.hold.front();
    };
    switch (code) {
      case Id("fn"):
        started = true;
        p.firstFrame = v.u16();
        break;
      case Id("nm"): p.name = Cut(v.text(), 63); break;
      case Id("st"): p.actor = Cut(v.text(), 63); break;
      case Id("bs"): p.base = v.point(); break;
      case Id("bs") | kAltType: p.base = {v.word(0), 0}; break;
      case Id("of"): p.offset = v.point(); break;
      case Id("of") | kAltType: p.offset = {v.word(0), 0}; break;
      case Id("mg"): p.follow = true; break;
      case Id("sh"): p.trailBack = v.u16(); break;
      case Id("sf"): p.trailForward = v.u16(); break;
      case Id("gh"): p.fadeBack = true; break;
      case Id("gf"): p.fadeForward = true; break;
      case Id("cs"):
        p.overrideColour = true;
        p.colour = static_cast<uint32_t>(v.word(0));
        break;
      case Id("el"):
        if (!data(position, v.length(), bytes, true, true)) return false;
        // A point record too short for its four values is dropped.
        if (bytes.size() >= 8) {
          auto s16 = [&](int i) { return static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
          p.points.push_back({s16(0), s16(1), s16(2), s16(3)});
        }
        break;
      case Id("ia"):
        p.interaction.assign(1, Interaction{});
        p.interaction.front().kind = InteractionKind(v.u16());
        break;
      case Id("ig"): if (interaction) interaction->triggers = v.u16(); break;
      case Id("ik"): if (interaction) interaction->key = v.u16(); break;
      case Id("ie"): {
        LONG body, bodyEnd;
        LONG number = embeddedChunk(position, v.length(), body, bodyEnd);
        if (number == kPLEV || number == kSNEV || number == kMCEV || number == kEAEV) {
          Event event;
          if (readEvent(number, body, bodyEnd, true, event) && interaction) interaction->action.assign(1, event);
        } else if (number > 0) {
          warn(kUnexpectedChunk);
        }
        if (!skipTo(position, position + v.length())) return false;
        break;
      }
      case Id("xf"):
        p.build.assign(1, BuildEffect{});
        p.build.front().value = v.u16();
        break;
      case Id("fi"): if (build) build->framesIn = v.u16(); break;
      case Id("fo"): if (build) build->framesOut = v.u16(); break;
      case Id("di"): if (build) build->directionIn = Direction(v.u16()); break;
      case Id("do"): if (build) build->directionOut = Direction(v.u16()); break;
      case Id("ti"): if (build) build->unitIn = v.u16(); break;
      case Id("to"): if (build) build->unitOut = v.u16(); break;
      case Id("ni"): if (build) build->codeIn = v.u16(); break;
      case Id("no"): if (build) build->codeOut = v.u16(); break;
      case Id("pw"): if (build) build->pause = PauseKind(v.bytes[0]); break;
      case Id("py"): if (build) build->pauseKey = true; break;
      case Id("pm"): if (build) build->pauseMouse = true; break;
      case Id("pk"): if (build) build->pauseVirtualKey = v.u16(); break;
      case Id("vk"): if (build) build->pauseTenths = v.u16(); break;
      case Id("dd"): p.display.assign(1, PlacementEffect{}); break;
      case Id("d>"): if (display) display->entryFrames = v.u16(); break;
      case Id("d<"): if (display) display->exitFrames = v.u16(); break;
      case Id("ds"): {
        LONG body, bodyEnd;
        LONG number = embeddedChunk(position, v.length(), body, bodyEnd);
        if (number == kDSEV) {
          Event event;
          if (readEvent(kDSEV, body, bodyEnd, true, event) && display)
            display->effect.assign(1, std::get<DisplayEffectEvent>(event));
        } else if (number > 0) {
          warn(kUnexpectedChunk);
        }
        if (!skipTo(position, position + v.length())) return false;
        break;
      }
      case Id("ns"): p.flag = true; break;
      case Id("ah"): hold().start = HoldLetter(v.bytes[0]); break;
      case Id("at"): hold().end = HoldLetter(v.bytes[0]); break;
      case Id("ha"): hold().startMarker = Cut(v.text(), 63); break;
      case Id("ta"): hold().endMarker = Cut(v.text(), 63); break;
      case Id("aa"): hold().action = HoldAction(v.bytes[0]); break;
    }
  }
  if (code != 0) return false;
  // A placement with no frame, actor or path shows nothing and is dropped.
  if (!started || p.firstFrame == 0 || p.actor.empty() || p.points.empty()) return true;
  // Frame numbers are 16-bit: a path that runs past the last frame would wrap.
  if (int64_t{p.firstFrame} + static_cast<int64_t>(p.points.size()) - 1 > kMaxFrames) return false;
  into.push_back(std::move(p));
  return true;
}

bool Reader::readTrack(LONG position, LONG end, std::vector<Placement>& into) {
  // Placements of a child track follow the one read just before it.
  LONG last = -1;
  while (position < end) {
    LONG chunkEnd = end;
    LONG number = chunkHeader(position, end, chunkEnd);
    if (number == kEndReached) break;
    if (number < 0) return false;
    if (number == kPTIN) {
      size_t before = into.size();
      if (!readPlacement(position, chunkEnd, into)) return false;
      if (into.size() > before) last = static_cast<LONG>(into.size()) - 1;
    } else if (number == kCHTK) {
      if (!readTrack(position, chunkEnd, last >= 0 ? into[last].children : into)) return false;
    } else {
      warn(kUnexpectedChunk);
    }
    if (!skipTo(position, chunkEnd)) return false;
  }
  return true;
}

bool Reader::readFrames(LONG position, LONG end) {
  while (position < end) {
    LONG chunkEnd = end;
    LONG number = chunkHeader(position, end, chunkEnd);
    if (number == kEndReached) break;
    if (number < 0) return false;
    if (number == kPATH) {
      // A path holds parent tracks only.
      LONG at = position;
      while (at < chunkEnd) {
        LONG trackEnd = chunkEnd;
        LONG track = chunkHeader(at, chunkEnd, trackEnd);
        if (track == kEndReached) break;
        if (track < 0) return false;
        if (track == kPRTK) {
          if (!readTrack(at, trackEnd, file_.scene.placements)) return false;
        } else {
          warn(kUnexpectedChunk);
        }
        if (!skipTo(at, trackEnd)) return false;
      }
    } else if (number >= kSCEV && number <= kVDEV) {
      // A failed event is passed over; the scene goes on.
      Event event;
      if (readEvent(number, position, chunkEnd, false, event)) file_.scene.events.push_back(std::move(event));
    } else if (number != kCMNT) {
      warn(kUnexpectedChunk);
    }
    if (!skipTo(position, chunkEnd)) return false;
  }
  return true;
}

bool Reader::readScene(LONG position, LONG end) {
  FieldTable table{{Id("nm"), FLT_ps}, {Id("nf"), FLT_wd}, {Id("nn"), FLT_wd}};
  FieldValue v;
  LONG code;
  while ((code = field(position, end, table, v)) > 0) {
    switch (code) {
      case Id("nm"): file_.scene.name = Cut(v.text(), 63); break;
      case Id("nf"): {
        LONG frames = v.u16();
        if (frames < 1 || frames > kMaxFrames) return false;
        file_.scene.frameCount = frames;
        break;
      }
      case Id("nn"): file_.scene.startFrame = v.u16(); break;
    }
  }
  if (code != 0) return false;
  // Only the first frame chunk after the fields is read.
  while (position < end) {
    LONG chunkEnd = end;
    LONG number = chunkHeader(position, end, chunkEnd);
    if (number == kEndReached) break;
    if (number < 0) return false;
    if (number == kFRAM) return readFrames(position, chunkEnd);
    if (!skipTo(position, chunkEnd)) return false;
  }
  return true;
}

}  // namespace kp
