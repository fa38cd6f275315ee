// The edit window's context menus: the edit menu over text and the bullet
// menu over a bullet, with their pictures, and the commands of both.
#include "errors/message_box.h"
#include "resources/engine_ids.h"
#include "text/txview.h"

#include <platform/core.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <vector>

namespace tx {
namespace {

constexpr char kBulletPictures[] = "bullet01.act";

// A character laid out at 14 points in a font, on a white bitmap of its
// bounds; 0 when it cannot be made.
HBITMAP Picture(qxTextContext* c, char ch, LONG font) {
  qxTextInstance* sample = txNewInstance(c);
  if (sample == nullptr) return 0;
  const char text[2] = {ch, '\0'};
  txReplaceSelection(sample, text);
  const txSelection all{1, 1, 1};
  txSetSelection(sample, &all);
  if (font != 0) txSetFont(sample, font);
  txSetFontSize(sample, 224);
  RECT bounds{};
  HBITMAP bitmap = 0;
  if (txGetTextBounds(sample, &bounds, 1) && bounds.right > bounds.left && bounds.bottom > bounds.top) {
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, bounds.right - bounds.left, bounds.bottom - bounds.top);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top, WHITENESS);
    txDrawOptions o{};
    o.dc = dc;
    o.flags = 0x20000;
    o.box = {0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    txDrawText(sample, &o);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(0, screen);
  }
  txDestroy(sample);
  return bitmap;
}

bool PicturesPresent() {
  char name[MAX_PATH] = {};
  std::copy(std::begin(kBulletPictures), std::end(kBulletPictures), name);
  return bxOpenEx(name, BXF_EXIST | BXF_RESOLVE) == 1;
}

// The stretch of equal non-zero link value around a position, as
// [first, last]; false outside links.
bool LinkAround(const qxTextInstance* t, LONG position, LONG* first, LONG* last) {
  const auto& runs = t->runs[kLinkRun];
  for (size_t i = 0; i < runs.size(); ++i) {
    const LONG from = std::max<LONG>(runs[i].position, 1);
    const LONG to = i + 1 < runs.size() ? runs[i + 1].position : t->End();
    if (runs[i].value != 0 && runs[i].value != kInherit && position >= from && position < to) {
      *first = from;
      *last = to - 1;
      return true;
    }
  }
  return false;
}

// Gives the paragraphs a bullet character, and a bullet font when one is
// named; each only where it differs.
void SetBullet(qxTextInstance* t, LONG ch, LONG font) {
  if (font != 0) {
    CharFormat format;
    txParagraphAttr(t, reinterpret_cast<LONG_PTR>(&format), 13 | 0x4000);
    if (format.font != font) {
      format.font = font;
      txParagraphAttr(t, reinterpret_cast<LONG_PTR>(&format), 13);
    }
  }
  if (txParagraphAttr(t, 0, 12 | 0x4000) == ch) return;
  txParagraphAttr(t, 0, 12 | 0x2000);
  if (txParagraphAttr(t, 0, 12 | 0x4000) != ch) txParagraphAttr(t, ch, 12);
}

}  // namespace

void ContextMenu(HWND window, qxTextInstance* t, LONG x, LONG y) {
  if (t->menuOpen) return;
  LONG position = 0;
  const LONG hit = txHitTest(t, x, y, &position);
  UINT id = 0;
  if (hit == 0 && position != 0) {
    LONG first = 0, last = 0;
    txSelection piece{};
    if (LinkAround(t, position, &first, &last)) {
      const txSelection link{first, last, 1};
      txSetSelection(t, &link);
    } else if (txFindPiece(t, 0x100, position, &piece)) {
      txSetSelection(t, &piece);
    } else {
      const txSelection caret{position, position, 0};
      txSetSelection(t, &caret);
    }
    id = ENG_IDM_TEXT_EDIT;
  } else if (hit == 1) {
    const txSelection caret{position, position, 0};
    txSetSelection(t, &caret);
    id = ENG_IDM_TEXT_BULLET;
  } else if (hit == 2) {
    txSelection paragraph{};
    if (txFindPiece(t, 0x400, position, &paragraph)) id = ENG_IDM_TEXT_EDIT;
  }
  if (id == 0) return;
  InvalidateRect(window, nullptr, FALSE);
  HMENU menu = LoadMenuA(engInstance(), MAKEINTRESOURCEA(id));
  if (menu == 0) return;
  HMENU popup = GetSubMenu(menu, 0);
  std::vector<HBITMAP> pictures;
  auto picture = [&](UINT item, char ch, LONG font) {
    if (HBITMAP bitmap = Picture(t->context, ch, font)) {
      pictures.push_back(bitmap);
      ModifyMenuA(popup, item, MF_BYCOMMAND | MF_BITMAP, item, reinterpret_cast<LPCSTR>(bitmap));
    }
  };
  if (id == ENG_IDM_TEXT_BULLET) {
    const LONG plain = DefaultFont(t->context);
    picture(ENG_ID_BULLET_DASH, '-', plain);
    picture(ENG_ID_BULLET_DOT, static_cast<char>(149), plain);
    const LONG symbol = txFindFont(t->context, reinterpret_cast<LPCSTR>(1));
    const bool present = symbol != 0 && PicturesPresent();
    for (UINT item = ENG_ID_BULLET_PICTURE; item < ENG_ID_BULLET_PICTURE + 10; ++item) {
      if (present) picture(item, static_cast<char>('A' + (item - ENG_ID_BULLET_PICTURE)), symbol);
      else DeleteMenu(popup, item, MF_BYCOMMAND);
    }
  } else {
    const bool selected = t->anchor != t->caret;
    EnableMenuItem(popup, ENG_ID_TEXT_CUT, selected ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(popup, ENG_ID_TEXT_COPY, selected ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(popup, ENG_ID_TEXT_PASTE, txPaste(nullptr) ? MF_ENABLED : MF_GRAYED);
  }
  POINT at{x, y};
  ClientToScreen(window, &at);
  t->menuOpen = true;
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
  // The window may have gone with its text while the menu was open.
  if (AsInstance(t) != nullptr) t->menuOpen = false;
  DestroyMenu(menu);
  for (HBITMAP bitmap : pictures) DeleteObject(bitmap);
  if (IsWindow(window)) SetFocus(window);
}

void MenuCommand(qxTextInstance* t, UINT id) {
  switch (id) {
    case ENG_ID_BULLET_NONE: SetBullet(t, 0, 0); break;
    case ENG_ID_BULLET_DASH: SetBullet(t, '-', 0); break;
    case ENG_ID_BULLET_DOT: SetBullet(t, 149, DefaultFont(t->context)); break;
    case ENG_ID_BULLET_MORE: NotifyHost(t, txNoticeBulletDialog); break;
    case ENG_ID_TEXT_CUT:
    case ENG_ID_TEXT_CUT2: txCut(t); break;
    case ENG_ID_TEXT_COPY:
    case ENG_ID_TEXT_COPY2: txCopy(t); break;
    case ENG_ID_TEXT_PASTE: txPaste(t); break;
    case ENG_ID_TEXT_INTERACTION: NotifyHost(t, txNoticeInteraction); break;
    case ENG_ID_TEXT_FONT:
    case ENG_ID_TEXT_FONT2: NotifyHost(t, txNoticeFontDialog); break;
    default:
      if (id >= ENG_ID_BULLET_PICTURE && id < ENG_ID_BULLET_PICTURE + 10) {
        const LONG symbol = txFindFont(t->context, reinterpret_cast<LPCSTR>(1));
        if (symbol != 0) SetBullet(t, 'A' + static_cast<LONG>(id - ENG_ID_BULLET_PICTURE), symbol);
      }
      break;
  }
  if (t->editWindow != 0) InvalidateRect(t->editWindow, nullptr, FALSE);
}

}  // namespace tx
