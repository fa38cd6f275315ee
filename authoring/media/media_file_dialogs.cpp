// The open dialog's kinds for media: one kind of media file with the media
// catalogue asked for its views and formats (a file name or the media data
// itself may come back), and sounds with a button that plays the selection.
#include "media/preview_file_dialog.h"

#include <platform/afx/msg_map.h>
#include <platform/memory.h>
#include <platform/mm.h>
#include <qndul50/streams.h>

#include "controls/mixed_state.h"
#include "media/media_ids.h"

#include <utility>

namespace {

constexpr DWORD kMustExist = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;

void FreeBlock(HGLOBAL block) {
  if (block) GlobalFree(block);
}

CString Loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

bxCMediaFileDialog::bxCMediaFileDialog(DWORD mediaFlag, LPCSTR filter, CWnd* parent)
    : bxCPreviewFileDialog(nullptr, nullptr, kMustExist, nullptr, parent), m_dwMediaFlag(mediaFlag) {
  m_bPropertiesPane = FALSE;
  m_bAddToRecent = FALSE;
  GetHubMediaFormats(mediaFlag, m_viewList, m_formatList);
  if (filter && *filter) {
    // The caller's pairs without the closing bar, then "All Files".
    m_strMediaFilter = filter;
    m_strMediaFilter = m_strMediaFilter.Left(m_strMediaFilter.GetLength() - 1) + Loaded(IDS_ALL_FILES_FILTER) + "|";
    // ReleaseBuffer gets the length explicitly, since it would otherwise measure up to the first
    // NUL, and a common dialog filter has NULs between its parts.
    const int length = m_strMediaFilter.GetLength();
    MakeFilterString(m_strMediaFilter.GetBuffer(length));
    m_strMediaFilter.ReleaseBuffer(length);
    m_strFilterText = m_strMediaFilter;
    // This is a raw pointer into m_strFilterText, so it has to be set again whenever that string
    // is reassigned.
    m_ofn.lpstrFilter = m_strFilterText;
    AddAllTypesFilter();
  }
}

// Frees data that arrived but was not collected through GetMediaData.
bxCMediaFileDialog::~bxCMediaFileDialog() { FreeBlock(m_hMediaData); }

INT_PTR bxCMediaFileDialog::DoModal() {
  const INT_PTR result = bxCPreviewFileDialog::DoModal();
  // Received media data counts as a choice whatever the base dialog returned, as no file name need
  // have been selected.
  return m_bMediaData ? IDOK : result;
}

// Ownership passes to the caller, who frees the block. A second call returns zero, and the
// destructor then has nothing left to free.
HGLOBAL bxCMediaFileDialog::GetMediaData() { return std::exchange(m_hMediaData, HGLOBAL{0}); }

BOOL bxCMediaFileDialog::GetMediaName(CString& name) const {
  if (m_bMediaData) name = m_strMediaName;
  return m_bMediaData;
}

BOOL bxCMediaFileDialog::OnInitDialog() {
  bxCPreviewFileDialog::OnInitDialog();
  // Without a media kind there is nothing to ask the catalogue for, so its button goes; OnAmbrolex
  // tests the flag again.
  if (m_dwMediaFlag == 0)
    if (CWnd* catalogue = GetDlgItem(IDC_AMBROLEX)) catalogue->DestroyWindow();
  return TRUE;
}

void bxCMediaFileDialog::OnAmbrolex() {
  if (m_dwMediaFlag != 0) FetchFromCatalogue(m_viewList, m_formatList);
}

// Takes over both blocks. A link with a path wins and closes the dialog with that path; otherwise
// the data block is kept. With neither, the result is FALSE and the dialog stays open.
BOOL bxCMediaFileDialog::OnMediaReceived(BOOL link, LPCSTR text, HGLOBAL data, HGLOBAL extra) {
  FreeBlock(extra);
  if (link && text && *text) {
    FreeBlock(data);
    m_strCatalogueResult = text;
    m_bCatalogueResult = TRUE;
    EndDialog(IDOK);
    return TRUE;
  }
  if (!data) return FALSE;
  // A block left from an earlier delivery is freed as the new one takes its place.
  FreeBlock(std::exchange(m_hMediaData, data));
  m_strMediaName = text ? text : "";
  m_bMediaData = TRUE;
  EndDialog(IDOK);
  return TRUE;
}

BEGIN_MESSAGE_MAP(bxCSoundFileDialog, bxCMediaFileDialog)
  ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCSoundFileDialog::bxCSoundFileDialog(DWORD mediaFlag, LPCSTR filter, CWnd* parent)
    : bxCMediaFileDialog(mediaFlag, filter, parent) {}

BOOL bxCSoundFileDialog::OnInitDialog() {
  bxCMediaFileDialog::OnInitDialog();
  if (CWnd* play = GetDlgItem(IDC_PLAY_SOUND)) {
    play->SetWindowText(Loaded(IDS_PLAY_SOUND));
    play->ShowWindow(SW_SHOW);
  }
  return TRUE;
}

// The play button is handled ahead of the base class; other commands pass on unchanged.
BOOL bxCSoundFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_PLAY_SOUND && HIWORD(wParam) == BN_CLICKED) {
    OnPlaySound();
    return TRUE;
  }
  return bxCMediaFileDialog::OnCommand(wParam, lParam);
}

// May be called with no device open; it then just resets the state and the button text.
void bxCSoundFileDialog::StopSound() {
  if (m_nDeviceId) mciSendCommandA(m_nDeviceId, MCI_CLOSE, MCI_WAIT, 0);
  m_nDeviceId = 0;
  m_bPlaying = FALSE;
  SetDlgItemText(IDC_PLAY_SOUND, Loaded(IDS_PLAY_SOUND));
}

// The button is a toggle: a click during playback stops the sound and does not start the new
// selection.
void bxCSoundFileDialog::OnPlaySound() {
  if (m_bPlaying) {
    StopSound();
    return;
  }
  char path[MAX_PATH] = {};
  lstrcpynA(path, SelectedPath(), MAX_PATH);
  if (!path[0] || bxOpenEx(path, BXF_EXIST) != 1) return;
  MCI_OPEN_PARMSA open{};
  open.lpstrElementName = path;
  // Device id 0 with an element name lets MCI choose the device from the file. MCI_WAIT finishes
  // the open before the id in the structure is used.
  if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open)) != 0) return;
  MCI_PLAY_PARMS play{};
  // The play command returns at once, and its end is reported to this window as MM_MCINOTIFY.
  play.dwCallback = static_cast<DWORD_PTR>(m_hWnd);
  if (mciSendCommandA(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)) != 0) {
    // The members do not hold the device yet, so StopSound could not close it later.
    mciSendCommandA(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0);
    return;
  }
  m_nDeviceId = open.wDeviceID;
  m_bPlaying = TRUE;
  SetDlgItemText(IDC_PLAY_SOUND, Loaded(IDS_STOP_SOUND));
}

LRESULT bxCSoundFileDialog::OnMciNotify(WPARAM wParam, LPARAM lParam) {
  // The id check drops a late notice from a device already closed, which must not stop the sound
  // started after it.
  if (wParam == MCI_NOTIFY_SUCCESSFUL && m_bPlaying && static_cast<MCIDEVICEID>(lParam) == m_nDeviceId) StopSound();
  return 0;
}

void bxCSoundFileDialog::OnDestroy() {
  // The device must be closed while the window that gets its notice still exists.
  if (m_bPlaying) StopSound();
  bxCMediaFileDialog::OnDestroy();
}
