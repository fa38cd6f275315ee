// Data sources, data objects and drop targets inside the process, and the
// mouse loop of a drag.
#include <platform/afx/ole_data.h>

#include <platform/afx/document.h>
#include <platform/afx/wnd.h>
#include <platform/clipboard.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace {

HGLOBAL CopyBlock(HGLOBAL source) {
  const SIZE_T size = source ? GlobalSize(source) : 0;
  const void* from = size ? GlobalLock(source) : nullptr;
  if (!from) return 0;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  void* to = copy ? GlobalLock(copy) : nullptr;
  if (to) {
    std::memcpy(to, from, size);
    GlobalUnlock(copy);
  } else if (copy) {
    GlobalFree(copy);
    copy = 0;
  }
  GlobalUnlock(source);
  return copy;
}

void PutLong(BYTE* at, LONG value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(static_cast<DWORD>(value) >> (8 * i));
}

LONG GetLong(const BYTE* at) {
  return static_cast<LONG>(DWORD{at[0]} | DWORD{at[1]} << 8 | DWORD{at[2]} << 16 | DWORD{at[3]} << 24);
}

HGLOBAL BlockOf(const BYTE* header, size_t header_size, const std::vector<BYTE>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, header_size + bytes.size());
  auto* to = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
  if (!to) {
    if (block) GlobalFree(block);
    return 0;
  }
  if (header_size) std::memcpy(to, header, header_size);
  if (!bytes.empty()) std::memcpy(to + header_size, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// A clipboard handle of `format` as the block a data object hands out.
HGLOBAL BlockOfClipboardHandle(UINT format, HANDLE data) {
  if (format == CF_ENHMETAFILE) {
    const auto emf = static_cast<HENHMETAFILE>(data);
    std::vector<BYTE> bits(GetEnhMetaFileBits(emf, 0, nullptr));
    if (bits.empty() || GetEnhMetaFileBits(emf, static_cast<UINT>(bits.size()), bits.data()) != bits.size()) return 0;
    return BlockOf(nullptr, 0, bits);
  }
  if (format == CF_METAFILEPICT) {
    const auto* picture = data && GlobalSize(data) >= sizeof(METAFILEPICT) ? static_cast<const METAFILEPICT*>(GlobalLock(data))
                                                                          : nullptr;
    if (!picture) return 0;
    BYTE header[12];
    PutLong(header, picture->mm);
    PutLong(header + 4, picture->xExt);
    PutLong(header + 8, picture->yExt);
    std::vector<BYTE> bits(GetMetaFileBitsEx(picture->hMF, 0, nullptr));
    const bool read = !bits.empty() && GetMetaFileBitsEx(picture->hMF, static_cast<UINT>(bits.size()), bits.data()) == bits.size();
    GlobalUnlock(data);
    return read ? BlockOf(header, sizeof header, bits) : 0;
  }
  return CopyBlock(data);
}

// The handle the clipboard keeps for a data source's block.
HANDLE ClipboardHandleOfBlock(UINT format, HGLOBAL block) {
  if (format != CF_ENHMETAFILE && format != CF_METAFILEPICT) return CopyBlock(block);
  const SIZE_T size = GlobalSize(block);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (!bytes) return 0;
  HANDLE handle = 0;
  if (format == CF_ENHMETAFILE) {
    handle = SetEnhMetaFileBits(static_cast<UINT>(size), bytes);
  } else if (size > 12) {
    const HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(size - 12), bytes + 12);
    HGLOBAL picture = metafile ? GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT)) : 0;
    if (auto* to = picture ? static_cast<METAFILEPICT*>(GlobalLock(picture)) : nullptr) {
      *to = METAFILEPICT{GetLong(bytes), GetLong(bytes + 4), GetLong(bytes + 8), metafile};
      GlobalUnlock(picture);
      handle = picture;
    } else if (metafile) {
      DeleteMetaFile(metafile);
      if (picture) GlobalFree(picture);
    }
  }
  GlobalUnlock(block);
  return handle;
}

// Drop targets by window; a window's registration is its own.
std::map<HWND, COleDropTarget*>& Targets() {
  static std::map<HWND, COleDropTarget*> targets;
  return targets;
}

}  // namespace

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL data, LPFORMATETC) {
  if (!format || !data) return;
  auto it = std::find_if(formats_.begin(), formats_.end(), [format](const auto& e) { return e.first == format; });
  if (it != formats_.end()) {
    if (it->second != data) GlobalFree(it->second);
    it->second = data;
  } else {
    formats_.emplace_back(format, data);
  }
}

void COleDataSource::Empty() {
  for (auto& [format, data] : formats_) GlobalFree(data);
  formats_.clear();
}

BOOL COleDataSource::HasFormat(CLIPFORMAT format) const {
  return std::any_of(formats_.begin(), formats_.end(), [format](const auto& e) { return e.first == format; });
}

HGLOBAL COleDataSource::CopyGlobalData(CLIPFORMAT format) const {
  for (const auto& [held, data] : formats_)
    if (held == format) return CopyBlock(data);
  return 0;
}

void COleDataSource::SetClipboard() {
  if (!OpenClipboard(0)) return;
  EmptyClipboard();
  for (const auto& [format, data] : formats_)
    if (HANDLE handle = ClipboardHandleOfBlock(format, data); handle) SetClipboardData(format, handle);
  CloseClipboard();
}

DROPEFFECT AfxDropEffectOfKeys(DWORD keyState) {
  if ((keyState & MK_CONTROL) && (keyState & MK_SHIFT)) return DROPEFFECT_LINK;
  if (keyState & MK_CONTROL) return DROPEFFECT_COPY;
  return DROPEFFECT_MOVE;
}

namespace {

DWORD KeyState() {
  DWORD state = 0;
  if (GetKeyState(VK_CONTROL) < 0) state |= MK_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) state |= MK_SHIFT;
  if (GetKeyState(VK_LBUTTON) < 0) state |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) state |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) state |= MK_MBUTTON;
  if (GetKeyState(VK_MENU) < 0) state |= MK_ALT;
  return state;
}

// The registered target nearest above the window at the point.
COleDropTarget* TargetAt(POINT screen) {
  for (HWND window = WindowFromPoint(screen); window; window = GetParent(window))
    if (COleDropTarget* target = COleDropTarget::FromWindow(window)) return target;
  return nullptr;
}

CPoint ClientPoint(COleDropTarget* target, POINT screen) {
  POINT at = screen;
  ScreenToClient(target->GetWindow()->m_hWnd, &at);
  return CPoint(at);
}

}  // namespace

DROPEFFECT COleDataSource::DoDragDrop(DWORD allowed, LPCRECT startRect, COleDropSource* dropSource) {
  // The window under the mouse follows it for the whole drag, from where
  // the message that started it found the mouse.
  const DWORD started_at = GetMessagePos();
  POINT cursor{static_cast<SHORT>(LOWORD(started_at)), static_cast<SHORT>(HIWORD(started_at))};
  HWND tracker = GetCapture();
  if (!tracker) tracker = WindowFromPoint(cursor);
  if (!tracker) return DROPEFFECT_NONE;

  COleDropSource framework_source;
  COleDropSource& source = dropSource ? *dropSource : framework_source;
  if (startRect) {
    source.m_rectStartDrag = *startRect;
  } else {
    source.m_rectStartDrag = CRect(cursor, cursor);
    source.m_rectStartDrag.InflateRect(static_cast<int>(COleDropSource::nDragMinDist),
                                       static_cast<int>(COleDropSource::nDragMinDist));
  }
  source.m_bDragStarted = FALSE;
  if (!source.OnBeginDrag(CWnd::FromHandle(tracker))) return DROPEFFECT_NONE;
  source.m_bDragStarted = TRUE;
  SetCapture(tracker);

  COleDataObject data;
  data.Attach(this);
  COleDropTarget* current = nullptr;
  DROPEFFECT effect = DROPEFFECT_NONE;
  SCODE answer = S_OK;
  MSG msg{};
  // Asks the target under the point and notes what it would take.
  const auto track = [&](POINT screen, DWORD keys) {
    COleDropTarget* under = TargetAt(screen);
    if (under != current) {
      if (current) current->OnDragLeave(current->GetWindow());
      current = under;
      effect = current ? current->OnDragEnter(current->GetWindow(), &data, keys, ClientPoint(current, screen)) & allowed
                       : DROPEFFECT_NONE;
    } else if (current) {
      effect = current->OnDragOver(current->GetWindow(), &data, keys, ClientPoint(current, screen)) & allowed;
    }
    source.GiveFeedback(effect);
  };
  track(cursor, KeyState());
  // Asked once as the drag begins, with the buttons that began it.
  answer = source.QueryContinueDrag(FALSE, KeyState());
  while (answer == S_OK) {
    if (!GetMessageA(&msg, 0, 0, 0)) {
      // A quit ends the drag; the loop above must still see it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      answer = DRAGDROP_S_CANCEL;
      break;
    }
    const DWORD keys = KeyState();
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
      cursor = msg.pt;
      track(msg.pt, keys);
      continue;
    }
    const bool button = msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP ||
                        msg.message == WM_RBUTTONDOWN || msg.message == WM_RBUTTONUP ||
                        msg.message == WM_MBUTTONDOWN || msg.message == WM_MBUTTONUP;
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR;
    if (!button && !key) {
      DispatchMessageA(&msg);
      continue;
    }
    answer = source.QueryContinueDrag(msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE, keys);
    if (button) cursor = msg.pt;
    if (answer == S_OK && (msg.wParam == VK_CONTROL || msg.wParam == VK_SHIFT) && key) track(cursor, keys);
  }
  source.m_bDragStarted = FALSE;
  if (GetCapture() == tracker) ReleaseCapture();
  if (answer == DRAGDROP_S_DROP) track(cursor, KeyState());
  if (answer != DRAGDROP_S_DROP || !current || effect == DROPEFFECT_NONE) {
    if (current) current->OnDragLeave(current->GetWindow());
    return DROPEFFECT_NONE;
  }
  if (!current->OnDrop(current->GetWindow(), &data, effect, ClientPoint(current, cursor))) return DROPEFFECT_NONE;
  return effect;
}

void COleDataObject::Attach(COleDataSource* source) {
  Release();
  source_ = source;
}

BOOL COleDataObject::AttachClipboard() {
  Release();
  clipboard_ = true;
  return TRUE;
}

void COleDataObject::Release() {
  source_ = nullptr;
  clipboard_ = false;
  enumerated_.clear();
  next_ = 0;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, LPFORMATETC) {
  if (source_) return source_->HasFormat(format);
  return clipboard_ && IsClipboardFormatAvailable(format);
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, LPFORMATETC) {
  if (source_) return source_->CopyGlobalData(format);
  if (!clipboard_ || !OpenClipboard(0)) return 0;
  const HGLOBAL copy = BlockOfClipboardHandle(format, GetClipboardData(format));
  CloseClipboard();
  return copy;
}

void COleDataObject::BeginEnumFormats() {
  enumerated_.clear();
  next_ = 0;
  if (source_) {
    for (const auto& [format, data] : source_->Formats()) enumerated_.push_back(format);
  } else if (clipboard_ && OpenClipboard(0)) {
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
      enumerated_.push_back(format);
    CloseClipboard();
  }
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC format) {
  if (!format || next_ >= enumerated_.size()) return FALSE;
  *format = FORMATETC{enumerated_[next_++], nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  return TRUE;
}

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* window) {
  if (!window || !window->m_hWnd || Targets().count(window->m_hWnd)) return FALSE;
  Revoke();
  window_ = window;
  Targets()[window->m_hWnd] = this;
  return TRUE;
}

void COleDropTarget::Revoke() {
  for (auto it = Targets().begin(); it != Targets().end();)
    it = it->second == this ? Targets().erase(it) : std::next(it);
  window_ = nullptr;
}

COleDropTarget* COleDropTarget::FromWindow(HWND window) {
  auto it = Targets().find(window);
  // A window that went away keeps no target.
  if (it == Targets().end() || !IsWindow(window)) return nullptr;
  return it->second;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
  if (auto* view = dynamic_cast<CView*>(window)) return view->OnDragEnter(data, keyState, point);
  return AfxDropEffectOfKeys(keyState);
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
  if (auto* view = dynamic_cast<CView*>(window)) return view->OnDragOver(data, keyState, point);
  return AfxDropEffectOfKeys(keyState);
}

void COleDropTarget::OnDragLeave(CWnd* window) {
  if (auto* view = dynamic_cast<CView*>(window)) view->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) {
  if (auto* view = dynamic_cast<CView*>(window)) return view->OnDrop(data, effect, point);
  return TRUE;
}

DROPEFFECT CView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT CView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void CView::OnDragLeave() {}
BOOL CView::OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
