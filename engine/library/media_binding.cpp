#include "library/media_binding.h"

#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qndul50/memory.h>

#include <cstddef>
#include <cstring>

#include "animplayer/kp_operations.h"
#include "animplayer/kp_poster.h"
#include "movies/vid_player.h"
#include "sndport/sndport.h"
#include "sndport/stream_mmio.h"
#include "sndport/texture_entries.h"
#include "textures/textures.h"
#include "vkrender/drw_handler.h"

namespace {

engine::MediaModules g_defaultModules;
engine::MediaModules* g_modules = nullptr;

constexpr DWORD kMovie = 2;
constexpr DWORD kSound = 4;
constexpr DWORD kActor = 5;
constexpr DWORD kDrawing = 13;
constexpr DWORD kTexture = 16;

// The slots a table of its stated size holds.
std::span<FARPROC> Slots(bxLibraryCalls* table) {
  auto* t = reinterpret_cast<libCallTable*>(table);
  const size_t head = offsetof(libCallTable, slots);
  const size_t count = table->size > head ? (table->size - head) / sizeof(FARPROC) : 0;
  return {t->slots, count};
}

template <class F>
FARPROC Slot(F* function) {
  return platform::AsFarProc(function);
}

void sndFreeBlock(HGLOBAL block) {
  if (block != 0) GlobalFree(block);
}
void* sndLockBlock(void* block) { return block; }
void sndUnlockBlock(void*) {}

// Reads the sound at the utility stream's position into the object.
LONG sndParseFromStream(LONG stream, sndObject* object, LONG* dataOffset) {
  HMMIO mmio = sndOpenStreamMmio(stream, MMIO_READ);
  if (mmio == 0) return kSndNotWave;
  const LONG result = sndReadSoundFile(object, mmio, dataOffset, FALSE, TRUE);
  mmioClose(mmio, 0);
  return result;
}

LONG BindSound(std::span<FARPROC> slots) {
  if (slots.size() < 7) return 0;
  slots[0] = Slot(&sndNewTemplate);
  slots[1] = Slot(&sndFreeBlock);
  slots[2] = Slot(&sndNewSound);
  slots[3] = Slot(&sndReleaseSound);
  slots[4] = Slot(&sndLockBlock);
  slots[5] = Slot(&sndUnlockBlock);
  slots[6] = Slot(&sndParseFromStream);
  return 1;
}

using DrawingBuild = LONG (*)(LONG, HGLOBAL*);
using DrawingLoad = LONG (*)(HGLOBAL);
using DrawingUnload = void (*)();
using MovieDispatch = LONG (*)(LONG, void*);

LONG BindDrawing(std::span<FARPROC> slots) {
  if (slots.size() < 6 || !engine::mediaModules().drawingCalls(slots.subspan<1, 5>())) return 0;
  // The renderer builds its font list into slot 0, then loads it from there.
  HGLOBAL fonts = 0;
  platform::ProcAs<DrawingBuild>(slots[4])(0, &fonts);
  slots[0] = nullptr;
  std::memcpy(slots.data(), &fonts, sizeof fonts);
  platform::ProcAs<DrawingLoad>(slots[2])(fonts);
  return 1;
}

LONG BindTexture(std::span<FARPROC> slots) {
  if (slots.size() < 18 || !engine::mediaModules().textureCalls(slots.first<16>())) return 0;
  slots[16] = Slot(&texSetSizeLimit);
  slots[17] = Slot(&texSetProgress);
  return 1;
}

bxLibraryCalls g_movieTable{sizeof(bxLibraryCalls), 0, kMovie, 0, {}};

}  // namespace

namespace engine {
FARPROC MediaModules::vidMovieDispatch() { return platform::AsFarProc(&::vidMovieDispatch); }

BOOL MediaModules::drawingCalls(std::span<FARPROC, 5> slots) {
  const drwHandlerTable renderer = drwGetHandlerTable();
  slots[0] = platform::AsFarProc(renderer.draw);
  slots[1] = platform::AsFarProc(renderer.loadFontList);
  slots[2] = platform::AsFarProc(renderer.unloadFontList);
  slots[3] = platform::AsFarProc(renderer.buildFontList);
  slots[4] = platform::AsFarProc(renderer.measure);
  return TRUE;
}

BOOL MediaModules::actorCalls(std::span<FARPROC, 10> slots) {
  slots[0] = platform::AsFarProc(&kpCreate);
  slots[1] = platform::AsFarProc(&kpClose);
  slots[2] = platform::AsFarProc(&kpLoad);
  slots[3] = platform::AsFarProc(&kpPoster);
  slots[4] = platform::AsFarProc(&kpGetInfo);
  slots[5] = platform::AsFarProc(&kpSetInfo);
  slots[6] = platform::AsFarProc(&kpPlay);
  slots[7] = platform::AsFarProc(&kpStop);
  slots[8] = platform::AsFarProc(&kpSeek);
  slots[9] = platform::AsFarProc(&kpFramePicture);
  return TRUE;
}

BOOL MediaModules::textureCalls(std::span<FARPROC, 16> slots) {
  textures::FillCallTable(slots.data());
  return TRUE;
}

MediaModules& mediaModules() { return g_modules != nullptr ? *g_modules : g_defaultModules; }
void InstallMediaModules(MediaModules* modules) { g_modules = modules; }
}  // namespace engine

LONG engBindLibraryCalls(LONG mode, bxLibraryCalls* table) {
  if (table == nullptr || (mode != BXLC_BIND && mode != BXLC_UNBIND)) return 0;
  const std::span<FARPROC> slots = Slots(table);
  if (mode == BXLC_UNBIND) {
    if (table->type == kMovie && !slots.empty() && slots[0] != nullptr) {
      platform::ProcAs<MovieDispatch>(slots[0])(kVidShutdown, nullptr);
    } else if (table->type == kDrawing && slots.size() > 3 && slots[3] != nullptr) {
      platform::ProcAs<DrawingUnload>(slots[3])();
    }
    return 0;
  }
  switch (table->type) {
    case kMovie:
      if (slots.empty()) return 0;
      slots[0] = engine::mediaModules().vidMovieDispatch();
      return slots[0] != nullptr ? 1 : 0;
    case kSound: return BindSound(slots);
    case kActor: return slots.size() >= 10 && engine::mediaModules().actorCalls(slots.first<10>()) ? 1 : 0;
    case kDrawing: return BindDrawing(slots);
    case kTexture: return BindTexture(slots);
    default: return 1;
  }
}

void engRegisterBinder(BOOL on) {
  bxLoadLibraryCalls(BXLC_SETBINDER,
                     on ? reinterpret_cast<void*>(static_cast<bxLibraryBinder>(&engBindLibraryCalls)) : nullptr);
}

LONG vidDispatch(LONG operation, void* player) {
  if (operation == kVidShutdown) {
    bxLoadLibraryCalls(BXLC_UNBIND, &g_movieTable);
    // The engine stays loaded: forgetting the table makes the next call bind it afresh.
    g_movieTable = {sizeof(bxLibraryCalls), 0, kMovie, 0, {}};
    return 0;
  }
  if (!bxLoadLibraryCalls(BXLC_BIND, &g_movieTable) || g_movieTable.calls[0] == nullptr) return 0;
  // Without a cursor of its own the call runs with the cursor hidden.
  const HCURSOR cursor = GetCursor();
  if (cursor == 0) ShowCursor(FALSE);
  const LONG result = platform::ProcAs<MovieDispatch>(g_movieTable.calls[0])(operation, player);
  if (cursor == 0) ShowCursor(TRUE);
  SetCursor(cursor);
  return result;
}
