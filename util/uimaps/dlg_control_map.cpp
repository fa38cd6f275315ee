// The dialog control map: bindings of windows to control ids, the command
// and scroll dispatch, and the exchange, validation and refresh walks.
#include <qndul50/dlgctlmap.h>

#include <new>
#include <vector>

namespace {

bool Lists(const UINT* ids, UINT id) {
  if (!ids || id == 0) return false;
  for (; *ids; ++ids)
    if (*ids == id) return true;
  return false;
}

// Sets the busy flag for the life of a load into the controls.
class BusyWhileLoading {
 public:
  BusyWhileLoading(BOOL& busy, BOOL loading) : busy_(busy), saved_(busy) {
    if (loading) busy_ = TRUE;
  }
  ~BusyWhileLoading() { busy_ = saved_; }
  BusyWhileLoading(const BusyWhileLoading&) = delete;
  BusyWhileLoading& operator=(const BusyWhileLoading&) = delete;

 private:
  BOOL& busy_;
  BOOL saved_;
};

}  // namespace

bxCDlgControlMap::bxCDlgControlMap() : m_map(10) {}

bxCDlgControlMap::~bxCDlgControlMap() = default;

BOOL bxCDlgControlMap::SetAt(CWnd* key, const UINT* ids) {
  try {
    m_map.SetAt(key, const_cast<UINT*>(ids));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  return TRUE;
}

BOOL bxCDlgControlMap::RemoveKey(CWnd* key) { return m_map.RemoveKey(key); }

void bxCDlgControlMap::OnControlClicked(CWnd*, UINT) {}
void bxCDlgControlMap::OnControlChanged(CWnd*, UINT) {}
void bxCDlgControlMap::OnControlSelChange(CWnd*, UINT) {}
void bxCDlgControlMap::OnControlEditChange(CWnd*, UINT) {}
void bxCDlgControlMap::OnControlSetFocus(CWnd*, UINT) {}
void bxCDlgControlMap::OnControlKillFocus(CWnd*, UINT) {}
void bxCDlgControlMap::OnControlScroll(CWnd*, UINT, UINT, UINT) {}
BOOL bxCDlgControlMap::OnUserHook1() { return TRUE; }
void bxCDlgControlMap::OnUserHook2(LPARAM) {}
BOOL bxCDlgControlMap::OnUserHook3() { return TRUE; }
void bxCDlgControlMap::OnExchangeControl(CDataExchange*, UINT) {}
BOOL bxCDlgControlMap::OnValidateControl(CWnd*, UINT) { return TRUE; }
void bxCDlgControlMap::OnUpdateControl(CWnd*, UINT) {}

const UINT* bxCDlgControlMap::IdsOf(CWnd* key) const {
  void* ids = nullptr;
  return m_map.Lookup(key, ids) ? static_cast<const UINT*>(ids) : nullptr;
}

BOOL bxCDlgControlMap::HasKey(CWnd* key) const {
  void* ids = nullptr;
  return m_map.Lookup(key, ids);
}

BOOL bxCDlgControlMap::Contains(CWnd* key, UINT id) const { return Lists(IdsOf(key), id); }

template <class Visit>
void bxCDlgControlMap::ForEachLiveKey(Visit visit) {
  // The keys are gathered first: a hook may bind or remove windows.
  std::vector<CWnd*> keys;
  for (POSITION at = m_map.GetStartPosition(); at;) {
    void* key = nullptr;
    void* ids = nullptr;
    m_map.GetNextAssoc(at, key, ids);
    keys.push_back(static_cast<CWnd*>(key));
  }
  for (CWnd* key : keys)
    if (HasKey(key) && key && key->m_hWnd) visit(key);
}

void bxCDlgControlMap::DoDataExchange(CDataExchange* dx) {
  if (!dx) return;
  const UINT* ids = IdsOf(dx->m_pDlgWnd);
  if (!ids) return;
  BusyWhileLoading busy(m_bBusy, !dx->m_bSaveAndValidate);
  for (; *ids; ++ids) OnExchangeControl(dx, *ids);
}

void bxCDlgControlMap::UpdateControls(CWnd* key) {
  if (const UINT* ids = IdsOf(key))
    for (; *ids; ++ids) OnUpdateControl(key, *ids);
}

BOOL bxCDlgControlMap::ValidateControls(CWnd* key) {
  if (const UINT* ids = IdsOf(key))
    for (; *ids; ++ids)
      if (!OnValidateControl(key, *ids)) return FALSE;
  return TRUE;
}

void bxCDlgControlMap::ValidateControl(UINT id) {
  ForEachLiveKey([&](CWnd* key) {
    if (Contains(key, id)) OnValidateControl(key, id);
  });
}

void bxCDlgControlMap::UpdateControl(UINT id) {
  ForEachLiveKey([&](CWnd* key) {
    if (Contains(key, id)) OnUpdateControl(key, id);
  });
}

void bxCDlgControlMap::UpdateAll() {
  ForEachLiveKey([&](CWnd* key) { UpdateControls(key); });
}

void bxCDlgControlMap::ExchangeControlData(UINT id, BOOL save) {
  ForEachLiveKey([&](CWnd* key) {
    if (!Contains(key, id)) return;
    CDataExchange dx(key, save);
    BusyWhileLoading busy(m_bBusy, !save);
    OnExchangeControl(&dx, id);
  });
}

void bxCDlgControlMap::DoDataExchangeAll(BOOL save) {
  ForEachLiveKey([&](CWnd* key) {
    CDataExchange dx(key, save);
    DoDataExchange(&dx);
  });
}

BOOL bxCDlgControlMap::DispatchCommand(CWnd* key, UINT id, UINT code) {
  if (m_bBusy || !Contains(key, id)) return FALSE;
  switch (code) {
    case BN_CLICKED:
      OnControlClicked(key, id);
      break;
    case CBN_SELCHANGE:
      OnControlSelChange(key, id);
      OnControlChanged(key, id);
      break;
    case EN_CHANGE:
      OnControlEditChange(key, id);
      break;
    case EN_SETFOCUS:
      OnControlSetFocus(key, id);
      break;
    case EN_KILLFOCUS:
      OnControlKillFocus(key, id);
      break;
    default:
      break;
  }
  return TRUE;
}

BOOL bxCDlgControlMap::OnCommand(CWnd* key, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  BOOL handled = FALSE;
  if (message == WM_COMMAND) {
    handled = DispatchCommand(key, LOWORD(wParam), HIWORD(wParam));
  } else if (message == WM_HSCROLL || message == WM_VSCROLL) {
    const HWND control = static_cast<HWND>(lParam);
    const UINT id = control ? static_cast<UINT>(::GetDlgCtrlID(control)) : 0;
    if (control && Contains(key, id)) {
      OnControlScroll(key, id, LOWORD(wParam), HIWORD(wParam));
      handled = TRUE;
    }
  }
  if (handled && result) *result = 0;
  return handled;
}
