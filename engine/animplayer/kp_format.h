// The animation file as read from its chunks: the movie header, its
// resources, and the scene with placements and events. The loader turns
// these records into the player's objects; nothing here draws or plays.
#pragma once

#include <platform/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kp {

// Chunk numbers of the tag catalogue.
enum Chunk : LONG {
  kBXKT = 1, kVERS, kPREF, kRSRC, kRLE4, kRLE8, kPALT, kACTR, kBKGD, kWIPE, kSWND,
  kSEEN, kFRAM, kCMNT, kPATH, kPRTK, kCHTK, kPTIN,
  kSCEV, kWPEV, kTMEV, kPLEV, kMKEV, kSNEV, kBKEV, kMCEV, kPTEV, kCREV, kEAEV, kDSEV, kVDEV,
};

// Results of the chunk walk below zero.
constexpr LONG kShortRead = -2;
constexpr LONG kUnexpectedChunk = -3;
constexpr LONG kReadError = -4;
constexpr LONG kEndReached = -7;
constexpr LONG kCancelled = -8;

// Frames are 16-bit numbers starting at 1; beyond this they would wrap.
constexpr LONG kMaxFrames = 32499;

struct Point16 {
  int32_t x = 0, y = 0;
};
struct Rect16 {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Frame record flags.
constexpr uint32_t kFrameChange = 2;
constexpr uint32_t kFrameKey = 4;
constexpr uint32_t kFrameImported = 0x40;

struct FrameRecord {
  uint32_t flags = 0;
  uint16_t from = 0, to = 0;
  uint32_t rle4Offset = 0, rle4Size = 0;
  uint32_t rle8Offset = 0, rle8Size = 0;
};

struct PaletteEntry {
  uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

struct Palette {
  std::string name;
  uint16_t version = 0x300;
  std::vector<PaletteEntry> entries;
};

struct Gradient {
  bool present = false;
  bool dither = false, blend = false;
  Point16 start, end, size;
  std::vector<uint32_t> colours;
};

struct Background {
  char kind = 'b';  // 'b' device bitmap, 'd' DIB, 'r' frame sequence, 's' screen snapshot
  std::string name, file, paletteName;
  bool fromFile = false;
  std::vector<uint8_t> dib;  // packed DIB from "fd"
  Gradient gradient;
  std::vector<FrameRecord> frames;
};

// A 16-bit logical font as the text cel stores it.
struct LogFont16 {
  int16_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0;
  uint8_t outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
  std::array<char, 32> face{};
};
constexpr LONG kLogFont16Size = 50;

struct TextCel {
  bool hasFont = false;
  LogFont16 font;
  bool wordWrap = false;
  uint16_t format = 0;
  uint32_t textColour = 0, backColour = 0xFFFFFF;
  Rect16 rect;
  std::string text;
  uint16_t charCount = 0;
  LONG declaredRects = -1, declaredWords = -1, declaredLines = -1;  // -1: count not given
  std::vector<Rect16> charRects;
  std::vector<uint16_t> wordStarts, lineStarts;
};

struct SoundEvent;

struct Cel {
  uint16_t kind = 0;  // 0 picture, 1 text
  Point16 size, position, registration;
  std::vector<uint8_t> dib;       // "im"
  std::vector<uint8_t> bits;      // "bi": monochrome rows padded to 16 bits
  std::vector<uint8_t> maskBits;  // "mb"
  LONG bitsSize = -1, maskSize = -1;
  bool hasTransparent = false;
  uint32_t transparent = 0;
  TextCel text;
  std::vector<SoundEvent> sound;  // at most one: the cel's sound ("es")
};

struct Sound {
  char kind = 'w';  // 'c' CD, 'k' silence, 'm' MIDI, 'w' waveform
  std::string name, file;
  uint16_t startTrack = 0, endTrack = 0;
  uint32_t startPosition = 0, endPosition = 0;
  uint32_t dataSize = 0;
  std::vector<uint8_t> data;
  bool fromFile = false;
};

struct Actor {
  std::string name, file, paletteName;
  bool fromFile = false;
  uint16_t kind = 0;  // 0 picture, 1 text
  std::vector<Cel> cels;
  std::vector<Sound> sounds;  // sound resources carried inside cels ("er")
};

struct Wipe {
  std::string name, file;
  bool fromFile = false, embedded = false, ellipse = false;
  LONG steps = 0, verticesPerStep = 0;
  std::vector<int16_t> progression;
  std::vector<Point16> vertices;  // steps x verticesPerStep
};

// Events: every kind carries its frame ("if") and the kept "hi" flag.
struct EventHeader {
  uint16_t frame = 0;
  bool hidden = false;
};
struct ScrollEvent : EventHeader {
  Point16 start, startVelocity, endVelocity, acceleration;
};
struct WipeEvent : EventHeader {
  std::string wipe;
  uint16_t length = 0;
  bool actorsToo = false;
};
struct TempoEvent : EventHeader {
  uint16_t framesPerSecond = 1;
  bool strict = false;
};
struct PlayEvent : EventHeader {
  char kind = 0;  // 'r' range-return, 'g' go to, 'l' loop, 'p' pause, 'e' end, 'm' movie, 's' stop
  uint16_t pauseTenths = 0, key = 0, targetFrame = 0, rangeLength = 0, loopCount = 0;
  bool anyKey = false, leftClick = false, rightClick = false, whileSound = false, whileVideo = false;
  bool returns = false, clickLeavesLoop = false, loopWhileSound = false, loopWhileVideo = false;
  bool alternateNotify = false, movieMustExist = false;
  std::string targetMarker, rangeEndMarker, movieFile, targetText;
};
struct MarkerEvent : EventHeader {
  std::string name;
};
struct SoundEvent : EventHeader {
  uint16_t kind = 1;  // 0 stop all, 1 waveform, 2 MIDI, 3 CD
  std::string sound;
  bool repeat = false;
};
struct BackgroundEvent : EventHeader {
  std::string background;
  uint32_t colour = 0xFFFFFF;
  int32_t placement = -1;
};
struct MediaEvent : EventHeader {
  LONG declared = 0;
  std::vector<std::string> commands;
};
struct PaletteEvent : EventHeader {
  std::string palette;
};
struct CursorEvent : EventHeader {
  bool show = false, stay = false;
  Point16 point;
};
struct LaunchEvent : EventHeader {
  std::string commandLine;
  uint16_t showCode = 0;
  bool flag = false;
};
struct DisplayEffectEvent : EventHeader {
  uint16_t kind = 0;  // 1 dissolve, 2 palette fade
  uint32_t milliseconds = 0;
  uint32_t options = 0;
  Point16 cells, cellSize;
  uint32_t fadeColour = 0;
};
struct VideoEvent : EventHeader {
  uint16_t device = 0;
  std::string deviceName, file;
  Rect16 window;
  uint32_t keyColour = 0;
  uint16_t keyMode = 0;
  bool keyFlag = false, userFlag = false, startFlag = false, closeVideos = false;
};

using Event = std::variant<ScrollEvent, WipeEvent, TempoEvent, PlayEvent, MarkerEvent, SoundEvent, BackgroundEvent,
                           MediaEvent, PaletteEvent, CursorEvent, LaunchEvent, DisplayEffectEvent, VideoEvent>;

struct PathPoint {
  int16_t x = 0, y = 0, cel = 0, depth = 0;
};

struct Interaction {
  uint16_t kind = 0;
  uint16_t triggers = 0;
  uint16_t key = 0;
  std::vector<Event> action;  // at most one
};

struct BuildEffect {
  uint16_t value = 0;
  uint16_t framesIn = 0, framesOut = 0, directionIn = 0, directionOut = 0, unitIn = 0, unitOut = 0;
  uint16_t codeIn = 0, codeOut = 0;
  uint16_t pause = 0;
  bool pauseKey = false, pauseMouse = false;
  uint16_t pauseVirtualKey = 0, pauseTenths = 0;
};

struct PlacementEffect {
  uint16_t entryFrames = 0, exitFrames = 0;
  std::vector<DisplayEffectEvent> effect;  // at most one
};

struct HoldRecord {
  LONG start = 0, end = 0, action = 0;
  std::string startMarker, endMarker;
};

struct Placement {
  uint16_t firstFrame = 0;
  std::string name, actor;
  Point16 base, offset;
  bool follow = false;
  uint16_t trailBack = 0, trailForward = 0;
  bool fadeBack = false, fadeForward = false;
  bool overrideColour = false;
  uint32_t colour = 0;
  std::vector<PathPoint> points;
  std::vector<Interaction> interaction;   // at most one
  std::vector<BuildEffect> build;         // at most one
  std::vector<PlacementEffect> display;   // at most one
  bool flag = false;
  std::vector<HoldRecord> hold;           // at most one
  std::vector<Placement> children;
};

struct Scene {
  std::string name;
  LONG frameCount = 1;
  LONG startFrame = 0;  // "nn", 0 when absent
  std::vector<Placement> placements;
  std::vector<Event> events;  // in file order
};

struct Preferences {
  Point16 stage, second;
  uint16_t compression = 0;
  uint16_t mode = 0;
  bool hasPoster = false;
  std::string clickText;
};

struct File {
  bool actorFile = false;
  uint32_t version = 0x20000;
  Preferences prefs;
  std::vector<Palette> palettes;
  std::vector<Background> backgrounds;
  std::vector<Actor> actors;
  std::vector<Wipe> wipes;
  std::vector<Sound> sounds;
  Scene scene;
  std::vector<LONG> warnings;  // -3 and -8 as they were recorded
};

struct ReadOptions {
  bool headerOnly = false;  // data records are passed over, not read
};

}  // namespace kp
