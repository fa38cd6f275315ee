#include "print_dialog.h"

#include <platform/afx/msg_map.h>
#include <platform/gdi/printing.h>
#include <platform/memory.h>
#include <platform/user.h>
#include <platform/user/common_controls.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <cstring>

#include "qndapp.h"
#include "qnddoc.h"
#include "resources/file_command_ids.h"

namespace {

// Use the device mode's copy count, the custom print template, the print
// and setup hooks, no page numbers, no selection.
constexpr DWORD kPrintFlags = 0x0004700C;
constexpr UINT kPrintHelpId = 0x7008;

constexpr UINT kWhatStrings[] = {IDS_PRINT_SLIDES, IDS_PRINT_OUTLINE, IDS_PRINT_HANDOUTS, IDS_PRINT_NOTES};

// A moveable zeroed copy of the kept DEVMODE, 4 bytes larger; 0 without one.
HGLOBAL CopyOfKeptDevMode() {
  const std::vector<BYTE>& kept = GetPrinterDevMode();
  if (kept.empty()) return 0;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kept.size() + 4);
  if (block == 0) return 0;
  if (void* bytes = GlobalLock(block)) {
    std::memcpy(bytes, kept.data(), kept.size());
    GlobalUnlock(block);
  }
  return block;
}

void FreeBlock(HGLOBAL& block) {
  if (block != 0) GlobalFree(block);
  block = 0;
}

}  // namespace

std::vector<BYTE>& GetPrinterDevMode() {
  static std::vector<BYTE> kept;
  return kept;
}

BOOL LoadPrinterDevMode(LPCSTR printer) {
  std::vector<BYTE>& kept = GetPrinterDevMode();
  kept.clear();
  if (printer == nullptr || *printer == '\0') return FALSE;
  char name[CCHDEVICENAME + 1] = {};
  lstrcpynA(name, printer, sizeof name);
  const LONG size = DocumentPropertiesA(0, 0, name, nullptr, nullptr, 0);
  if (size <= 0) return FALSE;
  std::vector<BYTE> mode(static_cast<size_t>(size));
  if (DocumentPropertiesA(0, 0, name, reinterpret_cast<DEVMODEA*>(mode.data()), nullptr, DM_OUT_BUFFER) != IDOK)
    return FALSE;
  kept = std::move(mode);
  return TRUE;
}

BEGIN_MESSAGE_MAP(bxCPrintDialog, bxCPrintDlgBase)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_PRINT_RANGE_ALL, IDC_PRINT_RANGE_LIST, OnRange)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_PRINT_SLIDES_PER_PAGE, IDC_PRINT_SLIDES_PER_PAGE, OnPerPageChoice)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_PRINT_CUSTOM_MASTER, IDC_PRINT_CUSTOM_MASTER, OnPerPageChoice)
  ON_CBN_SELCHANGE(IDC_PRINT_WHAT, OnWhatChanged)
  ON_BN_CLICKED(IDC_PRINT_OPTIONS, OnOptions)
  ON_BN_CLICKED(IDC_PRINT_OK, OnPrintButton)
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

bxCPrintDialog::bxCPrintDialog(std::unique_ptr<qndPrintJob> job, CWnd* parent)
    : bxCPrintDlgBase(FALSE, kPrintFlags, parent), m_pJob(std::move(job)) {
  m_pd.lpfnPrintHook = PrintDlgHookProc;
  m_pd.hInstance = AfxGetResourceHandle();
  m_pd.hDevMode = CopyOfKeptDevMode();
  m_pd.lpPrintTemplateName = MAKEINTRESOURCEA(IDD_PRINT);
  m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
  if (m_pJob && m_pJob->GetSetting(qndPrintToFile, 0) != 0) m_pd.Flags |= PD_PRINTTOFILE;
  m_nIDHelp = kPrintHelpId;
}

bxCPrintDialog::~bxCPrintDialog() {
  FreeBlock(m_pd.hDevMode);
  FreeBlock(m_pd.hDevNames);
  if (m_pd.hDC != 0) DeleteDC(m_pd.hDC);
}

BOOL bxCPrintDialog::IsChecked(int id) const {
  return ::SendDlgItemMessageA(m_hWnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void bxCPrintDialog::Check(int id, BOOL checked) {
  ::SendDlgItemMessageA(m_hWnd, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void bxCPrintDialog::Enable(int id, BOOL enable) {
  if (const HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, enable);
}

void bxCPrintDialog::ShowSliderPosition() {
  const LRESULT position = ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_PER_PAGE_SLIDER, TBM_GETPOS, 0, 0);
  ::SetDlgItemInt(m_hWnd, IDC_PRINT_PER_PAGE_LABEL, static_cast<UINT>(position), FALSE);
}

BOOL bxCPrintDialog::OnInitDialog() {
  bxCPrintDlgBase::OnInitDialog();
  if (!m_pJob) return TRUE;
  CString printer;
  if (m_pJob->GetText(qndPrintPrinter, printer) && !printer.IsEmpty()) {
    const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_PRINTER, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(static_cast<LPCSTR>(printer)));
    if (index != CB_ERR) {
      ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_PRINTER, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      SendMessage(WM_COMMAND, MAKELONG(IDC_PRINT_PRINTER, CBN_SELCHANGE),
                  static_cast<LPARAM>(::GetDlgItem(m_hWnd, IDC_PRINT_PRINTER)));
    }
  }
  const LONG range = static_cast<LONG>(m_pJob->GetSetting(qndPrintRange, 1));
  const int rangeId = range == 2 ? IDC_PRINT_RANGE_CURRENT : range == 3 ? IDC_PRINT_RANGE_LIST : IDC_PRINT_RANGE_ALL;
  ::CheckRadioButton(m_hWnd, IDC_PRINT_RANGE_ALL, IDC_PRINT_RANGE_LIST, rangeId);
  CString list;
  if (range == 3 && m_pJob->GetText(qndPrintRangeList, list)) ::SetDlgItemTextA(m_hWnd, IDC_PRINT_LIST_EDIT, list);
  Enable(IDC_PRINT_LIST_EDIT, range == 3);

  ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_WHAT, CB_RESETCONTENT, 0, 0);
  for (const UINT id : kWhatStrings) {
    const CString text = qndLoadString(id);
    ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_WHAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
  }
  const LONG what = static_cast<LONG>(m_pJob->GetSetting(qndPrintWhat, 0));
  ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_WHAT, CB_SETCURSEL, static_cast<WPARAM>(what), 0);
  ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_PER_PAGE_SLIDER, TBM_SETRANGE, TRUE, MAKELONG(1, 6));

  ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_RESETCONTENT, 0, 0);
  bxCQndApp* app = qndGetApp();
  bxCQndDoc* doc = app != nullptr ? app->GetActiveQndDoc() : nullptr;
  if (qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr) {
    qxIterator walk{};
    walk.kind = qxWalkPrintMasters;
    qxObject* page = nullptr;
    for (LONG status = qxGetFirst(presentation, &walk, &page); status == qxOK && page != nullptr;
         status = qxGetNext(&walk, &page)) {
      qxNameAttrs name{};
      name.nameState = qxStateValid;
      qxGetObjectName(page, &name);
      const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_ADDSTRING, 0,
                                                  reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name.name)));
      ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_SETITEMDATA, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(page));
    }
  }
  const LONG_PTR master = m_pJob->GetSetting(qndPrintCustomMaster, 0);
  if ((master != 0 && what == 2) || what == 3) {
    ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_SETCURSEL, 0, 0);
    if (master != -1) {
      const LRESULT count = ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i)
        if (::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == master)
          ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    Check(IDC_PRINT_CUSTOM_MASTER, TRUE);
    Check(IDC_PRINT_SLIDES_PER_PAGE, FALSE);
  } else {
    ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Check(IDC_PRINT_SLIDES_PER_PAGE, TRUE);
    Check(IDC_PRINT_CUSTOM_MASTER, FALSE);
  }
  ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_PER_PAGE_SLIDER, TBM_SETPOS, TRUE, m_pJob->GetSetting(qndPrintPerPage, 1));
  UpdatePrintControls();
  return TRUE;
}

void bxCPrintDialog::UpdatePrintControls() {
  const LRESULT what = ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_WHAT, CB_GETCURSEL, 0, 0);
  const BOOL perPage = what == 0 || what == 2 || what == 3;
  Enable(IDC_PRINT_SLIDES_PER_PAGE, perPage);
  if (!perPage) ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_PER_PAGE_SLIDER, TBM_SETPOS, TRUE, 1);
  const BOOL hasMasters = ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_GETCOUNT, 0, 0) > 0;
  const BOOL custom = (what == 2 || what == 3) && hasMasters;
  Enable(IDC_PRINT_CUSTOM_MASTER, custom);
  if (!custom) {
    Check(IDC_PRINT_SLIDES_PER_PAGE, TRUE);
    Check(IDC_PRINT_CUSTOM_MASTER, FALSE);
  } else if (!perPage) {
    Check(IDC_PRINT_SLIDES_PER_PAGE, FALSE);
    Check(IDC_PRINT_CUSTOM_MASTER, TRUE);
  }
  if (custom && IsChecked(IDC_PRINT_CUSTOM_MASTER) &&
      ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_GETCURSEL, 0, 0) == CB_ERR)
    ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_SETCURSEL, 0, 0);
  const BOOL slider = perPage && IsChecked(IDC_PRINT_SLIDES_PER_PAGE);
  Enable(IDC_PRINT_PER_PAGE_LABEL, slider);
  Enable(IDC_PRINT_PER_PAGE_SLIDER, slider);
  Enable(IDC_PRINT_MASTER_COMBO, custom && IsChecked(IDC_PRINT_CUSTOM_MASTER));
  ShowSliderPosition();
  Enable(IDC_PRINT_LIST_EDIT, IsChecked(IDC_PRINT_RANGE_LIST));
}

void bxCPrintDialog::OnRange(UINT) { Enable(IDC_PRINT_LIST_EDIT, IsChecked(IDC_PRINT_RANGE_LIST)); }

void bxCPrintDialog::OnPerPageChoice(UINT) { UpdatePrintControls(); }

void bxCPrintDialog::OnHScroll(UINT, UINT, CScrollBar*) { ShowSliderPosition(); }

void bxCPrintDialog::OnWhatChanged() {
  const LRESULT what = ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_WHAT, CB_GETCURSEL, 0, 0);
  bxCQndApp* app = qndGetApp();
  std::unique_ptr<qndPrintJob> job = app != nullptr && what >= 0 ? app->m_neighbours.web->CreatePrintJob(static_cast<LONG>(what)) : nullptr;
  if (!job) {
    EndDialog(IDCANCEL);
    return;
  }
  m_pJob = std::move(job);
  UpdatePrintControls();
}

void bxCPrintDialog::OnOptions() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || !m_pJob) return;
  qndOptionSheetResult result;
  if (app->m_neighbours.options->RunOptionsSheet(this, app->GetActiveQndDoc(), nullptr, qndOptionServices::kPrintPage,
                                                 &result) != IDOK)
    return;
  // The job takes the print preferences as they now stand.
  constexpr struct {
    LONG key;
    int preference;
  } kCopied[] = {{13, 12}, {14, 10}, {15, 13}, {16, 14}, {18, 15}, {17, 16}, {19, 17}, {20, 18}};
  for (const auto& copied : kCopied) m_pJob->SetSetting(copied.key, app->GetPreference(copied.preference));
}

void bxCPrintDialog::OnPrintButton() { OnOK(); }

void bxCPrintDialog::OnOK() {
  if (!m_pJob) {
    EndDialog(IDCANCEL);
    return;
  }
  char printer[CCHDEVICENAME + 1] = {};
  ::GetDlgItemTextA(m_hWnd, IDC_PRINT_PRINTER, printer, sizeof printer);
  m_pJob->SetText(qndPrintPrinter, printer);
  if (LoadPrinterDevMode(printer)) {
    FreeBlock(m_pd.hDevMode);
    m_pd.hDevMode = CopyOfKeptDevMode();
  }
  m_pJob->SetSetting(qndPrintToFile, IsChecked(IDC_PRINT_TO_FILE) ? 1 : 0);
  const LONG range = IsChecked(IDC_PRINT_RANGE_LIST) ? 3 : IsChecked(IDC_PRINT_RANGE_CURRENT) ? 2 : 1;
  m_pJob->SetSetting(qndPrintRange, range);
  if (range == 3) {
    char list[256] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_PRINT_LIST_EDIT, list, sizeof list);
    m_pJob->SetText(qndPrintRangeList, list);
  }
  if (IsChecked(IDC_PRINT_SLIDES_PER_PAGE)) {
    m_pJob->SetSetting(qndPrintCustomMaster, 0);
    m_pJob->SetSetting(qndPrintPerPage, ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_PER_PAGE_SLIDER, TBM_GETPOS, 0, 0));
  } else {
    const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_GETCURSEL, 0, 0);
    m_pJob->SetSetting(qndPrintCustomMaster,
                       index == CB_ERR ? 0
                                       : ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_MASTER_COMBO, CB_GETITEMDATA,
                                                               static_cast<WPARAM>(index), 0));
  }
  EndDialog(IDOK);
}

BOOL bxCPrintDialog::FinishPrintDialog(INT_PTR result) {
  BOOL print = FALSE;
  if (result == IDOK && m_pd.hDevMode != 0 && m_pJob) {
    CString printer;
    m_pJob->GetText(qndPrintPrinter, printer);
    if (LoadPrinterDevMode(printer)) {
      std::vector<BYTE>& kept = GetPrinterDevMode();
      const size_t size = std::min<size_t>(kept.size(), GlobalSize(m_pd.hDevMode));
      if (const void* bytes = GlobalLock(m_pd.hDevMode)) {
        std::memcpy(kept.data(), bytes, size);
        GlobalUnlock(m_pd.hDevMode);
      }
      print = TRUE;
    }
  }
  FreeBlock(m_pd.hDevMode);
  FreeBlock(m_pd.hDevNames);
  return print;
}
