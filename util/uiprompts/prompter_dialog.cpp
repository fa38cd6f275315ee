// The prompter: one line of text under a prompt and an icon, from the
// library's own template; OK waits for non-blank text when it is required.
#include <qndul50/ctlclass.h>
#include <qndul50/prompts.h>

#include <platform/afx/module_state.h>

namespace {

// Shows a one-line input dialog and exchanges its text, prompt and check state with the members
// through DoDataExchange. The constructors all end in CommonInit, which clears the value and the
// text limit, so a caller sets those after construction and before running the dialog.
// OnInitDialog then applies the icon, limit, caption and optional check box, and UpdateOKButton
// follows each edit.
constexpr LPCSTR kTemplateName = "IDDLG_COMMON_PROMPTER";
// The program's title in its string table.
constexpr UINT kAppTitleId = 0xE000;

// Empty text counts as blank, because the loop finds nothing to object to.
bool IsBlank(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A byte with the high bit set is a character of the code page, never blank.
    const bool white = c == ' ' || (c >= '\t' && c <= '\r');
    if (!white) return false;
  }
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCPrompterDlg, bxCDialog)
  ON_EN_UPDATE(BX_IDC_PROMPTER_EDIT, UpdateOKButton)
END_MESSAGE_MAP()

bxCPrompterDlg::bxCPrompterDlg(CWnd* parent) : bxCDialog(bxLibraryInstance(), kTemplateName, parent) {
  m_strCaption.LoadString(kAppTitleId);
  CommonInit();
}

bxCPrompterDlg::bxCPrompterDlg(LPCSTR prompt, LPCSTR caption, HICON icon, BOOL requireText, CWnd* parent)
    : bxCDialog(bxLibraryInstance(), kTemplateName, parent),
      m_strPrompt(prompt ? prompt : ""),
      m_hIcon(icon),
      m_bRequireText(requireText),
      m_strCaption(caption ? caption : "") {
  CommonInit();
}

bxCPrompterDlg::bxCPrompterDlg(UINT promptId, UINT captionId, UINT iconId, BOOL requireText, CWnd* parent)
    : bxCDialog(bxLibraryInstance(), kTemplateName, parent), m_bRequireText(requireText) {
  if (promptId) m_strPrompt.LoadString(promptId);
  m_strCaption.LoadString(captionId ? captionId : kAppTitleId);
  if (iconId) {
    const LPCSTR name = MAKEINTRESOURCE(iconId);
    m_hIcon = LoadIconA(AfxFindResourceHandle(name, RT_GROUP_ICON), name);
  }
  CommonInit();
}

void bxCPrompterDlg::CommonInit() {
  m_strValue.Empty();
  m_nTextLimit = 0;
  // An icon given by the caller is kept; the system icons stand in only for a null handle.
  if (!m_hIcon) m_hIcon = LoadIconA(0, IDI_QUESTION);
  if (!m_hIcon) m_hIcon = LoadIconA(0, IDI_WINLOGO);
}

void bxCPrompterDlg::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  DDX_Text(dx, BX_IDC_PROMPTER_EDIT, m_strValue);
  // The prompt passes through the same exchange, so saving reads it back from the control as well.
  DDX_Text(dx, BX_IDC_PROMPTER_PROMPT, m_strPrompt);
  DDX_Check(dx, BX_IDC_PROMPTER_CHECK, m_bChecked);
}

BOOL bxCPrompterDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  SendDlgItemMessage(BX_IDC_PROMPTER_ICON, STM_SETICON, static_cast<WPARAM>(m_hIcon));
  // A limit of 0 makes the edit control use its own maximum, so the default does not block typing.
  SendDlgItemMessage(BX_IDC_PROMPTER_EDIT, EM_LIMITTEXT, static_cast<WPARAM>(m_nTextLimit));
  SetWindowText(m_strCaption);
  // An untouched field sends no edit notification, so OK has to be set once here.
  UpdateOKButton();
  // The check box is shown and enabled only when it has been given a text.
  if (!m_strCheckText.IsEmpty()) {
    if (HWND check = ::GetDlgItem(m_hWnd, BX_IDC_PROMPTER_CHECK)) {
      ::SetWindowTextA(check, m_strCheckText);
      ::ShowWindow(check, SW_SHOW);
      ::EnableWindow(check, TRUE);
    }
  }
  return TRUE;
}

void bxCPrompterDlg::UpdateOKButton() {
  // Without the requirement OK is left as it is, even for empty text.
  if (!m_bRequireText) return;
  CString text;
  CWnd::GetDlgItemText(BX_IDC_PROMPTER_EDIT, text);
  if (HWND ok = ::GetDlgItem(m_hWnd, IDOK)) ::EnableWindow(ok, !IsBlank(text));
}
