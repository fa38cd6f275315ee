#include "filters/filter_links.h"

#include <platform/modules.h>

#include "images/scene_context.h"
#include "render/render_services.h"

ImageBase* FilterLinks::GetActiveViewSurface() { return Renderer().GetActiveViewSurface(); }

int FilterLinks::PumpPendingMessages() {
  return g_sceneContext ? g_sceneContext->PollAbort(0) : (AbortState != 0 ? 1 : 0);
}

std::string FilterLinks::FiltersFolder() {
  char path[260] = {};
  GetModuleFileNameA(0, path, sizeof path);
  std::string folder(path);
  const size_t cut = folder.find_last_of("\\/");
  folder.resize(cut == std::string::npos ? 0 : cut + 1);
  return folder;
}

namespace {
FilterLinks builtIn;
FilterLinks* installed = &builtIn;
}  // namespace

void InstallFilterLinks(FilterLinks* links) { installed = links ? links : &builtIn; }
FilterLinks& Links() { return *installed; }

ImageBase* GetActiveViewSurface() { return Links().GetActiveViewSurface(); }
int PumpPendingMessages() { return Links().PumpPendingMessages(); }
