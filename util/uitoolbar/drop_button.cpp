// The drop button: the current alternative's cell copied onto its toolbar
// button's image with a small black mark, and the popup of alternatives.
#include <qndul50/drawobjects.h>
#include <qndul50/toolbar.h>

#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <utility>

namespace {

bxCDropMenuTracker*& Tracker() {
  static bxCDropMenuTracker* tracker = nullptr;
  return tracker;
}

// A memory DC holding one bitmap for as long as it lives.
class BitmapDC {
 public:
  explicit BitmapDC(HBITMAP bitmap) : dc_(::CreateCompatibleDC(0)), old_(dc_ ? ::SelectObject(dc_, bitmap) : 0) {}
  ~BitmapDC() {
    if (!dc_) return;
    ::SelectObject(dc_, old_);
    ::DeleteDC(dc_);
  }
  BitmapDC(const BitmapDC&) = delete;
  BitmapDC& operator=(const BitmapDC&) = delete;
  HDC get() const { return old_ ? dc_ : 0; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

bxCDropMenuTracker* bxCDropButton::SetMenuTracker(bxCDropMenuTracker* tracker) {
  return std::exchange(Tracker(), tracker);
}

BOOL bxCDropButton::LoadBitmap(CBitmap& bitmap, LPCSTR name) {
  bxCSysColorBitmap loaded;
  if (!loaded.LoadBitmap(name)) return FALSE;
  bitmap.DeleteObject();
  return bitmap.Attach(loaded.Detach());
}

void bxCDropButton::Init(UINT command, CBitmap* bitmap, const UINT* commands, const int* cells, int count) {
  m_nCommand = command;
  m_pBitmap = bitmap;
  m_nCurrent = 0;
  count = std::max(count, 0);
  m_commands.assign(commands, commands ? commands + count : commands);
  m_cells.clear();
  for (int i = 0; cells && i < count && cells[i] != -1; ++i) m_cells.push_back(cells[i]);
  m_cells.push_back(-1);
  m_nCount = commands ? count : 0;
}

UINT bxCDropButton::GetCurCommand() const {
  return m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_commands.size()) ? m_commands[static_cast<size_t>(m_nCurrent)]
                                                                              : 0;
}

void bxCDropButton::SelectCommand(UINT command) {
  const auto found = std::find(m_commands.begin(), m_commands.end(), command);
  if (found != m_commands.end()) SelectIndex(static_cast<int>(found - m_commands.begin()));
}

void bxCDropButton::SelectIndex(int index) {
  if (index < 0 || index >= m_nCount) return;
  m_nCurrent = index;
  if (!m_pBitmap || !m_pBitmap->GetSafeHandle() || !m_pToolBar || !m_pToolBar->m_hWnd) return;
  const int button = m_pToolBar->CommandToIndex(m_nCommand);
  const HBITMAP well = m_pToolBar->GetImageWell();
  const int cell = index < static_cast<int>(m_cells.size()) ? m_cells[static_cast<size_t>(index)] : -1;
  if (button < 0 || !well || cell < 0) return;
  // Separators take no image: the slot is the button's place among buttons.
  int slot = button;
  for (int i = 0; i < button; ++i)
    if (m_pToolBar->GetButtonStyle(i) & TBBS_SEPARATOR) --slot;
  const int width = m_pToolBar->GetImageSize().cx;
  {
    BitmapDC source(static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()));
    BitmapDC target(well);
    if (!source.get() || !target.get()) return;
    ::BitBlt(target.get(), slot * width, 0, kCellWidth, kCellHeight, source.get(), cell * kCellWidth, 0, SRCCOPY);
    const int e = (slot + 1) * width;
    const POINT mark[] = {{e - 2, 14}, {e - 1, 13}, {e - 2, 12}};
    const HGDIOBJ pen = ::SelectObject(target.get(), ::GetStockObject(BLACK_PEN));
    const HGDIOBJ brush = ::SelectObject(target.get(), ::GetStockObject(BLACK_BRUSH));
    ::Polygon(target.get(), mark, 3);
    ::SelectObject(target.get(), brush);
    ::SelectObject(target.get(), pen);
  }
  m_pToolBar->SetBitmap(well);
}

BOOL bxCDropButton::ShowMenu() {
  if (!m_pBitmap || !m_pBitmap->GetSafeHandle() || !m_pToolBar || !m_pToolBar->m_hWnd || !Tracker()) return FALSE;
  RECT button{};
  m_pToolBar->GetItemRect(m_pToolBar->CommandToIndex(m_nCommand), &button);
  POINT at{button.right, button.top};
  m_pToolBar->ClientToScreen(&at);
  int chosen = -1;
  if (!Tracker()->Track({m_pBitmap, kCellWidth, m_nColumns, m_cells.data(), at},
                        chosen))
    return FALSE;
  const BOOL picked = chosen >= 0 && chosen < m_nCount;
  if (picked) SelectIndex(chosen);
  if (CWnd* owner = m_pToolBar->GetOwner())
    owner->SendMessage(WM_COMMAND, m_nCommand & 0xFFFF, 0);
  return picked;
}
