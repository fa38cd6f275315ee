// A small document program made of the framework's classes, for the
// desktop test to drive with real input: a frame with a dockable toolbar
// over a view, File Open through the open dialog, and copy and paste of
// text. It reports what a person would see on its standard output: each
// message box ("BOX <text>"), pasted text ("PASTED <hex>"), and on Ctrl+D
// the places of its client area and toolbar ("PLACES ...").
#include <platform/afx.h>
#include <platform/afx/control_bars.h>
#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/user.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "paper_ids.h"

namespace {

class PaperDoc : public COleDocument {
  DECLARE_DYNCREATE(PaperDoc)
 public:
  PaperDoc() { EnableCompoundFile(); }
  void Serialize(CArchive& archive) override {
    if (archive.IsStoring()) archive << text;
    else archive >> text;
  }
  CString text;
};
IMPLEMENT_DYNCREATE(PaperDoc, COleDocument)

class PaperView : public CView {
  DECLARE_DYNCREATE(PaperView)
 public:
  void OnDraw(CDC* dc) override {
    CRect client;
    GetClientRect(&client);
    CBrush paper(RGB(250, 248, 236));
    dc->FillRect(client, &paper);
  }

 protected:
  afx_msg void OnCopy() {
    static const char copied[] = "caf\xE9 copied";
    COleDataSource source;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof copied);
    std::memcpy(GlobalLock(block), copied, sizeof copied);
    GlobalUnlock(block);
    source.CacheGlobalData(CF_TEXT, block);
    source.SetClipboard();
    std::printf("COPIED\n");
    std::fflush(stdout);
  }
  afx_msg void OnPaste() {
    COleDataObject data;
    data.AttachClipboard();
    const HGLOBAL block = data.GetGlobalData(CF_TEXT);
    std::string hex;
    if (const auto* text = block ? static_cast<const unsigned char*>(GlobalLock(block)) : nullptr) {
      for (const unsigned char* at = text; *at; ++at) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", *at);
        hex += digits;
      }
      GlobalUnlock(block);
      GlobalFree(block);
    }
    std::printf("PASTED %s\n", hex.c_str());
    std::fflush(stdout);
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PaperView, CView)
BEGIN_MESSAGE_MAP(PaperView, CView)
  ON_COMMAND(57634, OnCopy)
  ON_COMMAND(57637, OnPaste)
END_MESSAGE_MAP()

class PaperFrame : public CFrameWnd {
  DECLARE_DYNCREATE(PaperFrame)
 public:
  CToolBar tools;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    cs.x = 60;
    cs.y = 60;
    cs.cx = 480;
    cs.cy = 320;
    return CFrameWnd::PreCreateWindow(cs);
  }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    const UINT buttons[] = {57600, 57601, ID_SEPARATOR, 57634, 57637, ID_SEPARATOR, 57603};
    if (!tools.Create(this) || !tools.SetButtons(buttons, 7)) return -1;
    tools.SetWindowText("Standard");
    tools.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&tools, AFX_IDW_DOCKBAR_TOP);
    return 0;
  }
  // Where the client area and the toolbar are, and a point on the bar
  // that is no button, in screen coordinates.
  afx_msg void OnPlaces() {
    CRect client, bar, grip;
    GetClientRect(&client);
    ClientToScreen(&client);
    tools.GetWindowRect(&bar);
    tools.GetItemRect(2, &grip);
    tools.ClientToScreen(&grip);
    const CPoint middle = grip.CenterPoint();
    std::printf("PLACES %d %d %d %d %d %d %d %d %d %d %s\n", static_cast<int>(client.left), static_cast<int>(client.top),
                client.Width(), client.Height(), static_cast<int>(bar.left), static_cast<int>(bar.top), bar.Width(),
                bar.Height(), static_cast<int>(middle.x), static_cast<int>(middle.y),
                tools.IsFloating() ? "floating" : "docked");
    std::fflush(stdout);
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PaperFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(PaperFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_PAPER_PLACES, OnPlaces)
END_MESSAGE_MAP()

class PaperApp : public CWinApp {
 public:
  PaperApp() : CWinApp("Paper") {}
  BOOL InitInstance() override {
    AddDocTemplate(new CSingleDocTemplate(IDR_PAPER, RUNTIME_CLASS(PaperDoc), RUNTIME_CLASS(PaperFrame),
                                          RUNTIME_CLASS(PaperView)));
    OnFileNew();
    if (!m_pMainWnd) return FALSE;
    std::printf("READY\n");
    std::fflush(stdout);
    return TRUE;
  }
  int DoMessageBox(LPCSTR prompt, UINT type, UINT promptId) override {
    std::printf("BOX %s\n", prompt);
    std::fflush(stdout);
    return CWinApp::DoMessageBox(prompt, type, promptId);
  }

 protected:
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PaperApp, CWinApp)
  ON_COMMAND(57601, OnFileOpen)
END_MESSAGE_MAP()

PaperApp app;

}  // namespace

int main() {
  const HINSTANCE self = platform::ModuleForAddress(reinterpret_cast<const void*>(&app));
  return AfxWinMain(self, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
}
