#include "shell/app/template_choice.h"

#include <array>
#include <cstdio>
#include <string>

#include "animation/script_reader.h"
#include "geometry/selection_commit.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "images/scene_context.h"
#include "output/make_movie_dialog.h"
#include "render/render_state.h"
#include "scene/light_symbols.h"
#include "scene/shadow_objects.h"
#include "shell/app/modeler_app.h"
#include "shell/app/work_folders.h"

namespace {

constexpr std::array<int, 12> kCellNumbers = {1, 2, 3, 4, 12, 5, 11, 6, 10, 9, 8, 7};
// The display bits of the render options that projects must not change.
constexpr std::uint32_t kDisplayOptionBits = 0x08 | 0x20;

// The display mode as the view's display commands left it, put back when
// a template has been read.
class KeptDisplayMode {
 public:
  KeptDisplayMode()
      : options_(RenderOptions & kDisplayOptionBits), mode_(RenderFlagsMode), subPixel_(SubPixelMode),
        quality_(HighQualityFlag) {}
  ~KeptDisplayMode() {
    RenderOptions = (RenderOptions & ~kDisplayOptionBits) | options_;
    SetRenderFlagsMode(mode_);
    SubPixelMode = subPixel_;
    HighQualityFlag = quality_;
  }
  KeptDisplayMode(const KeptDisplayMode&) = delete;
  KeptDisplayMode& operator=(const KeptDisplayMode&) = delete;

 private:
  std::uint32_t options_;
  std::int32_t mode_;
  std::uint8_t subPixel_;
  std::uint8_t quality_;
};

}  // namespace

int TemplateNumber(int cell) {
  return cell >= 0 && cell < static_cast<int>(kCellNumbers.size()) ? kCellNumbers[static_cast<std::size_t>(cell)]
                                                                   : cell;
}

int TemplateChoice::SetTemplate(int category, int cell) {
  const bool video = category == kVideoTab;
  preset_ = video ? 0 : 1;
  char name[32];
  std::snprintf(name, sizeof name, video ? "Video%02d.3dt" : "Web%02d.3dt", TemplateNumber(cell));
  const char* folder = g_sceneContext ? g_sceneContext->Path(kTemplatesFolder).GetText() : nullptr;
  const std::string full = std::string(folder ? folder : "") + name;
  path_.Set(full.c_str());
  return 1;
}

bool TemplateChoice::LoadPreview() {
  if (path_.name[0] == '\0') return false;
  const KeptDisplayMode kept;
  LoadAnimationScript(&path_);
  return true;
}

bool TemplateChoice::Apply() {
  if (path_.name[0] == '\0') return false;
  if (ModelerApp* app = TheModelerApp()) {
    const KeptDisplayMode kept;
    app->OpenByKind(path_, FALSE);
  }
  if (const std::int16_t preview = FindObjectByName("$Preview"); preview >= 0) {
    Services().RenderDeviceUpdateObject(preview, 1);
    SelectionManager& selection = TheSelectionManager();
    selection.Reset();
    selection.SelectOnly(preview, 0);
    CommitSelection(0, 1, 0);
  }
  LightShadowSwitch = shadows_;
  if (shadows_ == 0) {
    ShadowsOn = 0;
    PlainShadowsOn = 0;
  }
  if (preset_ != -1) MovieTypePreset = preset_;
  return true;
}
