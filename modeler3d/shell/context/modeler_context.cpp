/*
 * Sets up the program's scene context and lets long loops poll for Escape. Init hands four service
 * objects to the base. Startup installs the picture source factory, forms the library paths and
 * prepares outlines and symbols before it runs the base's start-up; Shutdown removes the factory
 * and frees the outline arrays before the base's shut-down. PollUserAbort drains waiting messages
 * through TakeMessage and HeldBack, and reports through AbortState, which it sets but never
 * clears.
 */
#include "shell/context/modeler_context.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <new>

#include "animation/rotoscope_sources.h"
#include "geometry/bounding_box_outline.h"
#include "images/rotoscope_source.h"
#include "images/scene_services.h"
#include "render/devices/device_textures.h"
#include "scene/scene_system.h"
#include "scene/symbol_shapes.h"
#include "shell/app/modeler_app.h"
#include "shell/services/program_services.h"

namespace {

// The render switches of this program: the base's and bit 0x400.
constexpr std::uint32_t kProgramSwitches = FeatureFlags::kBaseSwitches | 0x400;
// Picture types written through the outside graphics filters: TIF, BMP, PNG.
constexpr int kFilterPictureTypes = 0x52;
constexpr int kLightOptionsMode = 1;
constexpr int kLightKindFlags = 4;

// The poll takes messages below WM_KEYDOWN and between it and this bound.
constexpr UINT kLastPolledMessage = 1023;

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// Leaves WM_KEYDOWN and messages from 1024 up in the queue. Escape is therefore noticed by a later
// message such as its WM_KEYUP.
bool TakeMessage(MSG* msg) {
  return PeekMessageA(msg, 0, 0, WM_KEYDOWN - 1, PM_REMOVE) != 0 ||
         PeekMessageA(msg, 0, WM_KEYDOWN + 1, kLastPolledMessage, PM_REMOVE) != 0;
}

// A message held back is lost, since TakeMessage has already removed it. On the window frame only
// presses on the caption and the minimize button go through, so a window can be moved or minimized
// during a long loop but not closed by its close button.
bool HeldBack(const MSG& msg, int filter) {
  switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      return (filter & ModelerContext::kHoldMouse) != 0;
    case WM_KEYUP:
      return (filter & ModelerContext::kHoldKeyUp) != 0;
    case WM_NCLBUTTONDOWN:
      return msg.wParam != HTCAPTION && msg.wParam != HTMINBUTTON;
    case WM_NCLBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

class ProgramImageServices final : public ImageServices {
 public:
  ProgramImageServices() { SetFilterMask(kFilterPictureTypes); }
};

}  // namespace

ModelerContext::ModelerContext()
    : services_(std::make_unique<ProgramServices>()), system_(std::make_unique<SceneSystem>(*this)) {
  HDC desktop = GetDC(GetDesktopWindow());
  lowColourDesktop = GetDeviceCaps(desktop, BITSPIXEL) <= 8 ? 1 : 0;
  ReleaseDC(GetDesktopWindow(), desktop);
}

ModelerContext::~ModelerContext() { handoffPath_ = FilePath{}; }

int ModelerContext::Init() {
  // A failed allocation gives null, which is passed on to InstallServices; Init returns 0 either
  // way.
  auto features = std::unique_ptr<FeatureFlags>(new (std::nothrow) FeatureFlags);
  if (features) features->switches = kProgramSwitches;
  auto lights = std::unique_ptr<LightRenderOptions>(new (std::nothrow) LightRenderOptions);
  if (lights) {
    lights->mode = kLightOptionsMode;
    lights->spotFlags = lights->bulbFlags = lights->distantFlags = kLightKindFlags;
  }
  InstallServices(std::move(features), std::unique_ptr<ImageServices>(new (std::nothrow) ProgramImageServices),
                  std::unique_ptr<IntHolder>(new (std::nothrow) IntHolder(static_cast<int32_t>(SceneColorValue))),
                  std::move(lights));
  return 0;
}

void ModelerContext::FormLibraryPaths() {
  const char* folder = Path(0).GetText();
  const auto form = [folder](SimpleString& path, const char* file) {
    // No separator is added, so path 0 must end in one. Assign replaces the old text, which lets
    // the paths be formed again.
    path.Assign(folder);
    path.Append(file);
  };
  form(bevelLibrary_, "Bevels.ini");
  form(materialLibrary_, "Material.ini");
  form(materialDefaults_, "Material.def");
  form(motionLibrary_, "Motions.ini");
}

namespace {

// The pictures the registry reads frame by frame (an AVI's first frame) come
// from the animation engine's movie and sequence sources.
std::unique_ptr<RotoscopeSource> AnimatedPictureFor(const char* name, int) {
  return RotoscopeSourceList::CreateSourceForFile(name);
}

}  // namespace

int ModelerContext::Startup() {
  SetRotoscopeSourceFactory(&AnimatedPictureFor);
  FormLibraryPaths();
  CalibrateOutlineBudgets();
  BuildSymbolShapes();
  return SceneContext::Startup();
}

int ModelerContext::Shutdown() {
  SetRotoscopeSourceFactory(nullptr);
  FreeOutlineArrays();
  return SceneContext::Shutdown();
}

bool ModelerContext::OpenGLDisabled() const { return ModelerApp::IsOpenGLDisabled(); }

bool ModelerContext::BoundsTestDisabled() const { return ModelerApp::IsBoundsTestDisabled(); }

int ModelerContext::PollUserAbort(int) {
  if (AbortState != 0) return 1;
  MSG msg{};
  while (TakeMessage(&msg)) {
    // Only a key carries Escape: a mouse message's 27 is a set of button and shift bits.
    if (IsKeyMessage(msg.message) && msg.wParam == VK_ESCAPE) {
      MSG key{};
      // Removes the key-downs that TakeMessage left, so that the Escape press is not handled after
      // the loop has stopped.
      while (PeekMessageA(&key, 0, WM_KEYDOWN, WM_KEYUP, PM_REMOVE) != 0) {
      }
      AbortState = 1;
    } else if (!HeldBack(msg, messageFilter_)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // A dispatched message may have set AbortState through its handler, so the flag is tested
    // after each one.
    if (AbortState != 0) return 1;
  }
  return 0;
}

void ModelerContext::RefreshPictures() {
  SceneContext::RefreshPictures();
  LoadPictureIntoRenderDevice();
}
