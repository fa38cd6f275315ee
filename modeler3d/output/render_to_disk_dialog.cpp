/*
 * Lets the user pick type, pixel format, size and name for a still picture, then renders the scene
 * with an output window showing it. OnInitDialog restores the last settings; OnOK takes the
 * choices into members, stores the settings, closes the dialog and calls Render. Render follows
 * one of three paths: straight through the writer, into memory and then written, or into a picture
 * the window takes over. The hand-off variant offers the host's list of types and has the window
 * report the kept file.
 */
#include "output/render_to_disk_dialog.h"

#include <platform/user.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "images/image_buffer.h"
#include "images/picture_codec.h"
#include "images/picture_file.h"
#include "images/scene_context.h"
#include "output/output_host.h"
#include "output/output_ids.h"
#include "output/picture_types.h"
#include "output/picture_writing.h"
#include "output/render_output_window.h"
#include "output/settings_bytes.h"
#include "output/spin_positions.h"
#include "shell/profile/settings_store.h"

namespace {

constexpr int kImagesFolder = 4;
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 1024;
constexpr char kProjectExtension[] = ".3dt";
constexpr int kPathChars = 400;

// The kinds of the output window: plain, re-encoded, colour count, JPEG quality.
constexpr int kWindowPlain = 0;
constexpr int kWindowKept = 1;
constexpr int kWindowColours = 2;
constexpr int kWindowQuality = 3;

}  // namespace

// A missing store or record gives the defaults. The width is a float kept as its raw bits, hence
// the memcpy. The words at offsets 16, 20 and 24 are not read, so spare5, spare6 and spare7 keep
// their defaults.
RenderToDiskSettings RenderToDiskSettings::Load(const SettingsStore* store) {
  RenderToDiskSettings s;
  std::uint8_t b[kSize];
  if (!store || !store->Get(SETTINGS_RENDER_TO_DISK, b, kSize)) return s;
  s.typePosition = static_cast<std::int32_t>(Word(b));
  s.formatIndex = static_cast<std::int32_t>(Word(b + 4));
  s.spare3 = static_cast<std::int32_t>(Word(b + 8));
  const std::uint32_t bits = Word(b + 12);
  std::memcpy(&s.width, &bits, sizeof s.width);
  s.areaWidth = static_cast<std::int32_t>(Word(b + 28));
  s.areaHeight = static_cast<std::int32_t>(Word(b + 32));
  return s;
}

void RenderToDiskSettings::Store(SettingsStore* store) const {
  if (!store) return;
  std::uint8_t b[kSize];
  std::uint32_t bits;
  std::memcpy(&bits, &width, sizeof bits);
  // The order must match the offsets in Load. The last word starts at 32, so kSize must cover at
  // least 36 bytes.
  const std::array<std::uint32_t, 9> words = {
      static_cast<std::uint32_t>(typePosition), static_cast<std::uint32_t>(formatIndex),
      static_cast<std::uint32_t>(spare3),       bits,
      static_cast<std::uint32_t>(spare5),       static_cast<std::uint32_t>(spare6),
      static_cast<std::uint32_t>(spare7),       static_cast<std::uint32_t>(areaWidth),
      static_cast<std::uint32_t>(areaHeight)};
  for (std::size_t i = 0; i < words.size(); ++i) PutWord(b + 4 * i, words[i]);
  store->Set(SETTINGS_RENDER_TO_DISK, b, kSize);
}

RenderToDiskDialog::RenderToDiskDialog(OutputHost& host, CWnd* parent)
    : ImageOutputDialog(host, IDD_SAVE_IMAGE, parent, "Render To Disk") {
  if (g_sceneContext) SetRememberedFolder(&g_sceneContext->Path(kImagesFolder));
}

BOOL RenderToDiskDialog::OnInitDialog() {
  ImageOutputDialog::OnInitDialog();
  AddFileTypes();
  ratio_ = GetAspectRatio();
  // ratio_ is height over width, and the limits keep both sides between 16 and 1024. With 0.75, X
  // runs from 16 / 0.75 = 21.33 to 1024 and Y from 16 to 768, so the ends of one range map to the
  // ends of the other.
  SetSpinMinimum(IDC_OUTPUT_X_SPIN, std::max<float>(kSmallestSide, kSmallestSide / ratio_));
  SetSpinMaximum(IDC_OUTPUT_X_SPIN, std::min<float>(kLargestSide, kLargestSide / ratio_));
  SetSpinMinimum(IDC_OUTPUT_Y_SPIN, std::max<float>(kSmallestSide, kSmallestSide * ratio_));
  SetSpinMaximum(IDC_OUTPUT_Y_SPIN, std::min<float>(kLargestSide, kLargestSide * ratio_));

  const RenderToDiskSettings stored = RenderToDiskSettings::Load(host_.Settings());
  int area[2] = {0, 0};
  host_.WorkingArea(area);
  float width = stored.width;
  // The stored width counts while the working area is the one it was stored with: 640 saved under
  // 640 x 480 gives way to 800 once the area is 800 x 600. A non-zero spare3 keeps the stored
  // width regardless.
  if ((stored.areaWidth != area[0] || stored.areaHeight != area[1]) && stored.spare3 == 0)
    width = static_cast<float>(area[0]);

  // The format index counts within the chosen type's formats, so the type is selected first.
  SelectTypePosition(stored.typePosition);
  OnTypeChanged();
  SelectFormatIndex(stored.formatIndex);
  SetSpinPosition(IDC_OUTPUT_X_SPIN, width);
  CoupleSizes(IDC_OUTPUT_X_SPIN);

  // Done after the coupling, so that Y keeps the area's own height rather than X times the ratio.
  if (!area_.IsWhole()) {
    HoldSpinAt(this, IDC_OUTPUT_X_SPIN, IDC_OUTPUT_X, area_.Width());
    HoldSpinAt(this, IDC_OUTPUT_Y_SPIN, IDC_OUTPUT_Y, area_.Height());
  }

  TakePath(MakeDefaultName(), true);
  ShowFileName();
  FocusNameEdit();
  // FALSE tells the dialog manager that the focus was already placed; TRUE would move it off the
  // name.
  return FALSE;
}

void RenderToDiskDialog::AddFileTypes() {
  for (const int type : {5, 7, 3, 9, 2, 1, 4}) AddFileType(type);
}

void RenderToDiskDialog::SelectTypePosition(int position) {
  selectedPosition_ = position;
  SetTypeListSelection(position);
}

void RenderToDiskDialog::GetOutputSize(int& width, int& height) {
  width = static_cast<int>(GetSpinPosition(IDC_OUTPUT_X_SPIN));
  height = static_cast<int>(GetSpinPosition(IDC_OUTPUT_Y_SPIN));
}

// Must run before Render, because the window size, the buffers and the file header come from these
// members.
void RenderToDiskDialog::PrepareOutput() {
  GetOutputSize(width_, height_);
  compression_ = GetCompressionFlag();
  pixelCode_ = SelectedFormatCode();
}

bool RenderToDiskDialog::IsTransparentOutput() { return options_.TransparentFor(GetFileType()) != 0; }

bool RenderToDiskDialog::IsBlendedOutput() { return options_.BlendedFor(GetFileType()) != 0; }

// Swaps the project extension, in whatever letter case, for that of the chosen type: Logo.3DT with
// GIF gives Logo.gif. Just the title's letters are lowered for the comparison, so
// kProjectExtension must stay in lower case.
std::string RenderToDiskDialog::MakeDefaultName() {
  std::string title = host_.DocumentTitle();
  const std::size_t n = sizeof kProjectExtension - 1;
  if (title.size() >= n &&
      std::equal(title.end() - n, title.end(), kProjectExtension, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
      }))
    title.erase(title.size() - n);
  return title + "." + picture_output::ExtensionOfType(GetFileType());
}

// Recomputes the side that was not changed: at ratio 0.75, X 640 gives Y 480, and Y 300 gives X
// 400. The ratio must not be zero.
void RenderToDiskDialog::CoupleSizes(int changedSpin) {
  if (changedSpin == IDC_OUTPUT_X_SPIN)
    SetSpinPosition(IDC_OUTPUT_Y_SPIN, GetSpinPosition(IDC_OUTPUT_X_SPIN) * ratio_);
  else
    SetSpinPosition(IDC_OUTPUT_X_SPIN, GetSpinPosition(IDC_OUTPUT_Y_SPIN) / ratio_);
}

// Eight-bit formats, JPEG and PNG go to the window, which can encode them again. Targa in its
// deeper formats takes the rendered rows directly; what remains, 24-bit TIFF and BMP, is rendered
// in memory first. The format test precedes the Targa test, so an 8-bit Targa is kept as well.
int RenderToDiskDialog::ChooseRenderMode() {
  const int type = GetFileType();
  const int code = SelectedFormatCode();
  if (code == pixel_code::kIndexed8 || code == pixel_code::kGrey8 || type == picture_type::kJpeg ||
      type == picture_type::kPng)
    return kRenderKept;
  if (type == picture_type::kTga) return kRenderDirect;
  return kRenderInMemory;
}

void RenderToDiskDialog::OnOK() {
  // Moving the focus makes an edit being typed in send EN_KILLFOCUS, so its size reaches the spins
  // before PrepareOutput reads them.
  SetFocus();
  if (!handoff_ && !ValidateOutputName()) return;
  PrepareOutput();
  const int type = GetFileType();
  const int mode = ChooseRenderMode();
  RenderToDiskSettings settings;
  settings.typePosition = selectedPosition_;
  settings.formatIndex = SelectedFormatIndex();
  settings.spare3 = 0;
  // An area's size is not the size the next whole picture starts from.
  settings.width =
      area_.IsWhole() ? GetSpinPosition(IDC_OUTPUT_X_SPIN) : RenderToDiskSettings::Load(host_.Settings()).width;
  settings.spare6 = -1;
  int area[2] = {0, 0};
  host_.WorkingArea(area);
  settings.areaWidth = area[0];
  settings.areaHeight = area[1];
  RememberFolder();
  ImageOutputDialog::OnOK();
  // The dialog leaves the screen before the render starts.
  if (g_sceneContext) g_sceneContext->PollUserAbort(0);
  AbortState = 0;
  settings.Store(host_.Settings());
  host_.SetBusy(true);
  lastResult_ = Render(mode, type);
  host_.SetBusy(false);
}

int RenderToDiskDialog::Render(int mode, int type) {
  char finalPath[kPathChars] = {};
  outputPath_.GetFullPath(finalPath, sizeof finalPath);
  FilePath temporary{};
  char temporaryPath[kPathChars] = {};
  if (!temporary.SetTempFileName("ZZ") || !temporary.GetFullPath(temporaryPath, sizeof temporaryPath)) {
    AfxMessageBox(IDS_IMAGE_NAME_INVALID, MB_OK);
    return codec_error::kCannotOpen;
  }
  std::unique_ptr<PictureCodec> writer = PictureFile(type, 0).CreateCodec(temporaryPath);
  ApplyOutputOptions(type, writer.get());
  int kind = kWindowPlain;
  if (mode == kRenderKept)
    kind = pixelCode_ == pixel_code::kIndexed8 ? kWindowColours : type == picture_type::kJpeg ? kWindowQuality : kWindowKept;
  // Without a writer no window is opened, and both failures share the clean-up below, which
  // removes the temporary file.
  window_ = writer ? host_.OpenRenderOutput(width_, height_, kind) : nullptr;
  if (!window_) {
    temporary.DeleteFile();
    AfxMessageBox(IDS_IMAGE_NAME_INVALID, MB_OK);
    return codec_error::kNoCodec;
  }
  window_->SetFileNames(temporaryPath, finalPath);
  if (handoff_) {
    // The path goes back to the presentation program only once the file is kept.
    window_->SetKeepListener(host_.HandOffWhenKept());
  }
  window_->StartTiming();
  int result = 0;
  switch (mode) {
    case kRenderDirect: result = RenderDirect(*writer); break;
    case kRenderInMemory: result = RenderInMemory(std::move(writer)); break;
    default: result = RenderKept(std::move(writer), type); break;
  }
  // An empty final name tells the window to keep nothing, and it must know this before ShowResult
  // and Close run.
  if (result != 0) window_->SetFileNames(temporaryPath, "");
  window_->EndTiming();
  window_->ShowResult();
  if (result != 0) {
    window_->Close();
    window_ = nullptr;
    // A stop asked for by the user needs no message; any other failure is told.
    if (result != codec_error::kCancelled)
      AfxMessageBox(result == codec_error::kOutOfMemory ? IDS_OUT_OF_MEMORY : IDS_IMAGE_NAME_INVALID, MB_OK);
  }
  host_.RedrawView();
  return result;
}

// For an area the pass gets the whole frame's size plus the part to cut: a 200 x 100 part of an
// 800 x 600 frame is passed as 800 x 600, while the target holds 200 x 100 pixels.
int RenderToDiskDialog::RenderScene(ImageBase* target) {
  ScenePass pass;
  pass.width = area_.IsWhole() ? width_ : area_.frameWidth;
  pass.height = area_.IsWhole() ? height_ : area_.frameHeight;
  pass.area = area_.part;
  pass.transparent = IsTransparentOutput();
  pass.blended = IsBlendedOutput();
  pass.target = target;
  pass.surface = window_ ? window_->Surface() : nullptr;
  return host_.RenderScene(pass);
}

// Sends the rows through the writer without holding the picture in memory. The format gets no
// palette here, which is why ChooseRenderMode keeps 8-bit output off this path.
int RenderToDiskDialog::RenderDirect(PictureCodec& writer) {
  if (const int rc = writer.Open(open_mode::kWrite | open_mode::kTruncate, share_mode::kExclusive)) return rc;
  const PixelFormat format(static_cast<uint16_t>(pixelCode_));
  if (const int rc = writer.WriteHeader(width_, height_, 1.0, &format, compression_, 72)) {
    writer.Close();
    return rc;
  }
  const int rendered = RenderScene(&writer);
  // Closing follows a failed render too. The render's error wins, and a failure to close is
  // reported when the render itself succeeded.
  const int closed = writer.Close();
  return rendered ? rendered : closed;
}

int RenderToDiskDialog::RenderInMemory(std::unique_ptr<PictureCodec> writer) {
  ImageBuffer picture;
  const PixelFormat format(pixel_code::kRgba32);
  if (picture.Allocate(width_, height_, &format, 1.0, 0) != 0) return codec_error::kOutOfMemory;
  if (const int rc = RenderScene(&picture)) return rc;
  return WriteImage(picture, std::move(writer));
}

int RenderToDiskDialog::WriteImage(ImageBuffer& picture, std::unique_ptr<PictureCodec> writer) {
  return WritePicture(picture, std::move(writer), pixelCode_, compression_, IsTransparentOutput(), colours_);
}

// Writes no file itself: picture and writer pass to the window, which does the encoding. The codec
// is bound before SetOutputImage because the picture no longer belongs to this method afterwards.
int RenderToDiskDialog::RenderKept(std::unique_ptr<PictureCodec> writer, int type) {
  auto picture = std::make_unique<ImageBuffer>();
  const PixelFormat format(pixel_code::kRgba32);
  if (picture->Allocate(width_, height_, &format, 1.0, 0) != 0) return codec_error::kOutOfMemory;
  if (const int rc = RenderScene(picture.get())) return rc;
  picture->SetCodec(std::move(writer), compression_);
  window_->SetOutputFormat(type, pixelCode_, IsTransparentOutput() ? 1 : 0);
  window_->SetOutputImage(std::move(picture));
  return 0;
}

void RenderToDiskDialog::OnSizeEdited(int editId) {
  const bool x = editId == IDC_OUTPUT_X;
  const int spin = x ? IDC_OUTPUT_X_SPIN : IDC_OUTPUT_Y_SPIN;
  SetSpinPosition(spin, static_cast<float>(GetDlgItemInt(editId, nullptr, FALSE)));
  CoupleSizes(spin);
  if (x)
    if (CWnd* y = GetDlgItem(IDC_OUTPUT_Y)) y->SendMessage(EM_SETSEL, 0, -1);
}

// OK only while there is a name to render to.
void RenderToDiskDialog::OnNameChanged() {
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(NameText().empty() ? FALSE : TRUE);
}

BOOL RenderToDiskDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == IDC_OUTPUT_NAME && code == EN_CHANGE) {
    OnNameChanged();
    return TRUE;
  }
  // Comes from an edit losing the focus and also from OnNotify, so typing and spinning share one
  // path.
  if ((id == IDC_OUTPUT_X || id == IDC_OUTPUT_Y) && code == EN_KILLFOCUS) {
    OnSizeEdited(id);
    return TRUE;
  }
  return ImageOutputDialog::OnCommand(wParam, lParam);
}

BOOL RenderToDiskDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->code == UDN_DELTAPOS &&
      (header->idFrom == IDC_OUTPUT_X_SPIN || header->idFrom == IDC_OUTPUT_Y_SPIN)) {
    const int edit = header->idFrom == IDC_OUTPUT_X_SPIN ? IDC_OUTPUT_X : IDC_OUTPUT_Y;
    CWnd* control = GetDlgItem(edit);
    // The notification arrives before the spin has moved. Posting instead of sending lets the new
    // number reach the edit first, so that OnSizeEdited does not read the old one.
    PostMessage(WM_COMMAND, static_cast<WPARAM>(edit | (EN_KILLFOCUS << 16)), static_cast<LPARAM>(control ? control->m_hWnd : 0));
    if (result) *result = 0;
    return FALSE;
  }
  return ImageOutputDialog::OnNotify(wParam, lParam, result);
}

HandoffRenderToDiskDialog::HandoffRenderToDiskDialog(OutputHost& host) : RenderToDiskDialog(host, nullptr) {
  handoff_ = true;
}

void HandoffRenderToDiskDialog::AddFileTypes() {
  for (const int type : host_.OfferedStills()) AddFileType(type);
}

void HandoffRenderToDiskDialog::SelectTypePosition(int position) {
  // Slots holding -1 are not counted. The stored position may come from the longer standard list:
  // with two types offered, position 5 falls back to 0, the first entry.
  const int listed = static_cast<int>(std::count_if(typeList_.begin(), typeList_.end(), [](int t) { return t != -1; }));
  RenderToDiskDialog::SelectTypePosition(position >= listed ? 0 : position);
}

void HandoffRenderToDiskDialog::OnOK() {
  SetFocus();
  // Checked here because the base OnOK skips the validation when handoff_ is set; a refused name
  // leaves the dialog open.
  if (!ValidateOutputName()) return;
  RenderToDiskDialog::OnOK();
}
