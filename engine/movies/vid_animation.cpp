// The animation-file family: movies of the animation files and FLI/FLC
// animations, played by the engine's animation player through a library
// call table of kind 5 that each player binds for itself.
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qndul50/dib.h>
#include <qndul50/filekinds.h>
#include <qndul50/libload.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "animplayer/kp_operations.h"
#include "movies/vid_player.h"

namespace movies {

namespace {

constexpr DWORD kAnimationCallsKind = 5;
constexpr DWORD kActorFileKind = 14;
constexpr const char* kAnimationClass = "__BXBXANIMPLAYER30";

// The call record: the loader's head, then the player's operations.
struct AnimationCalls {
  DWORD size;
  DWORD reserved;
  DWORD kind;
  HMODULE library;
  FARPROC slots[16];
};
static_assert(sizeof(AnimationCalls) == 144);

enum Slot { kCreate, kCloseInstance, kLoad, kPosterOf, kGetInfo, kSetInfo, kPlayFrom, kStopPlay, kSeek, kFramePicture };

using CreateCall = HGLOBAL (*)(LONG_PTR);
using InstanceCall = LONG (*)(HGLOBAL);
using LoadCall = LONG (*)(HGLOBAL, LONG, LONG);
using PosterCall = bxPackedDib (*)(LONG, DWORD*);
using GetInfoCall = LONG (*)(HGLOBAL, kpInfoRecord*, LONG);
using SetInfoCall = LONG (*)(HGLOBAL, const kpInfoRecord*, LONG);
using PlayCall = LONG (*)(HGLOBAL, LONG, LONG);
using PictureCall = void* (*)(HGLOBAL);

template <class F>
F Call(const vidPlayer* p, Slot slot) {
  return platform::ProcAs<F>(static_cast<const AnimationCalls*>(p->animationCalls)->slots[slot]);
}

HGLOBAL Instance(const vidPlayer* p) { return static_cast<HGLOBAL>(reinterpret_cast<uintptr_t>(p->animationInstance)); }

bool GetInfo(const vidPlayer* p, kpInfoRecord& info) {
  return Call<GetInfoCall>(p, kGetInfo)(Instance(p), &info, kpInfoRecordSize) != 0;
}

void CloseInstance(vidPlayer* p) {
  Call<InstanceCall>(p, kCloseInstance)(Instance(p));
  p->animationInstance = nullptr;
}

// Binds the player's call record (1 when it is bound), or unbinds and frees it.
LONG vidAnimBind(vidPlayer* p, bool bind) {
  auto* calls = static_cast<AnimationCalls*>(p->animationCalls);
  if (!bind) {
    if (calls != nullptr) {
      bxLoadLibraryCalls(BXLC_UNBIND, calls);
      bxDisposPtr(calls);
    }
    p->animationCalls = nullptr;
    return 0;
  }
  if (calls != nullptr) return 1;
  calls = static_cast<AnimationCalls*>(bxNewPtrN(sizeof(AnimationCalls)));
  if (calls == nullptr) return 0;
  calls->size = sizeof(AnimationCalls);
  calls->kind = kAnimationCallsKind;
  if (!bxLoadLibraryCalls(BXLC_BIND, calls) || calls->slots[kFramePicture] == nullptr) {
    bxDisposPtr(calls);
    return 0;
  }
  p->animationCalls = calls;
  return 1;
}

// The file kind of the player's file, 0 when it cannot be told.
DWORD FileKind(const vidPlayer* p) {
  char name[260];
  std::snprintf(name, sizeof name, "%s", p->file);
  const LONG stream = bxOpenEx(name, BXF_READ);
  if (stream == -1) return 0;
  bxFileProperties record{};
  record.size = BXFP_SIZE;
  record.version = BXFP_VERSION;
  const DWORD kind = bxGetFileProperties(stream, &record) ? record.kind : 0;
  bxClose(stream, nullptr);
  return kind;
}

// Makes the player's instance and loads the movie into it; with `readInfo`
// the size, palette, poster and length are taken from it. The load's frame
// number, 0 on failure (which leaves no instance).
LONG vidAnimInstance(vidPlayer* p, LONG flags, bool readInfo) {
  if (p->animationInstance != nullptr) return 1;
  const HGLOBAL instance = Call<CreateCall>(p, kCreate)(static_cast<LONG_PTR>(ModuleInstance()));
  if (instance == 0) return 0;
  p->animationInstance = reinterpret_cast<void*>(static_cast<uintptr_t>(instance));
  char name[260];
  std::snprintf(name, sizeof name, "%s", p->file);
  const LONG stream = bxOpenEx(name, BXF_READ);
  LONG result = 0;
  if (stream != -1) {
    if (bxSetPos(stream, p->embeddedOffset, 0) == p->embeddedOffset) {
      result = Call<LoadCall>(p, kLoad)(instance, stream, flags) & 0xFFFF;
    }
    kpInfoRecord info{};
    if (result != 0 && readInfo && GetInfo(p, info)) {
      p->naturalWidth = info.stageWidth;
      p->naturalHeight = info.stageHeight;
      if (p->palette == 0 && info.palette != 0) p->palette = bxCopyPalette(info.palette);
      if (p->poster == nullptr && (flags & KPLOAD_HEADER) == 0) {
        p->poster = Call<PictureCall>(p, kFramePicture)(instance);
      }
      if (p->poster == nullptr) {
        DWORD colour = 0xFFFFFF;
        p->poster = Call<PosterCall>(p, kPosterOf)(stream, &colour);
      }
      p->length = static_cast<LONG>(info.duration);
    }
    bxClose(stream, nullptr);
  }
  if (result == 0) CloseInstance(p);
  return result;
}

// Loads the movie, or with `posterOnly` only what gives its poster. An open
// of mode 0 only reads the header and keeps no instance; actor files need
// another mode.
LONG vidAnimLoad(vidPlayer* p, bool posterOnly) {
  if (!posterOnly && p->openMode == 0 && p->naturalWidth > 0 && p->naturalHeight > 0) return 1;
  if (posterOnly && p->poster != nullptr) return 1;
  LONG flags = 0;
  if (FileKind(p) == kActorFileKind) {
    if (p->openMode == 0) return 0;
    flags |= KPLOAD_ACTOR;
  }
  if (p->openMode == 0) flags |= KPLOAD_HEADER;
  const LONG result = vidAnimInstance(p, flags, true);
  if (p->openMode == 0 && p->animationInstance != nullptr) CloseInstance(p);
  return result;
}

// Gives the instance its window and, when given, its stage rectangle.
LONG vidAnimSetWindow(vidPlayer* p, HWND window, const RECT* rect) {
  kpInfoRecord info{};
  if (!GetInfo(p, info)) return 0;
  info.window = window;
  if (rect != nullptr) info.stageRect = *rect;
  Call<SetInfoCall>(p, kSetInfo)(Instance(p), &info, kpInfoRecordSize);
  return 1;
}

void DestroyPlayerWindow(vidPlayer* p) {
  if (p->window != 0 && IsWindow(p->window) && vidIsPlayerWindow(p->window)) DestroyWindow(p->window);
  p->window = 0;
}

// Flag 1: stop and detach the window, which is destroyed; flag 2: stop and
// close the instance.
void vidAnimRelease(vidPlayer* p, LONG flags) {
  if (p->window != 0 && IsWindow(p->window)) FreePoster(p);
  if (p->animationInstance != nullptr) {
    Call<InstanceCall>(p, kStopPlay)(Instance(p));
    if (flags & 2) CloseInstance(p);
    else if (flags & 1) vidAnimSetWindow(p, 0, nullptr);
  }
  if (flags & 1) DestroyPlayerWindow(p);
}

LONG vidAnimOpen(vidPlayer* p) {
  if (!vidAnimBind(p, true)) return 0;
  if (!vidAnimLoad(p, false)) {
    vidAnimBind(p, false);
    return 0;
  }
  p->opened = 1;
  return 1;
}

LONG vidAnimClose(vidPlayer* p) {
  vidAnimRelease(p, 3);
  FreePoster(p);
  vidAnimBind(p, false);
  return 1;
}

LONG vidAnimPlay(vidPlayer* p) {
  const bool mute = p->args[0] != 0;
  p->loop = p->args[2] != 0 ? 1 : 0;
  RECT movie{};
  RECT window{};
  vidWindowRects(p, &movie, &window);
  if (p->window == 0 || !IsWindow(p->window)) {
    p->window = CreateWindowExA(0, kAnimationClass, "", WS_CHILD, window.left, window.top, window.right - window.left,
                                window.bottom - window.top, p->parent, 0, ModuleInstance(), nullptr);
  }
  if (!vidAnimInstance(p, 0, false)) return 0;
  kpInfoRecord info{};
  GetInfo(p, info);
  info.frame = 1;
  info.loopAtEnd = p->loop;
  info.soundOn = mute ? 0 : 1;
  Call<SetInfoCall>(p, kSetInfo)(Instance(p), &info, kpInfoRecordSize);
  vidAnimSetWindow(p, p->window, &movie);
  if (p->window != 0) {
    EnableWindow(p->window, FALSE);
    ShowWindow(p->window, SW_SHOWNA);
    EnableWindow(p->window, FALSE);
  }
  if (Call<PlayCall>(p, kPlayFrom)(Instance(p), 0, 0)) return 1;
  vidAnimRelease(p, 2);
  return 0;
}

// While the movie plays every query runs one more play step.
LONG vidAnimMode(vidPlayer* p) {
  if (p->animationInstance == nullptr) return kVidModeStopped;
  kpInfoRecord info{};
  if (!GetInfo(p, info) || !info.playing) return kVidModeStopped;
  Call<GetInfoCall>(p, kGetInfo)(Instance(p), nullptr, 0);
  return kVidModePlaying;
}

LONG vidAnimPlace(vidPlayer* p) {
  if (p->window == 0 || !IsWindow(p->window)) return 0;
  RECT movie{};
  RECT window{};
  vidWindowRects(p, &movie, &window);
  MoveWindow(p->window, window.left, window.top, window.right - window.left, window.bottom - window.top, FALSE);
  if (p->animationInstance != nullptr) vidAnimSetWindow(p, p->window, &movie);
  return 1;
}

// The current frame becomes the poster when there is none.
void vidAnimFramePoster(vidPlayer* p) {
  if (p->animationInstance != nullptr && p->poster == nullptr) {
    p->poster = Call<PictureCall>(p, kFramePicture)(Instance(p));
  }
}

}  // namespace

LONG AnimationOperation(LONG operation, vidPlayer* p, const std::string& alias, bool* locked) {
  if (operation == kVidOpen) return vidAnimOpen(p);
  if (p->animationCalls == nullptr) return 0;
  switch (operation) {
    case kVidClose:
    case kVidCloseRelease: return vidAnimClose(p);
    case kVidPlay: return vidAnimPlay(p);
    case kVidStop:
      vidAnimRelease(p, 1);
      return 1;
    case kVidRewind: return 1;
    case kVidPlace: return vidAnimPlace(p);
    case kVidMode: return vidAnimMode(p);
    case kVidDrawPoster:
      vidAnimFramePoster(p);
      return MciOperation(kVidDrawPoster, p, alias, nullptr, locked);
    case kVidGetPoster: return vidAnimLoad(p, true) != 0 ? 1 : 0;
    default: return 0;
  }
}

}  // namespace movies
