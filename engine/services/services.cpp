#include "services/services.h"

#include "spfileio/spfileio.h"

#include "errors/error_state.h"
#include "library/media_binding.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/seam.h"
#include "objects/actor_record.h"
#include "objects/actor_transform.h"
#include "objects/item_rotation.h"
#include "show/chart_builds.h"
#include "objects/containers.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/paint.h"
#include "render/picture_paint.h"
#include "render/text_item_paint.h"
#include "render/palettes.h"
#include "render/pen_state.h"
#include "render/preview_cache.h"
#include "render/render_to_bitmap.h"
#include "render/rescale.h"
#include "loader/media_loader.h"
#include "sndport/sndport.h"
#include "metafile/metafile.h"
#include "spmacfl/spmacfl.h"
#include "transdib/texture_picture.h"
#include "transdib/transdib.h"
#include "spfile/file_preview.h"
#include "spfile/spfile.h"
#include "spfileio/file_state.h"
#include "views/change_notices.h"
#include "views/contexts.h"
#include "views/view_ports.h"

#include <platform/memory.h>
#include <platform/afx/document.h>
#include <platform/afx/string.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>
#include <qndul50/dib.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>

namespace engine {

// The presentation's owner is the host program's document.
void HostService::setModifiedFlag(void* document, BOOL modified) {
  if (document != nullptr) static_cast<CDocument*>(document)->SetModifiedFlag(modified);
}
void HostService::engMessageBoxOk(LONG) {}
LONG HostService::engMessageBoxId(LONG, UINT) { return -1; }

// Until the file subsystem describes the engine's own kinds, the utility
// library's detection answers.
LONG FilesService::fileDescribeMedia(LONG stream, bxFileProperties* record) {
  return spRenderFilePreview(stream, record);
}
// A loaded presentation's file; the storage stream name stays empty until
// presentations are read from compound files.
BOOL FilesService::spPresentationSource(qxPresentation* presentation, std::string* file, std::string* stream) {
  if (presentation == nullptr || presentation->file.path.empty()) return FALSE;
  *file = presentation->file.path;
  stream->clear();
  return TRUE;
}
void* FilesService::spBuildDib(HGLOBAL bits, LONG length, const spPixMapRecord* header, HPALETTE palette) {
  return ::spBuildDib(bits, length, header, palette);
}

// The host's callback table kept by the open contexts (slots 3, 4 and 5);
// without one there is no site to run a verb on.
LONG FilesService::hostOleDoVerb(void* site, HWND window, LONG verb, const RECT* rect) {
  const qxHostCallbacks* host = engHostCallbacks();
  if (host == nullptr || host->activateItem == nullptr) return static_cast<LONG>(0x80004001);
  return host->activateItem(site, window, verb, rect);
}
void FilesService::hostOleClose(void* site) {
  const qxHostCallbacks* host = engHostCallbacks();
  if (host != nullptr && host->closeItem != nullptr) host->closeItem(site);
}
void FilesService::hostOleDestroy(void* site) {
  const qxHostCallbacks* host = engHostCallbacks();
  if (host != nullptr && host->releaseItem != nullptr) host->releaseItem(site);
}

namespace {

Seam<HostService> g_host;
Seam<FilesService> g_files;

}  // namespace

HostService& host() { return g_host.get(); }
FilesService& files() { return g_files.get(); }

void InstallHost(HostService* service) { g_host.install(service); }
void InstallFiles(FilesService* service) { g_files.install(service); }

}  // namespace engine
