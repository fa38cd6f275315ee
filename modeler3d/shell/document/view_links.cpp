/*
 * Carries the model view's requests to the main frame, the render device, the application's
 * settings and the Text tool, and runs the dialogs whose answers the view needs. Targets are
 * looked up on each call, and most requests fall away quietly when theirs is absent. Values passed
 * by reference to a dialog are changed on OK alone, so a cancel leaves the caller's state as it
 * was.
 */
#include "shell/document/view_links.h"

#include <platform/files.h>

#include <algorithm>
#include <cctype>

#include "dialogs/missing_font_dialog.h"
#include "dialogs/replace_image_dialog.h"
#include "geometry/selection_manager.h"
#include "images/scene_context.h"
#include "render/devices/render_device.h"
#include "scene/selection_filters.h"
#include "solids/text_settings.h"
#include "shell/app/modeler_app.h"
#include "shell/document/main_frame.h"
#include "shell/frame/grid_dialog.h"
#include "shell/frame/text_launcher.h"
#include "tools/text_tool.h"
#include "views/model_view.h"

namespace {

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

ZTModelView* ModelView() {
  CMainFrame* frame = MainFrame();
  return frame ? frame->GetActiveModelView() : nullptr;
}

}  // namespace

void ProgramViewRequests::SelectTool(int id) {
  if (CMainFrame* frame = MainFrame()) frame->SelectTool(static_cast<UINT>(id));
}

void ProgramViewRequests::UpdateSelectionInDevice() {
  RenderDevice* device = GetActiveRenderDevice();
  if (!device) return;
  SelectionManager& selection = TheSelectionManager();
  // Count and At use the same filter, so i runs over the selected objects and not over the whole
  // scene. The device is redrawn once after all updates rather than once for each object.
  const int count = selection.Count(IsObjectSelected);
  for (int i = 0; i < count; ++i) device->UpdateObject(selection.At(i, IsObjectSelected));
  device->RedrawWindow();
}

void ProgramViewRequests::BeginBusy() {
  if (ZTModelView* view = ModelView()) view->BeginBusy();
}

void ProgramViewRequests::EndBusy() {
  if (ZTModelView* view = ModelView()) view->EndBusy();
}

ZTDDBView* ProgramViewRequests::ActiveModelView() { return ModelView(); }

bool ProgramViewRequests::GetBinarySetting(int id, void* buffer, int size) {
  ModelerApp* app = TheModelerApp();
  // Without an application the result is false and the buffer is not written, so the caller must
  // have its own default ready.
  return app && app->GetBinarySetting(id, buffer, size);
}

void ProgramViewRequests::SetBinarySetting(int id, const void* data, int size) {
  if (ModelerApp* app = TheModelerApp()) app->SetBinarySetting(id, data, size);
}

bool ProgramViewRequests::OpenGLDisabled() { return ModelerApp::IsOpenGLDisabled(); }

bool ProgramViewRequests::BoundsTestDisabled() { return ModelerApp::IsBoundsTestDisabled(); }

bool ProgramViewRequests::FontsSuppressed() { return ModelerApp::AreFontsSuppressed(); }

void ProgramViewRequests::ShowZoomText(const char* text) {
  CMainFrame* frame = MainFrame();
  if (!frame) return;
  CWnd& box = frame->GetMainToolBar().GetZoomBox();
  // The box is a member of the toolbar and can exist without a window; setting text on it then
  // would fail.
  if (box.GetSafeHwnd()) box.SetWindowText(text);
}

void ProgramViewRequests::InvalidateColourSwatch() {
  CMainFrame* frame = MainFrame();
  if (!frame) return;
  CWnd& swatch = frame->GetMainToolBar().GetColorButton();
  if (swatch.GetSafeHwnd()) swatch.Invalidate(TRUE);
}

// Offers the faces that the text ribbon's list currently holds; with no frame or no list window
// the dialog gets an empty list. The unnamed number is not used. The dialog's answer is returned
// as it is, so the caller can tell its buttons apart.
int ProgramViewRequests::AskMissingFont(const char* message, std::string& face, int, int& all) {
  std::vector<std::string> faces;
  if (CMainFrame* frame = MainFrame()) {
    CComboBox& box = frame->GetTextRibbon().GetFaceList();
    if (box.GetSafeHwnd()) {
      for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetLBText(i, text);
        faces.emplace_back(text);
      }
    }
  }
  ZTMissingFontDlg dialog(message, face.c_str(), std::move(faces), AfxGetMainWnd());
  dialog.substituteAll = all;
  const int answer = static_cast<int>(dialog.DoModal());
  if (answer == IDOK) {
    face = dialog.fontName;
    all = dialog.substituteAll;
  }
  return answer;
}

bool ProgramViewRequests::EditGridSettings(int smallestX, int smallestY, GridSettings& grid) {
  GridDialog dialog(AfxGetMainWnd(), smallestX, smallestY);
  dialog.SetValues(grid.spacingX, grid.spacingY, grid.visible, grid.snap);
  if (dialog.DoModal() != IDOK) return false;
  // Replaces all four values together, in the order spacing X, spacing Y, visible, snap; this must
  // match the order of the fields in GridSettings.
  grid = {dialog.GetSpacingX(), dialog.GetSpacingY(), dialog.GetShowGrid(), dialog.GetSnap()};
  return true;
}

int ProgramViewRequests::ReplaceImage(FilePath& path) {
  // With no scene context the dialog gets an empty text instead of a null pointer.
  const char* maps = g_sceneContext ? g_sceneContext->Path(1).GetText() : "";
  ZTReplaceImageDlg dialog(path, maps, AfxGetMainWnd());
  const int answer = static_cast<int>(dialog.DoModal());
  if (answer == IDOK) path = dialog.GetFilePath();
  return answer;
}

bool ProgramViewRequests::IsAnimatedPicture(const char* path) {
  // An AVI file, or the first of a numbered sequence (its second number exists).
  std::string text(path ? path : "");
  const size_t dot = text.find_last_of('.');
  std::string extension = dot == std::string::npos ? "" : text.substr(dot + 1);
  // The extension is compared in capitals, so "avi" and "Avi" match too. The unsigned char
  // parameter matters: toupper is undefined for negative char values, which letters outside ASCII
  // can have.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::toupper(c); });
  if (extension == "AVI") return true;
  // The digits are looked for directly before the dot, or at the end of a name without one. In
  // "frame009.tga" start moves back over "009"; in "sky.tga" it stays at end, and the picture
  // counts as still.
  size_t end = dot == std::string::npos ? text.size() : dot;
  size_t start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
  if (start == end) return false;
  const std::string digits = text.substr(start, end - start);
  char next[16];
  // The number keeps its width with leading zeros: "009" becomes "010", so "frame010.tga" is
  // looked for. The width is a minimum, so "99" grows to "100".
  std::snprintf(next, sizeof next, "%0*lu", static_cast<int>(digits.size()), std::strtoul(digits.c_str(), nullptr, 10) + 1);
  const std::string second = text.substr(0, start) + next + text.substr(end);
  // A successful attribute query is enough to show that the second name exists; the file is not
  // opened.
  return ::GetFileAttributesA(second.c_str()) != INVALID_FILE_ATTRIBUTES;
}

BOOL ProgramViewRequests::ChooseOpenFile(OPENFILENAMEA& ofn) { return ::GetOpenFileNameA(&ofn); }

std::string ProgramViewRequests::DefaultFaceName() { return DefaultTextSettings.faceName; }
namespace {
// False without a main frame. The two caret calls below ask this first, so the caret is left alone
// while another tool is current.
bool TextToolCurrent() {
  CMainFrame* frame = MainFrame();
  return frame && frame->CurrentToolId() == kTextToolCommand;
}
}  // namespace

void ProgramViewRequests::HideTextCaret() {
  if (TextToolCurrent()) TheTextTool().HideCaret();
}

void ProgramViewRequests::ShowTextCaret() {
  if (TextToolCurrent()) TheTextTool().ShowCaret();
}

void ProgramViewRequests::TextToolLeft() {
  CMainFrame* frame = MainFrame();
  // Without a frame the id is 0, which matches neither number below, so the palette is hidden then
  // as well.
  const UINT next = frame ? frame->CurrentToolId() : 0;
  if (next != 40077 && next != 40078) TheTextLauncher().HidePalette();
}
