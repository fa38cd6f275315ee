// The assistant view: which topic fits the page or the selection, and the
// pane that shows it.
#include "shell/assistant_view.h"

#include <platform/afx/dc.h>
#include <platform/afx/exception.h>
#include <platform/modules.h>
#include <platform/user/richedit.h>
#include <qndul50/libload.h>
#include <qndul50/memory.h>
#include <qndul50/rollup.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/qndapp.h"
#include "frame/tab_view.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"

IMPLEMENT_DYNCREATE(bxCAssistantView, bxCQndView)

namespace {

// String 52030 + i belongs to kMasterTopics[i]: the name in string 52033 leads to topic 10. The 17
// entries cover strings 52030 to 52046, so strings and table must grow together.
constexpr UINT kFirstMasterName = 52030;
// The topics of the masters named by strings 52030 onwards.
constexpr LONG kMasterTopics[] = {-1, 10, 10, 10, 0, 0, 0, 1, 1, 0, 1, -1, -1, 2, 2, 0, 2};
constexpr DWORD kMasterLink = 0x0301;
// ChoosePageTopic looks for these types only, and TopicOfPlaceholder turns them into topics. A new
// type has to be added in both places.
constexpr DWORD kPlaceholderTypes[] = {0x010E, 0x0122, 0x0107, 0x0109, 0x0108};
constexpr COLORREF kPaleYellow = RGB(255, 255, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kIconBoxWidth = 60;
constexpr int kIconBoxHeight = 40;
constexpr POINT kIconAt{14, 4};
constexpr int kMargin = 4;
// The view's client area is this much taller than the text needs.
constexpr int kTextSlack = 12;
constexpr int kPreferredHeight = 100;

// Looks an entry up by ordinal at every use. The result is null without an application, a loaded
// extension library or such an entry, so callers test it before calling.
template <class Entry>
Entry ExtensionEntry(int ordinal) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || app->m_hExtensionLibrary == 0) return nullptr;
  return platform::ProcAs<Entry>(::GetProcAddress(app->m_hExtensionLibrary, QND_ORDINAL_NUMBER(ordinal)));
}

// The topic of a master's first placeholder item of this type.
LONG TopicOfPlaceholder(DWORD type) {
  switch (type) {
    case 0x0107:
    case 0x0122: return kAssistantChartPlaceholder;
    case 0x0108: return kAssistantTextPlaceholder;
    case 0x0109: return kAssistantPicturePlaceholder;
    case 0x010E: return kAssistantMoviePlaceholder;
    default: return kAssistantNoTopic;
  }
}

// The topic of a selection whose items are all of this type.
LONG TopicOfSelected(DWORD type) {
  switch (type) {
    case 0x0107:
    case 0x0122: return kAssistantCharts;
    case 0x0108: return kAssistantTexts;
    case 0x0109: return kAssistantPictures;
    case 0x010E: return kAssistantMovies;
    case 0x0110: return kAssistantButtons;
    default: return kAssistantNoTopic;
  }
}

// Shared by all views of the process. It stays FALSE after a failed load, so the next pane tries
// again.
BOOL g_bRichEditLoaded = FALSE;

}  // namespace

LONG bxAssistantTopicOfMaster(LPCSTR name) {
  if (name == nullptr) return kAssistantNoTopic;
  for (UINT i = 0; i < std::size(kMasterTopics); ++i) {
    CString entry;
    // The first missing or empty string ends the search, so the names must follow one another
    // without a gap.
    if (!entry.LoadString(kFirstMasterName + i) || entry.IsEmpty()) break;
    if (std::strcmp(entry, name) == 0) return kMasterTopics[i];
  }
  return kAssistantNoTopic;
}

// The pane.

bxCAssistantPane::~bxCAssistantPane() { Forget(); }

// Frees what the pane owns and resets each member, so it can run again without harm. m_nTopic is
// left alone; clearing m_bLoaded is what lets TakeTopic fetch the same topic again.
void bxCAssistantPane::Forget() {
  if (m_pText != nullptr) bxDisposPtr(m_pText);
  m_pText = nullptr;
  m_nLength = 0;
  if (m_hIcon != 0) ::DestroyIcon(m_hIcon);
  m_hIcon = 0;
  m_bLoaded = FALSE;
}

void bxCAssistantPane::TakeTopic(LONG topic) {
  // Only a topic that was really loaded is skipped. If its text did not come, the same topic is
  // tried again at the next call, even though its icon may be there.
  if (topic == m_nTopic && m_bLoaded) return;
  m_nTopic = topic;
  Forget();
  if (topic == kAssistantNoTopic) {
    m_bLoaded = TRUE;
  } else {
    if (auto icon = ExtensionEntry<bxAssistantIconEntry>(QND_ASSISTANT_ICON_ENTRY)) m_hIcon = icon(topic);
    if (auto text = ExtensionEntry<bxAssistantTextEntry>(QND_ASSISTANT_TEXT_ENTRY)) {
      void* block = nullptr;
      const LONG length = text(topic, &block);
      // The pane takes over the block and Forget releases it later. A block that comes without a
      // positive length is released at once.
      if (length > 0 && block != nullptr) {
        m_pText = block;
        m_nLength = length;
        m_bLoaded = TRUE;
      } else if (block != nullptr) {
        bxDisposPtr(block);
      }
    }
  }
  if (m_hWnd == 0) return;
  // Drawing is off while the text is replaced, which avoids flicker; Invalidate then has to ask
  // for the paint that was held back.
  SendMessage(WM_SETREDRAW, FALSE);
  StreamIn();
  // Makes the control send EN_REQUESTRESIZE to its parent, where the view's WM_NOTIFY case fits
  // the frame to the new text.
  SendMessage(EM_REQUESTRESIZE);
  SendMessage(WM_SETREDRAW, TRUE);
  Invalidate();
}

void bxCAssistantPane::StreamIn() {
  // The callback goes on from m_nRead, so it must be back at 0 before each stream.
  m_nRead = 0;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(this), 0, &bxCAssistantPane::ReadText};
  // Without a text the control is emptied: nothing is rich text.
  SendMessage(EM_STREAMIN, m_pText != nullptr ? SF_RTF : SF_TEXT, reinterpret_cast<LPARAM>(&stream));
}

// Copies the next piece of the text at each call. With a buffer of 4096 bytes, a text of 10000
// gives 4096, 4096, 1808 and then 0, which ends the stream. Without a text the first call already
// gives 0.
DWORD CALLBACK bxCAssistantPane::ReadText(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
  auto* pane = reinterpret_cast<bxCAssistantPane*>(cookie);
  const LONG n = pane->m_pText != nullptr ? std::clamp<LONG>(pane->m_nLength - pane->m_nRead, 0, size) : 0;
  if (n > 0) std::memcpy(buffer, static_cast<const BYTE*>(pane->m_pText) + pane->m_nRead, static_cast<size_t>(n));
  pane->m_nRead += n;
  *read = n;
  // Zero means no error; another value would make the control give up the stream.
  return 0;
}

void bxCAssistantPane::PaintIconBox() {
  CClientDC dc(this);
  dc.FillSolidRect(0, 0, kIconBoxWidth, kIconBoxHeight, kPaleYellow);
  if (m_hIcon != 0) ::DrawIcon(dc.m_hDC, kIconAt.x, kIconAt.y, m_hIcon);
}

LRESULT bxCAssistantPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Moves and clicks of the left and right buttons never reach the control, so the text cannot be
  // selected with them. Messages above this range, such as the wheel, still pass.
  if (message >= WM_MOUSEFIRST && message <= WM_RBUTTONDBLCLK) return 0;
  switch (message) {
    case WM_SETCURSOR:
      ::SetCursor(::LoadCursorA(0, IDC_ARROW));
      return TRUE;
    case WM_MOUSEACTIVATE:
      // The return value below drops the click and activates nothing, so the top-level window is
      // activated by hand.
      if (CWnd* top = GetTopLevelParent()) ::SetActiveWindow(top->m_hWnd);
      return MA_NOACTIVATEANDEAT;
    case WM_SETFOCUS:
      // wParam is the window that just lost the focus; it gets it straight back, so the pane does
      // not keep the keyboard.
      if (wParam != 0 && ::IsWindow(static_cast<HWND>(wParam))) ::SetFocus(static_cast<HWND>(wParam));
      return 0;
    case WM_PAINT:
      if (m_nTopic != kAssistantNoTopic) {
        CWnd::WindowProc(message, wParam, lParam);
      } else {
        CPaintDC paint(this);
        CRect client;
        GetClientRect(&client);
        paint.FillSolidRect(&client, kWhite);
      }
      // Comes after either way of painting, since both would cover the box. It draws through a
      // client DC because the paint cycle is over by then.
      PaintIconBox();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

// The view.

bxCAssistantView::bxCAssistantView() = default;

bxCAssistantView::~bxCAssistantView() { m_pane.TakeTopic(kAssistantNoTopic); }

BOOL bxCAssistantView::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  if (restoreSize != nullptr) *restoreSize = 0;
  if (key != nullptr) *key = "AssistantPos";
  return TRUE;
}

BOOL bxCAssistantView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!bxCQndView::PreCreateWindow(cs)) return FALSE;
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return TRUE;
}

// Each path returns TRUE, so WM_CREATE goes through even where the rich edit control cannot be
// had; LayOutPane checks for the missing window.
BOOL bxCAssistantView::CreatePane() {
  if (!g_bRichEditLoaded) {
    char name[] = "RICHED32.DLL";
    HMODULE module = 0;
    g_bRichEditLoaded = bxLoadLibrary(0, name, &module) != 0 && module != 0;
  }
  if (!g_bRichEditLoaded) return TRUE;  // the view lives on without its pane
  // Starts hidden and without a size; it is shown only after LayOutPane has placed it.
  HWND pane = ::CreateWindowExA(0, RICHEDIT_CLASSA, "", WS_CHILD | ES_MULTILINE, kMargin, kMargin, 0, 0, m_hWnd,
                                static_cast<HMENU>(bxCAssistantPane::kId), 0, nullptr);
  if (pane == 0 || !m_pane.SubclassWindow(pane)) return TRUE;
  m_pane.SendMessage(EM_SETBKGNDCOLOR, 0, kWhite);
  const LRESULT mask = m_pane.SendMessage(EM_GETEVENTMASK);
  // Adds to the events already asked for. Without this flag the control sends no EN_REQUESTRESIZE
  // and the frame would not follow the height of the text.
  m_pane.SendMessage(EM_SETEVENTMASK, 0, mask | ENM_REQUESTRESIZE);
  CRect client;
  GetClientRect(&client);
  LayOutPane(client.Width(), client.Height());
  m_pane.ShowWindow(SW_SHOWNA);
  return TRUE;
}

void bxCAssistantView::LayOutPane(int cx, int cy) {
  // The margin is taken off left, right and top, but not at the bottom: a client area of 312 by
  // 100 gives a pane of 304 by 96. Very small sizes stop at 0 instead of turning negative.
  if (m_pane.m_hWnd) m_pane.MoveWindow(kMargin, kMargin, std::max(0, cx - 2 * kMargin), std::max(0, cy - kMargin));
}

LRESULT bxCAssistantView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (bxCQndView::WindowProc(message, wParam, lParam) == -1) return -1;
      if (CWnd* frame = GetParent()) {
        POINT preferred{};
        // Asks its own BX_ROLLM_MINSIZE case, so the first size of the frame and its minimum come
        // from one place.
        SendMessage(BX_ROLLM_MINSIZE, 0, reinterpret_cast<LPARAM>(&preferred));
        frame->SetWindowPos(nullptr, 0, 0, preferred.x, preferred.y, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return CreatePane() ? 0 : -1;
    }
    case WM_SIZE:
      LayOutPane(LOWORD(lParam), HIWORD(lParam));
      break;
    case BX_ROLLM_MINSIZE: {
      auto* size = reinterpret_cast<POINT*>(lParam);
      if (size == nullptr) return 0;
      CClientDC dc(nullptr);
      // Three inches of the screen and 24 pixels: 312 at 96 pixels per inch.
      size->x = 3 * dc.GetDeviceCaps(LOGPIXELSX) + 24;
      size->y = kPreferredHeight;
      return 1;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header != nullptr && header->idFrom == bxCAssistantPane::kId && header->code == EN_REQUESTRESIZE) {
        const auto* request = reinterpret_cast<const REQRESIZE*>(lParam);
        if (CWnd* frame = GetParent()) {
          CRect outer, client;
          frame->GetWindowRect(&outer);
          GetClientRect(&client);
          // Adds the frame's own borders to the text: a text of 150 in a frame of 130 with a
          // client area of 100 gives 150 + 30 + 12 = 192. The width stays. The new size comes back
          // as WM_SIZE, which lays out the pane.
          const int height = (request->rc.bottom - request->rc.top) + outer.Height() - client.Height() + kTextSlack;
          frame->SetWindowPos(nullptr, 0, 0, outer.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return bxCQndView::WindowProc(message, wParam, lParam);
}

void bxCAssistantView::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, kWhite);
  // Fills the margin above the pane, so that this strip and the box drawn by PaintIconBox look
  // like one.
  dc->FillSolidRect(kMargin, 0, kIconBoxWidth, kMargin, kPaleYellow);
}

// A rolled-up frame is still visible as a window, so it is asked separately. A frame that is no
// rollup counts as shown once it is visible.
BOOL bxCAssistantView::IsFrameShown() {
  CWnd* frame = GetParent();
  if (frame == nullptr || !frame->IsWindowVisible()) return FALSE;
  auto* rollup = dynamic_cast<bxCRollupWnd*>(frame);
  return rollup == nullptr || !rollup->IsRolled();
}

void bxCAssistantView::SetTopic(LONG topic) {
  // An unchanged topic leaves m_bPageTopic as it was; only a change of topic clears it.
  if (topic == m_nTopic) return;
  m_nTopic = topic;
  // While the frame is hidden or rolled up, the topic is only noted and the pane fetches nothing.
  if (IsFrameShown()) {
    m_pane.TakeTopic(topic);
    Invalidate();
  }
  m_bPageTopic = FALSE;
}

bxCQndView* bxCAssistantView::SlideEditor() {
  bxCTabView* tabs = FindTabView();
  CView* current = tabs != nullptr ? tabs->GetCurrentView() : nullptr;
  const CRuntimeClass* editor = bxGetFixedViewClass(BX_VIEW_SLIDE);
  if (current == nullptr || editor == nullptr || !current->IsKindOf(editor)) return nullptr;
  return dynamic_cast<bxCQndView*>(current);
}

// Tries the master's name first and then its first placeholder of a known type. A page without a
// master gets the topic for an empty slide if it holds no items. Outside the slide editor, or on
// pages other than slides, there is no topic.
void bxCAssistantView::ChoosePageTopic() {
  LONG topic = kAssistantNoTopic;
  bxCQndView* editor = SlideEditor();
  qxObject* page = editor != nullptr && editor->GetPageKind() == qndPageSlides ? GetCurrentPage() : nullptr;
  if (page != nullptr) {
    qxObject* master = nullptr;
    if (qxGetLinkedObject(page, kMasterLink, &master) == qxOK && master != nullptr) {
      qxNameAttrs name{};
      name.nameState = qxStateValid;
      if (qxGetObjectName(master, &name) == qxOK) topic = bxAssistantTopicOfMaster(name.name);
      if (topic == kAssistantNoTopic) {
        try {
          bxCIterator walk;
          qxTypeFilter filter{0, kPlaceholderTypes, static_cast<LONG>(std::size(kPlaceholderTypes))};
          walk.filter = &filter;
          qxObject* item = nullptr;
          if (FindFirstObject(master, qxWalkAllItems, &walk, &item) == qxOK && item != nullptr)
            topic = TopicOfPlaceholder(TypeCodeOf(item));
        } catch (CException* e) {
          e->Delete();
          topic = kAssistantNoTopic;
        }
      }
    } else {
      bxCIterator walk;
      qxObject* item = nullptr;
      if (FindFirstObject(page, qxWalkAllItems, &walk, &item) != qxOK || item == nullptr) topic = kAssistantEmptySlide;
    }
  }
  SetTopic(topic);
  // Has to follow SetTopic, which clears the flag when the topic changes.
  if (topic != kAssistantNoTopic) m_bPageTopic = TRUE;
}

void bxCAssistantView::ChooseSelectionTopic() {
  bxCQndView* editor = SlideEditor();
  qxObject* selection = GetItemSelection();
  if (editor == nullptr || selection == nullptr) return;
  LONG topic = kAssistantNoTopic;
  DWORD shared = 0;
  bool mixed = false;
  bxCIterator walk;
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(selection, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item)) {
    const DWORD type = TypeCodeOf(item);
    // Compares each item with the one before and never resets `mixed`, so types 0x0108, 0x0109,
    // 0x0109 count as mixed although the last two agree.
    if (shared != 0 && type != shared) mixed = true;
    shared = type;
  }
  if (!mixed && shared != 0) topic = TopicOfSelected(shared);
  // A selection without a topic of its own does not push away the page's topic; that is chosen
  // afresh instead. If the pane was showing a selection's topic, it is cleared below.
  if (topic == kAssistantNoTopic && m_bPageTopic && editor->GetPageKind() == qndPageSlides) {
    ChoosePageTopic();
    return;
  }
  SetTopic(topic);
}

void bxCAssistantView::OnInitialUpdate() {
  // Reset before choosing, because SetTopic leaves the flag alone when the topic does not change.
  m_bPageTopic = FALSE;
  ChoosePageTopic();
  bxCQndView::OnInitialUpdate();
}

LRESULT bxCAssistantView::OnPageChanged(qxSelectionNotice* notice) {
  if (notice == nullptr) return 0;
  switch (ClassOfType(notice->type)) {
    // A cleared item selection names no kind: the page is what is left.
    case 0:
    case 0x0300: ChoosePageTopic(); break;
    case 0x0100: ChooseSelectionTopic(); break;
    default: break;
  }
  return 0;
}

void bxUseAssistantView() { bxSetPaneViewClass(QND_PANE_ASSISTANT, RUNTIME_CLASS(bxCAssistantView)); }
