// QuickTime movies through the movie library and its component manager,
// both loaded on first use from the engine library's folder and reached by
// call number through one entry each. Where the libraries are missing (as
// on this system) every call answers an error at once and QuickTime movies
// play through the "mov" MCI device instead.
#include <platform/files.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/user.h>
#include <qndul50/streams.h>

#include <cstring>
#include <initializer_list>

#include "movies/vid_player.h"

namespace movies {

namespace {

// Both entries take a call number and the call's arguments.
using Entry = LONG (*)(LONG call, const LONG_PTR* arguments, LONG count);
using Initialise = LONG (*)();
using Terminate = void (*)();

// Returned in place of a call's result when no entry can be had; being nonzero, it counts as a
// failure wherever a caller tests for 0.
constexpr LONG kMovieLibraryError = 0x8001;
constexpr LONG kComponentError = static_cast<LONG>(0x80008001u);
constexpr LONG kComponentGroup = 1;

// One shared record for both libraries. An entry pointer is null while its library is not usable,
// and each use count decides when that library is ended and freed. loadAttempted stays set after a
// failure, while loaded follows the present state and everLoaded survives a release.
struct Libraries {
  HMODULE movie = 0;
  HMODULE components = 0;
  Entry movieEntry = nullptr;
  Entry componentEntry = nullptr;
  int movieUses = 0;
  int componentUses = 0;
  bool loadAttempted = false;
  bool loaded = false;
  bool everLoaded = false;
  bool started = false;
};

Libraries& libraries() {
  static Libraries l;
  return l;
}

}  // namespace

LONG qtLoadLibraries();
void qtReleaseLibraries();

// The movie library's calls: before a load, the first call loads both libraries.
LONG qtMovieCall(LONG call, std::initializer_list<LONG_PTR> arguments) {
  Libraries& l = libraries();
  // loadAttempted stops a plain call from trying the load again after a failure; only qtEnsure,
  // which calls qtLoadLibraries directly, retries.
  if (l.movieEntry == nullptr && (l.loadAttempted || qtLoadLibraries() != 0)) return kMovieLibraryError;
  return l.movieEntry(call, arguments.begin(), static_cast<LONG>(arguments.size()));
}

// Puts the component group in front of the caller's arguments, so the five arguments of
// qtPlayerWndProc reach the entry as a count of 6.
LONG qtComponentCall(LONG call, std::initializer_list<LONG_PTR> arguments) {
  Libraries& l = libraries();
  if (l.componentEntry == nullptr && (l.loadAttempted || qtLoadLibraries() != 0)) return kComponentError;
  LONG_PTR grouped[8] = {kComponentGroup};
  LONG count = 1;
  for (LONG_PTR a : arguments) {
    // The array has room for the group and seven arguments; further ones are dropped rather than
    // written past its end.
    if (count < 8) grouped[count++] = a;
  }
  return l.componentEntry(call, grouped, count);
}

// Takes the movie library first, then the component manager, and keeps either both or neither.
// Returns 0 only when both entries were found and the manager's initialisation returned 0.
LONG qtLoadLibraries() {
  Libraries& l = libraries();
  // Set before anything is loaded, so a qtMovieCall made while the entry is still null cannot
  // start a second load from inside this one.
  l.loadAttempted = true;
  // Keeps Windows from showing its own error box when a library cannot be found; the old mode is
  // restored below on success and failure alike.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  LONG result = 0;
  l.movie = LoadLibraryA("QTIM32.DLL");
  if (l.movie == 0) {
    result = 1;
  } else if ((l.movieEntry = platform::ProcAs<Entry>(GetProcAddress(l.movie, "_EntryPoint"))) == nullptr) {
    FreeLibrary(l.movie);
    l.movie = 0;
    result = 2;
  } else {
    ++l.movieUses;
    l.components = LoadLibraryA("CMGR32.DLL");
    const auto entry = l.components != 0 ? platform::ProcAs<Entry>(GetProcAddress(l.components, "_EntryPoint")) : nullptr;
    const auto initialise = l.components != 0 ? platform::ProcAs<Initialise>(GetProcAddress(l.components, "_CMgrInitialize")) : nullptr;
    if (entry == nullptr || initialise == nullptr || initialise() != 0) {
      // Must be worked out before the handle is cleared, since the handle tells a missing library
      // (1) from a missing entry or refused start (2).
      result = l.components == 0 ? 1 : 2;
      if (l.components != 0) FreeLibrary(l.components);
      l.components = 0;
      // componentUses is still 0 here, so this undoes the movie library alone.
      qtReleaseLibraries();
    } else {
      l.componentEntry = entry;
      ++l.componentUses;
    }
  }
  SetErrorMode(oldMode);
  if (result == 0) {
    l.loaded = true;
    // Made on the first successful load only; a reload after a release skips it.
    if (!l.everLoaded) qtMovieCall(57, {});
    l.everLoaded = true;
  }
  return result;
}

// Gives back one use of each library, the component manager before the movie library. A count
// already at 0 is left alone, so a half-finished load can be released too.
void qtReleaseLibraries() {
  Libraries& l = libraries();
  if (l.componentUses > 0 && --l.componentUses == 0) {
    if (const auto terminate = platform::ProcAs<Terminate>(GetProcAddress(l.components, "_CMgrTerminate"))) terminate();
    FreeLibrary(l.components);
    l.components = 0;
    l.componentEntry = nullptr;
  }
  if (l.movieUses > 0 && --l.movieUses == 0) {
    // Needs movieEntry, so it comes before the library is freed and the pointer cleared.
    qtMovieCall(58, {});
    FreeLibrary(l.movie);
    l.movie = 0;
    l.movieEntry = nullptr;
  }
  l.loaded = false;
}

namespace {

// Loads the libraries from the engine library's folder (each time until they
// load) and starts the movie system once.
bool qtEnsure() {
  Libraries& l = libraries();
  if (!l.loaded) {
    char folder[MAX_PATH] = "";
    char current[MAX_PATH] = "";
    // The libraries are loaded by bare name, so the current directory is switched to the module's
    // folder for the search and put back straight afterwards, whether or not the load worked.
    GetCurrentDirectoryA(sizeof current, current);
    if (GetModuleFileNameA(ModuleInstance(), folder, sizeof folder) > 0) {
      if (char* slash = std::strrchr(folder, '\\')) *slash = 0;
      else if (char* slash2 = std::strrchr(folder, '/')) *slash2 = 0;
      SetCurrentDirectoryA(folder);
    }
    qtLoadLibraries();
    SetCurrentDirectoryA(current);
    if (!l.loaded) return false;
  }
  // A refused start leaves started false, so the next open tries call 11 again.
  if (!l.started) l.started = qtMovieCall(11, {}) == 0;
  return l.started;
}

// The length in milliseconds: duration x 1000 / time scale.
LONG qtLength(vidPlayer* p) {
  const LONG scale = qtMovieCall(28, {reinterpret_cast<LONG_PTR>(p->qt.movie)});
  const LONG duration = qtMovieCall(18, {reinterpret_cast<LONG_PTR>(p->qt.movie)});
  // The product is formed in 64 bits because duration x 1000 can pass the 32-bit range. A duration
  // of 1800 at scale 600 gives 3000 ms; a scale of 0 gives -1, the record's value for an unknown
  // length.
  return scale == 0 ? -1 : static_cast<LONG>(static_cast<long long>(duration) * 1000 / scale);
}

// Releases whatever an open got hold of, also one that failed halfway, by testing each field.
// Clearing the record resets openedMark, so a second close does nothing and still returns 1.
LONG qtClose(vidPlayer* p) {
  if (p->qt.openedMark == 0) return 1;
  if (p->qt.movieFile != 0 && !p->qt.embedded) qtMovieCall(2, {p->qt.movieFile});
  if (p->qt.movie != nullptr) qtMovieCall(7, {reinterpret_cast<LONG_PTR>(p->qt.movie)});
  if (p->qt.fileHandle != 0) bxClose(p->qt.fileHandle, nullptr);
  std::memset(&p->qt, 0, sizeof p->qt);
  return 1;
}

}  // namespace

// Opens from the presentation file when embeddedOffset is nonzero, otherwise from the movie's own
// file. On success it fills in the natural size, length and mode; on failure it returns 0 after
// undoing its own steps.
LONG qtOpen(vidPlayer* p) {
  if (!qtEnsure()) return 0;
  // Set before the first step that can fail, because qtClose skips a record without the mark.
  p->qt.openedMark = 1;
  p->qt.embedded = p->embeddedOffset != 0 ? 1 : 0;
  LONG failed = 0;
  void* movie = nullptr;
  if (p->qt.embedded) {
    char name[260];
    std::memcpy(name, p->embeddedName, sizeof name);
    p->qt.fileHandle = bxOpenEx(name, BXF_READ | BXF_DENYWRITE);
    failed = p->qt.fileHandle == -1 ||
             qtMovieCall(41, {reinterpret_cast<LONG_PTR>(&movie), p->qt.fileHandle, p->embeddedOffset, 0}) != 0;
    // qtClose takes any nonzero handle as open, so the failed value -1 is turned into 0.
    if (p->qt.fileHandle == -1) p->qt.fileHandle = 0;
  } else {
    LONG reference = 0;
    failed = qtMovieCall(44, {reinterpret_cast<LONG_PTR>(p->file), reinterpret_cast<LONG_PTR>(&reference), 0}) != 0;
    p->qt.movieFile = reference;
    if (!failed) failed = qtMovieCall(42, {reinterpret_cast<LONG_PTR>(&movie), reference, 0, 0, 0, 0}) != 0;
  }
  // Stored even after a failure, so that qtClose can dispose of a movie that was already made.
  p->qt.movie = movie;
  if (!failed) {
    RECT box{};
    qtMovieCall(39, {reinterpret_cast<LONG_PTR>(movie), reinterpret_cast<LONG_PTR>(&box)});
    p->naturalWidth = box.right - box.left;
    p->naturalHeight = box.bottom - box.top;
    // With optionsSet, the rate already in the record is kept.
    if (!p->qt.optionsSet) p->qt.rate = qtMovieCall(23, {reinterpret_cast<LONG_PTR>(movie)});
    qtMovieCall(49, {reinterpret_cast<LONG_PTR>(movie), 0});
    p->qt.mode = kVidModeStopped;
    p->opened = 1;
    p->length = qtLength(p);
    return 1;
  }
  qtClose(p);
  return 0;
}

// Call 12 goes through the movie library's entry and so has to precede the release.
void qtShutdown() {
  Libraries& l = libraries();
  if (l.started) qtMovieCall(12, {});
  l.started = false;
  if (l.loaded) qtReleaseLibraries();
}

// Without a movie library no QuickTime movie is ever open: only close answers.
LONG QuickTimeOperation(LONG operation, vidPlayer* p) {
  if (operation == kVidClose || operation == kVidCloseRelease) return qtClose(p);
  // qtOpen sets the mode and qtClose zeroes it, so a closed record reports 524, not ready.
  if (operation == kVidMode) return p->qt.mode != 0 ? p->qt.mode : kVidModeNotReady;
  return 0;
}

// Offers each message to the movie's controller first; a nonzero answer means it was used up.
// Until WM_CREATE stores the player record in the window's extra bytes, p is null and messages
// pass on to the code below.
LRESULT CALLBACK qtPlayerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* p = reinterpret_cast<vidPlayer*>(GetWindowLongPtrA(window, 0));
  if (p != nullptr && p->qt.controller != nullptr &&
      qtComponentCall(11, {reinterpret_cast<LONG_PTR>(p->qt.controller), static_cast<LONG_PTR>(window),
                           static_cast<LONG_PTR>(message), static_cast<LONG_PTR>(wParam), lParam}) != 0) {
    return 0;
  }
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return 0;
  }
  if (message == WM_PAINT) {
    // Without validation Windows would keep sending WM_PAINT for the same area.
    ValidateRect(window, nullptr);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace movies
