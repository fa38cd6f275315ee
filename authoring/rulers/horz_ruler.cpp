// The horizontal ruler: attached to the edited text, its indent and tab
// markers, and their dragging and editing.
#include "rulers/edit_tabstop_dlg.h"
#include "rulers/text_rulers.h"

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "notify/notifier.h"

#include <platform/afx/msg_map.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/text.h>
#include <qndul50/dibclass.h>
#include <qndul50/drawutils.h>
#include <qndul50/libresources.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(bxCHorzRulerWnd, bxCRulerWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_BXNOTIFY, OnNotifier)
END_MESSAGE_MAP()

namespace {

// The text engine object of a text item.
constexpr DWORD kLinkTextInstance = 1031;
// The markers' pictures: 8 by 12 pixels, kind n at x = 8n.
constexpr UINT kMarkerBitmap = 292;
constexpr int kMarkerWidth = 8;
constexpr int kMarkerHeight = 12;

// The unit code of a ruler's unit index, for the unit edit.
LONG UnitCodeOf(int unitIndex) {
  // Index 1 gives code 5 and index 2 gives code 3; an index outside 0 to 2 falls back to code 1.
  constexpr LONG kCodes[3] = {1, 5, 3};
  return unitIndex >= 0 && unitIndex < 3 ? kCodes[unitIndex] : 1;
}

bool IsTabKind(LONG kind) { return kind >= 1 && kind <= 4; }
bool IsIndentKind(LONG kind) { return kind >= kRulerLeftIndent && kind <= kRulerRightIndent; }

// Pixels of a length at a zoom (unit 3 with the zoom as its base).
int ZoomPixels(const qxMeasure& measure, int zoom) {
  qxMeasure screen{};
  qxConvertMeasure(&measure, qxUnitScreen, zoom, &screen);
  // The pixels are in the low word, and the high word holds the zoom. The cast to SHORT keeps the
  // sign: 0xFFF6 comes out as -10.
  return static_cast<SHORT>(screen.value & 0xFFFF);
}

}  // namespace

bxCHorzRulerWnd::bxCHorzRulerWnd(bxCQndTabView* owner) : bxCRulerWnd(FALSE), m_pOwner(owner) {
  static_cast<qxRulerFields&>(m_props) = {};
}

// The window goes while this object is whole, so that it leaves the notifier.
bxCHorzRulerWnd::~bxCHorzRulerWnd() {
  if (m_hWnd) DestroyWindow();
  DeleteMarkers();
}

// Returning -1 makes the creation of the window fail. Without a notifier the window is still made,
// but it then hears nothing of text editing and attaches only when Attach is called directly.
int bxCHorzRulerWnd::OnCreate(LPCREATESTRUCT cs) {
  if (bxCRulerWnd::OnCreate(cs) == -1) return -1;
  if (bxCNotifier* notifier = qndGetNotifier()) {
    if (notifier->Register(this, bxNotifyTextEditBegin) < 0 || notifier->Register(this, bxNotifyTextEditEnd) < 0)
      return -1;
    m_bRegistered = TRUE;
  }
  bxCLibraryResources fromLibrary;
  if (!m_markerBitmap.LoadBitmap(MAKEINTRESOURCEA(kMarkerBitmap))) return -1;
  return 0;
}

void bxCHorzRulerWnd::OnDestroy() {
  // A ruler that goes during a drag gives the accelerators back.
  if (m_nDragIndex >= 0) g_qndPreTranslate = m_bSavedPreTranslate;
  if (bxCNotifier* notifier = qndGetNotifier(); notifier && m_bRegistered) notifier->Unregister(this, -1);
  m_bRegistered = m_bWatchingFormat = FALSE;
  m_markerBitmap.DeleteObject();
  bxCRulerWnd::OnDestroy();
}

// ---- Extent and origin -------------------------------------------------

int bxCHorzRulerWnd::TextWidthValue() const {
  return bxMeasureToRulerValue(GetUnitIndex(), m_textWidth);
}

int bxCHorzRulerWnd::OriginShiftOf(int zoom) const { return m_pText ? ZoomPixels(m_textLeft, zoom) : 0; }

// The range is the text's width while a text is attached and the page's width otherwise. It stays
// 0 to 0 when there is no owner or the owner can't give the page's size.
void bxCHorzRulerWnd::GetPageRange(int* low, int* high) {
  *low = 0;
  *high = 0;
  if (m_pText) {
    *high = TextWidthValue();
    return;
  }
  qxMeasure width{}, height{};
  if (m_pOwner && m_pOwner->GetPageExtent(&width, &height)) *high = bxMeasureToRulerValue(GetUnitIndex(), width);
}

// The page edge is kept apart from the shift to the text's left side, so that SetZoom, Attach and
// Detach can work out the sum anew. With the edge at 20 and a shift of 50 the base ruler gets 70;
// after Detach it gets 20 again.
void bxCHorzRulerWnd::SetScrollPos(int position) {
  m_nPageEdge = position;
  bxCRulerWnd::SetScrollPos(position + m_nOriginShift);
}

void bxCHorzRulerWnd::SetZoom(int perMille) {
  bxCRulerWnd::SetZoom(perMille);
  // The shift is in pixels and so depends on the zoom. The last page edge is then applied again
  // with the new shift.
  m_nOriginShift = OriginShiftOf(perMille);
  bxCRulerWnd::SetScrollPos(m_nPageEdge + m_nOriginShift);
}

// ---- Attaching ---------------------------------------------------------

BOOL bxCHorzRulerWnd::Attach(qxObject* item) {
  if (m_nDragIndex >= 0) EndDrag(FALSE, POINT{});
  Detach();
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (!item || qxGetObjectGeometry(item, &geometry) != qxOK) return FALSE;
  m_pText = item;
  m_textLeft = geometry.frame[0];
  m_textWidth = geometry.frame[2];
  m_nOriginShift = OriginShiftOf(GetZoom());
  bxCRulerWnd::SetScrollPos(m_nPageEdge + m_nOriginShift);
  RecalcLayout(FALSE);

  // The entries must be freed before the call below fills the list again, since the list holds
  // plain pointers.
  DeleteMarkers();
  static_cast<qxRulerFields&>(m_props) = {};
  m_props.all = 1;
  qxObject* text = nullptr;
  if (qxGetLinkedObject(item, kLinkTextInstance, &text) != qxOK || !text ||
      qxGetObjectProperties(text, &m_props) != qxOK) {
    Detach();
    return FALSE;
  }
  // The indents stand where the current text format puts them.
  auto* doc = m_pOwner ? dynamic_cast<bxCQndDoc*>(m_pOwner->GetDocument()) : nullptr;
  qxTextFormat none{};
  // Without a document the format is empty, and which indents stay then rests on its states alone.
  ApplyIndents(doc ? doc->GetCurrentTextFormat() : none, TRUE);
  if (bxCNotifier* notifier = qndGetNotifier(); notifier && !m_bWatchingFormat)
    m_bWatchingFormat = notifier->Register(this, bxNotifyTextChanged) >= 0;
  if (m_hWnd) Invalidate(TRUE);
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->Invalidate(TRUE);
  return TRUE;
}

// Undoes Attach and may be called with nothing attached. The drag is ended first, because
// ForgetDrag still needs the marker list that DeleteMarkers empties.
void bxCHorzRulerWnd::Detach() {
  const BOOL wasAttached = m_pText != nullptr;
  if (m_nDragIndex >= 0) ForgetDrag();
  m_pText = nullptr;
  m_textLeft = m_textWidth = qxMeasure{1, 0};
  m_nOriginShift = 0;
  DeleteMarkers();
  if (bxCNotifier* notifier = qndGetNotifier(); notifier && m_bWatchingFormat) notifier->Unregister(this, bxNotifyTextChanged);
  m_bWatchingFormat = FALSE;
  bxCRulerWnd::SetScrollPos(m_nPageEdge);
  RecalcLayout(FALSE);
  // Attach calls this first, so going straight from one text to another also sets the corner box
  // back to kind 1.
  if (wasAttached && m_pOwner) {
    m_pOwner->SetTabMarkerKind(1);
    if (m_pOwner->m_hWnd) m_pOwner->Invalidate(TRUE);
  }
}

// Frees the entries, which the ruler owns. The raised generation tells OnLButtonDblClk, which
// waits on a dialog, that its index and entry pointer no longer hold.
void bxCHorzRulerWnd::DeleteMarkers() {
  ++m_nGeneration;
  for (POSITION at = m_props.entries.GetHeadPosition(); at != nullptr;)
    delete static_cast<qxRulerEntry*>(m_props.entries.GetNext(at));
  m_props.entries.RemoveAll();
  m_props.state = 0;
}

LRESULT bxCHorzRulerWnd::OnNotifier(WPARAM code, LPARAM record) {
  const auto* notification = reinterpret_cast<const bxCNotification*>(record);
  switch (static_cast<LONG>(code)) {
    case bxNotifyTextEditBegin:
      if (notification) Attach(reinterpret_cast<qxObject*>(notification->m_data));
      break;
    case bxNotifyTextEditEnd:
      if (m_pText) Detach();
      break;
    case bxNotifyTextChanged:
      // Format changes are passed over during a drag, so the marker being dragged is not moved
      // under the pointer.
      if (m_pText && m_nDragIndex < 0) {
        if (auto* doc = m_pOwner ? dynamic_cast<bxCQndDoc*>(m_pOwner->GetDocument()) : nullptr)
          ApplyIndents(doc->GetCurrentTextFormat(), FALSE);
      }
      break;
    default: break;
  }
  return 0;
}

// Moves the indent markers to where the format has them and notes each place in m_placedIndents,
// against which WriteBack later tells a moved indent from an unmoved one. An indent the format
// does not state is removed while attaching and left where it is afterwards.
void bxCHorzRulerWnd::ApplyIndents(const qxTextFormat& format, BOOL attaching) {
  // Counting down keeps the indexes still to come valid when an entry is removed.
  for (int i = static_cast<int>(m_props.entries.GetCount()) - 1; i >= 0; --i) {
    qxRulerEntry* entry = MarkerAt(i);
    if (!IsIndentKind(entry->kind)) continue;
    qxMeasure position{};
    BOOL known = FALSE;
    switch (entry->kind) {
      case kRulerFirstIndent:
        known = format.states[qxTfFirstIndent] == qxStateValid;
        qxConvertMeasure(&format.firstIndent, qxUnitInches, 0, &position);
        break;
      case kRulerRightIndent: {
        known = format.states[qxTfRightIndent] == qxStateValid;
        qxMeasure right{}, width{};
        qxConvertMeasure(&format.rightIndent, qxUnitInches, 0, &right);
        qxConvertMeasure(&m_textWidth, qxUnitInches, 0, &width);
        // The format measures the right indent from the text's right edge, the ruler from its
        // left. In a text 6 inches wide a right indent of 1 inch has its marker at 5. Both lengths
        // are brought to inches first so that they can be subtracted.
        position = qxMeasure{qxUnitInches, width.value - right.value};
        break;
      }
      default:
        known = format.states[qxTfLeftIndent] == qxStateValid;
        qxConvertMeasure(&format.leftIndent, qxUnitInches, 0, &position);
        break;
    }
    qxMeasure& placed = m_placedIndents[static_cast<size_t>(entry->kind - kRulerLeftIndent)];
    if (!known) {
      // The ruler shows no indent it cannot place, and so never writes it.
      if (attaching) {
        m_props.entries.RemoveAt(m_props.entries.FindIndex(i));
        delete entry;
      }
      continue;
    }
    // While attaching, an equal position is not skipped, because m_placedIndents still has to be
    // filled for the new text.
    if (!attaching && entry->position.unit == position.unit && entry->position.value == position.value) continue;
    // One repaint for the old place and one for the new, as RepaintMarker works from the entry's
    // current position.
    RepaintMarker(i);
    entry->position = placed = position;
    RepaintMarker(i);
  }
}

// ---- Markers -----------------------------------------------------------

qxRulerEntry* bxCHorzRulerWnd::MarkerAt(int index) const {
  POSITION at = index >= 0 ? m_props.entries.FindIndex(index) : nullptr;
  return at ? static_cast<qxRulerEntry*>(m_props.entries.GetAt(at)) : nullptr;
}

int bxCHorzRulerWnd::GetMarkCount() {
  return m_props.state == qxStateValid ? static_cast<int>(m_props.entries.GetCount()) : 0;
}

int bxCHorzRulerWnd::MarkerPixel(int index) {
  // During a drag the entry keeps its old position, and drawing, hit testing and repainting all
  // follow the dragged pixel through this method.
  if (index == m_nDragIndex && m_nDragPixel != -1) return m_nDragPixel;
  const qxRulerEntry* entry = MarkerAt(index);
  return entry ? UnitsToPixels(bxMeasureToRulerValue(GetUnitIndex(), entry->position)) : -1;
}

// Gives the part of the ruler in which a marker can be hit. Tab stops and the left indent take the
// lower half and the first-line indent the upper, so two indents at one place can both be grasped.
// With the marker at x = 100 a left tab spans 96 + 4 = 100 to 104, a right tab 96 to 100 and a
// centered one 96 to 104.
BOOL bxCHorzRulerWnd::GetMarkRect(const RECT& ruler, int index, RECT* rect) {
  const qxRulerEntry* entry = MarkerAt(index);
  if (!entry || !rect) return FALSE;
  const int x = ruler.left + MarkerPixel(index);
  CRect r(x - kMarkerWidth / 2, ruler.top + 4, x + kMarkerWidth / 2, ruler.bottom - 2);
  const int middleY = (r.top + r.bottom) / 2;
  const LONG kind = entry->kind;
  if (IsTabKind(kind) || kind == kRulerLeftIndent) r.top = middleY;
  else if (kind == kRulerFirstIndent) r.bottom = middleY;
  if (kind == 1 || kind == kRulerLeftIndent || kind == kRulerFirstIndent) r.left = x;
  else if (kind == 2 || kind == kRulerRightIndent) r.right = x;
  *rect = r;
  return TRUE;
}

void bxCHorzRulerWnd::DrawMark(CDC* dc, const RECT& ruler, int index) {
  const qxRulerEntry* entry = MarkerAt(index);
  if (!entry || !m_markerBitmap.m_hObject || entry->kind < 1 || entry->kind > 7) return;
  CDC source;
  COLORREF background = RGB(192, 192, 192);
  if (source.CreateCompatibleDC(dc)) {
    CBitmap* old = source.SelectObject(&m_markerBitmap);
    // The picture's top left pixel gives the color to leave out. The bitmap is then selected out
    // again, since GDI allows a bitmap in only one device context at a time.
    background = ::GetPixel(source.m_hDC, 0, 0);
    source.SelectObject(old);
  }
  const int x = ruler.left + MarkerPixel(index) - kMarkerWidth / 2;
  const int y = ruler.top + (ruler.bottom - ruler.top - kMarkerHeight) / 2 + 1;
  bxCDib::DrawTransparentBitmap(dc->m_hDC, x, y, static_cast<HBITMAP>(m_markerBitmap.m_hObject), background,
                                static_cast<int>(entry->kind) * kMarkerWidth, 0, kMarkerWidth, kMarkerHeight);
}

void bxCHorzRulerWnd::RepaintMarker(int index) {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  RECT r{};
  if (!GetMarkRect(client, index, &r)) return;
  // The whole picture, which is taller than the hit rectangle.
  const int x = MarkerPixel(index);
  CRect picture(x - kMarkerWidth / 2 - 1, client.top, x + kMarkerWidth / 2 + 1, client.bottom);
  InvalidateRect(&picture, TRUE);
}

// ---- Pressing and dragging --------------------------------------------

BOOL bxCHorzRulerWnd::InTextSpan(POINT point) {
  CRect client;
  GetClientRect(&client);
  const int left = UnitsToPixels(0);
  // The end pixel itself counts, and so do four pixels below the ruler, so a slightly low release
  // does not remove a tab stop.
  const int right = UnitsToPixels(TextWidthValue()) + 1;
  return point.x >= left && point.x <= right && point.y >= client.top && point.y < client.bottom + 4;
}

int bxCHorzRulerWnd::HitMarker(POINT point) {
  CRect client;
  GetClientRect(&client);
  // The last drawn is on top.
  for (int i = GetMarkCount() - 1; i >= 0; --i) {
    RECT r{};
    if (GetMarkRect(client, i, &r) && ::PtInRect(&r, point)) return i;
  }
  return -1;
}

// Turns a pixel into a ruler value, rounded to the nearest tick unless free is set. With a label
// step of 1000 and 4 subdivisions the tick is 250: 380 becomes (380 + 125) / 250 = 2 ticks, or
// 500, and 370 becomes 250. Negative values are rounded by their size, so -380 becomes -500.
int bxCHorzRulerWnd::DragValue(int x, BOOL free) {
  int value = PixelsToUnits(x);
  if (!free && GetLabelStep() > 0) {
    const int tick = std::max(GetLabelStep() / GetSubdivisions(), 1);
    const int half = tick / 2;
    value = (value >= 0 ? (value + half) / tick : -((-value + half) / tick)) * tick;
  }
  const qxRulerEntry* entry = MarkerAt(m_nDragIndex);
  // Indents are held within the text's width. Tab stops are not, as dragging one out of the text
  // is how it is removed.
  if (entry && IsIndentKind(entry->kind)) value = std::clamp(value, 0, std::max(TextWidthValue(), 0));
  return value;
}

// Draws the upright guide line in the current view by XOR: a second call with the same x takes the
// line away. Calls must therefore come in pairs, and m_nGuideX holds the x of the line now
// showing, or -1 for none.
void bxCHorzRulerWnd::DrawGuide(int x) {
  CView* child = m_pOwner ? m_pOwner->GetCurrentView() : nullptr;
  if (!child || !child->m_hWnd || x < 0) return;
  POINT at{x, 0};
  ClientToScreen(&at);
  child->ScreenToClient(&at);
  CRect client;
  child->GetClientRect(&client);
  CClientDC dc(child);
  bxCRect(at.x, client.top, at.x, client.bottom).DrawXorLine(&dc);
}

void bxCHorzRulerWnd::BeginDrag(int index, int x, BOOL free) {
  qxRulerEntry* entry = MarkerAt(index);
  if (!entry) return;
  // The index must be set before DragValue is called, which looks up the dragged entry through it
  // to hold indents within the text.
  m_nDragIndex = index;
  m_dragStart = entry->position;
  m_bDragMoved = FALSE;
  m_nDragValue = DragValue(x, free);
  m_nDragPixel = UnitsToPixels(m_nDragValue);
  SetCapture();
  // The program's accelerators rest during the drag, and Escape reaches
  // the ruler; the edited text keeps its editor, since the focus stays
  // inside the tabbed view.
  m_bSavedPreTranslate = g_qndPreTranslate;
  g_qndPreTranslate = FALSE;
  SetFocus();
  RepaintMarker(index);
  m_nGuideX = m_nDragPixel;
  DrawGuide(m_nGuideX);
}

void bxCHorzRulerWnd::DragTo(int x, BOOL free) {
  const int value = DragValue(x, free);
  const int pixel = UnitsToPixels(value);
  // Movement within one tick changes nothing and leaves m_bDragMoved FALSE, which the right button
  // and Escape look at.
  if (value == m_nDragValue && pixel == m_nDragPixel) return;
  m_bDragMoved = TRUE;
  // The old guide and the marker's old place are dealt with before the drag values change, since
  // both are found from those values.
  DrawGuide(m_nGuideX);
  RepaintMarker(m_nDragIndex);
  m_nDragValue = value;
  m_nDragPixel = pixel;
  RepaintMarker(m_nDragIndex);
  m_nGuideX = pixel;
  DrawGuide(m_nGuideX);
}

// Ends a drag without writing to the text: it gives back the accelerators, the guide, the capture
// and the focus. With the index and pixel cleared, the repaint falls on the entry's own position,
// where the marker shows again.
void bxCHorzRulerWnd::ForgetDrag() {
  const int index = m_nDragIndex;
  if (index >= 0) g_qndPreTranslate = m_bSavedPreTranslate;
  DrawGuide(m_nGuideX);
  m_nGuideX = -1;
  m_nDragIndex = -1;
  m_nDragPixel = -1;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  RepaintMarker(index);
  // A tab stop made by this press was never written: it goes with the drag.
  if (m_bDragNew) {
    if (POSITION at = m_props.entries.FindIndex(index)) {
      delete static_cast<qxRulerEntry*>(m_props.entries.GetAt(at));
      m_props.entries.RemoveAt(at);
    }
  }
  m_bDragNew = FALSE;
  if (CView* child = m_pOwner ? m_pOwner->GetCurrentView() : nullptr) child->SetFocus();
}

// Ends a drag and, with commit set, writes the result to the text. Without it the marker goes back
// to its start, and a tab stop made by this press is deleted by ForgetDrag.
void bxCHorzRulerWnd::EndDrag(BOOL commit, POINT release) {
  const int index = m_nDragIndex;
  qxRulerEntry* entry = MarkerAt(index);
  if (!entry) {
    ForgetDrag();
    return;
  }
  if (!commit) {
    entry->position = m_dragStart;
    ForgetDrag();
    return;
  }
  // Both the snapped place and the pointer itself must lie in the span. This is worked out now
  // because ForgetDrag clears m_nDragPixel.
  const BOOL inside = InTextSpan(POINT{m_nDragPixel, release.y}) && InTextSpan(release);
  const int value = m_nDragValue;
  // Marks the dragged place for painting while m_nDragPixel still holds it.
  RepaintMarker(index);
  // Cleared before ForgetDrag, which would otherwise delete the new entry that is used below.
  m_bDragNew = FALSE;
  ForgetDrag();
  if (IsTabKind(entry->kind) && !inside) {
    m_props.entries.RemoveAt(m_props.entries.FindIndex(index));
    delete entry;
  } else {
    entry->position = bxRulerValueToMeasure(GetUnitIndex(), value);
    RepaintMarker(index);
  }
  WriteBack();
}

void bxCHorzRulerWnd::WriteBack() {
  qxObject* text = nullptr;
  if (!m_pText || qxGetLinkedObject(m_pText, kLinkTextInstance, &text) != qxOK || !text) return;
  // Every tab stop, and only the indents that moved: an indent written
  // back unmoved would still be taken as one the user set.
  qxRulerProps changed;
  static_cast<qxRulerFields&>(changed) = {};
  changed.state = qxStateValid;
  for (POSITION at = m_props.entries.GetHeadPosition(); at != nullptr;) {
    auto* entry = static_cast<qxRulerEntry*>(m_props.entries.GetNext(at));
    if (IsIndentKind(entry->kind)) {
      qxMeasure& placed = m_placedIndents[static_cast<size_t>(entry->kind - kRulerLeftIndent)];
      if (entry->position.unit == placed.unit && entry->position.value == placed.value) continue;
      // The new place becomes the one to compare with, so a later change to a tab stop does not
      // send this indent again.
      placed = entry->position;
    }
    changed.entries.AddTail(entry);
  }
  qxSetObjectProperties(text, &changed);
  // The entries are only borrowed from m_props, which still owns them, so the list is emptied
  // without deleting them.
  changed.entries.RemoveAll();
}

// A press on a marker starts dragging it, and a press on an empty place in the text's span makes a
// tab stop and drags that. Holding Ctrl turns the snapping off. The text is written only when the
// drag ends, so a plain click adds its tab stop on the button's release.
void bxCHorzRulerWnd::OnLButtonDown(UINT flags, POINT point) {
  if (!m_pText || m_props.state != qxStateValid || !InTextSpan(point)) {
    Default();
    return;
  }
  int index = HitMarker(point);
  if (index < 0) {
    // A new tab stop of the corner box's kind where the click was.
    const qxMeasure position = qxMeasure{qxUnitScreen, static_cast<LONG>((static_cast<DWORD>(GetZoom()) << 16) |
                                                                         (static_cast<WORD>(point.x - UnitsToPixels(0))))};
    qxMeasure inches{};
    // A screen measure has the zoom in its high word and the pixels in its low word: 96 pixels at
    // zoom 1000 are 0x03E80060. This position only starts the drag; EndDrag replaces it with the
    // snapped value.
    qxConvertMeasure(&position, qxUnitInches, 0, &inches);
    auto* entry = new qxRulerEntry{inches, m_pOwner ? m_pOwner->GetTabMarkerKind() : 1, 0, " "};
    m_props.entries.AddTail(entry);
    index = static_cast<int>(m_props.entries.GetCount()) - 1;
    BeginDrag(index, point.x, (flags & MK_CONTROL) != 0);
    m_bDragNew = TRUE;
    return;
  }
  BeginDrag(index, point.x, (flags & MK_CONTROL) != 0);
}

void bxCHorzRulerWnd::OnMouseMove(UINT flags, POINT point) {
  if (m_nDragIndex < 0) {
    Default();
    return;
  }
  DragTo(point.x, (flags & MK_CONTROL) != 0);
}

void bxCHorzRulerWnd::OnLButtonUp(UINT, POINT point) {
  if (m_nDragIndex < 0) {
    Default();
    return;
  }
  EndDrag(TRUE, point);
}

// A right press during a drag commits it if the marker has moved and drops it if not.
void bxCHorzRulerWnd::OnRButtonDown(UINT, POINT point) {
  if (m_nDragIndex >= 0) {
    if (m_bDragMoved) {
      EndDrag(TRUE, point);
    } else {
      ForgetDrag();
    }
  }
  Default();
}

// Any key ends a drag with nothing written, and the key still goes on to the default handling.
void bxCHorzRulerWnd::OnKeyDown(UINT key, UINT, UINT) {
  if (m_nDragIndex >= 0) {
    if (key == VK_ESCAPE && m_bDragMoved) EndDrag(FALSE, POINT{});
    else ForgetDrag();
  }
  Default();
}

// ---- Edit Tabstop ------------------------------------------------------

INT_PTR bxCHorzRulerWnd::RunTabstopDialog(bxCEditTabstopDlg& dialog) { return dialog.DoModal(); }

void bxCHorzRulerWnd::OnLButtonDblClk(UINT, POINT point) {
  if (!m_pText) {
    Default();
    return;
  }
  // Windows sends the double-click message in place of the second press, so the first click has
  // already run its course. On an empty place it may have made the tab stop that is found here.
  if (m_nDragIndex >= 0) ForgetDrag();
  const int index = HitMarker(point);
  qxRulerEntry* entry = MarkerAt(index);
  if (!entry || !IsTabKind(entry->kind)) return;
  bxCEditTabstopDlg dialog(this);
  dialog.m_units = UnitCodeOf(GetUnitIndex());
  dialog.m_textWidth = m_textWidth;
  dialog.m_offset = entry->position;
  dialog.m_kind = entry->kind;
  // Only the first character of the leader is shown, and on OK the leader becomes the one
  // character chosen.
  dialog.m_filler = entry->leader.IsEmpty() ? ' ' : entry->leader[0];
  // The focus waits on the ruler, inside the tabbed view, while the dialog
  // is open, so that the edited text keeps its editor.
  SetFocus();
  const unsigned generation = m_nGeneration;
  const INT_PTR answer = RunTabstopDialog(dialog);
  // Editing may have ended while the dialog was open: the markers are gone.
  if (generation != m_nGeneration || !(entry = MarkerAt(index))) return;
  if (answer == IDOK) {
    RepaintMarker(index);
    entry->kind = dialog.m_kind;
    entry->position = dialog.m_offset;
    entry->leader = CString(dialog.m_filler, 1);
    WriteBack();
    RepaintMarker(index);
  }
  if (CView* child = m_pOwner ? m_pOwner->GetCurrentView() : nullptr) child->SetFocus();
}
