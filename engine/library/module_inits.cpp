// Start and stop of the engine's modules. Each module keeps the engine's
// instance handle for its resources; the subsystems that own the modules
// add their own work here as they arrive.
#include "animplayer/kp_operations.h"
#include "library/media_binding.h"
#include "library/module_table.h"
#include "metafile/metafile.h"
#include "movies/vid_player.h"
#include "render/preview_cache.h"
#include "show/chart_builds.h"
#include "show/item_media.h"
#include "spload/movie_source.h"
#include "textures/textures.h"
#include "undo/undo_manager.h"
#include "views/view_ports.h"
#include "vkrender/drw_settings.h"

namespace {

struct ModuleInstances {
  HINSTANCE views = 0;
  HINSTANCE textures = 0;
  HINSTANCE actors = 0;
  HINSTANCE movies = 0;
};

ModuleInstances g_instances;

LONG Keep(HINSTANCE& slot, HINSTANCE instance, DWORD reason) {
  slot = reason == DLL_PROCESS_ATTACH ? instance : 0;
  return 1;
}

}  // namespace

// The first module to start also has the subsystems hand the layers below
// them their receivers: the object model's calls up (model/upcalls.h), the
// chart engine's question to the show, the media loader's picture readers
// and painting's questions to the show and the movies. They stay after an unload.
LONG vwModuleInit(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    vwInstallModelHooks();
    undoInstallModelHooks();
    objInstallPreviewHooks();
    shwInstallChartHooks();
    mfInstallPictureHooks();
    shwInstallPaintHooks();
    objInstallMovieHooks();
  }
  return Keep(g_instances.views, instance, reason);
}
LONG gfxDrawingModuleInit(HINSTANCE instance, DWORD reason, LPVOID) { return drwModuleInit(instance, reason); }
LONG gfxTextureModuleInit(HINSTANCE instance, DWORD reason, LPVOID) {
  texModuleInit(instance, reason);
  return Keep(g_instances.textures, instance, reason);
}
// The animation-file player.
LONG actModuleInit(HINSTANCE instance, DWORD reason, LPVOID) {
  kpModuleInit(instance, reason == DLL_PROCESS_ATTACH);
  return Keep(g_instances.actors, instance, reason);
}
// The movie module also registers the binder of the engine's media tables.
LONG vidModuleInit(HINSTANCE instance, DWORD reason, LPVOID) {
  engRegisterBinder(reason == DLL_PROCESS_ATTACH);
  vidMovieModuleInit(instance, reason == DLL_PROCESS_ATTACH);
  return Keep(g_instances.movies, instance, reason);
}
