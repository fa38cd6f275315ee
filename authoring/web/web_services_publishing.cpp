// The presentation's publishing settings as the web export request takes
// them. Until the distribution wizard keeps them with the presentation they
// are the wizard's defaults: the current folder, white margins, high JPEG
// quality, no FTP and no password.
#include <platform/paths.h>
#include <qnden50/webexport.h>

#include "app/qndapp.h"
#include "web/web_services.h"

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr LONG kHighJpegQuality = 1;

}  // namespace

BOOL bxCWebServices::FillPublishingRequest(qxObject* presentation, expExportSettings* request) {
  if (presentation == nullptr || request == nullptr) return FALSE;
  char folder[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(MAX_PATH - 1, folder);
  if (length > 0 && folder[length - 1] != '\\') lstrcatA(folder, "\\");
  lstrcpynA(request->outputDirectory, folder, sizeof request->outputDirectory);
  request->pageColour = kWhite;
  request->writeFileList = 0;
  request->fileListName[0] = '\0';
  request->ftpServer[0] = request->ftpUser[0] = request->ftpPassword[0] = request->ftpDirectory[0] = '\0';
  request->textAsPictures = 0;
  request->truncatePage = 0;
  request->jpegQuality = kHighJpegQuality;
  request->noDhtmlPage[0] = '\0';
  request->imageNamePrefix[0] = '\0';
  if (bxCQndApp* app = qndGetApp()) {
    CString components;
    app->GetDirectory("Internet Components", "inetcomp", components);
    lstrcpynA(request->playerFilesDirectory, components, sizeof request->playerFilesDirectory);
  }
  return TRUE;
}
