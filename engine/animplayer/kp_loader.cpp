// The loader of animation files: the file's records become resources,
// events and placements of the context, with names made unique and files
// looked up in the movie's folders.
#include "animplayer/kp_loader.h"

#include "animplayer/kp_instances.h"
#include "animplayer/kp_names.h"
#include "animplayer/kp_media.h"
#include "animplayer/kp_palettes.h"
#include "animplayer/kp_compose.h"
#include "animplayer/kp_reader.h"
#include "animplayer/kp_sequence.h"
#include "animplayer/kp_wipes.h"

#include <platform/core.h>
#include <platform/gdi/palettes.h>
#include <platform/gdi/records.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>
#include <qndul50/movie.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace kp {
namespace {

// Fills a context from an animation stream. LoadMovie empties the context through ResetMovie, then
// either converts an FLI/FLC animation frame by frame or reads the records into a File and lets a
// Loader build from it. The Loader adds resources before events and placements, because those
// refer to resources by name and a resource may have been renamed on the way in. ImportActorFile
// uses the same Loader but adds one actor to the movie already there. Throughout, c.frame is set
// to the target frame before kpNewEvent is called.
constexpr const char* kDefaultSceneName = "Scene 1";
// The most stages' worth of pixels a gradient background may have.
constexpr int64_t kMostGradientStages = 16;

// Without a host the answer is -1, which equals none of the answer codes tested here, so such a
// load is neither cancelled nor told to keep resources.
LONG Ask(const LoadOptions& options, LONG code, LONG_PTR argument) {
  return options.notify ? options.notify(code, argument) : -1;
}

// There is no catch-all overload, so an event type added to the variant will not compile until it
// is given a kind here.
LONG KindOf(const Event& event) {
  struct {
    LONG operator()(const ScrollEvent&) const { return kScrollKind; }
    LONG operator()(const WipeEvent&) const { return kWipeKind; }
    LONG operator()(const TempoEvent&) const { return kTempoKind; }
    // One record type covers five kinds, told apart by its letter; a letter not listed counts as
    // the end kind.
    LONG operator()(const PlayEvent& e) const {
      switch (e.kind) {
        case 'r': return kRangeReturnKind;
        case 'g': return kGoToKind;
        case 'l': return kLoopKind;
        case 'p': return kPauseKind;
        default: return kEndKind;
      }
    }
    LONG operator()(const MarkerEvent&) const { return kMarkerKind; }
    LONG operator()(const SoundEvent&) const { return kSoundKind; }
    LONG operator()(const BackgroundEvent&) const { return kBackgroundKind; }
    LONG operator()(const MediaEvent&) const { return kMediaKind; }
    LONG operator()(const PaletteEvent&) const { return kPaletteKind; }
    LONG operator()(const CursorEvent&) const { return kCursorKind; }
    LONG operator()(const LaunchEvent&) const { return kLaunchKind; }
    LONG operator()(const DisplayEffectEvent&) const { return kDisplayEffectKind; }
    LONG operator()(const VideoEvent&) const { return kVideoKind; }
  } kind;
  return std::visit(kind, event);
}

HPALETTE MakePalette(const Palette& p) {
  // LOGPALETTE already contains one entry, so the block has room for one more than needed and is
  // large enough even for an empty palette. CreatePalette copies the colours, so the block may go
  // at return; the caller owns the handle.
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + p.entries.size() * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
  log->palVersion = p.version;
  log->palNumEntries = static_cast<WORD>(p.entries.size());
  for (size_t i = 0; i < p.entries.size(); ++i)
    log->palPalEntry[i] = {p.entries[i].red, p.entries[i].green, p.entries[i].blue, p.entries[i].flags};
  return CreatePalette(log);
}

// One load's renamed resources, consulted before every lookup by name.
class Loader {
 public:
  // Only a reference to the options is kept, so they must outlive the Loader.
  Loader(Context& context, const LoadOptions& options) : c_(context), options_(options) {}

  bool build(const File& file);
  ActorResource* importActor(const Actor& actor);

 private:
  // The kind is part of the key because a background and a sound may share a name while only one
  // of them was renamed. A name without a rename comes back unchanged.
  std::string lookup(LONG kind, const std::string& name) const {
    for (const auto& [old, renamed, k] : renames_)
      if (k == kind && old == name) return renamed;
    return name;
  }
  template <typename T>
  std::string uniqueName(ResourceList<T>& list, LONG kind, const std::string& name) {
    // The test looks at the list being filled, so names taken earlier in this load count as well
    // as those kept from the previous movie. Only a real change is recorded.
    std::string unique = name;
    MakeUniqueName(unique, [&](const std::string& n) { return list.find(n) != nullptr; });
    if (unique != name) renames_.emplace_back(name, unique, kind);
    return unique;
  }
  // Events name their resources as the file did: renamed ones follow.
  void renameTargets(Event& event) const {
    // get_if gives null for the types the event does not hold, so at most one of these lines acts.
    // Actors are not named by these events; addPlacement looks their renames up itself.
    if (auto* b = std::get_if<BackgroundEvent>(&event)) b->background = lookup(kBackgroundResource, b->background);
    if (auto* p = std::get_if<PaletteEvent>(&event)) p->palette = lookup(kPaletteResource, p->palette);
    if (auto* s = std::get_if<SoundEvent>(&event)) s->sound = lookup(kSoundResource, s->sound);
    if (auto* w = std::get_if<WipeEvent>(&event)) w->wipe = lookup(kWipeResource, w->wipe);
  }
  // An empty or unknown name falls back to the current palette. Callers test the result for null
  // before counting a use.
  PaletteResource* palette(const std::string& name) {
    if (name.empty()) return c_.palettes.current;
    PaletteResource* p = c_.palettes.find(lookup(kPaletteResource, name));
    return p ? p : c_.palettes.current;
  }
  // An external file, looked for where the movie is and in the kind's
  // last-found folder; false when it is nowhere.
  bool locate(std::string& file, std::string& lastFolder, const std::string& defaultFolder);

  bool addPalette(const Palette& p);
  bool addBackground(const Background& b);
  bool addActor(const Actor& a);
  bool addWipe(const Wipe& w);
  bool addSound(const Sound& s);
  void addPlacement(const Placement& p, PlayerPlacement* parent);

  Context& c_;
  const LoadOptions& options_;
  std::vector<std::tuple<std::string, std::string, LONG>> renames_;
};

// Changes `file` only on success. The second try drops the folder and keeps the bare name:
// C:\art\sky.bmp with the last folder D:\bk is looked for as D:\bk\sky.bmp.
bool Loader::locate(std::string& file, std::string& lastFolder, const std::string& defaultFolder) {
  std::string found = ResolveFileName(c_, file);
  if (FileExists(found)) {
    file = found;
    return true;
  }
  // lastFolder refers to the resource list's own field, so the default filled in here also serves
  // later files of that kind.
  if (lastFolder.empty()) lastFolder = defaultFolder;
  // The colon counts as a separator too, so a drive-relative C:sky.bmp yields sky.bmp. A name with
  // no separator is taken whole.
  std::string name = found.substr(found.find_last_of("\\/:") == std::string::npos ? 0 : found.find_last_of("\\/:") + 1);
  if (lastFolder.empty()) return false;
  std::string candidate = lastFolder + ((lastFolder.back() == '\\' || lastFolder.back() == '/') ? "" : "\\") + name;
  if (!FileExists(candidate)) return false;
  file = candidate;
  return true;
}

bool Loader::addPalette(const Palette& p) {
  PaletteResource* existing = c_.palettes.find(p.name);
  // The built-in palettes serve for palettes of their names.
  if (existing && existing->builtIn) return true;
  PaletteResource& r = c_.palettes.entries.emplace_back();
  r.name = existing ? uniqueName(c_.palettes, kPaletteResource, p.name) : p.name;
  r.palette = OwnedPalette(MakePalette(p));
  // Done only on a 256-colour display; elsewhere the palette keeps the file's entries.
  if (r.palette.get() && DisplayColours() == 256) WidenToIdentity(r.palette);
  return r.palette.get() != 0;
}

bool Loader::addBackground(const Background& b) {
  // Resolved before the duplicate test, since the same picture under another palette is a
  // different background.
  PaletteResource* pal = palette(b.paletteName);
  std::string name = b.name;
  if (BackgroundResource* existing = c_.backgrounds.find(name)) {
    if (!b.file.empty() && existing->file == b.file && existing->palette == pal) return true;
    // Same name but other content: the newcomer is renamed, and the recorded rename leads this
    // file's events to it.
    name = uniqueName(c_.backgrounds, kBackgroundResource, name);
  }
  BackgroundResource r;
  r.name = name;
  r.record = b;
  r.file = b.file;
  if (b.fromFile && !locate(r.file, c_.backgrounds.lastFolder, DefaultFolder(c_, "*BKGND*"))) return false;
  r.kind = b.kind == 'd' ? 1 : b.kind == 'r' ? 2 : b.kind == 's' ? 5 : 0;
  // Only kinds 0 and 1 have their picture read here; for the others just the located path is kept.
  if (b.fromFile && r.kind <= 1 && !options_.headerOnly) r.record.dib = ReadBackgroundPicture(r.file);
  // 'r' takes precedence over a gradient. The size test below is done in 64 bits so the products
  // cannot overflow: a 640 by 480 stage allows 16 * 307200 = 4915200 pixels, so a 2560 by 1920
  // gradient just passes and one row more fails the load. A stage without area counts as one
  // pixel.
  r.source = b.kind == 'r' ? 2 : b.gradient.present ? 3 : 0;
  // A gradient is drawn for the stage: one of many stages' pixels is no
  // background the file can mean, and drawing it would stall the load.
  if (r.source == 3 && int64_t{b.gradient.size.x} * b.gradient.size.y >
                           kMostGradientStages * std::max<int64_t>(int64_t{c_.stageWidth} * c_.stageHeight, 1))
    return false;
  if (r.source == 3 && !options_.headerOnly) r.record.dib = kpMakeGradient(b.gradient);
  r.palette = pal;
  if (pal) ++pal->useCount;
  c_.backgrounds.entries.push_back(std::move(r));
  return true;
}

bool Loader::addActor(const Actor& a) {
  PaletteResource* pal = palette(a.paletteName);
  std::string name = a.name;
  if (ActorResource* existing = c_.actors.find(name)) {
    // An actor read twice is the same one unless its file or palette differ.
    if (!options_.quiet && existing->file == a.file && existing->palette == pal) return true;
    name = uniqueName(c_.actors, kActorResource, name);
  }
  ActorResource r;
  r.name = name;
  r.file = a.file;
  if (a.fromFile && !locate(r.file, c_.actors.lastFolder, DefaultFolder(c_, "*ACTOR*"))) return false;
  r.cels = a.cels;
  // Text cels that come without bits are drawn now, unless only the header is wanted.
  if (!options_.headerOnly)
    for (Cel& cel : r.cels)
      if (cel.kind == 1 && cel.bits.empty()) kpRenderTextCel(cel);
  r.kind = a.kind;
  r.palette = pal;
  if (pal) ++pal->useCount;
  c_.actors.entries.push_back(std::move(r));
  // The actor is already in the list at this point, so a sound file that cannot be found fails the
  // call but does not take the actor out again.
  for (const Sound& s : a.sounds)
    if (!addSound(s)) return false;
  return true;
}

bool Loader::addWipe(const Wipe& w) {
  std::string name = w.name;
  // Unlike backgrounds and actors, a wipe of a known name is not compared with the existing one;
  // it is added under a new name.
  if (c_.wipes.find(name)) name = uniqueName(c_.wipes, kWipeResource, name);
  WipeResource r;
  r.name = name;
  r.file = w.file;
  if (w.fromFile && !locate(r.file, c_.wipes.lastFolder, DefaultFolder(c_, "*WIPE*"))) return false;
  // The movie's own record serves as the shape unless the wipe lives in a separate file, whose
  // definition then replaces it.
  r.shape = w;
  if (w.fromFile && !w.embedded) {
    // A wipe its file does not define whole is left out.
    std::optional<Wipe> defined = kpReadWipeFile(r.file, w.name);
    if (!defined) return true;
    r.shape = *defined;
  }
  c_.wipes.entries.push_back(std::move(r));
  return true;
}

bool Loader::addSound(const Sound& s) {
  // Any letter other than k, m and c is treated as kind 1, the only kind whose file is read into
  // memory below.
  LONG kind = s.kind == 'k' ? 0 : s.kind == 'm' ? 2 : s.kind == 'c' ? 3 : 1;
  // A sound this machine has no output for is left out, not an error.
  if (!CanPlaySoundKind(c_, kind)) return true;
  for (SoundResource& e : c_.sounds.entries) {
    if (e.name == s.name && e.kind == kind) return true;
    if (!s.file.empty() && e.file == s.file) return true;
  }
  SoundResource r;
  // A sound of the same name and kind has already returned above, so a rename happens here only
  // when the name belongs to a sound of another kind.
  r.name = c_.sounds.find(s.name) ? uniqueName(c_.sounds, kSoundResource, s.name) : s.name;
  r.kind = kind;
  r.file = s.file;
  r.startTrack = s.startTrack;
  r.endTrack = s.endTrack;
  r.startPosition = s.startPosition;
  r.endPosition = s.endPosition;
  r.data = s.data;
  // Set before the file is read, so it tells data stored in the movie from data loaded out of a
  // wave file a few lines below.
  r.embedded = !s.data.empty();
  if (s.fromFile) {
    const char* prefix = kind == 2 ? "*MIDI*" : "*WAVE*";
    if (!locate(r.file, c_.sounds.lastFolder, DefaultFolder(c_, prefix))) return false;
    if (!options_.headerOnly && kind == 1) {
      LONG size = 0;
      // When the file cannot be read, the sound is still added, with its path and no data. The
      // buffer is copied and then released here.
      void* whole = bxGetFileToPtr(r.file.c_str(), &size);
      if (whole) {
        r.data.assign(static_cast<uint8_t*>(whole), static_cast<uint8_t*>(whole) + size);
        bxDisposPtr(whole);
      }
    }
  }
  c_.sounds.entries.push_back(std::move(r));
  return true;
}

void Loader::addPlacement(const Placement& p, PlayerPlacement* parent) {
  // The rename is followed, so the placement gets this file's actor and not an older one of the
  // same name.
  ActorResource* actor = c_.actors.find(lookup(kActorResource, p.actor));
  PlayerPlacement* made = nullptr;
  if (actor) {
    auto& owned = c_.scene.placements.emplace_back(std::make_unique<PlayerPlacement>());
    // The scene owns the placement through a unique_ptr, so this raw pointer stays valid when the
    // recursion below adds more placements, which the reference `owned` need not.
    made = owned.get();
    made->name = p.name;
    made->actor = actor;
    ++actor->useCount;
    // A placement must have at least one point; front here and back below have no case for an
    // empty path. With base (10, 20) and points (100, 50) and (110, 55), the base becomes (110,
    // 70) and the path offsets (0, 0) and (10, 5).
    const PathPoint& first = p.points.front();
    // The first point is the stage position; the others count from it.
    made->baseX = p.base.x + first.x;
    made->baseY = p.base.y + first.y;
    made->offsetX = p.offset.x;
    made->offsetY = p.offset.y;
    made->follow = p.follow;
    made->trailBack = p.trailBack;
    made->trailForward = p.trailForward;
    made->fadeBack = p.fadeBack;
    made->fadeForward = p.fadeForward;
    made->overrideColour = p.overrideColour;
    made->colour = p.colour;
    made->source = p;
    // The children become placements of their own, so the kept record need not carry them.
    made->source.children.clear();
    int frame = p.firstFrame;
    for (const PathPoint& point : p.points) {
      // Cel numbers count from 1. One outside the actor's range shows cel 1, or 0 when the actor
      // has no cels. Points take consecutive frames: three points from frame 5 on give frames 5, 6
      // and 7.
      bool known = point.cel >= 1 && static_cast<size_t>(point.cel) <= actor->cels.size();
      made->path.push_back({known ? point.cel : (actor->cels.empty() ? 0 : 1), point.x - first.x, point.y - first.y,
                            point.depth, static_cast<int16_t>(frame++)});
    }
    const int last = made->path.back().frame;
    // A path that runs past the stated end lengthens the movie.
    if (last > c_.frameCount) c_.frameCount = static_cast<int16_t>(last);
    // The placement is listed as leaving at the last frame of its path, not at the frame after it.
    SegmentAt(c_.scene, p.firstFrame).entering.push_back(made);
    SegmentAt(c_.scene, last).leaving.push_back(made);
    if (parent) {
      made->parent = parent;
      parent->children.push_back(made);
    }
  }
  // Children of a placement without its actor stay on their own.
  for (const Placement& child : p.children) addPlacement(child, made ? made : parent);
}

bool Loader::build(const File& file) {
  c_.version = file.version;
  c_.stageWidth = file.prefs.stage.x;
  c_.stageHeight = file.prefs.stage.y;
  c_.mode = file.prefs.mode;
  c_.clickText = file.prefs.clickText;
  // The host refuses the mode by answering with the notification's own code; any other answer lets
  // the load go on. This is asked before any resource is added.
  if (file.prefs.mode != 0 && Ask(options_, kNotifyMode, file.prefs.mode) == kNotifyMode) return false;
  // Palettes come first because backgrounds and actors resolve palette names while being added.
  // The first failure ends the build before any event or placement is made, and what was added
  // until then stays.
  for (const Palette& p : file.palettes)
    if (!addPalette(p)) return false;
  for (const Background& b : file.backgrounds)
    if (!addBackground(b)) return false;
  for (const Actor& a : file.actors)
    if (!addActor(a)) return false;
  for (const Wipe& w : file.wipes)
    if (!addWipe(w)) return false;
  for (const Sound& s : file.sounds)
    if (!addSound(s)) return false;

  if (!file.scene.name.empty()) c_.scene.name = file.scene.name;
  // Needed before the events, which are checked against the count the file states. Placements may
  // raise it afterwards.
  c_.frameCount = static_cast<int16_t>(file.scene.frameCount);
  for (const Event& event : file.scene.events) {
    int frame = std::visit([](const auto& e) { return static_cast<int>(e.frame); }, event);
    // An event at a frame the scene does not have is passed over.
    if (frame < 1 || frame > c_.frameCount) continue;
    c_.frame = static_cast<int16_t>(frame);
    PlayerEvent* e = kpNewEvent(c_, KindOf(event));
    e->body = event;
    // Works on the copy in the context; the File stays as it was read.
    renameTargets(e->body);
    e->placeholder = std::visit([](const auto& x) { return x.hidden; }, event);
  }
  for (const Placement& p : file.scene.placements) addPlacement(p, nullptr);
  return true;
}

// Taking the last entry as the new actor relies on the quiet option, which turns off addActor's
// shortcut for an actor already present; with it, each success has appended one.
ActorResource* Loader::importActor(const Actor& a) {
  return addActor(a) ? &c_.actors.entries.back() : nullptr;
}

// A palette resource named `name` from a picture's colours, and a palette
// event for it at `frame`.
void AddFramePalette(Context& c, bxPackedDib dib, int frame) {
  PaletteResource& r = c.palettes.entries.emplace_back();
  // The frame number as text is the name: colours for frame 12 become palette "12", and the event
  // below finds them by that text.
  r.name = std::to_string(frame);
  r.palette = OwnedPalette(bxCreateDibPalette(dib));
  c.frame = static_cast<int16_t>(frame);
  PlayerEvent* e = kpNewEvent(c, kPaletteKind);
  PaletteEvent body;
  body.frame = static_cast<uint16_t>(frame);
  body.palette = r.name;
  e->body = body;
}

// An FLI/FLC animation as a movie: one frame per animation frame, a palette
// wherever the colours change, and a frame-sequence background per frame.
bool ConvertFlic(Context& c, LONG stream, LONG start, bool headerOnly) {
  bxPackedDib first = nullptr;
  LONG frames = 0, duration = 0;
  SIZE size{};
  LONG* offsets = nullptr;
  // With headerOnly no offset table is requested, so `offsets` stays null and nothing past the
  // headerOnly return may be reached.
  LONG magic = adLoadMovie(stream, &first, &frames, &size, &duration, headerOnly ? nullptr : &offsets);
  // Holds references, not copies, so each return below releases whatever the two variables hold at
  // that moment.
  struct Owned {
    bxPackedDib& dib;
    LONG*& offsets;
    ~Owned() {
      bxFreeDibBlock(dib);
      bxDisposPtr(offsets);
    }
  } owned{first, offsets};
  if ((magic != AD_FLI_MAGIC && magic != AD_FLC_MAGIC) || !first || frames < 1 || frames > kMaxFrames) return false;
  c.stageWidth = size.cx;
  c.stageHeight = size.cy;
  c.frameCount = static_cast<int16_t>(frames);
  // The duration is in milliseconds and MulDiv rounds: 50 frames in 3500 ms give 14 per second. 5
  // frames in 20000 ms would round to 0 and are raised to 1. Without a duration, the default tempo
  // from ResetMovie remains.
  if (duration > 0) {
    PlayerEvent* tempo = EventInForce(c, kTempoKind, 1);
    auto& body = std::get<TempoEvent>(tempo->body);
    body.framesPerSecond = static_cast<uint16_t>(std::max(1, MulDiv(frames, 1000, duration)));
    tempo->placeholder = false;
  }
  AddFramePalette(c, first, 1);
  if (headerOnly) return true;
  // Colour changes add up: each palette frame is decoded onto a plain
  // picture with the first frame's header and the colours so far. Only its
  // colours are wanted, so it is one pixel in size.
  const LONG colourBytes = 256 * static_cast<LONG>(sizeof(RGBQUAD));
  std::vector<BYTE> colours(static_cast<const BYTE*>(bxDibPalettePtr(first)),
                            static_cast<const BYTE*>(bxDibPalettePtr(first)) + colourBytes);
  BITMAPINFOHEADER firstHeader{};
  if (!bxDibInfo(first, &firstHeader) || firstHeader.biBitCount != 8) return false;
  for (LONG j = 2; j <= frames; ++j) {
    // A negative offset marks a frame that changes colours; its absolute value is the position.
    // The table counts from 0, so -5120 in offsets[4] means that frame 5 has new colours and its
    // data is at 5120.
    if (offsets[j - 1] >= 0) continue;
    LONG at = -offsets[j - 1];
    bxPackedDib work = bxCreateDib(8, 1, 1);
    if (!work) return false;
    BITMAPINFOHEADER header = firstHeader;
    header.biSize = sizeof header;
    header.biWidth = header.biHeight = 1;
    // A row of an 8-bit picture is padded to four bytes, so one pixel takes 4.
    header.biSizeImage = 4;
    std::memcpy(work, &header, sizeof header);
    std::memcpy(bxDibPalettePtr(work), colours.data(), colours.size());
    // Decoding is tried only when the stream really reached the position.
    bool decoded = bxSetPos(stream, at, 0) == at && adAddMovieFrameToDib(stream, work);
    if (decoded) {
      std::memcpy(colours.data(), bxDibPalettePtr(work), colours.size());
      AddFramePalette(c, work, static_cast<int>(j));
    }
    // Freed before the result is tested, so a failed decode does not leak the picture.
    bxFreeDibBlock(work);
    if (!decoded) return false;
  }
  // One byte per pixel: 320 by 200 gives 64000.
  const uint32_t pictureSize = static_cast<uint32_t>(size.cx) * static_cast<uint32_t>(size.cy);
  // Drops the colour mark and counts from where the movie begins in its stream: with start 2048,
  // an entry of -7168 becomes 5120.
  auto offsetOf = [&](LONG frame) { return static_cast<uint32_t>(std::abs(offsets[frame - 1]) - start); };
  for (LONG j = 1; j <= frames; ++j) {
    BackgroundResource r;
    r.name = std::to_string(j);
    r.kind = 2;
    r.source = 2;
    r.record.kind = 'r';
    // Three frames give background "1" with the key picture and the change from 1 to 2, "2" with
    // the change from 2 to 3, and "3" with no records.
    if (j == 1) r.record.frames.push_back({kFrameKey | kFrameImported, 1, 1, 0, 0, offsetOf(1), pictureSize});
    // The change to the next frame; the last frame has none to go to.
    if (j < frames)
      r.record.frames.push_back({kFrameChange | kFrameImported, static_cast<uint16_t>(j), static_cast<uint16_t>(j + 1),
                                 0, 0, offsetOf(j + 1), pictureSize});
    c.backgrounds.entries.push_back(std::move(r));
    c.frame = static_cast<int16_t>(j);
    PlayerEvent* e = kpNewEvent(c, kBackgroundKind);
    BackgroundEvent body;
    body.frame = static_cast<uint16_t>(j);
    body.background = std::to_string(j);
    body.placement = 256;
    e->body = body;
    e->placeholder = false;
  }
  return true;
}

}  // namespace

LONG ImportActorFile(Context& c, LONG stream, bool headerOnly) {
  File file;
  // Only the first actor of the file is used; a file without one adds nothing.
  if (!ReadActorFile(stream, ReadOptions{headerOnly}, file) || file.actors.empty()) return 0;
  LoadOptions options;
  options.headerOnly = headerOnly;
  options.quiet = true;
  ActorResource* actor = Loader(c, options).importActor(file.actors.front());
  const LONG cels = actor ? static_cast<LONG>(actor->cels.size()) : 0;
  const LONG frames = 10 * cels;
  // Checked before the stage and frame count are touched. Three cels at frame 5 make 30 frames, 5
  // to 34, and 34 must not exceed the limit.
  if (cels == 0 || c.frame + frames - 1 > kMaxFrames) return 0;
  // The box of all cels around their registration points.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  // The box starts at the origin, so it contains the registration point. One 40 by 30 cel
  // registered at (10, 5) spans -10 to 30 and -5 to 25: the stage becomes 40 by 30 and the
  // placement's base (10, 5).
  for (const Cel& cel : actor->cels) {
    left = std::min(left, -cel.registration.x);
    top = std::min(top, -cel.registration.y);
    right = std::max(right, cel.size.x - cel.registration.x);
    bottom = std::max(bottom, cel.size.y - cel.registration.y);
  }
  c.stageWidth = right - left;
  c.stageHeight = bottom - top;
  c.frameCount = static_cast<int16_t>(std::max<LONG>(c.frameCount, c.frame + frames - 1));
  auto& owned = c.scene.placements.emplace_back(std::make_unique<PlayerPlacement>());
  PlayerPlacement* p = owned.get();
  p->name = actor->name;
  p->actor = actor;
  ++actor->useCount;
  p->baseX = -left;
  p->baseY = -top;
  // The remainder cycles the cels from 1: with three of them 1, 2, 3, 1 and so on, without moving.
  for (LONG i = 0; i < frames; ++i) p->path.push_back({i % cels + 1, 0, 0, 0, static_cast<int16_t>(c.frame + i)});
  SegmentAt(c.scene, c.frame).entering.push_back(p);
  SegmentAt(c.scene, p->path.back().frame).leaving.push_back(p);
  return frames;
}

bool ResetMovie(Context& c, const LoadOptions& options) {
  // Both questions come before anything is cleared, so a cancelled reset leaves the movie as it
  // was.
  if (c.scene.changed && Ask(options, kNotifyChanged, 0) == kAnswerCancel) return false;
  bool haveResources = c.palettes.entries.size() > 5 || !c.backgrounds.entries.empty() || !c.actors.entries.empty() ||
                       !c.sounds.entries.empty() || !c.wipes.entries.empty();
  bool keep = false;
  if (haveResources) {
    LONG answer = Ask(options, kNotifyResources, 0);
    if (answer == kAnswerCancel) return false;
    // Any answer besides keep and cancel, including the -1 for no host, discards the resources.
    keep = answer == kAnswerKeep;
  }
  // c.current holds raw event pointers, so it is emptied before the old scene is replaced.
  c.current = {};
  c.displayList.clear();
  c.returnStack.clear();
  c.snapshot.reset();
  FreeFrameCache(c);
  c.scene = SceneRecord{};
  if (!keep) {
    c.backgrounds.entries.clear();
    c.actors.entries.clear();
    c.sounds.entries.clear();
    c.wipes.entries.clear();
    // These would otherwise point at entries just destroyed.
    c.backgrounds.current = nullptr;
    c.actors.current = nullptr;
    c.sounds.current = nullptr;
    c.wipes.current = nullptr;
    c.palettes.entries.clear();
  }
  // Kept resources already include their palettes. After this line the list is what front() below
  // depends on.
  if (c.palettes.entries.empty()) AddBuiltInPalettes(c);
  CountAudioDevices(c);
  c.scene.name = kDefaultSceneName;
  c.frame = 1;
  c.frameCount = 1;
  SegmentAt(c.scene, 1);
  // The defaults in force at frame 1 until the file says otherwise.
  TempoEvent tempo;
  tempo.framesPerSecond = 12;
  BackgroundEvent background;
  PaletteEvent palette;
  palette.palette = c.palettes.entries.front().name;
  CursorEvent cursor;
  cursor.show = true;
  cursor.stay = true;
  const std::pair<LONG, Event> defaults[] = {{kTempoKind, tempo},   {kBackgroundKind, background},
                                             {kPaletteKind, palette}, {kScrollKind, ScrollEvent{}},
                                             {kWipeKind, WipeEvent{}}, {kCursorKind, cursor},
                                             {kSoundKind, SoundEvent{}}};
  // Placeholders mark these as defaults rather than events from a file; ConvertFlic clears the
  // mark on the tempo it fills in.
  for (const auto& [kind, body] : defaults) {
    PlayerEvent* e = kpNewEvent(c, kind);
    e->body = body;
    std::visit([](auto& x) { x.frame = 1; }, e->body);
    e->placeholder = true;
  }
  c.direction = 1;
  c.pauseScale = 100;
  c.periodScale = 100;
  // Stays set while the movie is built; LoadMovie clears it at the end.
  c.loading = true;
  return true;
}

bool LoadMovie(Context& c, LONG stream, const LoadOptions& options) {
  bxFileDesc desc{};
  // The path is stored before building because file names are resolved against the context.
  if (bxFileDescFromHandle(stream, &desc)) {
    c.sourcePath = desc.fileName;
    c.streamName = desc.streamName;
  }
  if (!ResetMovie(c, options)) return false;
  const std::string lastFolder = c.movieLastFolder, defaultFolder = c.movieDefaultFolder;
  // Taken before the stream is probed; ConvertFlic subtracts it from the frame offsets.
  const LONG start = bxGetPos(stream);
  c.movieStart = start;
  bool ok;
  // A probe for the magic number alone, hence no outputs.
  LONG magic = adLoadMovie(stream, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (magic == AD_FLI_MAGIC || magic == AD_FLC_MAGIC) {
    ok = ConvertFlic(c, stream, start, options.headerOnly);
  } else {
    File file;
    // On failure the build below still runs, since it stands first in its condition; the read
    // result then only decides what is returned.
    ok = ReadMovie(stream, ReadOptions{options.headerOnly}, file);
    // What was read before a failure stays usable.
    ok = Loader(c, options).build(file) && ok;
  }
  // The two folders survive the load unchanged, whatever building did to them.
  c.movieLastFolder = lastFolder;
  c.movieDefaultFolder = defaultFolder;
  c.scene.changed = false;
  c.loading = false;
  c.frame = 1;
  // Sent after failed loads too, once the context is back at frame 1 and no longer loading. The
  // answers are ignored.
  Ask(options, kNotifyLoaded, 0);
  Ask(options, kNotifyFrames, 0);
  Ask(options, kNotifyRedraw, -1);
  return ok;
}

}  // namespace kp

// Acts on the working context, so the wanted instance must have been entered first; with none
// current, the idle context receives the actor.
extern "C" LONG kpImportActorFile(LONG stream, BOOL headerOnly) {
  return kp::ImportActorFile(kp::ThePlayer().working(), stream, headerOnly != FALSE);
}

// The empty options carry no host, so a changed movie is replaced without a question.
extern "C" LONG kpLoadMovie(LONG stream) { return kp::LoadMovie(kp::ThePlayer().working(), stream, {}) ? 1 : 0; }
