// The engine's media modules behind the utility loader's library call
// tables: the binder that fills a table by its kind, and the show's movie
// dispatcher that goes through the movie table.
#pragma once

#include <platform/types.h>
#include <qndul50/libload.h>

#include <span>

// A library call table: the loader's head, then as many slots as its size holds.
struct libCallTable {
  DWORD size;
  DWORD reserved;
  DWORD kind;
  HMODULE instance;
  FARPROC slots[1];
};

constexpr LONG kVidShutdown = 358;

LONG engBindLibraryCalls(LONG mode, bxLibraryCalls* table);
LONG vidDispatch(LONG operation, void* player);
// Registers the binder with the loader (FALSE removes it).
void engRegisterBinder(BOOL on);

namespace engine {

// The media modules that other parts of the engine provide; each fills its
// slots and answers FALSE while it is not there.
class MediaModules {
 public:
  virtual ~MediaModules() = default;
  // Kind 2: the movie module's dispatcher (operation, player instance) -> result.
  virtual FARPROC vidMovieDispatch();
  // Kind 5: the animation-file player's ten operations.
  virtual BOOL actorCalls(std::span<FARPROC, 10> slots);
  // Kind 13: the drawing renderer's entries 1 to 5 (draw, load, unload and
  // build the font list, measure).
  virtual BOOL drawingCalls(std::span<FARPROC, 5> slots);
  // Kind 16: the texture module's sixteen entries.
  virtual BOOL textureCalls(std::span<FARPROC, 16> slots);
};

MediaModules& mediaModules();
void InstallMediaModules(MediaModules* modules);

}  // namespace engine
