// bxCDialog: construction, child-panel creation and the behaviours every
// derived dialog inherits (three-state toggle, Ctrl+Tab, OK commits edits).
#include <platform/core.h>
#include <qndul50/uidialog.h>

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(bxCDialog, CDialog)

BEGIN_MESSAGE_MAP(bxCDialog, CDialog)
  ON_WM_CONTEXTMENU()
  AFX_MSG_ENTRY(WM_HELP, HelpInfo, OnHelp)
  ON_REGISTERED_MESSAGE(bxCDialog::s_nInitHelpMessage, OnInitContextHelp)
END_MESSAGE_MAP()

UINT bxCDialog::s_nInitHelpMessage = 0;

namespace {

constexpr size_t kStyleOffset = 0;
// A DLGTEMPLATEEX starts with version 1 and 0xFFFF; its style follows the
// help id and the extended style.
constexpr size_t kExStyleOffset = 12;

DWORD ReadDword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

void WriteDword(BYTE* p, DWORD value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(value >> (8 * i));
}

bool IsExtendedTemplate(const BYTE* data, size_t size) {
  return size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF;
}

bool IsButton(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return lstrcmpiA(name, "BUTTON") == 0;
}

}  // namespace

bxCDialog::bxCDialog() { InitContextHelpState(); }

bxCDialog::bxCDialog(LPCSTR templateName, CWnd* parent) : CDialog(templateName, parent) { InitContextHelpState(); }

bxCDialog::bxCDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) { InitContextHelpState(); }

bxCDialog::bxCDialog(HINSTANCE module, LPCSTR templateName, CWnd* parent) : CDialog(templateName, parent) {
  InitContextHelpState();
  LoadTemplateFrom(module, templateName);
}

bxCDialog::bxCDialog(HINSTANCE module, UINT templateId, CWnd* parent) : CDialog(templateId, parent) {
  InitContextHelpState();
  LoadTemplateFrom(module, MAKEINTRESOURCE(templateId));
}

bxCDialog::~bxCDialog() { m_hDialogTemplate = 0; }

void bxCDialog::InitContextHelpState() {
  m_bHelpRegistered = FALSE;
  m_bContextHelp = bxHelpFileName[0] != '\0';
  if (s_nInitHelpMessage == 0) s_nInitHelpMessage = RegisterWindowMessageA("bxCDialog_InitContextHelp");
}

void bxCDialog::LoadTemplateFrom(HINSTANCE module, LPCSTR templateName) {
  HRSRC resource = FindResourceA(module, templateName, RT_DIALOG);
  if (resource) m_hDialogTemplate = LoadResource(module, resource);
}

BOOL bxCDialog::Create(LPCSTR templateName, CWnd* parent) {
  if (!templateName) templateName = m_lpszTemplateName;
  if (!parent) parent = m_pParentWnd;
  if (!parent) parent = AfxGetMainWnd();
  m_lpszTemplateName = templateName;
  if (!templateName) return FALSE;
  if (IS_INTRESOURCE(templateName) && m_nIDHelp == 0) m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(templateName));

  HINSTANCE instance = AfxFindResourceHandle(templateName, RT_DIALOG);
  HRSRC resource = FindResourceA(instance, templateName, RT_DIALOG);
  if (!resource) return FALSE;
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(instance, resource)));
  const DWORD size = SizeofResource(instance, resource);
  if (!data || size < sizeof(DLGTEMPLATE)) return FALSE;

  std::vector<BYTE> copy;
  try {
    copy.assign(data, data + size);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  BYTE* style = copy.data() + (IsExtendedTemplate(copy.data(), copy.size()) ? kExStyleOffset : kStyleOffset);
  WriteDword(style, (ReadDword(style) | DS_CONTROL) & ~static_cast<DWORD>(WS_CAPTION));
  return CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(copy.data()), parent);
}

BOOL bxCDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_bContextHelp) {
    ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    PostMessage(s_nInitHelpMessage);
  }
  return TRUE;
}

void bxCDialog::OnOK() {
  // A control losing the focus commits what is typed into it.
  SetFocus();
  CDialog::OnOK();
}

LRESULT bxCDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A three-state check box clicked goes between unchecked and checked
  // only; the indeterminate state is set by program code.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam != 0) {
    const HWND control = static_cast<HWND>(lParam);
    if ((GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_3STATE && IsButton(control)) {
      const LRESULT state = ::SendMessageA(control, BM_GETCHECK, 0, 0);
      ::SendMessageA(control, BM_SETCHECK, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    }
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL bxCDialog::PreTranslateMessage(MSG* msg) {
  // Ctrl+Tab in a child panel is left to the dialog around it.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 &&
      !(GetStyle() & WS_POPUP))
    return FALSE;
  return CDialog::PreTranslateMessage(msg);
}
