// bxCTabPage: a page of a paged dialog, with its title and the caption of
// its template.
#include <platform/core.h>
#include <qndul50/pagedialog.h>

#include <span>
#include <string>

// Creates a page from its dialog template, reads the template's caption for use as a title, and
// answers the calls made when a page is entered or left. GetTemplateCaption finds the resource and
// lets TemplateReader walk its bytes, so a title is available before the page has a window.
// OnKillActive validates the page's data and can thereby hold up a switch, while OnSetActive marks
// the page as shown.
IMPLEMENT_DYNAMIC(bxCTabPage, bxCDialog)

BEGIN_MESSAGE_MAP(bxCTabPage, bxCDialog)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// Reads a classic dialog template's caption: after the 18-byte head, the
// menu and class fields (0xFFFF and an id, or a UTF-16 string each).
class TemplateReader {
 public:
  explicit TemplateReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

  bool Caption(std::u16string& caption) {
    pos_ = 18;
    // The menu and class fields vary in length, so both must be walked to find where the caption
    // starts.
    if (!SkipField() || !SkipField()) return false;
    caption.clear();
    // Ends at the terminator or at the end of the data, keeping what was read up to there.
    for (WORD unit = 0; Word(unit) && unit != 0;) caption.push_back(static_cast<char16_t>(unit));
    return true;
  }

 private:
  bool Word(WORD& value) {
    if (pos_ + 2 > bytes_.size()) return false;
    // Low byte first: 0x41 0x00 gives 0x0041, the letter A.
    value = static_cast<WORD>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
    pos_ += 2;
    return true;
  }
  bool SkipField() {
    WORD unit = 0;
    if (!Word(unit)) return false;
    // The marker is followed by a single id, four bytes in all; a first word of 0 is an empty
    // field of two bytes.
    if (unit == 0xFFFF) return Word(unit);
    while (unit != 0)
      if (!Word(unit)) return false;
    return true;
  }

  std::span<const BYTE> bytes_;
  size_t pos_ = 0;
};

}  // namespace

bxCTabPage::bxCTabPage() = default;

bxCTabPage::bxCTabPage(UINT templateId, CWnd* parent) : bxCDialog(templateId, parent) {}

BOOL bxCTabPage::Create(CWnd* parent) {
  // A parent given to the constructor takes precedence over this one.
  if (!m_pParentWnd) m_pParentWnd = parent;
  if (!m_lpszTemplateName || !m_pParentWnd) return FALSE;
  return bxCDialog::Create(m_lpszTemplateName, m_pParentWnd);
}

void bxCTabPage::GetTemplateCaption(CString& caption) {
  caption = "";
  if (!m_lpszTemplateName) return;
  HINSTANCE instance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  HRSRC resource = FindResourceA(instance, m_lpszTemplateName, RT_DIALOG);
  if (!resource) return;
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(instance, resource)));
  if (!data) return;
  std::u16string wide;
  if (!TemplateReader({data, SizeofResource(instance, resource)}).Caption(wide) || wide.empty()) return;
  std::string text(wide.size() * 2 + 1, '\0');
  const int length = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(wide.c_str()), static_cast<int>(wide.size()), text.data(),
                                         static_cast<int>(text.size()), nullptr, nullptr);
  // With an explicit source length the count covers no terminator; a failed conversion returns 0
  // and leaves the caption empty.
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  caption = text.c_str();
}

BOOL bxCTabPage::IsInActiveWindow() {
  // Climbs through child windows to the first one without WS_CHILD and compares that with the
  // active window.
  HWND window = m_hWnd;
  while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) window = ::GetParent(window);
  return window != 0 && window == ::GetActiveWindow();
}

BOOL bxCTabPage::OnKillActive() { return UpdateData(TRUE); }

BOOL bxCTabPage::OnSetActive() {
  m_bShown = TRUE;
  return TRUE;
}

void bxCTabPage::OnClose() {
  // A page living inside a dialog passes the close request up instead of closing itself.
  if (GetStyle() & WS_CHILD) {
    ::SendMessageA(::GetParent(m_hWnd), WM_CLOSE, 0, 0);
    return;
  }
  Default();
}
