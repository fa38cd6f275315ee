/*
 * Runs the dialog that picks a stretch of a CD and stores it as a sound object. Three values in
 * seconds carry its state: m_dwPosition follows the player, and m_dwStart and m_dwEnd bound the
 * clip. The transport, the slider and the play timer move the position through MovePosition; the
 * edit fields and set buttons change the bounds through SetStart and SetEnd, which move the other
 * bound when needed. Timers retry until a drive and a disc can be read, and FillControls then
 * shows what m_audio holds. Nothing reaches the document before OnOK, which packs the bounds with
 * WriteClip.
 */
#include "media/cd_track_dlg.h"

#include <platform/afx/win_app.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <platform/user/device_change.h>
#include <qnden50/properties.h>
#include <qndul50/dlgutils.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>

#include "controls/formatted_edit.h"

namespace {

constexpr UINT kCdClipDefaultName = 49016;
constexpr UINT kCdAllocationFailed = 49426;
constexpr LONG kCdClipKind = 3;
constexpr int kNameLimit = 30;
constexpr int kRangeControls = 12;
constexpr int kTransportButtons = 8;
constexpr int kPlayImage = 0;
constexpr int kPlayingImage = 6;
// The engine compares the first five tracks' lengths before it plays a
// clip outside a show; the disc's identity follows them.
constexpr size_t kSignatureTracks = 5;

CString CdDialogText(UINT id, LPCSTR fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

struct TransportButton {
  int command;
  int image;
};
// The order is the order on the bar, and SetPlayImage counts on play standing first; command 0
// marks the separator.
constexpr std::array<TransportButton, kTransportButtons> kTransport{{{kCdPlay, kPlayImage},
                                                                     {kCdStop, 1},
                                                                     {kCdEject, 7},
                                                                     {0, 0},
                                                                     {kCdPreviousTrack, 2},
                                                                     {kCdBack, 3},
                                                                     {kCdForward, 4},
                                                                     {kCdNextTrack, 5}}};

TBBUTTON ButtonOf(const TransportButton& b) {
  TBBUTTON button{};
  button.iBitmap = b.image;
  button.idCommand = b.command;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = static_cast<BYTE>(b.command == 0 ? TBSTYLE_SEP : TBSTYLE_BUTTON);
  return button;
}

}  // namespace

bxCDefineCDTrackDlg::bxCDefineCDTrackDlg(CWnd* parent) : bxCDialog(kDefineCDTrackTemplate, parent) {}

bxCDefineCDTrackDlg::~bxCDefineCDTrackDlg() {
  // The button only shows the bitmap given by BM_SETIMAGE and doesn't own it, so it is freed here.
  if (m_hModeBitmap != 0) ::DeleteObject(m_hModeBitmap);
}

// Null when the control is missing or of another class. OnInitDialog checks the four position
// fields once and closes the dialog if one fails, which is why the later calls use the result
// without a test.
bxCFormattedEdit* bxCDefineCDTrackDlg::Edit(int id) const {
  return dynamic_cast<bxCFormattedEdit*>(GetDlgItem(id));
}

BOOL bxCDefineCDTrackDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  m_strName = CdDialogText(kCdClipDefaultName, "CD Clip");
  if (!CreateTransportBar()) {
    EndDialog(-1);
    return TRUE;
  }
  if (CWnd* toggle = GetDlgItem(kCdModeToggle)) {
    m_hModeBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kCdModeBitmap));
    toggle->ModifyStyle(0, BS_BITMAP);
    toggle->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(m_hModeBitmap));
  }
  for (int id : {kCdStartTrack, kCdEndTrack, kCdStartTime, kCdEndTime}) {
    bxCFormattedEdit* edit = Edit(id);
    if (edit == nullptr) {
      EndDialog(-1);
      return TRUE;
    }
    edit->SetFormat("%.0f", TRUE);
  }
  // Without a device the open is tried again each second; with a device but no readable disc, the
  // disc is read again each half second. Only one of the two timers is started here.
  if (!m_audio.Open(kCdAlias)) SetTimer(kCdDeviceTimer, 1000, nullptr);
  else if (!m_audio.Disc().valid) SetTimer(kCdDiscTimer, 500, nullptr);
  SetSelectionMode(0);
  m_dwStart = 0;
  // Open has to come first: DefaultEnd and the Unpack calls in ReadClip both work from the track
  // times just read. The default range stays only when no clip was given.
  m_dwEnd = m_audio.Disc().DefaultEnd();
  if (m_pClip != nullptr && !ReadClip()) {
    EndDialog(-1);
    return TRUE;
  }
  FillControls();
  return TRUE;
}

BOOL bxCDefineCDTrackDlg::CreateTransportBar() {
  RECT place{};
  if (!bxTakeControlRect(this, kCdPlay, &place)) return FALSE;
  // One placeholder's width for each entry: from 10 to 34 it is 24 wide, so the bar ends at 10 + 8
  // * 24 = 202.
  place.right = place.left + kTransportButtons * (place.right - place.left);
  const DWORD style = WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_FLAT;
  if (!m_transport.Create(TOOLBARCLASSNAMEA, nullptr, style, place, this, kCdTransportBar)) return FALSE;
  m_transport.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  m_transport.SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(16, 15));
  TBADDBITMAP add{AfxGetResourceHandle(), kCdTransportBitmap};
  if (m_transport.SendMessage(TB_ADDBITMAP, kTransportButtons, reinterpret_cast<LPARAM>(&add)) < 0) return FALSE;
  std::array<TBBUTTON, kTransportButtons> buttons{};
  std::transform(kTransport.begin(), kTransport.end(), buttons.begin(), ButtonOf);
  return m_transport.AddButtons(kTransportButtons, buttons.data());
}

void bxCDefineCDTrackDlg::SetPlayImage(BOOL playing) {
  // The first button is put back with the other picture.
  m_transport.SendMessage(TB_DELETEBUTTON, 0);
  const TBBUTTON button = ButtonOf({kCdPlay, playing ? kPlayingImage : kPlayImage});
  m_transport.SendMessage(TB_INSERTBUTTON, 0, reinterpret_cast<LPARAM>(&button));
}

// Runs at the start and again when a timer finds a device or disc, so the ticks and the list are
// emptied before they are filled. The clip's bounds are shown, not changed.
void bxCDefineCDTrackDlg::FillControls() {
  const bxCDDiscTimes& disc = m_audio.Disc();
  SendDlgItemMessage(kCdClipName, EM_LIMITTEXT, kNameLimit);
  SetDlgItemText(kCdClipName, m_strName);
  SetDlgItemText(kCdTitle, m_audio.GetTitle());
  SetDlgItemText(kCdArtist, m_audio.GetArtist());
  if (CWnd* slider = GetDlgItem(kCdSlider)) {
    slider->SendMessage(TBM_SETRANGEMIN, FALSE, 0);
    slider->SendMessage(TBM_SETRANGEMAX, FALSE, static_cast<LPARAM>(disc.length));
    slider->SendMessage(TBM_CLEARTICS, FALSE);
    for (size_t i = 0; i < disc.tracks.size(); ++i)
      slider->SendMessage(TBM_SETTIC, 0, static_cast<LPARAM>(disc.TrackStart(i)));
  }
  SendDlgItemMessage(kCdTrackList, CB_RESETCONTENT);
  for (size_t i = 0; i < disc.tracks.size(); ++i) {
    // An invalid track gives an empty name but still gets its entry, as OnCommand reads the list
    // index as the track index.
    const CString name = m_audio.GetTrackName(i);
    SendDlgItemMessage(kCdTrackList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
  }
  MovePosition(disc.TrackStart(0), FALSE);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so this doesn't overwrite the clip's bounds with the
  // first track.
  SendDlgItemMessage(kCdTrackList, CB_SETCURSEL, 0);
  for (int id : {kCdTrackStrip, kCdSlider}) {
    if (CWnd* w = GetDlgItem(id)) w->Invalidate();
  }
  const double tracks = static_cast<double>(std::max<size_t>(disc.tracks.size(), 1));
  Edit(kCdStartTrack)->SetRange(1, tracks);
  Edit(kCdEndTrack)->SetRange(1, tracks);
  ShowStart();
  ShowEnd();
}

// Play is restarted only when the player is already running, so a step or a slider move in a
// stopped player just changes the position. The play timer passes FALSE, since a restart at each
// tick would break up the sound. Play doesn't begin before the first track, though the position
// may lie there, as with the slider at 0.
void bxCDefineCDTrackDlg::MovePosition(DWORD seconds, BOOL play) {
  m_dwPosition = seconds;
  ShowPosition();
  if (play && m_audio.IsOpen() && m_audio.Disc().valid && IsPlaying())
    m_audio.PlayFrom(std::max(seconds, m_audio.Disc().TrackStart(0)));
}

void bxCDefineCDTrackDlg::ShowPosition() {
  int track = 1;
  DWORD offset = 0;
  m_audio.Disc().Locate(m_dwPosition, &track, &offset);
  CString text;
  text.Format("%d <%02u:%02u>", track, static_cast<unsigned>(offset / 60), static_cast<unsigned>(offset % 60));
  SetDlgItemText(kCdPositionText, text);
  SendDlgItemMessage(kCdSlider, TBM_SETPOS, TRUE, static_cast<LPARAM>(m_dwPosition));
  CString name = m_audio.GetTrackName(static_cast<size_t>(track - 1));
  if (const int tab = name.Find('\t'); tab >= 0) name = name.Left(tab);
  SetDlgItemText(kCdTrackName, name);
}

// Mode 1 shows the single-track controls, any other mode the range controls. The hidden ones are
// disabled as well, so that their keyboard shortcuts can't reach them.
void bxCDefineCDTrackDlg::SetSelectionMode(int mode) {
  m_nSelectionMode = mode;
  const BOOL single = mode == 1;
  ShowControlRun(kCdSingleLabel, 2, single ? SW_SHOW : SW_HIDE);
  EnableControlRun(kCdSingleLabel, 2, single);
  ShowControlRun(kCdRangeFirst, kRangeControls, single ? SW_HIDE : SW_SHOW);
  EnableControlRun(kCdRangeFirst, kRangeControls, !single);
}

void bxCDefineCDTrackDlg::SetStart(DWORD seconds) {
  const DWORD end = m_dwEnd;
  m_audio.Disc().SetStart(seconds, m_dwStart, m_dwEnd);
  ShowStart();
  if (m_dwEnd != end) ShowEnd();
}

void bxCDefineCDTrackDlg::SetEnd(DWORD seconds) {
  const DWORD start = m_dwStart;
  m_audio.Disc().SetEnd(seconds, m_dwStart, m_dwEnd);
  ShowEnd();
  if (m_dwStart != start) ShowStart();
}

namespace {

// The track and time fields of one position; a field with the focus is
// selected whole again.
void ShowPositionFields(const bxCDDiscTimes& disc, DWORD seconds, bxCFormattedEdit* trackEdit,
                        bxCFormattedEdit* timeEdit) {
  int track = 1;
  DWORD offset = 0;
  disc.Locate(seconds, &track, &offset);
  const DWORD length = disc.TrackLength(static_cast<size_t>(track - 1));
  trackEdit->SetValue(track);
  // The time field holds an offset within the track: a track of 200 seconds takes 0 to 199, an
  // unknown length just 0.
  timeEdit->SetRange(0, length > 0 ? length - 1 : 0);
  timeEdit->SetValue(offset);
  const HWND focus = ::GetFocus();
  for (bxCFormattedEdit* edit : {trackEdit, timeEdit}) {
    if (edit->m_hWnd == focus) edit->SetSel(0, -1);
  }
}

}  // namespace

void bxCDefineCDTrackDlg::ShowStart() {
  ShowPositionFields(m_audio.Disc(), m_dwStart, Edit(kCdStartTrack), Edit(kCdStartTime));
}

void bxCDefineCDTrackDlg::ShowEnd() { ShowPositionFields(m_audio.Disc(), m_dwEnd, Edit(kCdEndTrack), Edit(kCdEndTime)); }

// Turns one edited field back into a position. A track field keeps the old offset, a time field
// keeps the old track, and that other half comes from Locate on the bound as it was before the
// edit.
void bxCDefineCDTrackDlg::OnFieldDone(int id) {
  const bxCDDiscTimes& disc = m_audio.Disc();
  const bool start = id == kCdStartTrack || id == kCdStartTime;
  const DWORD position = start ? m_dwStart : m_dwEnd;
  int track = 1;
  DWORD offset = 0;
  disc.Locate(position, &track, &offset);
  bxCFormattedEdit* edit = Edit(id);
  DWORD moved = position;
  if (id == kCdStartTrack || id == kCdEndTrack) {
    edit->Validate(TRUE);
    const size_t index = static_cast<size_t>(std::max(edit->GetValue(), 1.0)) - 1;
    const DWORD length = disc.TrackLength(index);
    // The offset is cut to the new track: with offset 150, a change to a track at 410 that lasts
    // 100 seconds gives 410 + 99 = 509.
    moved = disc.TrackStart(index) + std::min(offset, length > 0 ? length - 1 : 0);
  } else {
    edit->Validate(TRUE);
    double minimum = 0, maximum = 0;
    edit->GetRange(minimum, maximum);
    moved = disc.TrackStart(static_cast<size_t>(track - 1)) +
            static_cast<DWORD>(std::clamp(edit->GetValue(), 0.0, std::max(maximum, 0.0)));
  }
  if (start) SetStart(moved);
  else SetEnd(moved);
}

// Refuses an empty name by returning the focus to the field and disabling OK. OK comes back when a
// later call finds text, so EN_KILLFOCUS has to keep calling this.
BOOL bxCDefineCDTrackDlg::TakeName() {
  GetDlgItemText(kCdClipName, m_strName);
  CWnd* ok = GetDlgItem(IDOK);
  if (m_strName.IsEmpty()) {
    if (CWnd* name = GetDlgItem(kCdClipName)) {
      name->SetFocus();
      name->SendMessage(EM_SETSEL, 0, -1);
    }
    ::MessageBeep(0);
    if (ok != nullptr) ok->EnableWindow(FALSE);
    return FALSE;
  }
  if (ok != nullptr) ok->EnableWindow(TRUE);
  return TRUE;
}

// Fails when the engine refuses, the name is empty or the object is another kind of sound. The
// members are set after all checks, and OnInitDialog closes the dialog on failure.
BOOL bxCDefineCDTrackDlg::ReadClip() {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  if (qxGetObjectName(m_pClip, &name) != qxOK || name.name.IsEmpty()) return FALSE;
  qxSoundProps sound{};
  if (qxGetObjectProperties(m_pClip, &sound) != qxOK || sound.kind != kCdClipKind) return FALSE;
  m_strName = name.name;
  const bxCDDiscTimes& disc = m_audio.Disc();
  m_dwStart = disc.Unpack(static_cast<DWORD>(sound.start));
  m_dwEnd = disc.Unpack(static_cast<DWORD>(sound.end));
  return TRUE;
}

BOOL bxCDefineCDTrackDlg::WriteClip(qxObject* clip) {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  name.name = m_strName;
  if (qxSetObjectName(clip, &name) != qxOK) return FALSE;
  const bxCDDiscTimes& disc = m_audio.Disc();
  qxSoundProps sound{};
  sound.kind = kCdClipKind;
  sound.hasRange = 1;
  sound.start = static_cast<LONG>(disc.Pack(m_dwStart));
  sound.end = static_cast<LONG>(disc.Pack(m_dwEnd));
  // Word 0 is the number of lengths stored, words 1 to 5 the lengths and word 6 the identity. A
  // disc of three tracks leaves words 4 and 5 at 0, and the identity keeps its place.
  std::array<DWORD, 2 + kSignatureTracks> words{};
  words[0] = static_cast<DWORD>(std::min(disc.tracks.size(), kSignatureTracks));
  for (size_t i = 0; i < words[0]; ++i) words[1 + i] = disc.TrackLength(i);
  words.back() = m_audio.GetIdentity();
  static_assert(sizeof words == sizeof sound.cdRange);
  std::memcpy(sound.cdRange, words.data(), sizeof sound.cdRange);
  return qxSetObjectProperties(clip, &sound) == qxOK;
}

void bxCDefineCDTrackDlg::OnOK() {
  if (!TakeName()) return;
  qxObject* made = nullptr;
  BOOL written = FALSE;
  if (m_pClip != nullptr) {
    written = WriteClip(m_pClip);
  } else if (qxCreateObject(qxTypeSound, &made, nullptr) == qxOK && made != nullptr) {
    const qxPlacement placement{};
    if (qxInsertObject(m_pPresentation, made, &placement) != qxOK) {
      // Not inserted, so the object is disposed of directly; once inserted it is deleted through
      // the presentation.
      qxDisposeObject(made);
    } else if (!(written = WriteClip(made))) {
      qxDeleteObject(m_pPresentation, made);
    }
  }
  if (!written) {
    AfxMessageBox(CdDialogText(kCdAllocationFailed, "Couldn't allocate space, continue editing and try again."), MB_OK);
    return;
  }
  // Set only on success, so that another OK after a failure creates a fresh object instead of
  // writing to a removed one.
  if (m_pClip == nullptr) m_pClip = made;
  bxCDialog::OnOK();
}

void bxCDefineCDTrackDlg::OnTransport(int id) {
  const bxCDDiscTimes& disc = m_audio.Disc();
  switch (id) {
    case kCdPlay:
      // Play doubles as pause: stopping here leaves m_dwPosition alone, so the next click goes on
      // from about the same place, as far as the timer last brought it.
      if (IsPlaying()) {
        m_audio.Stop();
        KillTimer(kCdPlayTimer);
        SetPlayImage(FALSE);
      } else {
        const BOOL started = m_audio.PlayFrom(std::max(m_dwPosition, disc.TrackStart(0))) == 0;
        if (started) SetTimer(kCdPlayTimer, 900, nullptr);
        SetPlayImage(started);
      }
      break;
    case kCdStop:
      // Unlike a second click on play, stop goes back to the first track. With the player already
      // still, only the picture is reset and the position stays.
      if (IsPlaying()) {
        KillTimer(kCdPlayTimer);
        m_audio.Stop();
        MovePosition(disc.TrackStart(0), FALSE);
      }
      SetPlayImage(FALSE);
      break;
    case kCdEject:
      // The play timer isn't killed here; its next tick finds the player still and resets the
      // button.
      if (IsPlaying()) m_audio.Stop();
      m_audio.ToggleDoor();
      break;
    case kCdPreviousTrack: MovePosition(disc.PreviousTrack(m_dwPosition), TRUE); break;
    case kCdNextTrack: MovePosition(disc.NextTrack(m_dwPosition), TRUE); break;
    case kCdBack: MovePosition(disc.Back(m_dwPosition), TRUE); break;
    case kCdForward: MovePosition(disc.Forward(m_dwPosition), TRUE); break;
    default: break;
  }
}

BOOL bxCDefineCDTrackDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kCdPlay:
    case kCdStop:
    case kCdEject:
    case kCdPreviousTrack:
    case kCdBack:
    case kCdForward:
    case kCdNextTrack:
      if (code == BN_CLICKED) OnTransport(id);
      return TRUE;
    case kCdModeToggle:
      if (code == BN_CLICKED) SetSelectionMode(m_nSelectionMode == 0 ? 1 : 0);
      return TRUE;
    case kCdSetStart:
      if (code == BN_CLICKED) SetStart(m_dwPosition);
      return TRUE;
    case kCdSetEnd:
      if (code == BN_CLICKED) SetEnd(m_dwPosition);
      return TRUE;
    case kCdStartTrack:
    case kCdStartTime:
    case kCdEndTrack:
    case kCdEndTime:
      if (code == EN_KILLFOCUS) OnFieldDone(id);
      break;
    case kCdClipName:
      if (code == EN_KILLFOCUS) TakeName();
      break;
    case kCdTrackList:
      if (code == CBN_SELCHANGE) {
        const LRESULT chosen = SendDlgItemMessage(kCdTrackList, CB_GETCURSEL);
        if (chosen >= 0) {
          const bxCDDiscTimes& disc = m_audio.Disc();
          const size_t index = static_cast<size_t>(chosen);
          MovePosition(disc.TrackStart(index), TRUE);
          const DWORD length = disc.TrackLength(index);
          // Choosing a track makes the whole of it the clip: one at 200 lasting 210 seconds gives
          // 200 to 409. Both bounds are set at once, so the SetStart and SetEnd rules aren't
          // needed.
          m_dwStart = disc.TrackStart(index);
          m_dwEnd = m_dwStart + (length > 0 ? length - 1 : 0);
          ShowStart();
          ShowEnd();
        }
      }
      return TRUE;
    default: break;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

void bxCDefineCDTrackDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case kCdDiscTimer:
      if (!m_audio.IsOpen()) {
        SetTimer(kCdDeviceTimer, 1000, nullptr);
        KillTimer(kCdDiscTimer);
        return;
      }
      m_audio.ReadDisc();
      if (m_audio.Disc().valid) {
        KillTimer(kCdDiscTimer);
        FillControls();
      }
      return;
    case kCdDeviceTimer:
      if (!m_audio.Open(kCdAlias)) return;
      KillTimer(kCdDeviceTimer);
      if (!m_audio.Disc().valid) SetTimer(kCdDiscTimer, 500, nullptr);
      FillControls();
      return;
    case kCdPlayTimer: {
      const DWORD at = m_audio.GetPosition();
      // Taken before anything else is sent to the device, as each command overwrites the last
      // error.
      const CString error = m_audio.GetErrorText();
      if (!IsPlaying()) {
        OnTransport(kCdStop);
        // OnTransport kills the timer only while playing, which is no longer so here.
        KillTimer(kCdPlayTimer);
        // A disc taken out while playing: the device's own words, not a hang.
        if (!error.IsEmpty()) SetDlgItemText(kCdTitle, error);
        return;
      }
      MovePosition(at, FALSE);
      return;
    }
    default: return;
  }
}

void bxCDefineCDTrackDlg::OnDeviceChange() {
  if (m_audio.IsOpen()) m_audio.ReadDisc();
  MovePosition(m_audio.Disc().TrackStart(0), FALSE);
  // Set even if the disc was just read: the next tick reads it again and, once it is valid, calls
  // FillControls to bring the titles, list and slider up to date.
  SetTimer(kCdDiscTimer, 500, nullptr);
  if (CWnd* strip = GetDlgItem(kCdTrackStrip)) strip->Invalidate();
}

// Dragging only moves the display; play restarts when the thumb is let go, or on an arrow key.
// Paging steps by whole tracks from m_dwPosition, and MovePosition then puts the thumb there,
// overriding the slider's own page step.
void bxCDefineCDTrackDlg::OnSlider(int code) {
  const DWORD at = static_cast<DWORD>(std::max<LRESULT>(SendDlgItemMessage(kCdSlider, TBM_GETPOS), 0));
  switch (code) {
    case TB_LINEUP:
    case TB_LINEDOWN:
    case TB_THUMBPOSITION: MovePosition(at, TRUE); break;
    case TB_THUMBTRACK: MovePosition(at, FALSE); break;
    case TB_PAGEUP: OnTransport(kCdPreviousTrack); break;
    case TB_PAGEDOWN: OnTransport(kCdNextTrack); break;
    default: break;
  }
}

void bxCDefineCDTrackDlg::DrawTrackEntry(const DRAWITEMSTRUCT& item) {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const HBRUSH fill = ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  ::FillRect(item.hDC, &item.rcItem, fill);
  if (item.itemID != static_cast<UINT>(-1)) {
    char text[320] = {};
    ::SendMessageA(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
    ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::SetBkMode(item.hDC, TRANSPARENT);
    // The bracketed number lines up a sixth of the width from the right.
    RECT r = item.rcItem;
    r.left += 2;
    const char* tab = std::strchr(text, '\t');
    const int head = tab != nullptr ? static_cast<int>(tab - text) : static_cast<int>(std::strlen(text));
    ::DrawTextA(item.hDC, text, head, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (tab != nullptr) {
      r.left = item.rcItem.right - (item.rcItem.right - item.rcItem.left) / 6;
      ::DrawTextA(item.hDC, tab + 1, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  if ((item.itemState & ODS_FOCUS) != 0) ::DrawFocusRect(item.hDC, &item.rcItem);
}

void bxCDefineCDTrackDlg::DrawTrackStrip(const DRAWITEMSTRUCT& item) {
  ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
  CWnd* slider = GetDlgItem(kCdSlider);
  const bxCDDiscTimes& disc = m_audio.Disc();
  // A length of 0 would divide by zero in the tick formula.
  if (slider == nullptr || !disc.valid || disc.length == 0) return;
  // The tick of a value lies where the thumb's centre would.
  RECT channel{}, thumb{};
  slider->SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  slider->SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  const int half = (thumb.right - thumb.left - 1) / 2;
  // The thumb's centre can't reach the channel's ends: a channel of 210 with a thumb of 11 gives
  // half 5 and a span of 200.
  const int span = std::max(0, static_cast<int>(channel.right - channel.left) - 2 * half);
  const HFONT font = static_cast<HFONT>(SendMessage(WM_GETFONT));
  const HGDIOBJ oldFont = font != 0 ? ::SelectObject(item.hDC, font) : 0;
  ::SetBkMode(item.hDC, TRANSPARENT);
  ::SetTextColor(item.hDC, ::GetSysColor(COLOR_BTNTEXT));
  LONG lastRight = std::numeric_limits<LONG>::min();
  for (size_t i = 0; i < disc.tracks.size(); ++i) {
    // Track starts scale to that span: second 150 of 600 lies 50 along it. The point is in the
    // slider's client area, so it has to be mapped to the strip's before drawing.
    POINT tick{channel.left + half + static_cast<LONG>(static_cast<long long>(disc.TrackStart(i)) * span / disc.length), 0};
    ::MapWindowPoints(slider->m_hWnd, item.hwndItem, &tick, 1);
    char label[8];
    const int length = std::snprintf(label, sizeof label, "%u", static_cast<unsigned>(i + 1));
    SIZE size{};
    ::GetTextExtentPoint32A(item.hDC, label, length, &size);
    RECT r{tick.x - size.cx / 2 - 2, item.rcItem.top, tick.x + (size.cx + 1) / 2 + 2, item.rcItem.bottom};
    // A number that would overlap the last one drawn is left out. lastRight stays as it was, so
    // the next one that fits is drawn again.
    if (r.left < lastRight) continue;
    ::DrawTextA(item.hDC, label, length, &r, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    lastRight = r.right;
  }
  if (oldFont != 0) ::SelectObject(item.hDC, oldFont);
}

LRESULT bxCDefineCDTrackDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_DEVICECHANGE:
      if (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE || wParam == DBT_CONFIGCHANGED)
        OnDeviceChange();
      // Also the answer to the query events, where TRUE lets the system go on.
      return TRUE;
    case WM_HSCROLL:
      if (static_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, kCdSlider)) {
        OnSlider(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_MEASUREITEM:
      if (wParam == kCdTrackList) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 14;
        return TRUE;
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (wParam == kCdTrackList) DrawTrackEntry(*item);
      else if (wParam == kCdTrackStrip) DrawTrackStrip(*item);
      else break;
      return TRUE;
    }
    case WM_DESTROY:
      // PlayRange returns while the disc plays, so leaving the dialog stops it here, while the
      // alias is still open.
      if (IsPlaying()) m_audio.Stop();
      m_audio.Close();
      for (UINT_PTR timer : {kCdDiscTimer, kCdDeviceTimer, kCdPlayTimer}) KillTimer(timer);
      break;
    default: break;
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}

// Edits the given clip, or makes a new one when clip is null. *result is written only on IDOK; a
// cancel or a failed setup (-1) leaves the caller's value as it was.
INT_PTR RunDefineCDTrackDialog(qxObject* presentation, qxObject* clip, CWnd* parent, qxObject** result) {
  bxCDefineCDTrackDlg dialog(parent);
  dialog.SetPresentation(presentation);
  dialog.SetClip(clip);
  const INT_PTR answer = dialog.DoModal();
  if (answer == IDOK && result != nullptr) *result = dialog.GetClip();
  return answer;
}
