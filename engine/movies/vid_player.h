// The movie module: the player record that owners fill, the dispatcher that
// runs an operation on the device family playing the movie, and what the
// families share (classification, window rectangles, the module's windows).
#pragma once

#include <platform/types.h>
#include <platform/gdi.h>
#include <qndul50/dib.h>

#include <initializer_list>
#include <string>

// QuickTime's part of the player record; zeroed when its movie closes.
struct vidQuickTimeState {
  LONG optionsSet;
  LONG mode;
  LONG fileHandle;  // the presentation file holding an embedded movie
  LONG movieFile;
  LONG embedded;
  LONG openedMark;  // 1, or kVidOpenedThroughMci
  void* movie;
  void* controller;
  LONG pendingFlag;
  LONG pendingTime;
  LONG playEveryFrame;
  LONG loopPalindrome;
  LONG selectionFlag;
  LONG selectionStart;
  LONG selectionDuration;
  LONG rate;  // 16.16
};

// A movie player record, allocated and filled by its owner.
struct vidPlayer {
  DWORD header;
  LONG args[10];  // a0 to a9 of the operation; cleared after each call
  LONG deviceKind;
  char deviceName[64];
  char file[260];
  char embeddedName[260];
  LONG embeddedOffset;
  LONG mciDeviceType;
  LONG hasLength;
  LONG animation;
  LONG length;  // milliseconds; -1 not known
  LONG keyMode;
  LONG shown;
  COLORREF keyColor;
  LONG naturalWidth;
  LONG naturalHeight;
  LONG playing;
  LONG paused;
  LONG forward;
  LONG speed;
  HPALETTE palette;
  bxPackedDib poster;
  HWND parent;
  LONG opened;  // MCI device id, 1 for the other families, 0 closed
  LONG displayFlag;
  RECT frame;
  RECT display;
  LONG loop;
  vidQuickTimeState qt;
  LONG volume;
  LONG volumeScale;  // 0x8000 = the device's full volume
  void* animationInstance;
  void* animationCalls;
  LONG hidden;
  LONG lastState;  // -1 nothing, 0 paused, 1 or 3 playing
  LONG lastOption;
  // The module's own working fields.
  LONG stretch;
  LONG openMode;
  HWND window;  // the player window (the device's window for MCI)
};

// Operation codes.
constexpr LONG kVidProbe = 0;
constexpr LONG kVidOpen = 1;
constexpr LONG kVidClose = 2;
constexpr LONG kVidPlay = 3;
constexpr LONG kVidPause = 4;
constexpr LONG kVidStop = 5;
constexpr LONG kVidRewind = 6;
constexpr LONG kVidPlace = 10;
constexpr LONG kVidMode = 12;
constexpr LONG kVidDrawPoster = 13;
constexpr LONG kVidControl = 14;
constexpr LONG kVidHide = 15;
constexpr LONG kVidShowAgain = 16;
constexpr LONG kVidGetPoster = 17;
constexpr LONG kVidCloseRelease = 18;
constexpr LONG kVidRelease = 358;

// Open errors left in a1.
constexpr LONG kVidErrorPalette = 264;
constexpr LONG kVidErrorNoReason = 266;
constexpr LONG kVidErrorNoWindow = 346;
constexpr LONG kVidOpenedThroughMci = 345;

// MCI device modes.
constexpr LONG kVidModeNotReady = 524;
constexpr LONG kVidModeStopped = 525;
constexpr LONG kVidModePlaying = 526;
constexpr LONG kVidModePaused = 529;

extern "C" {

// The movie library's slot 0: (operation, player instance).
LONG vidMovieDispatch(LONG operation, void* instance);
// The device kind of an MCI device name (table of Part "movie player").
LONG vidDeviceKind(const char* name);
// The media kind the show registers, which also selects the family.
LONG vidMediaKind(const vidPlayer* player);
// The movie and window rectangles; TRUE when the movie stretches.
BOOL vidWindowRects(const vidPlayer* player, RECT* movie, RECT* window);
BOOL vidIsPlayerWindow(HWND window);
// The shared hidden parent of digital-video windows (created on request, else destroyed).
HWND vidDigitalParent(BOOL create);
LONG vidMovieModuleInit(HINSTANCE instance, BOOL attach);

}  // extern "C"

namespace movies {

// The "mci extensions" device for a key, as read once ("mpg" never empty,
// a "qt" equal to "mov" empty).
std::string ExtensionDevice(const char* key);
HINSTANCE ModuleInstance();

// The MCI families (window devices, overlays, "DigitalVideo", others) and
// the streamed-video placeholder. Each returns the operation's result;
// *error receives an open's MCI error.
LONG MciOperation(LONG operation, vidPlayer* p, const std::string& alias, LONG* error, bool* locked);
LONG MciOpenWindowDevice(vidPlayer* p, const std::string& alias, const std::string& device, LONG* error, bool* locked);
void MciCloseDevice(vidPlayer* p, const std::string& alias);
LONG vidRealPlaceholder(LONG operation, vidPlayer* p);
// Frees the player's poster and palette.
void FreePoster(vidPlayer* p);

// The animation-file family (kinds 9 and 10) through the animation player's
// call table.
LONG AnimationOperation(LONG operation, vidPlayer* p, const std::string& alias, bool* locked);

// QuickTime: through its libraries when they exist.
LONG QuickTimeOperation(LONG operation, vidPlayer* p);
LONG qtOpen(vidPlayer* p);
void qtShutdown();
// 0 loaded, 1 a library missing, 2 an entry missing or the start refused.
LONG qtLoadLibraries();
// Calls of the movie library and the component manager by number.
LONG qtMovieCall(LONG call, std::initializer_list<LONG_PTR> arguments);
LONG qtComponentCall(LONG call, std::initializer_list<LONG_PTR> arguments);

}  // namespace movies
