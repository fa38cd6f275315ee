// The pickers' common dialog: the list of the presentation's resources of
// one type, the preview, loading and editing, the media catalogue by its
// button and through hub drags, files dropped from the shell, the URL.
#include "media/media_pickers.h"

#include <platform/clock.h>
#include <platform/memory.h>
#include <platform/res.h>
#include <platform/shell.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qndul50/prompts.h>

#include <algorithm>
#include <string>

#include "app/qndapp.h"
#include "controls/mixed_state.h"
#include "media/media_ids.h"
#include "media/media_import.h"
#include "objects/media_names.h"
#include "objects/walk_helpers.h"

// Builds a command line and hands it to the program's media catalogue service if there is one. The
// result is FALSE either way, so OnAmbrolex never reads the delivery from this client.
BOOL bxCPickerHubStandIn::LaunchAmbrolex(CWnd*, const WORD* views, const WORD* formats, int mode, int flag,
                                         bxHubDelivery*) {
  std::string line = "-nosplash";
  // The view list wins when it has an entry; otherwise the render formats stand in. Views {3, 7,
  // 0} give "-nosplash -V:3,7"; with both lists empty the line stays "-nosplash".
  const WORD* codes = views != nullptr && views[0] != 0 ? views : formats;
  if (mode == 5 && flag == 0 && codes != nullptr && codes[0] != 0) {
    line += " -V:";
    for (const WORD* code = codes; *code != 0; ++code) {
      if (code != codes) line += ',';
      line += std::to_string(*code);
    }
  }
  bxCQndApp* app = qndGetApp();
  // Without the hub the catalogue cannot deliver anything, whether or not it starts.
  if (app != nullptr && app->m_neighbours.mediaCatalogue) app->m_neighbours.mediaCatalogue->LaunchAmbrolex(line.c_str(), SW_SHOW);
  return FALSE;
}

bxCMediaPickerDlg::bxCMediaPickerDlg(UINT templateId, DWORD mediaFlag, CWnd* parent)
    : bxCDialog(templateId, parent),
      m_list(this),
      m_preview(this),
      m_nMediaFlag(mediaFlag),
      m_slider(this),
      m_pHub(std::make_unique<bxCPickerHubStandIn>()) {
  // Both lists end in 0 and serve three uses: the hub registration, the check of a dragged view in
  // WindowProc, and the catalogue launch.
  GetHubMediaFormats(mediaFlag, m_views, m_formats);
}

bxCMediaPickerDlg::~bxCMediaPickerDlg() = default;

// A time of 0 means no drag. The unsigned subtraction stays right when the tick count wraps to 0:
// a drag stamped 0xFFFFFF00 and checked at 0x100 is 512 ms old.
BOOL bxCMediaPickerDlg::IsHubDragActive() {
  if (m_dwHubDragTime == 0) return FALSE;
  if (::GetTickCount() - m_dwHubDragTime > kHubDragLifetime) {
    m_dwHubDragTime = 0;
    return FALSE;
  }
  return TRUE;
}

BOOL bxCMediaPickerDlg::LoadButtonBitmaps() {
  const struct {
    UINT button;
    UINT bitmap;
    CBitmap* object;
  } buttons[] = {{IDC_MP_PLAY, IDB_MP_PLAY, &m_bmpPlay}, {IDC_MP_STOP, IDB_MP_STOP, &m_bmpStop}};
  for (const auto& b : buttons) {
    const HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(b.button));
    // A picker's template may leave out either button; its bitmap is then not loaded.
    if (!button) continue;
    const HANDLE image = ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(b.bitmap), IMAGE_BITMAP, 0, 0,
                                      LR_LOADMAP3DCOLORS);
    if (!image) AfxThrowResourceException();
    // The CBitmap member owns the handle and the button only borrows it, so the member has to
    // outlive the button's use of the image.
    b.object->Attach(static_cast<HBITMAP>(image));
    ::SetWindowLongA(button, GWL_STYLE, ::GetWindowLongA(button, GWL_STYLE) | BS_BITMAP);
    ::SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(image));
  }
  return TRUE;
}

// Ends the dialog with -1 when there is no presentation, when the list or the preview cannot be
// attached, or when an MFC exception is thrown on the way. The controls must be attached before
// the list is filled, because filling already updates the preview and the buttons.
BOOL bxCMediaPickerDlg::OnInitDialog() {
  m_pHub->Register(m_hWnd, m_views, m_formats);
  bxCDialog::OnInitDialog();
  try {
    if (m_pPresentation == nullptr || !m_list.Attach(IDC_MP_LIST, FALSE) || !m_preview.Attach(IDC_MP_PREVIEW, TRUE)) {
      EndDialog(-1);
      return TRUE;
    }
    m_preview.Get()->SetFlags(m_preview.Get()->GetFlags() & ~BX_PVF_FORGETSOUND);
    // A starting resource set by the caller takes precedence; the item's linked resource is looked
    // up only without one.
    if (m_pItem != nullptr && m_pResult == nullptr) {
      qxObject* linked = nullptr;
      if (qxGetLinkedObject(m_pItem, m_nTypeCode, &linked) == qxOK) m_pResult = linked;
    }
    // From here the selection lives in m_pCurrent; m_pResult is not touched again until OnOK, so
    // cancelling does not hand back what was merely selected.
    m_pCurrent = m_pResult;
    FillResourceList();
    LoadButtonBitmaps();
    SelectResource(m_pCurrent);
    ::DragAcceptFiles(m_hWnd, TRUE);
  } catch (const CException&) {
    EndDialog(-1);
  }
  return TRUE;
}

// Rebuilds the list from the presentation and then restores the selection from m_pCurrent, which
// may change it when that resource is not listed.
void bxCMediaPickerDlg::FillResourceList() {
  m_list.ResetContent();
  bxCIterator walk;
  qxObject* member = nullptr;
  for (LONG status = FindFirstMode0Object(m_pPresentation, &walk, &member); status == qxOK && member != nullptr;
       status = qxGetNext(&walk, &member)) {
    if (TypeCodeOf(member) != m_nTypeCode) continue;
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    if (qxGetObjectName(member, &name) != qxOK) break;
    const int entry = m_list.AddString(name.name);
    if (entry < 0) break;
    // The index AddString returned is used because a sorted list may insert the name anywhere. The
    // pointer kept here is what ties an entry to its resource, so equal names do not matter.
    m_list.SetItemData(entry, reinterpret_cast<DWORD_PTR>(member));
  }
  SyncSelection();
}

// Makes list and m_pCurrent agree. When the current resource is listed, only the selection and the
// information are refreshed, and preview and buttons are left to the caller. When it is null or
// not listed, the first entry becomes current, or none in an empty list, and everything is
// refreshed.
void bxCMediaPickerDlg::SyncSelection() {
  const int count = m_list.GetCount();
  for (int i = 0; i < count; ++i) {
    if (reinterpret_cast<qxObject*>(m_list.GetItemData(i)) == m_pCurrent && m_pCurrent != nullptr) {
      m_list.SetCurSel(i);
      ShowResourceInfo();
      return;
    }
  }
  m_list.SetCurSel(count > 0 ? 0 : -1);
  m_pCurrent = count > 0 ? reinterpret_cast<qxObject*>(m_list.GetItemData(0)) : nullptr;
  m_preview.Get()->Restart(m_pCurrent);
  ShowResourceInfo();
  UpdateButtons();
}

// Refills the list first, so that a resource just loaded has an entry to select. The steps after
// that use m_pCurrent rather than the argument, since the fill may have fallen back to the first
// entry.
void bxCMediaPickerDlg::SelectResource(qxObject* resource) {
  m_pCurrent = resource;
  FillResourceList();
  m_preview.Get()->Restart(m_pCurrent);
  ShowResourceInfo();
  UpdateButtons();
}

void bxCMediaPickerDlg::StopPreview() {
  if (bxCPreviewCtrl* preview = m_preview.Get(); preview != nullptr && preview->IsPlaying()) preview->Stop();
}

// Until a derived picker calls this, the slider has no window and WindowProc passes WM_HSCROLL on
// to the base class.
BOOL bxCMediaPickerDlg::BindSlider() { return m_slider.Attach(IDC_MP_SLIDER, FALSE); }

// The states tell the engine which fields are wanted. The record is cleared first, so nothing from
// the previously selected resource remains in m_media.
BOOL bxCMediaPickerDlg::ReadMedia(std::initializer_list<qxMediaField> fields) {
  m_media = qxMediaProps{};
  for (qxMediaField field : fields) m_media.states[field] = qxStateValid;
  return m_pCurrent != nullptr && qxGetMediaProperties(m_pCurrent, &m_media) == qxOK;
}

// Marks just the one field valid in a fresh record, so the other media properties of the item and
// the resource are not part of the write. A field passed here needs a case in the switch to carry
// its value.
void bxCMediaPickerDlg::WriteMediaField(qxMediaField field, LONG value) {
  for (qxObject* target : {m_pItem, m_pCurrent}) {
    if (target == nullptr) continue;
    qxMediaProps media{};
    media.states[field] = qxStateValid;
    LONG* slot = nullptr;
    switch (field) {
      case qxMfVolume: slot = &media.volume; break;
      case qxMfTransparent: slot = &media.transparent; break;
      case qxMfTransparentColour: media.transparentColour = static_cast<DWORD>(value); break;
      default: break;
    }
    if (slot != nullptr) *slot = value;
    qxSetMediaProperties(target, &media);
  }
}

void bxCMediaPickerDlg::UpdateButtons() {
  for (UINT id : {IDC_MP_EDIT, IDC_MP_USE_URL})
    if (CWnd* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(m_pCurrent != nullptr);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_list.GetCurSel() >= 0);
}

void bxCMediaPickerDlg::OnOK() {
  // The only place where the user's choice reaches the caller.
  m_pResult = m_pCurrent;
  bxCDialog::OnOK();
}

void bxCMediaPickerDlg::OnListChange() {
  StopPreview();
  const int selection = m_list.GetCurSel();
  if (selection < 0) {
    SyncSelection();
    return;
  }
  // The preview was stopped above before the current resource changes; it is restarted on the new
  // one at the end.
  m_pCurrent = reinterpret_cast<qxObject*>(m_list.GetItemData(selection));
  ShowResourceInfo();
  UpdateButtons();
  m_preview.Get()->Restart(m_pCurrent);
}

void bxCMediaPickerDlg::OnPlay() {
  bxCPreviewCtrl* preview = m_preview.Get();
  if (preview->IsPlaying()) {
    preview->Stop();
  } else {
    if (m_nTypeCode == qxTypeSound || m_nTypeCode == qxTypeMovie) {
      // The play record carries no volume: the slider's volume is already
      // in the media properties the play reads.
      const qxPlayOptions options{};
      preview->SetPlayData(&options);
    }
    preview->Play(m_pCurrent);
  }
  m_list.SetFocus();
}

void bxCMediaPickerDlg::OnLoad() {
  qxObject* resource = nullptr;
  if (ImportMediaFile(static_cast<WORD>(m_nMediaFlag), &resource, m_pPresentation, this, nullptr) &&
      resource != nullptr)
    SelectResource(resource);
}

void bxCMediaPickerDlg::OnEdit() {
  if (m_pCurrent == nullptr) return;
  // A copy of the pointer is passed because the editor may put another resource in it; the
  // selection then moves to that one.
  qxObject* resource = m_pCurrent;
  if (EditResource(m_pPresentation, &resource, this) && resource != nullptr) SelectResource(resource);
}

void bxCMediaPickerDlg::OnAmbrolex() {
  bxHubDelivery delivery;
  // A delivery without a memory block (first is 0) is a link, and its text is taken as the path of
  // a file.
  if (m_pHub->LaunchAmbrolex(this, m_views, m_formats, 5, 0, &delivery))
    OnMediaReceived(delivery.first == 0, delivery.text, delivery.first, delivery.second);
}

// Loads from the path for a link, otherwise from the length-prefixed block, with the text as the
// name. The block belongs to this method and is freed whether or not the load succeeded, so
// callers must not use the handles afterwards.
BOOL bxCMediaPickerDlg::OnMediaReceived(BOOL link, LPCSTR text, HGLOBAL data, HGLOBAL extra) {
  qxObject* resource = nullptr;
  BOOL made = FALSE;
  const WORD kind = static_cast<WORD>(m_nMediaFlag);
  if (link && text != nullptr && *text != '\0')
    made = LoadMediaFileAsResource(text, kind, &resource, m_pPresentation, this, nullptr);
  else if (data != 0)
    made = LoadMediaFromMemory(data, text, kind, &resource, m_pPresentation, this, nullptr, TRUE);
  if (data != 0) {
    ::GlobalFree(data);
    if (extra != 0) ::GlobalFree(extra);
  }
  if (made && resource != nullptr) SelectResource(resource);
  return made && resource != nullptr;
}

void bxCMediaPickerDlg::OnUseUrl() {
  if (m_pCurrent == nullptr) return;
  // The prompt starts with the present address only if the engine reports that field as valid.
  ReadMedia({qxMfAddress});
  bxCPrompterDlg prompter(qndLoadString(IDS_USE_URL_PROMPT), qndLoadString(IDS_USE_URL_CAPTION), 0, FALSE, this);
  if (m_media.states[qxMfAddress] == qxStateValid) prompter.m_strValue = m_media.address;
  if (prompter.DoModal() != IDOK) return;
  qxMediaProps media{};
  media.states[qxMfAddress] = qxStateValid;
  media.address = prompter.m_strValue;
  qxSetMediaProperties(m_pCurrent, &media);
}

// Loads each dropped file and selects the last one of the picker's type. Reading the Escape key
// state once before the loop clears the record of an earlier press. The drop handle is released on
// both ways out.
void bxCMediaPickerDlg::OnDropFiles(HDROP drop) {
  // During a hub drag the media arrives through BX_WM_HUB_DATA_READY, so the shell's drop is
  // ignored rather than loaded as well.
  if (IsHubDragActive()) {
    ::DragFinish(drop);
    return;
  }
  ::GetAsyncKeyState(VK_ESCAPE);
  qxObject* last = nullptr;
  const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char path[MAX_PATH] = {};
    if (::DragQueryFileA(drop, i, path, sizeof path) == 0) continue;
    LPCSTR name = path;
    qxLoadRequest request{};
    request.sourceKind = qx_source::kPath;
    request.source = &name;
    qxObject* resource = nullptr;
    // Filter 0 admits any file, and the null parent keeps load errors from showing a message. A
    // file of another type is still loaded into the presentation but is not selected here.
    if (LoadMediaResource(&request, 0, &resource, m_pPresentation, nullptr) == qxOK && resource != nullptr &&
        TypeCodeOf(resource) == m_nTypeCode)
      last = resource;
    // With three files the user can stop after the first and the second; after the last there is
    // nothing left to abort.
    if (i + 1 < count && ConfirmAbortOnKey(VK_ESCAPE, -1, MB_YESNO | MB_ICONQUESTION)) break;
  }
  ::DragFinish(drop);
  if (last != nullptr) SelectResource(last);
}

void bxCMediaPickerDlg::OnSliderScroll(UINT code, int position) {
  // Dragging the thumb sends a stream of these; the volume is written once, with the notifications
  // that follow on release.
  if (code == TB_THUMBTRACK) return;
  WriteMediaField(qxMfVolume, position);
}

void bxCMediaPickerDlg::OnPickerCommand(UINT, UINT) {}

BOOL bxCMediaPickerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // Commands can arrive before OnInitDialog has attached the preview, and the handlers below rely
  // on it.
  if (id == IDC_MP_PREVIEW || m_preview.Get() == nullptr) return bxCDialog::OnCommand(wParam, lParam);
  if (id == IDC_MP_LIST) {
    if (code == CBN_SELCHANGE) OnListChange();
    return TRUE;
  }
  // The key colour button passes with any notification code, the other controls only with a click.
  if (code != BN_CLICKED && id != IDC_MP_KEY_COLOR) return bxCDialog::OnCommand(wParam, lParam);
  // Playback stops before any command runs, OK and Cancel included, so no dialog opened below
  // competes with a playing preview.
  StopPreview();
  switch (id) {
    case IDC_MP_LOAD: OnLoad(); return TRUE;
    case IDC_MP_EDIT: OnEdit(); return TRUE;
    case IDC_MP_AMBROLEX: OnAmbrolex(); return TRUE;
    case IDC_MP_USE_URL: OnUseUrl(); return TRUE;
    case IDC_MP_PLAY: OnPlay(); return TRUE;
    case IDC_MP_STOP:
      // StopPreview above has already done the stopping; what remains is returning the focus to
      // the list.
      m_list.SetFocus();
      return TRUE;
    case IDOK:
    case IDCANCEL: return bxCDialog::OnCommand(wParam, lParam);
    default: OnPickerCommand(id, code); return TRUE;
  }
}

LRESULT bxCMediaPickerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BX_WM_HUB_QUERY_TARGET: {
      const WORD view = LOWORD(wParam);
      for (const WORD* code = m_views; *code != 0; ++code) {
        if (*code == view) {
          const DWORD now = ::GetTickCount();
          // A tick count of exactly 0 is stored as 1, because 0 means that no drag is active.
          m_dwHubDragTime = now != 0 ? now : 1;
          return 1;
        }
      }
      return 0;
    }
    case BX_WM_HUB_REQUEST_DATA:
      // The casts to SHORT keep the sign: a low word of 0xFFFF becomes -1 and not 65535, as needed
      // for screens left of or above the primary one.
      if (IsHubDragActive())
        m_pHub->RequestAt(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      return 0;
    case BX_WM_HUB_DATA_READY: {
      bxHubDelivery delivery;
      // One message may stand for several items, so they are taken until the client has no more.
      // OnMediaReceived has freed the blocks by then, and the record is cleared so that no old
      // handle is seen in the next round.
      while (m_pHub->TakeData(wParam, lParam, &delivery)) {
        OnMediaReceived(delivery.first == 0, delivery.text, delivery.first, delivery.second);
        delivery = bxHubDelivery{};
      }
      m_dwHubDragTime = 0;
      return 0;
    }
    case BX_WM_HUB_END_QUERY: m_dwHubDragTime = 0; return 0;
    case WM_DROPFILES: OnDropFiles(static_cast<HDROP>(wParam)); return 0;
    case WM_HSCROLL:
      // Scroll messages from any other control go to the base class.
      if (m_slider.GetSafeHwnd() != 0 && static_cast<HWND>(lParam) == m_slider.GetSafeHwnd()) {
        OnSliderScroll(LOWORD(wParam), m_slider.GetPos());
        return 0;
      }
      break;
    case WM_DESTROY:
      // The preview is stopped while its control is still attached, and the wrappers are detached
      // before the base class handles the destruction.
      StopPreview();
      m_pHub->Unregister(m_hWnd);
      m_slider.Detach();
      m_list.Detach();
      m_preview.Detach();
      break;
    default: break;
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}
