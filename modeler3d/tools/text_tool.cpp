/*
 * Lets the user click into a model view and type text that becomes scene objects. The ribbon's
 * face and size boxes feed the settings, UpdateFont turns these into a font, a left click sets the
 * pen, and each character then goes through that font to the scene. Typing starts ended: after
 * activation, keys are ignored until a click places the insertion point. The pen and line start
 * are shared globals counted upward from the bottom of the view, while mouse and caret positions
 * count downward, so both directions are converted here. Without a font, clicks and keys have no
 * effect.
 */
#include "tools/text_tool.h"

#include <platform/afx/controls.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "geometry/camera_view.h"
#include "geometry/object_naming.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "render/devices/render_device.h"
#include "scene/current_object.h"
#include "scene/display_producer.h"
#include "tools/text_tool_ids.h"
#include "tools/tool_ids.h"
#include "tools/view_dc.h"
#include "views/model_view.h"
#include "views/view_requests.h"

namespace {

// Each group opened with the first step must be closed with the second; OnChar does so for every
// character it types.
constexpr int kUndoGroupOpen = 46;
constexpr int kUndoGroupClose = 47;
constexpr int kLastCommandTyping = 1007;
constexpr int kMinimumCell = 5;
constexpr int kCaretWidth = 2;
// The size box's text is read from its first three characters.
constexpr int kSizeDigits = 3;

views::ViewRequests& Requests() { return views::CurrentViewRequests(); }

CString LoadToolString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The box's text of an entry, or the edit text for -1.
std::string BoxText(CComboBox* box, int index) {
  CString text;
  if (index < 0) box->GetWindowText(text);
  else box->GetLBText(index, text);
  return std::string(static_cast<LPCSTR>(text));
}

int CALLBACK AddFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM data) {
  // Only TrueType faces are offered. The callback returns 1 for the skipped ones as well, since 0
  // would end the enumeration.
  if ((type & TRUETYPE_FONTTYPE) != 0) reinterpret_cast<CComboBox*>(data)->AddString(font->lfFaceName);
  return 1;
}

}  // namespace

// The point size follows the zoom, so the text keeps its size relative to the scene: 140 at zoom
// 0.5 asks for 70 points.
FontDescription TextToolFont(const TextToolSettings& settings, double zoom) {
  FontDescription description;
  description.faceName = settings.faceName;
  description.pointSize = settings.size * zoom;
  description.weight = settings.bold ? 700 : 400;
  description.italic = settings.italic;
  return description;
}

void NameNewObjectsAsTexts() { SetNewObjectName(static_cast<LPCSTR>(LoadToolString(IDS_TEXT_OBJECT_NAME))); }

TextTool::TextTool() = default;

TextTool::~TextTool() = default;

template <typename F>
void TextTool::WithFontDc(F&& body) {
  // The wizard types with the tool never chosen, so with no view of its
  // own: the outlines come through the active model view's DC (none without).
  ViewDc dc(view ? view : Requests().ActiveModelView());
  HDC hdc = dc.Get() ? dc.Get()->GetSafeHdc() : 0;
  // The former font is selected back after the body, so the DC leaves as it came. The body runs
  // even with a DC of 0 and has to cope with that.
  HGDIOBJ old = hdc && font_ ? ::SelectObject(hdc, font_->GetGdiFont()) : 0;
  body(hdc);
  if (old) ::SelectObject(hdc, old);
}

int TextTool::SurfaceHeight() const {
  if (!view) return 0;
  CRect client;
  view->GetClientRect(&client);
  return client.Height();
}

void TextTool::StoreSettings() { Requests().SetBinarySetting(kTextToolSettingId, &settings_, sizeof settings_); }

void TextTool::ApplyFields() {
  if (!TextEntryActive || !view || !font_) return;
  // The text keeps its colour through the new style.
  std::uint8_t colour[4];
  // The remembered handle may belong to an object deleted meanwhile, so its colour is used only
  // while the record is in use; otherwise the tool's own colour applies.
  const std::int16_t first = font_->GetFirstObject();
  const bool typed = first >= 0 && ObjectInUse(*GetObjectRecord(first));
  std::memcpy(colour, typed ? GetObjectRecord(first)->color : textColour, 4);
  WithFontDc([this, &colour](HDC dc) { font_->RebuildText(dc, colour); });
  TheSelectionManager().Reset();
}

void TextTool::Activate(ZTModelView* activeView) {
  NameNewObjectsAsTexts();
  // Set before UpdateFont runs below, so that no caret appears until a click chooses a place.
  typingEnded_ = 1;
  Tool::Activate(activeView);
  TextEntryActive = 1;
  const double fx = ScaleX != 0 ? ScaleX : 1.0, fy = ScaleY != 0 ? ScaleY : 1.0;
  // The cell keeps its size in the scene: the first activation derives it from the pixels, later
  // ones go the other way. A world width of 10 at scale 2 gives 20 pixels.
  if (cellWorldWidth != 0 && cellWorldHeight != 0) {
    cellWidth = static_cast<int>(cellWorldWidth * fx);
    cellHeight = static_cast<int>(cellWorldHeight * fy);
  } else {
    cellWorldWidth = static_cast<float>(cellWidth / fx);
    cellWorldHeight = static_cast<float>(cellHeight / fy);
  }
  // Only the pixel size is raised. A world width of 2 at scale 1 shows as 5 pixels but stays 2, so
  // at scale 10 it comes out as 20.
  if (cellWidth < kMinimumCell) cellWidth = kMinimumCell;
  if (cellHeight < kMinimumCell) cellHeight = kMinimumCell;
  if (view) view->HideHandles();
  TheSelectionManager().Reset();
  selectionShown_ = 0;
  // Asking for no carry-over gives a font without the earlier text, so activation does not restyle
  // what was typed before.
  UpdateFont(1);
}

void TextTool::SelectTypedText() {
  if (!font_) return;
  // A group stands for the whole text and is preferred; the first object serves while there is no
  // group.
  const std::int16_t text = font_->GetGroupObject() >= 0 ? font_->GetGroupObject() : font_->GetFirstObject();
  if (text < 0) return;
  SelectOnlyObject(text);
}

void TextTool::TypeKey(HDC dc, int key, int quiet) {
  // Looked up before the key is typed, because the colour is written only when this key creates
  // the text's first object. The font must exist; callers check that.
  const bool first = font_->GetFirstObject() < 0;
  font_->TypeKey(dc, key, quiet, nullptr);
  if (first && font_->GetFirstObject() >= 0) std::memcpy(GetObjectRecord(font_->GetFirstObject())->color, textColour, 4);
}

void TextTool::Deactivate() {
  Tool::Deactivate();
  TextEntryActive = 0;
  if (caretMade_) ::DestroyCaret();
  caretMade_ = 0;
  DisplayDrawingOff = 0;
  Requests().TextToolLeft();
  // A selection made by a right click is left alone; otherwise the text just typed becomes the
  // selection.
  if (!selectionShown_ && font_ && (font_->GetGroupObject() >= 0 || font_->GetFirstObject() >= 0)) {
    SelectTypedText();
    Tool::ShowFeedback();
  }
}

int TextTool::OnLButtonUp(CPoint* point) {
  Tool::HideFeedback();
  TheSelectionManager().Reset();
  typingEnded_ = 0;
  selectionShown_ = 0;
  const int height = SurfaceHeight();
  auto sx = static_cast<std::int16_t>(point->x);
  // The row is turned to count from the bottom: in a view 300 high, a click at 10 becomes 289.
  auto sy = static_cast<std::int16_t>(height - point->y - 1);
  if (!font_) return 0;
  font_->Clear();
  RefreshEditMatrices();
  float px = 0, py = 0, pz = 0;
  std::int32_t vertex = -1;
  ScreenToDrawPoint(&sx, &sy, &px, &py, &pz, &vertex);
  DisplayDrawingOff = 1;
  // The click marks the middle of the first line's capitals.
  LineStartX = sx;
  // With an ascent of 20 the click at 289 puts the base line at 279, half a caret height below it.
  LineStartY = static_cast<std::int16_t>(sy - (CaretHeight() / 2));
  PenX = LineStartX;
  PenY = LineStartY;
  RecreateCaret();
  return 0;
}

void TextTool::OnRButtonUp(CPoint* point) {
  typingEnded_ = 1;
  // Windows counts caret hides, and each needs its own show. A repeated right click must therefore
  // not hide the caret again.
  if (!selectionShown_) HideCaret();
  DisplayDrawingOff = 0;
  TextEntryActive = 0;
  Tool::HideFeedback();
  TheSelectionManager().SelectAtPoint(point->x, point->y, 0, 0, 0);
  Tool::ShowFeedback();
  // Tells Deactivate to keep this selection instead of selecting the typed text.
  selectionShown_ = 1;
}

void TextTool::OnChar(UINT nChar, UINT, UINT) {
  if (!font_ || typingEnded_) return;
  // Escape ends typing without entering a character; the text stays, and keys are ignored until
  // the next left click.
  if (nChar == VK_ESCAPE) {
    typingEnded_ = 1;
    HideCaret();
    return;
  }
  DisplayDrawingOff = 1;
  HideCaret();
  Services().RecordUndo(kUndoGroupOpen, -1, {});
  SelectionManager& manager = TheSelectionManager();
  // Typing may change the selection, so its state is pushed here and popped once the character is
  // in the scene.
  manager.PushState(0);
  // Measured before the key is handled, because backspace removes the object whose rectangle is
  // needed for repainting.
  const RECT erased = nChar == VK_BACK ? LastCharacterRect() : RECT{};
  WithFontDc([this, nChar](HDC dc) { TypeKey(dc, static_cast<int>(nChar & 0xFF), 0); });
  if (nChar == VK_BACK) {
    // The device has dropped the character's mesh: only where it was is
    // painted again. The wireframe display draws the scene anew.
    if (RenderDevice* device = GetActiveRenderDevice()) {
      if (!::IsRectEmpty(&erased)) device->RedrawRect(&erased);
    } else if (view) {
      view->InvalidateScene();
    }
  } else {
    RenderDeviceUpdateObject(CurrentObjectHandle, 1);
  }
  manager.PopState();
  Services().RecordUndo(kUndoGroupClose, -1, {});
  Services().SetLastCommandId(kLastCommandTyping);
  // The caret moves while hidden and is shown afterwards, which also balances the hide made before
  // typing.
  PlaceCaret();
  ShowCaret();
  DisplayDrawingOff = 0;
  SceneChangedFlag = 1;
}

// Gives an empty rectangle when nothing was typed, when the last entry has no model or when no
// object uses that model; OnChar then has no area to repaint on the device.
RECT TextTool::LastCharacterRect() const {
  const std::int32_t last = font_->EntryCount();
  if (last <= 0 || font_->modelEntries[static_cast<std::size_t>(last)] <= 0) return {};
  const std::int16_t glyph = FindObjectOfModel(static_cast<std::int16_t>(font_->modelEntries[static_cast<std::size_t>(last)]));
  if (glyph < 0) return {};
  const WindowRect r = TheSelectionManager().GetObjectScreenRect(glyph, 1);
  return {r.left, r.top, r.right, r.bottom};
}

HCURSOR TextTool::GetCursor() { return ::LoadCursorA(0, IDC_IBEAM); }

UINT TextTool::GetPromptId() { return IDS_TEXT_PROMPT; }

void TextTool::GetStatusText(CString& text) {
  if (!view) return;
  float scene[3] = {0, 0, 0};
  view->ScreenToWorld(lastPoint.x, lastPoint.y, scene);
  CString parts[3];
  for (int i = 0; i < 3; ++i) parts[i].Format("%d", static_cast<int>(scene[i] * 3.2f));
  const LPCSTR args[] = {parts[0], parts[1], parts[2]};
  CString format;
  format.LoadString(IDS_POINTER_COORDINATES);
  AfxFormatStrings(text, format, args, 3);
}

int TextTool::GetContextMenuIndex(CPoint* point) {
  const WindowRect r = TheSelectionManager().GetBoundsRect(0);
  // Left and top belong to the bounds, right and bottom do not: with bounds from 10 to 20, a point
  // at 10 is inside and one at 20 is outside.
  return point->x >= r.left && point->x < r.right && point->y >= r.top && point->y < r.bottom ? 1 : 0;
}

void TextTool::FillFaceBox(CComboBox* box) {
  if (!box) return;
  // The box is remembered, not owned; UpdateFont reads the face from it until ForgetWindows drops
  // the pointer.
  faceBox_ = box;
  if (Requests().FontsSuppressed()) {
    if (box->GetCount() == 0) AfxMessageBox(IDS_NO_TRUETYPE_FONTS, MB_OK);
    return;
  }
  HWND desktop = ::GetDesktopWindow();
  HDC dc = ::GetDC(desktop);
  if (dc == 0) {
    std::fputs("Unable to get desktop DC!\n", stderr);
  } else {
    ::EnumFontFamiliesA(dc, nullptr, AddFace, reinterpret_cast<LPARAM>(box));
    ::ReleaseDC(desktop, dc);
  }
  TextToolSettings stored;
  if (!Requests().GetBinarySetting(kTextToolSettingId, &stored, sizeof stored)) {
    bool found = false;
    for (const char* face : kDefaultTextFaces) {
      const int at = box->SelectString(-1, face);
      if (at >= 0) {
        // The search matches by prefix, so the name is read back from the entry found instead of
        // being taken from the default list.
        std::snprintf(settings_.faceName, sizeof settings_.faceName, "%s", BoxText(box, at).c_str());
        found = true;
        break;
      }
    }
    if (!found) {
      box->SetCurSel(0);
      if (box->GetCount() > 0)
        std::snprintf(settings_.faceName, sizeof settings_.faceName, "%s", BoxText(box, 0).c_str());
    }
    settings_.size = 140;
    settings_.italic = 0;
    settings_.bold = 1;
    StoreSettings();
  } else {
    // The stored bytes need not end in a zero, and the name is read as a string from here on.
    stored.faceName[sizeof stored.faceName - 1] = 0;
    settings_ = stored;
    const int at = box->FindStringExact(-1, settings_.faceName);
    // A stored face that is not in the list shows the first entry, while the settings keep the
    // stored name until UpdateFont reads the box.
    box->SetCurSel(at >= 0 ? at : 0);
  }
  if (box->GetCount() == 0) AfxMessageBox(IDS_NO_TRUETYPE_FONTS, MB_OK);
}

// The limits are the first and last words of the list, not a computed minimum and maximum, so the
// list has to ascend: "8 10 12" gives 8 and 12. An empty list gives -1 for both. Repeated blanks
// produce no entries.
void TextTool::FillSizeBox(CComboBox* box, int dontRemember, int* minimum, int* maximum) {
  if (!box) return;
  const CString sizes = LoadToolString(IDS_TEXT_SIZES);
  int first = -1, last = -1;
  const std::string all(static_cast<LPCSTR>(sizes));
  std::size_t at = 0;
  while (at < all.size()) {
    const std::size_t end = all.find(' ', at);
    const std::string word = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!word.empty()) {
      box->AddString(word.c_str());
      const int value = std::atoi(word.c_str());
      if (first < 0) first = value;
      last = value;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  if (minimum) *minimum = first;
  if (maximum) *maximum = last;
  char text[16];
  std::snprintf(text, sizeof text, "%d", settings_.size);
  box->SetWindowText(text);
  // A caller that wants the box filled but not read by UpdateFont passes a nonzero dontRemember.
  if (!dontRemember) sizeBox_ = box;
}

void TextTool::UpdateFont(int dontCarryOver) {
  if (faceBox_) {
    const int selected = faceBox_->GetCurSel();
    // With no face selected, the present font and the stored settings both stay.
    if (selected < 0) return;
    const std::string face = BoxText(faceBox_, selected);
    std::snprintf(settings_.faceName, sizeof settings_.faceName, "%s", face.c_str());
  }
  if (sizeBox_) {
    const std::string text = BoxText(sizeBox_, -1).substr(0, kSizeDigits);
    char* end = nullptr;
    const long size = std::strtol(text.c_str(), &end, 10);
    // Text that starts with no number gives 0. "1400" is cut to "140" and read as 140, and "12pt"
    // is read as 12.
    settings_.size = end != text.c_str() ? static_cast<std::int32_t>(size) : 0;
  }
  FontDescription description = TextToolFont(settings_, view ? view->GetZoom() : 1.0);
  // Without the ribbon's size box the text takes 40 points.
  if (!sizeBox_) description.pointSize = 40.0;
  // The old font is held aside until its layout is carried over, and the member stays empty if the
  // new font cannot be made.
  std::unique_ptr<TextFont> old = std::move(font_);
  std::unique_ptr<TextFont> made = CreateTextFont(description, 0);
  if (!made || made->GetGdiFont() == 0) {
    // No font: clicks and keys do nothing until a later change succeeds.
    // The text typed so far stays as it is.
    HideCaret();
    return;
  }
  font_ = std::move(made);
  if (old && !dontCarryOver) {
    font_->CopyLayoutFrom(*old, 0, 1.0);
    // The new font takes over the handles of the objects already typed; without them ApplyFields
    // would not find the text's colour, nor Deactivate the text to select.
    font_->firstObject = old->firstObject;
    font_->groupObject = old->groupObject;
  }
  old.reset();
  // The typed text in the new style, from where it started.
  HideCaret();
  if (!dontCarryOver && font_->EntryCount() > 0) ApplyFields();
  // The caret's height comes from the font's ascent, so a new font needs a new caret.
  RecreateCaret();
  StoreSettings();
}

// Only the setting changes here; the font picks it up at the next UpdateFont.
void TextTool::ToggleBold() {
  settings_.bold = settings_.bold ? 0 : 1;
  StoreSettings();
}

void TextTool::ToggleItalic() {
  settings_.italic = settings_.italic ? 0 : 1;
  StoreSettings();
}

// Types a whole string as a new text and selects it, with no click needed. Unlike OnChar it opens
// no undo group of its own.
void TextTool::TypeString(const char* text, int update) {
  if (!font_ || !text) return;
  NameNewObjectsAsTexts();
  font_->Clear();
  WithFontDc([this, text](HDC dc) {
    // Going through unsigned char keeps codes above 127 positive: byte 0xE9 arrives as 233, not
    // -23.
    for (const char* c = text; *c; ++c) TypeKey(dc, static_cast<unsigned char>(*c), 1);
  });
  DisplayDrawingOff = 0;
  SelectTypedText();
  if (update) RenderDeviceUpdateObject(CurrentObjectHandle, 0);
}

// Has to run before the zoom changes. Pen and line start are kept as scene points because their
// window positions become stale, and RescaleForZoom turns them back afterwards.
void TextTool::RememberInsertionPoint() {
  keptZoom_ = GetViewZoom();
  double x = 0, y = 0, z = 0;
  ScreenToWorldThroughCamera(PenX, PenY, 0, &x, &y, &z);
  keptPen_ = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  ScreenToWorldThroughCamera(LineStartX, LineStartY, 0, &x, &y, &z);
  keptLineStart_ = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

void TextTool::RescaleForZoom() {
  if (!font_) return;
  FontDescription description;
  description.faceName = settings_.faceName;
  description.pointSize = settings_.size * (view ? view->GetZoom() : GetViewZoom());
  description.weight = settings_.bold ? 700 : 400;
  description.italic = settings_.italic;
  std::unique_ptr<TextFont> made = CreateTextFont(description, 0);
  // The new font replaces the old one only once it exists, so a failure leaves text, pen and caret
  // as they were.
  if (!made || made->GetGdiFont() == 0) return;
  // The layout was measured at the remembered zoom, which is passed along for its conversion to
  // the new one.
  made->CopyLayoutFrom(*font_, 1, keptZoom_);
  made->firstObject = font_->firstObject;
  made->groupObject = font_->groupObject;
  font_ = std::move(made);
  StoreSettings();
  if (caretMade_) ::DestroyCaret();
  caretMade_ = 0;
  std::int16_t sx = 0, sy = 0;
  WorldToScreenThroughCamera(keptPen_.x, keptPen_.y, keptPen_.z, &sx, &sy);
  PenX = sx, PenY = sy;
  WorldToScreenThroughCamera(keptLineStart_.x, keptLineStart_.y, keptLineStart_.z, &sx, &sy);
  LineStartX = sx, LineStartY = sy;
  RecreateCaret();
}

int TextTool::CaretHeight() const { return font_ ? font_->GetAscent() : cellHeight; }

CPoint TextTool::CaretPoint() const {
  // Turns the base line back into the caret's top edge: height 300, pen 279 and ascent 20 give 0,
  // so the caret covers rows 0 to 19 around the click at row 10.
  return CPoint(PenX, SurfaceHeight() - PenY - CaretHeight() - 1);
}

void TextTool::PlaceCaret() {
  if (!caretMade_) return;
  const CPoint at = CaretPoint();
  ::SetCaretPos(at.x, at.y);
}

void TextTool::RecreateCaret() {
  // A caret's height is fixed when it is created, so the old one is destroyed first. None is made
  // without a view, outside text entry or after typing has ended.
  if (caretMade_) ::DestroyCaret();
  caretMade_ = 0;
  if (!view || typingEnded_ || !TextEntryActive) return;
  const int height = CaretHeight();
  if (height <= 0) return;
  if (!::CreateCaret(view->m_hWnd, 0, kCaretWidth, height)) return;
  caretMade_ = 1;
  PlaceCaret();
  ::ShowCaret(view->m_hWnd);
}

// Has to be called before the view or the boxes disappear, since the tool owns none of them. The
// font and the settings remain.
void TextTool::ForgetWindows() {
  if (caretMade_) ::DestroyCaret();
  caretMade_ = 0;
  view = nullptr;
  faceBox_ = nullptr;
  sizeBox_ = nullptr;
  typingEnded_ = 1;
}

void TextTool::HideCaret() {
  // The leading colons reach the Windows function, whose name this method hides.
  if (caretMade_ && view) ::HideCaret(view->m_hWnd);
}

void TextTool::ShowCaret() {
  if (caretMade_ && view) ::ShowCaret(view->m_hWnd);
}

TextTool& TheTextTool() {
  // The one instance lives until the program ends and so outlasts the windows it points to, which
  // is why ForgetWindows is needed.
  static TextTool tool;
  return tool;
}
