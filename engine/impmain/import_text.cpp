// The text slots of the import service table: new texts, their contents and
// selection, character and paragraph attributes of the selection or of a
// paragraph style, tabs, anchoring, the text's layout and document fonts.
#include <platform/core.h>
#include <platform/gdi.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "impmain/impmain.h"
#include "model/item_text.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "text/txobject.h"
#include "text/txengine.h"
#include "text/txrecords.h"
#include "text/txview.h"

namespace {

constexpr LONG kNoMemory = 2100;
constexpr LONG kMissing = 2200;
// Display flags of a new imported text: wrapped at its layout width, no
// scroll offset, growing in height, no vertical scrolling.
constexpr DWORD kImportDisplay = 0x74;
constexpr DWORD kWrapAtWidth = 0x40;
// Layout flags: laid out when first drawn, not again on a style change.
constexpr DWORD kDeferredLayout = 0x41;
constexpr DWORD kVerticalAnchors = 0x0A;
constexpr LONG kBodyStyle = 5;
// A style written by a plug-in is stamped as changed by this much.
constexpr LONG kStampStep = 837;

// The attribute codes plug-ins name.
enum Code : LONG {
  kFont = 1, kSize, kAlignment, kStyleBits, kParaSpacing, kCharSpacing, kLineSpacing, kColor,
  kBulletFont, kBulletSize, kBulletColor, kBulletChar, kBulletBits, kLeftIndent, kFirstIndent, kRightIndent,
};
// The text engine's paragraph attribute codes.
constexpr LONG kTxSpaceAfter = 5;
constexpr LONG kTxCharSpacing = 6;
constexpr LONG kTxLineSpacing = 7;
constexpr LONG kTxRightIndent = 9;
constexpr LONG kTxLeftIndent = 10;
constexpr LONG kTxFirstIndent = 11;
constexpr LONG kTxBulletChar = 12;
constexpr LONG kTxBulletFormat = 13;
constexpr LONG kTxQuery = 0x4000;

tx::qxTextInstance* Instance(qxObject* instance) { return tx::AsInstance(instance); }

// 16.16 points as sixteenths of a point; a negative value is a percentage of `current`.
LONG SizeOf(LONG value, LONG current) {
  const int64_t size = value < 0 ? int64_t{current} * -int64_t{value} / 100 : value >> 12;
  return static_cast<LONG>(std::clamp<int64_t>(size, tx::kMinSize, tx::kMaxSize));
}

// Bold, italic and underline stay; shadow and emboss move to the engine's bits.
LONG StyleBitsOf(LONG bits) { return (bits & 7) | ((bits & 0x10) != 0 ? 0x80 : 0) | ((bits & 0x200) != 0 ? 0x40 : 0); }

LONG AlignmentOf(LONG value) { return value == 1 ? 3 : value == 2 ? 2 : value == 3 ? 4 : 1; }

// Points as 16.16 inches.
LONG IndentOf(LONG points) { return MulDiv(points, 65536, 72); }

LONG SpacingOf(LONG offset) { return offset + 100; }

// A colour record as the colour reference of the record's colour table; -1 without one.
LONG ColorReference(qxObject* record, const qxImportColor* color) {
  if (color == nullptr) return -1;
  qxColor c{};
  std::memcpy(&c, color, sizeof c);
  const LONG link = c.link & 0x1F;
  return txAddColor(record, RGB(c.red, c.green, c.blue), link >= 1 && link <= 24 ? link : 0);
}

// The selection's current size, in sixteenths.
LONG SelectionSize(tx::qxTextInstance* t) {
  txSelection sel{};
  txGetSelection(t, &sel);
  tx::CharFormat format;
  txGetFormatAt(t, sel.start, 0, &format, nullptr);
  return format.size;
}

void SetBulletFormat(tx::qxTextInstance* t, LONG code, LONG_PTR value) {
  tx::CharFormat bullet;
  txParagraphAttr(t, reinterpret_cast<LONG_PTR>(&bullet), kTxBulletFormat | kTxQuery);
  switch (code) {
    case kBulletFont:
      if (value == 0) return;
      bullet.font = static_cast<LONG>(value);
      break;
    case kBulletSize: bullet.size = SizeOf(static_cast<LONG>(value), bullet.size); break;
    case kBulletColor: {
      const LONG reference = ColorReference(reinterpret_cast<qxObject*>(t), reinterpret_cast<const qxImportColor*>(value));
      if (reference < 0) return;
      bullet.color = reference;
      break;
    }
    default: bullet.attrs = StyleBitsOf(static_cast<LONG>(value)); break;
  }
  txParagraphAttr(t, reinterpret_cast<LONG_PTR>(&bullet), kTxBulletFormat);
}

// One attribute code on the instance's selection.
void ApplyToSelection(qxObject* instance, LONG code, LONG_PTR value) {
  tx::qxTextInstance* t = Instance(instance);
  if (t == nullptr) return;
  const LONG v = static_cast<LONG>(value);
  switch (code) {
    case kFont:
      if (v != 0) txSetFont(instance, v);
      break;
    case kSize: txSetFontSize(instance, SizeOf(v, SelectionSize(t))); break;
    case kAlignment: txParagraphAttr(t, 0, AlignmentOf(v)); break;
    case kStyleBits: txSetRunAttr(instance, StyleBitsOf(v), 2047); break;
    case kParaSpacing: txParagraphAttr(t, SpacingOf(v), kTxSpaceAfter); break;
    case kCharSpacing: txParagraphAttr(t, SpacingOf(v), kTxCharSpacing); break;
    case kLineSpacing: txParagraphAttr(t, SpacingOf(v), kTxLineSpacing); break;
    case kColor: {
      qxColor c{};
      if (value == 0) return;
      std::memcpy(&c, reinterpret_cast<const qxImportColor*>(value), sizeof c);
      txSetTextColor(instance, &c, 4);
      break;
    }
    case kBulletChar: txParagraphAttr(t, v & 0xFF, kTxBulletChar); break;
    case kBulletFont:
    case kBulletSize:
    case kBulletColor:
    case kBulletBits: SetBulletFormat(t, code, value); break;
    case kLeftIndent:
      txParagraphAttr(t, IndentOf(v), kTxLeftIndent);
      txParagraphAttr(t, IndentOf(v), kTxFirstIndent);
      break;
    case kFirstIndent: txParagraphAttr(t, IndentOf(v), kTxFirstIndent); break;
    case kRightIndent: txParagraphAttr(t, IndentOf(v), kTxRightIndent); break;
    default: break;
  }
}

// One attribute code written into a paragraph style of `owner` (an instance
// or a context), marking the style changed.
void ApplyToStyle(qxObject* owner, tx::Style& s, LONG code, LONG_PTR value) {
  const LONG v = static_cast<LONG>(value);
  const auto* color = reinterpret_cast<const qxImportColor*>(value);
  switch (code) {
    case kFont:
      if (v == 0) return;
      s.format.font = v;
      s.defines |= 1;
      break;
    case kSize:
      s.format.size = SizeOf(v, s.format.size);
      s.defines |= 2;
      break;
    case kAlignment: s.alignment = (s.alignment & ~7) | AlignmentOf(v); break;
    case kStyleBits:
      s.format.attrs = StyleBitsOf(v);
      s.defines |= 4;
      break;
    case kParaSpacing: s.spaceAfter = SpacingOf(v); break;
    case kCharSpacing: s.charSpacing = SpacingOf(v); break;
    case kLineSpacing: s.lineSpacing = SpacingOf(v); break;
    case kColor: {
      const LONG reference = ColorReference(owner, color);
      if (reference < 0) return;
      s.format.color = reference;
      s.defines |= 8;
      break;
    }
    case kBulletFont:
      if (v == 0) return;
      s.bulletFormat.font = v;
      break;
    case kBulletSize: s.bulletFormat.size = SizeOf(v, s.bulletFormat.size); break;
    case kBulletColor: {
      const LONG reference = ColorReference(owner, color);
      if (reference < 0) return;
      s.bulletFormat.color = reference;
      break;
    }
    case kBulletChar: s.bullet = v & 0xFF; break;
    case kBulletBits: s.bulletFormat.attrs = StyleBitsOf(v); break;
    case kLeftIndent: s.firstIndent = s.leftIndent = IndentOf(v); break;
    case kFirstIndent: s.firstIndent = IndentOf(v); break;
    case kRightIndent: s.rightIndent = IndentOf(v); break;
    default: return;
  }
  s.stamp += kStampStep;
}

// A code on a target: 0 to 5 the instance's styles 5 to 10, 10 its
// selection, 11 all its ten styles, 20 to 29 its context's styles 1 to 10.
void ApplyToTarget(qxObject* instance, LONG target, LONG code, LONG_PTR value) {
  tx::qxTextInstance* t = Instance(instance);
  if (t == nullptr) return;
  auto style = [&](qxObject* owner, LONG number) {
    if (tx::Style* s = txGetStyleByNumber(owner, number)) ApplyToStyle(owner, *s, code, value);
  };
  auto* context = reinterpret_cast<qxObject*>(t->context);
  if (target >= 0 && target <= 5) style(instance, target + kBodyStyle);
  else if (target == 10) ApplyToSelection(instance, code, value);
  else if (target == 11) for (LONG n = 1; n <= 10; ++n) style(instance, n);
  else if (target >= 20 && target <= 29) style(context, target - 19);
}

// Applies the code where the caret stands when the context draws on no
// window colour and a range is selected, selecting the range again after.
void ApplyAtSelection(qxObject* instance, LONG code, LONG value) {
  tx::qxTextInstance* t = Instance(instance);
  if (t == nullptr) return;
  txSelection sel{};
  const bool range = txGetSelection(t, &sel) != 0;
  if (t->context->windowColor != 0 || !range) {
    ApplyToSelection(instance, code, value);
    return;
  }
  const txSelection caret{sel.start, sel.start, 0};
  txSetSelection(t, &caret);
  ApplyToSelection(instance, code, value);
  txSetSelection(t, &sel);
}

LONG IndentCode(LONG which) { return which == 0 ? kLeftIndent : which == 1 ? kRightIndent : which == 2 ? kFirstIndent : 0; }

LONG FontIndex(qxObject* record, LPCSTR face, LONG charSet, LONG pitchAndFamily) {
  LOGFONTA model{};
  model.lfCharSet = static_cast<BYTE>(charSet);
  model.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  return txLookupFont(record, face, &model, 0);
}

void TextNop(LONG, LONG) {}

void FreeText(qxObject* instance) {
  if (instance != nullptr) txDestroy(instance);
}

qxObject* NewText(LONG, LONG, LONG copyStyles) {
  qxPresentation* p = impState().target;
  if (p == nullptr || p->defaultText == nullptr) return nullptr;
  qxObject* instance = txObject(txClone(p->defaultText));
  if (instance == nullptr) return nullptr;
  if (copyStyles != 0 && p->textContext != nullptr) txCopyStyles(instance, p->textContext, nullptr);
  if (tx::qxTextInstance* t = Instance(instance)) {
    t->displayFlags = kImportDisplay;
    t->layoutFlags = kDeferredLayout;
    txApplyStyle(t, kBodyStyle, 0);
  }
  return instance;
}

qxObject* SetTextWrap(qxObject* instance, LONG on) {
  if (tx::qxTextInstance* t = Instance(instance)) t->displayFlags = on != 0 ? t->displayFlags | kWrapAtWidth : t->displayFlags & ~kWrapAtWidth;
  return instance;
}

LONG SetText(qxObject* instance, CHAR* text, LONG) {
  if (instance == nullptr || text == nullptr) return kNoMemory;
  // In place: 11 is a line break, 13 a new paragraph, 12 ends the text.
  for (CHAR* c = text; *c != 0; ++c) {
    if (*c == 12) {
      *c = 0;
      break;
    }
    if (*c == 13) *c = 10;
    else if (*c == 11) *c = 13;
  }
  txReplaceSelection(instance, text);
  return 0;
}

qxObject* NewTextWith(LPCSTR text, LONG a, LONG b, LONG copyStyles) {
  if (text == nullptr) return nullptr;
  qxObject* instance = NewText(a, b, copyStyles);
  if (instance == nullptr) return nullptr;
  std::string copy = text;
  SetText(instance, copy.data(), 0);
  return instance;
}

LONG SelectText(qxObject* instance, LONG first, LONG last) {
  if (instance == nullptr) return kMissing;
  // Flag 1 extends the selection from the caret to the last position.
  if (last < first) txSetSelection(instance, first + 1, first + 1, 0);
  else txSetSelection(instance, first + 1, last + 1, 1);
  return 0;
}

LONG SetTextFont(qxObject* instance, LPCSTR face, LONG, LONG charSet, LONG pitchAndFamily) {
  if (instance == nullptr || face == nullptr) return kMissing;
  const LONG index = FontIndex(instance, face, charSet, pitchAndFamily);
  if (index != 0) txSetFont(instance, index);
  return 0;
}

void SetTextSize(qxObject* instance, LONG size) {
  if (instance == nullptr) return;
  tx::qxTextInstance* t = Instance(instance);
  txSetFontSize(instance, SizeOf(size, size < 0 && t != nullptr ? SelectionSize(t) : 0));
}

void SetTextStyleBits(qxObject* instance, LONG bits) {
  if (instance != nullptr) txSetRunAttr(instance, StyleBitsOf(bits), 2047);
}

void SetTextColor(qxObject* instance, const qxImportColor* color) {
  if (instance != nullptr && color != nullptr) ApplyToSelection(instance, kColor, reinterpret_cast<LONG_PTR>(color));
}

LONG SetTextLineSpacing(qxObject* instance, LONG value) {
  ApplyAtSelection(instance, kLineSpacing, value);
  return 0;
}

// Anchoring from bits 5 to 7 of the flags.
constexpr DWORD kAnchors[8] = {7, 3, 15, 11, 13, 9, 0, 0};

LONG SetTextAlignment(qxObject* instance, LONG flags) {
  tx::qxTextInstance* t = Instance(instance);
  if (t == nullptr) return kMissing;
  ApplyToSelection(instance, kAlignment, flags & 3);
  t->anchoring = kAnchors[(flags & 0xE0) >> 5];
  return 0;
}

LONG SetTextIndent(qxObject* instance, LONG, LONG, LONG which, LONG value) {
  if (const LONG code = IndentCode(static_cast<SHORT>(which))) ApplyToSelection(instance, code, static_cast<SHORT>(value));
  return 0;
}

LONG SetTextCharSpacing(qxObject* instance, LONG value) {
  ApplyAtSelection(instance, kCharSpacing, value);
  return 0;
}

void ClearText(qxObject* instance) {
  if (instance == nullptr) return;
  txSelectAll(instance);
  txDeleteSelection(instance, FALSE);
}

void SetTextTabs(qxObject* instance, const qxImportTab* tabs, LONG count) {
  if (instance == nullptr || tabs == nullptr || count <= 0) return;
  std::vector<tx::TabEntry> entries;
  for (LONG i = 0; i < std::min<LONG>(count, 256); ++i) {
    const LONG kind = tabs[i].kind;
    const BYTE engineKind = kind == 1 ? 4 : kind == 2 ? 2 : kind == 3 ? 3 : 1;
    entries.push_back(tx::TabEntry{MulDiv(tabs[i].position, 65536, 72), engineKind, 32});
  }
  txSetTabs(instance, static_cast<LONG>(entries.size()), entries.data());
}

LONG TextLength(qxObject* instance) { return instance != nullptr ? txTextLength(instance) : 1; }

void SetStyleFont(qxObject* instance, LONG target, LONG bullet, LPCSTR face, LONG charSet, LONG pitchAndFamily) {
  if (instance == nullptr || face == nullptr) return;
  ApplyToTarget(instance, target, bullet != 0 ? kBulletFont : kFont, FontIndex(instance, face, charSet, pitchAndFamily));
}
void SetStyleSize(qxObject* instance, LONG target, LONG bullet, LONG size) {
  ApplyToTarget(instance, target, bullet != 0 ? kBulletSize : kSize, size);
}
void SetStyleColor(qxObject* instance, LONG target, LONG bullet, const qxImportColor* color) {
  if (color != nullptr) ApplyToTarget(instance, target, bullet != 0 ? kBulletColor : kColor, reinterpret_cast<LONG_PTR>(color));
}
void SetStyleAlignment(qxObject* instance, LONG target, LONG value) { ApplyToTarget(instance, target, kAlignment, value); }
void SetStyleBits(qxObject* instance, LONG target, LONG bits, LONG bullet) {
  ApplyToTarget(instance, target, bullet != 0 ? kBulletBits : kStyleBits, bits);
}
void SetStyleBullet(qxObject* instance, LONG target, LONG character) { ApplyToTarget(instance, target, kBulletChar, character); }
void SetStyleLineSpacing(qxObject* instance, LONG target, LONG value) { ApplyToTarget(instance, target, kLineSpacing, value); }
void SetStyleParaSpacing(qxObject* instance, LONG target, LONG value) { ApplyToTarget(instance, target, kParaSpacing, value); }
void SetStyleCharSpacing(qxObject* instance, LONG target, LONG value) { ApplyToTarget(instance, target, kCharSpacing, value); }

LONG SetStyleIndent(qxObject* instance, LONG target, LONG which, LONG value) {
  const LONG code = IndentCode(which);
  if (code == 0) return which - 2;
  ApplyToTarget(instance, target, code, value);
  return 0;
}

void ApplyTextStyle(qxObject* instance, LONG target) {
  tx::qxTextInstance* t = Instance(instance);
  if (t == nullptr) return;
  LONG number = target;
  if (target >= 0 && target <= 5) number = target + kBodyStyle;
  else if (target == 20) number = 1;
  else if (target >= 21 && target <= 29) number = target - 19;
  txSelection kept{};
  txGetSelection(t, &kept);
  txApplyStyle(t, number, 0);
  txSetSelection(t, &kept);
}

// The outline level of the one paragraph style the selection has throughout.
LONG GetTextOutlineLevel(qxObject* instance) {
  tx::qxTextInstance* t = Instance(instance);
  if (t == nullptr) return 0;
  txSelection sel{};
  txGetSelection(t, &sel);
  LONG style = -1;
  for (LONG at = sel.start; at <= std::max(sel.start, sel.end);) {
    tx::CharFormat format;
    LONG limit = t->End();
    txGetFormatAt(t, at, 0, &format, &limit);
    if (style != -1 && format.style != style) return 0;
    style = format.style;
    at = std::max(limit, at + 1);
  }
  const tx::Style* s = txGetStyle(t, style);
  return s != nullptr ? s->level : 0;
}

void SetTextInteraction(qxObject* instance, const qxImportInteraction* record) {
  if (instance == nullptr) return;
  if (record == nullptr) {
    txSetLink(instance, 0);
    return;
  }
  qxItem* item = impState().currentItem;
  if (item == nullptr || item->text == nullptr || item->text->instance != instance) return;
  qxInteraction** slot = objInteractionSlot(item, TRUE, FALSE, FALSE);
  if (slot == nullptr) return;
  if (*slot == nullptr) *slot = objNewInteraction();
  if (*slot != nullptr) impFillInteraction(*slot, item, *record);
}

qxObject* SetTextAnchorFlags(qxObject* instance, LONG on) {
  if (tx::qxTextInstance* t = Instance(instance)) t->anchoring = on != 0 ? t->anchoring | kVerticalAnchors : t->anchoring & ~kVerticalAnchors;
  return instance;
}

qxObject* CloneText(qxObject* instance) { return instance != nullptr ? txObject(txClone(instance)) : nullptr; }

// A font the document carries: installed for this presentation's text when
// its face is not known yet.
void AddDocumentFont(const void* data, LONG size, LPCSTR face) {
  qxPresentation* p = impState().target;
  if (p == nullptr || p->textContext == nullptr || data == nullptr || size <= 0 || face == nullptr) return;
  tx::qxTextContext* context = tx::AsContext(p->textContext);
  if (context == nullptr || txFindFont(context, face) != 0) return;
  const LONG index = txLookupFont(context, face, nullptr, TRUETYPE_FONTTYPE | 0x80);
  if (index <= 0) return;
  tx::FontEntry& entry = context->fonts[static_cast<size_t>(index - 1)];
  entry.embedding = 1;
  entry.available = 0;
  const LONG stream = bxOpenMemFileEx(const_cast<void*>(data), BXF_MEMPTR, size);
  if (stream == -1) return;
  txInstallEmbeddedFont(stream, size, context, &entry);
  bxClose(stream, nullptr);
}

}  // namespace

void impFinishText(qxObject* instance) {
  if (instance == nullptr) return;
  txSetFlagBits(instance, txFlagBits(instance) & ~kDeferredLayout);
  txSetViewRect(instance, nullptr);
  txTrimMemory(instance, 0xFFFFFFFF);
}

void impPrepareText(qxPresentation* presentation) {
  if (presentation == nullptr || presentation->textContext == nullptr) return;
  for (LONG n = 1; n <= 10; ++n) {
    tx::Style* s = txGetStyleByNumber(presentation->textContext, n);
    if (s == nullptr) continue;
    ApplyToStyle(presentation->textContext, *s, kStyleBits, 0);
    ApplyToStyle(presentation->textContext, *s, kBulletBits, 0);
    ApplyToStyle(presentation->textContext, *s, kCharSpacing, -2);
  }
}

void impFillTextServices(qxImportServices* table) {
  table->impTextNop = TextNop;
  table->impFreeText = FreeText;
  table->impNewText = NewText;
  table->impSetTextWrap = SetTextWrap;
  table->impNewTextWith = NewTextWith;
  table->impSelectText = SelectText;
  table->impSetTextFont = SetTextFont;
  table->impSetTextSize = SetTextSize;
  table->impSetTextStyleBits = SetTextStyleBits;
  table->impSetTextColor = SetTextColor;
  table->impSetTextLineSpacing = SetTextLineSpacing;
  table->impSetTextAlignment = SetTextAlignment;
  table->impSetTextIndent = SetTextIndent;
  table->impSetTextCharSpacing = SetTextCharSpacing;
  table->impClearText = ClearText;
  table->impSetText = SetText;
  table->impFinishText = impFinishText;
  table->impSetTextTabs = SetTextTabs;
  table->impTextLength = TextLength;
  table->impSetStyleFont = SetStyleFont;
  table->impSetStyleSize = SetStyleSize;
  table->impSetStyleColor = SetStyleColor;
  table->impSetStyleAlignment = SetStyleAlignment;
  table->impSetStyleBits = SetStyleBits;
  table->impSetStyleBullet = SetStyleBullet;
  table->impSetStyleLineSpacing = SetStyleLineSpacing;
  table->impSetStyleParaSpacing = SetStyleParaSpacing;
  table->impSetStyleCharSpacing = SetStyleCharSpacing;
  table->impSetStyleIndent = SetStyleIndent;
  table->impApplyTextStyle = ApplyTextStyle;
  table->impGetTextOutlineLevel = GetTextOutlineLevel;
  table->impSetTextInteraction = SetTextInteraction;
  table->impSetTextAnchorFlags = SetTextAnchorFlags;
  table->impCloneText = CloneText;
  table->impAddDocumentFont = AddDocumentFont;
}
