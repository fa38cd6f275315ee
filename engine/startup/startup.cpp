#include "startup/startup.h"

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qndul50/filekinds.h>
#include <qndul50/libload.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "attributes/texture_catalogue.h"
#include "library/strings.h"
#include "loader/aliases.h"
#include "loader/media_loader.h"
#include "model/engine_state.h"
#include "ole/ole.h"
#include "resources/engine_ids.h"
#include "services/services.h"
#include "render/pen_state.h"
#include "render/palettes.h"
#include "render/shared_objects.h"
#include "render/draw_state.h"
#include "show/show.h"
#include "library/media_binding.h"

namespace {

constexpr UINT kEngineCursors[5] = {ENG_IDC_CLICK1, ENG_IDC_CLICK2, ENG_IDC_PEN, ENG_IDC_HAND, ENG_IDC_POINT};
constexpr DWORD kLowMemoryInterval = 10000;

HINSTANCE EngineModule() { return platform::ModuleForAddress(reinterpret_cast<const void*>(&engStartup)); }

void CopyString(CHAR (&out)[50], UINT id) {
  const std::string text = engLoadString(id);
  std::strncpy(out, text.c_str(), sizeof out - 1);
  out[sizeof out - 1] = '\0';
}

// The screen's horizontal and vertical resolution into the engine state,
// 96 where the screen gives none.
void engReadScreenResolution() {
  const HDC screen = GetDC(0);
  const int x = screen != 0 ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  const int y = screen != 0 ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != 0) ReleaseDC(0, screen);
  engState().screenDpiX = x > 0 ? x : 96;
  engState().screenDpiY = y > 0 ? y : 96;
}

void RegisterShowClasses(HINSTANCE module) {
  WNDCLASSA show{};
  show.style = CS_OWNDC | CS_DBLCLKS;
  show.cbWndExtra = sizeof(LONG_PTR);
  show.hInstance = module;
  show.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
  show.hCursor = engState().arrowCursor;
  show.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  show.lpfnWndProc = shwSlideShowWndProc;
  show.lpszClassName = kScreenSlideClass;
  RegisterClassA(&show);
  WNDCLASSA ole{};
  ole.style = CS_OWNDC | CS_DBLCLKS;
  ole.cbWndExtra = 4;
  ole.hInstance = module;
  ole.lpfnWndProc = olePlayWndProc;
  ole.lpszClassName = kOlePlayClass;
  RegisterClassA(&ole);
}

// The utility library hands file kinds to the engine while it runs.
BOOL EngineFileKinds(LONG stream, bxFileProperties* record) {
  return engine::files().fileDescribeMedia(stream, record) != 0 ? TRUE : FALSE;
}

void SetFileKindHook(bxFileKindHook hook) {
  bxFileProperties request{};
  request.size = BXFP_SIZE;
  request.version = BXFP_VERSION;
  request.request = hook != nullptr ? BXFP_SETHOOK : BXFP_CLEARHOOK;
  const auto address = reinterpret_cast<std::uintptr_t>(hook);
  std::memcpy(request.info, &address, sizeof address);
  bxGetFileProperties(-1, &request);
}

}  // namespace

LONG engStartup() {
  EngState& state = engState();
  state = EngState{};
  flbCloseFile();
  CopyString(state.untitled, ENG_IDS_UNTITLED);
  engReadScreenResolution();
  if (!engine::sharedObjects().gfxCreateSharedObjects()) return 0;
  state.waitCursor = LoadCursorA(0, IDC_WAIT);
  state.arrowCursor = LoadCursorA(0, IDC_ARROW);
  const HINSTANCE module = EngineModule();
  for (int i = 0; i < 5; ++i) state.engineCursors[i] = LoadCursorA(module, MAKEINTRESOURCEA(kEngineCursors[i]));
  state.currentCursor = state.arrowCursor;
  gfxSetDrawMode(13);
  gfxSetPenSize(1, 1);
  RegisterShowClasses(module);
  state.scratchBitmap = CreateBitmap(5, 5, 1, 1, nullptr);
  const LONG dpi = state.screenDpiX;
  state.defaultPageWidth = (dpi / 2 + 640 * 65536) / dpi;
  state.defaultPageHeight = (dpi / 2 + 480 * 65536) / dpi;
  CopyString(state.memoryMessage, ENG_IDS_INSUFFICIENT_MEMORY);
  SetFileKindHook(EngineFileKinds);
  // While it runs the engine binds the media libraries.
  engRegisterBinder(TRUE);
  state.started = true;
  return 1;
}

void engShutdown() {
  EngState& state = engState();
  flbCloseFile();
  flbFreeAliases();
  if (state.scratchBitmap != 0) DeleteObject(state.scratchBitmap);
  state.scratchBitmap = 0;
  gfxSetPenState(0, 0, nullptr, 0);
  gfxFreePalettes();
  UnregisterClassA(kScreenSlideClass, EngineModule());
  vidDispatch(kVidShutdown, nullptr);
  texFreeCatalogue();
  // A stopped engine describes no files and binds no media libraries.
  SetFileKindHook(nullptr);
  engRegisterBinder(FALSE);
  state.defaultPageSetup.unscaled = {0, 0, 640, 480};
  state.defaultPageSetup.cached = {-32000, 0, 0, 0};
  state.defaultPageSetup.reference = state.defaultPageSetup.unscaled;
  state.started = false;
}

void engWarnLowMemory() {
  EngState& state = engState();
  if (state.memoryMessage[0] == '\0') return;
  const DWORD now = timeGetTime();
  if (state.lastMemoryWarning != 0 && now - state.lastMemoryWarning <= kLowMemoryInterval) return;
  MessageBeep(0);
  MessageBoxA(0, state.memoryMessage, nullptr, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
  state.lastMemoryWarning = now == 0 ? 1 : now;
}
