// Event chunks of animation files: what changes at a frame, or what an
// interaction does when it is triggered.
#include "animplayer/kp_reader.h"

#include <utility>

namespace kp {
namespace {

// Reads one event chunk into the variant type Event. Reader::readEvent takes the chunk's field
// table from EventTable and an object of the right kind from EmptyEvent, then hands each field to
// FieldApplier, where std::visit picks the overload for that kind. The frame number and hidden
// flag are common to all kinds, so readEvent collects them itself and stores them once the whole
// chunk has been read and checked. Small helpers turn letter codes into the numbers the event
// records use; many codes may be given either way.
bool Is(uint16_t value, uint16_t number, const char (&letters)[3]) { return value == number || value == Letters(letters); }

// Keeps at most the given number of characters; shorter text passes unchanged.
std::string Cut(std::string text, size_t keep) {
  if (text.size() > keep) text.resize(keep);
  return text;
}

// Fields every event kind shares, then the kind's own.
FieldTable EventTable(LONG chunk) {
  // A field listed here also needs a case in the FieldApplier overload of its event. Without one
  // its value is dropped silently, because the overloads accept codes they do not handle.
  switch (chunk) {
    case kSCEV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("sp"), FLT_pt}, {Id("sv"), FLT_pt}, {Id("ev"), FLT_pt},
              {Id("ac"), FLT_pt}};
    case kWPEV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("wn"), FLT_ps}, {Id("dr"), FLT_wd}, {Id("ws"), FLT_nn}};
    case kTMEV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("dy"), FLT_wd}, {Id("en"), FLT_nn}};
    case kPLEV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("ty"), FLT_by}, {Id("dy"), FLT_wd}, {Id("ak"), FLT_nn},
              {Id("vk"), FLT_wd}, {Id("ml"), FLT_nn}, {Id("mr"), FLT_nn}, {Id("ws"), FLT_nn}, {Id("vd"), FLT_nn},
              {Id("mt"), FLT_ps}, {Id("ft"), FLT_wd}, {Id("np"), FLT_wd}, {Id("ms"), FLT_ps}, {Id("rs"), FLT_nn},
              {Id("cn"), FLT_wd}, {Id("bf"), FLT_nn}, {Id("wv"), FLT_nn}, {Id("vb"), FLT_nn}, {Id("mn"), FLT_fn},
              {Id("ma"), FLT_fn}, {Id("mg"), FLT_nn}, {Id("ur"), FLT_ps}};
    case kMKEV:
    case kPTEV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("nm"), FLT_ps}};
    case kSNEV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("ty"), FLT_wd}, {Id("sn"), FLT_ps}, {Id("lp"), FLT_nn}};
    case kBKEV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("nm"), FLT_ps}, {Id("bc"), FLT_dw}, {Id("al"), FLT_by}};
    case kMCEV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("ns"), FLT_wd}, {Id("ms"), FLT_ps}};
    case kCREV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("sh"), FLT_nn}, {Id("an"), FLT_nn}, {Id("px"), FLT_pt}};
    case kEAEV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("fn"), FLT_ps}, {Id("st"), FLT_wd}, {Id("on"), FLT_nn}};
    case kDSEV:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("ty"), FLT_wd}, {Id("ti"), FLT_dw}, {Id("tc"), FLT_ps},
              {Id("1r"), FLT_pt}, {Id("1b"), FLT_pt}, {Id("2c"), FLT_dw}};
    // Only kVDEV arrives here, as readEvent has already refused numbers outside the event range
    // and the other kinds have their own case.
    default:
      return {{Id("if"), FLT_wd}, {Id("hi"), FLT_nn}, {Id("ty"), FLT_wd}, {Id("dn"), FLT_ps}, {Id("fn"), FLT_fn},
              {Id("wn"), FLT_rc}, {Id("kc"), FLT_dw}, {Id("ks"), FLT_wd}, {Id("kf"), FLT_nn}, {Id("uf"), FLT_nn},
              {Id("st"), FLT_nn}, {Id("ke"), FLT_nn}};
  }
}

// The alternative chosen here decides which FieldApplier overload receives the fields, so the
// cases must match those of EventTable. Markers and palettes share a table there but need separate
// types here.
Event EmptyEvent(LONG chunk) {
  switch (chunk) {
    case kSCEV: return ScrollEvent{};
    case kWPEV: return WipeEvent{};
    case kTMEV: return TempoEvent{};
    case kPLEV: return PlayEvent{};
    case kMKEV: return MarkerEvent{};
    case kSNEV: return SoundEvent{};
    case kBKEV: return BackgroundEvent{};
    case kMCEV: return MediaEvent{};
    case kPTEV: return PaletteEvent{};
    case kCREV: return CursorEvent{};
    case kEAEV: return LaunchEvent{};
    case kDSEV: return DisplayEffectEvent{};
    default: return VideoEvent{};
  }
}

// An unknown letter gives -1, the value a BackgroundEvent has when the field is absent.
int32_t Placement(char code) {
  switch (code) {
    case 't': return 0;
    case '4': return 1;
    case 'c': return 2;
    case '1': return 4;
    case '2': return 8;
    case '3': return 16;
    case 'z': return 256;
    default: return -1;
  }
}

// Accepts a device as two letters packed low byte first, or as a plain number. The letters "dv"
// arrive as 0x7664 and give 1; a value that matches no pair is returned as it came.
uint16_t VideoDevice(uint16_t value) {
  static constexpr std::pair<const char*, uint16_t> kDevices[] = {{"dv", 1}, {"av", 2}, {"vw", 3},
                                                                   {"qt", 6}, {"do", 7}, {"vu", 8}};
  for (const auto& [letters, number] : kDevices)
    if (value == static_cast<uint16_t>(static_cast<BYTE>(letters[0]) | (static_cast<BYTE>(letters[1]) << 8))) return number;
  return value;
}

// Applies one field to the event of its kind; false fails the event.
struct FieldApplier {
  LONG code;
  const FieldValue& v;
  // Held by reference, since a new applier is made for each field while the flag must last for the
  // whole chunk; it also lets the const call operators set it.
  bool& typed;  // DSEV: "ty" was read

  bool operator()(ScrollEvent& e) const {
    switch (code) {
      case Id("sp"): e.start = v.point(); break;
      case Id("sv"): e.startVelocity = v.point(); break;
      case Id("ev"): e.endVelocity = v.point(); break;
      case Id("ac"): e.acceleration = v.point(); break;
    }
    return true;
  }
  bool operator()(WipeEvent& e) const {
    switch (code) {
      case Id("wn"): e.wipe = Cut(v.text(), 63); break;
      case Id("dr"): e.length = v.u16(); break;
      // Flags like this one are set by the mere presence of the field; no value is read.
      case Id("ws"): e.actorsToo = true; break;
    }
    return true;
  }
  bool operator()(TempoEvent& e) const {
    // A rate of 0 is raised to 1, so an event read here never carries zero frames per second.
    if (code == Id("dy")) e.framesPerSecond = v.u16() ? v.u16() : 1;
    if (code == Id("en")) e.strict = true;
    return true;
  }
  bool operator()(PlayEvent& e) const {
    switch (code) {
      case Id("ty"): {
        char kind = v.bytes[0];
        // An unknown letter fails the whole event. If the field is missing, kind stays 0 and
        // readEvent refuses the event at the end.
        if (kind != 'r' && kind != 'g' && kind != 'l' && kind != 'p' && kind != 'e' && kind != 'm' && kind != 's')
          return false;
        e.kind = kind;
        break;
      }
      case Id("dy"): e.pauseTenths = v.u16(); break;
      case Id("ak"): e.anyKey = true; break;
      case Id("vk"): e.key = v.u16(); break;
      case Id("ml"): e.leftClick = true; break;
      case Id("mr"): e.rightClick = true; break;
      case Id("ws"): e.whileSound = true; break;
      case Id("vd"): e.whileVideo = true; break;
      case Id("mt"): e.targetMarker = Cut(v.text(), 63); break;
      case Id("ft"): e.targetFrame = v.u16(); break;
      case Id("np"): e.rangeLength = v.u16(); break;
      case Id("ms"): e.rangeEndMarker = Cut(v.text(), 63); break;
      case Id("rs"): e.returns = true; break;
      case Id("cn"): e.loopCount = v.u16(); break;
      case Id("bf"): e.clickLeavesLoop = true; break;
      case Id("wv"): e.loopWhileSound = true; break;
      case Id("vb"): e.loopWhileVideo = true; break;
      case Id("mn"): e.movieFile = v.text(); break;
      // Names a movie as "mn" does and also demands that it exists. If both fields occur, the
      // later name wins but the demand stays.
      case Id("ma"):
        e.movieFile = v.text();
        e.movieMustExist = true;
        break;
      case Id("mg"): e.alternateNotify = true; break;
      case Id("ur"): e.targetText = v.text(); break;
    }
    return true;
  }
  bool operator()(MarkerEvent& e) const {
    if (code == Id("nm")) e.name = Cut(v.text(), 63);
    return true;
  }
  bool operator()(SoundEvent& e) const {
    switch (code) {
      case Id("ty"): {
        uint16_t t = v.u16();
        // Is accepts the number or its two letters, so 2 and "mi" both mean MIDI. Anything
        // unrecognised counts as 1, a waveform.
        e.kind = Is(t, 0, "kl") ? 0 : Is(t, 2, "mi") ? 2 : Is(t, 3, "cd") ? 3 : 1;
        break;
      }
      case Id("sn"): e.sound = Cut(v.text(), 63); break;
      case Id("lp"): e.repeat = true; break;
    }
    return true;
  }
  bool operator()(BackgroundEvent& e) const {
    switch (code) {
      case Id("nm"): e.background = Cut(v.text(), 63); break;
      case Id("bc"): e.colour = static_cast<uint32_t>(v.word(0)); break;
      case Id("al"): e.placement = Placement(v.bytes[0]); break;
    }
    return true;
  }
  bool operator()(MediaEvent& e) const {
    // The count has to come before the commands: declared starts at 0, so a command read earlier
    // is dropped. With a count of 2 and three commands, the first two are kept.
    if (code == Id("ns")) e.declared = v.u16();
    // Commands beyond the announced count are not kept.
    if (code == Id("ms") && static_cast<LONG>(e.commands.size()) < e.declared) e.commands.push_back(Cut(v.text(), 127));
    return true;
  }
  bool operator()(PaletteEvent& e) const {
    if (code == Id("nm")) e.palette = Cut(v.text(), 63);
    return true;
  }
  bool operator()(CursorEvent& e) const {
    switch (code) {
      case Id("sh"): e.show = true; break;
      case Id("an"): e.stay = true; break;
      case Id("px"): e.point = v.point(); break;
    }
    return true;
  }
  bool operator()(LaunchEvent& e) const {
    switch (code) {
      case Id("fn"): e.commandLine = v.text(); break;
      case Id("st"): e.showCode = v.u16(); break;
      case Id("on"): e.flag = true; break;
    }
    return true;
  }
  bool operator()(DisplayEffectEvent& e) const {
    if (code == Id("ty")) {
      uint16_t t = v.u16();
      // These numbers are the kinds kpEffect dispatches on, so another effect needs a letter code
      // here and a case there.
      if (t != Letters("pf") && t != Letters("pl")) return false;
      e.kind = t == Letters("pf") ? 1 : 2;
      typed = true;
      return true;
    }
    // The kind decides what the other fields mean: it must come first.
    if (!typed) return false;
    // The frame and hidden fields never reach this overload, so they may stand before "ty" without
    // failing the event.
    switch (code) {
      case Id("ti"): e.milliseconds = static_cast<uint32_t>(v.word(0)); break;
      case Id("tc"):
        // Each "tc" starts afresh, and its letters combine as bits: "x" gives 1, which makes
        // kpRunFrameEffect wait for each step's due time, while "tx" gives 5. Other letters add
        // nothing.
        e.options = 0;
        for (char c : v.text()) e.options |= c == 't' ? 4 : c == 'u' ? 2 : c == 'x' ? 1 : 0;
        break;
      case Id("1r"): e.cells = v.point(); break;
      case Id("1b"): e.cellSize = v.point(); break;
      case Id("2c"): e.fadeColour = static_cast<uint32_t>(v.word(0)); break;
    }
    return true;
  }
  bool operator()(VideoEvent& e) const {
    switch (code) {
      case Id("ty"): e.device = VideoDevice(v.u16()); break;
      case Id("dn"): e.deviceName = v.text(); break;
      case Id("fn"): e.file = v.text(); break;
      case Id("wn"): e.window = v.rect(); break;
      case Id("kc"): e.keyColour = static_cast<uint32_t>(v.word(0)); break;
      case Id("ks"): {
        uint16_t m = v.u16();
        // Letters become 1 to 3; any other value is kept as a number.
        e.keyMode = m == Letters("om") ? 1 : m == Letters("sv") ? 2 : m == Letters("sk") ? 3 : m;
        break;
      }
      case Id("kf"): e.keyFlag = true; break;
      case Id("uf"): e.userFlag = true; break;
      case Id("st"): e.startFlag = true; break;
      case Id("ke"): e.closeVideos = true; break;
    }
    return true;
  }
};

}  // namespace

// Returns true only for a complete, valid event. On false, out may already hold a partly filled
// one and must not be used.
bool Reader::readEvent(LONG chunk, LONG position, LONG end, bool inPlacement, Event& out) {
  // This relies on the event chunk numbers being consecutive from kSCEV to kVDEV; a new event
  // chunk must lie between them.
  if (chunk < kSCEV || chunk > kVDEV) return false;
  FieldTable table = EventTable(chunk);
  out = EmptyEvent(chunk);
  FieldValue v;
  // Shared by the appliers of all fields in this chunk, and only the DSEV overload sets it.
  bool typed = false;
  LONG frame = 0;
  bool hidden = false;
  LONG code;
  while ((code = field(position, end, table, v)) > 0) {
    if (code == Id("if")) {
      frame = v.u16();
    } else if (code == Id("hi")) {
      hidden = true;
    } else if (!std::visit(FieldApplier{code, v, typed}, out)) {
      return false;
    }
  }
  // The loop stops at 0 when the fields are used up and at a negative code when reading failed.
  if (code != 0) return false;
  if (chunk == kPLEV && std::get<PlayEvent>(out).kind == 0) return false;
  if (chunk == kDSEV && !typed) return false;
  // Frame 0 names the action of an interaction or a cel's sound only.
  bool zeroAllowed = inPlacement && (chunk == kPLEV || chunk == kSNEV || chunk == kMCEV || chunk == kEAEV ||
                                     chunk == kDSEV);
  // The field can hold up to 65535, but 32500 and above are refused, so the cast below loses
  // nothing. Frame 0 passes only for the action kinds inside a placement.
  if ((frame == 0 && !zeroAllowed) || frame > kMaxFrames) return false;
  // One generic lambda serves every alternative because each derives from EventHeader.
  std::visit(
      [&](auto& e) {
        e.frame = static_cast<uint16_t>(frame);
        e.hidden = hidden;
      },
      out);
  return true;
}

}  // namespace kp
