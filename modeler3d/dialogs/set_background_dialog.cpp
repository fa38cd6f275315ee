/*
 * Sets the scene background to a colour or a picture file. Opening loads the current background
 * into the controls, clicks on the mode buttons decide which controls are usable, and the swatch
 * is owner-drawn from colour_. OK works in a fixed order: validate the picture name, record the
 * undo step, apply layout and background, update the remembered settings, then resize the working
 * area and redraw the view. The base dialog supplies the file name handling.
 */
#include "dialogs/set_background_dialog.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "animation/rotoscope_sources.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/view_dialog_ids.h"
#include "geometry/services.h"
#include "output/animated_picture.h"
#include "output/make_movie_dialog.h"
#include "output/output_host.h"
#include "output/output_ids.h"
#include "render/background.h"
#include "render/cached_pictures.h"
#include "render/devices/movie_output_settings.h"
#include "shell/dialogs/app_color_dialog.h"
#include "shell/profile/settings_store.h"
#include "views/background_swatch.h"

namespace {

constexpr LPCSTR kBackgroundPositionName = "Frame Setup";
constexpr int kRememberedSetting = 4020;
// 256 path bytes followed by the four bytes of kept_: 256 + 4 = 260.
constexpr int kRememberedSize = 260;
constexpr int kPathBytes = 256;
constexpr int kBackgroundUndoAction = 27;
constexpr int kSetBackgroundCommandId = 1053;
constexpr DWORD kColourHelp = 20085;

bool EndsWithAvi(const std::string& path) {
  // For shorter paths the substr start would wrap around, as size() is unsigned.
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  // Lower-casing makes "CLIP.AVI" match as well.
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".avi";
}

}  // namespace

BEGIN_MESSAGE_MAP(SetBackgroundDialog, ImageOutputDialog)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

SetBackgroundDialog::SetBackgroundDialog(OutputHost& host, CWnd* parent, BackgroundViewLinks links)
    : ImageOutputDialog(host, IDD_SET_BACKGROUND, parent, kBackgroundPositionName), links_(std::move(links)) {
  SetOpenMode(1);
}

BOOL SetBackgroundDialog::OnInitDialog() {
  const BOOL result = ImageOutputDialog::OnInitDialog();
  std::uint8_t mode = 0;
  std::uint16_t red = 0, green = 0, blue = 0;
  const SimpleString name = GetBackground(&mode, &red, &green, &blue);
  std::array<std::uint8_t, kRememberedSize> remembered{};
  // kept_ is carried through unchanged so that OK can write the same four bytes back; it stays 0
  // when nothing was stored.
  if (SettingsStore* store = host_.Settings(); store && store->Get(kRememberedSetting, remembered.data(), kRememberedSize))
    std::memcpy(&kept_, remembered.data() + kPathBytes, sizeof kept_);
  // With the background disabled this checks neither mode button; ApplyEnablingRule then leaves
  // the controls alone, and OK sets a plain colour unless the user picks the image button.
  if (BackgroundEnabled) CheckDlgButton(mode == kBackgroundPicture ? IDC_BACKGROUND_IMAGE : IDC_BACKGROUND_COLOR, BST_CHECKED);
  colour_ = SwatchColourOf(red, green, blue);
  if (CWnd* swatch = GetDlgItem(IDC_BACKGROUND_SWATCH)) swatch->Invalidate();
  if (!name.IsEmpty()) {
    TakePath(name.GetText(), false);
    ShowFileName();
  }
  CheckDlgButton(GetBackgroundLayout() == kLayoutScaled ? IDC_BACKGROUND_SCALED : IDC_BACKGROUND_TILED, BST_CHECKED);
  ApplyEnablingRule();
  return result;
}

void SetBackgroundDialog::ApplyEnablingRule() {
  const bool colour = ButtonChecked(*this, IDC_BACKGROUND_COLOR);
  const bool image = ButtonChecked(*this, IDC_BACKGROUND_IMAGE);
  if (!colour && !image) return;
  EnableControl(*this, IDC_OUTPUT_NAME, image);
  EnableControl(*this, IDC_SELECT_FOLDER, image);
  EnableControl(*this, IDC_BACKGROUND_SELECT_COLOR, colour);
  for (int id : {IDC_BACKGROUND_SCALED, IDC_BACKGROUND_TILED, IDC_BACKGROUND_FIT}) EnableControl(*this, id, image);
}

void SetBackgroundDialog::ChooseColour() {
  AppColorDialog chooser(kColourHelp, colour_, CC_RGBINIT, this);
  if (chooser.DoModal() != IDOK) return;
  colour_ = chooser.GetColor();
  // The repaint comes back through OnDrawItem, which fills the swatch with the new colour_.
  if (CWnd* swatch = GetDlgItem(IDC_BACKGROUND_SWATCH)) swatch->Invalidate();
}

void SetBackgroundDialog::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id == IDC_BACKGROUND_SWATCH && item) {
    HBRUSH brush = CreateSolidBrush(colour_);
    FillRect(item->hDC, &item->rcItem, brush);
    DeleteObject(brush);
  }
  ImageOutputDialog::OnDrawItem(id, item);
}

BOOL SetBackgroundDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == IDC_BACKGROUND_COLOR || id == IDC_BACKGROUND_IMAGE) {
      ImageOutputDialog::OnCommand(wParam, lParam);
      ApplyEnablingRule();
      return TRUE;
    }
    if (id == IDC_BACKGROUND_SELECT_COLOR) {
      ChooseColour();
      return TRUE;
    }
  }
  return ImageOutputDialog::OnCommand(wParam, lParam);
}

void SetBackgroundDialog::RememberMovieOf(const char* path) {
  const std::unique_ptr<AnimatedPictureSource> movie = RotoscopeSourceList::CreateSourceForFile(path);
  int size[2] = {0, 0};
  std::int32_t frames = 0, rate = 0;
  // A rate of zero or less is refused because the length is divided by it.
  if (!movie || !movie->GetStreamInfo(size, &frames, &rate) || rate <= 0) return;
  int area[2] = {0, 0};
  host_.WorkingArea(area);
  MakeMovieSettings settings;
  MovieOutputSettings compressors{};
  // The stored settings are loaded first so that saving replaces just the rate and length.
  LoadMovieSettings(host_.Settings(), area, &settings, &compressors);
  settings.rate = rate;
  // With the rate in frames per second this is seconds: 240 frames at 24 give 10.
  settings.length = static_cast<float>(frames) / static_cast<float>(rate);
  SaveMovieSettings(host_.Settings(), area, settings, compressors);
}

void SetBackgroundDialog::OnOK() {
  // Taking the focus from the edit sends its kill-focus notification before the name is validated.
  SetFocus();
  const bool image = ButtonChecked(*this, IDC_BACKGROUND_IMAGE);
  if (image && !ValidateOutputName()) return;
  const int mode = image ? kBackgroundPicture : kBackgroundColour;
  BackgroundEnabled = 1;
  std::uint16_t before[3] = {0, 0, 0};
  GetBackgroundColor(&before[0], &before[1], &before[2]);
  // In picture mode the old colour is passed on unchanged.
  std::array<std::uint16_t, 3> colour = {before[0], before[1], before[2]};
  if (mode == kBackgroundColour) colour = ComponentsOf(colour_);
  // The step keeps the background as it is before OK changes it, so that
  // Undo brings the old colour back.
  const std::array<double, 3> undo = {static_cast<double>(before[0]), static_cast<double>(before[1]),
                                      static_cast<double>(before[2])};
  Services().RecordUndo(kBackgroundUndoAction, 0, undo);
  SetBackgroundLayout(ButtonChecked(*this, IDC_BACKGROUND_TILED) ? kLayoutTiled : kLayoutScaled);
  // Read before the base OnOK, so nothing further down has to ask the controls of a dialog that is
  // closing.
  const bool fit = ButtonChecked(*this, IDC_BACKGROUND_FIT);
  ImageOutputDialog::OnOK();
  char full[kPathBytes + 64] = {};
  // An empty file name gives an empty path. The path is remembered in colour mode too, while
  // picture is filled just in picture mode.
  const std::string path = OutputPath().name[0] && OutputPath().GetFullPath(full, sizeof full) ? full : "";
  const std::string picture = mode == kBackgroundPicture ? path : std::string();
  Services().SetLastCommandId(kSetBackgroundCommandId);
  if (!SetBackground(mode, colour[0], colour[1], colour[2], SimpleString(picture.c_str()), 0.0))
    AfxMessageBox(IDS_BACKGROUND_INVALID, MB_OK);
  ReleaseCachedPictures();
  if (!picture.empty() && IsAnimatedPictureFile(picture.c_str())) {
    RotoscopeSources.AddSourceForImage(BackgroundPictureHandle);
    if (EndsWithAvi(picture)) RememberMovieOf(picture.c_str());
  }
  std::array<std::uint8_t, kRememberedSize> remembered{};
  // At most 255 bytes are copied into the zeroed array, so a terminating zero remains before
  // kept_.
  std::memcpy(remembered.data(), path.data(), std::min<std::size_t>(path.size(), kPathBytes - 1));
  std::memcpy(remembered.data() + kPathBytes, &kept_, sizeof kept_);
  if (SettingsStore* store = host_.Settings()) store->Set(kRememberedSetting, remembered.data(), kRememberedSize);
  // Tests the mode in force after SetBackground, not the button; a picture without a size leaves
  // the working area alone.
  if (fit && GetBackgroundMode() == kBackgroundPicture) {
    int size[2] = {0, 0};
    if (ImageSource* shown = BackgroundPictureHandle.GetImage()) shown->GetSize(size);
    if (size[0] > 0 && size[1] > 0 && links_.setWorkingArea) links_.setWorkingArea(size[0], size[1]);
  }
  // Last, so the view is drawn with the new background and working area.
  if (links_.redraw) links_.redraw();
}
