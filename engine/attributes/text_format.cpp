// The character and paragraph format of text items (#104, #105), read from
// and applied to their text instances, and the presentation's text styles
// (#106, #107) and fonts (#108, #109).
#include <qnden50/text.h>

#include <cstring>
#include <new>
#include <string>

#include "attributes/attr_apply.h"
#include "library/strings.h"
#include "model/item_text.h"
#include "model/model.h"
#include "model/style_formats.h"
#include "model/upcalls.h"
#include "text/txobject.h"
#include "text/txengine.h"
#include "views/notice_sink.h"
#include "text/txseam.h"

namespace {

constexpr DWORD kPresentationChanged = 10;
constexpr DWORD kFontsChanged = 8;
constexpr LONG kQuarterInch = 0x4000;
constexpr LONG kFarRightIndent = 1000 * 0x10000;  // the engine's "no right indent"
constexpr LONG kDefaultBullet = 45;                // "-"
constexpr LONG kSixteenths = 16;
constexpr UINT kStyleNames = 2859;
constexpr LONG kShadowBit = 0x200;  // reset with any of the first four attributes

// Text engine attribute codes.
constexpr LONG kCodeSpacing = 5;
constexpr LONG kCodeRightIndent = 9;
constexpr LONG kCodeLeftIndent = 10;
constexpr LONG kCodeFirstIndent = 11;
constexpr LONG kCodeBullet = 12;
constexpr LONG kAlignmentCodes[4] = {1, 3, 2, 4};
constexpr LONG kLayoutCodes[6] = {3, 11, 9, 7, 15, 13};

// Record bit to text engine attribute bit of the format overrides.
constexpr std::pair<LONG, LONG> kOverrideBits[] = {{0x1, 0x1},     {0x2, 0x2},   {0x4, 0x8},   {0x8, 0x4},
                                                   {0x10, 0x400},  {0x20, 0x20}, {0x40, 0x10}, {0x80, 0x800},
                                                   {0x100, 0x40},  {0x200, 0x80}, {0x400, 0x100}};

// Run bits by field.
constexpr std::pair<qxTextFormatField, LONG> kRunBits[] = {{qxTfRunBit0, 0x1}, {qxTfRunBit1, 0x2}, {qxTfRunBit2, 0x4},
                                                           {qxTfRunBit7, 0x80}, {qxTfRunBit3, 0x8}, {qxTfRunBit6, 0x40}};

LONG* RunSlot(qxTextFormat* f, qxTextFormatField field) {
  switch (field) {
    case qxTfRunBit0: return &f->runBit0;
    case qxTfRunBit1: return &f->runBit1;
    case qxTfRunBit2: return &f->runBit2;
    case qxTfRunBit7: return &f->runBit7;
    case qxTfRunBit3: return &f->runBit3;
    default: return &f->runBit6;
  }
}

DWORD ColorWord(const qxColor& c) {
  return static_cast<DWORD>(c.red) | static_cast<DWORD>(c.green) << 8 | static_cast<DWORD>(c.blue) << 16 |
         static_cast<DWORD>(c.link) << 24;
}

qxColor WordColor(DWORD w) {
  return {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8), static_cast<BYTE>(w >> 16), static_cast<BYTE>(w >> 24)};
}

LONG LayoutMode(LONG code) {
  switch (code) {
    case 0: case 3: return 0;
    case 10: case 11: return 1;
    case 8: case 9: return 2;
    case 7: return 3;
    case 15: return 4;
    case 13: return 5;
    default: return -1;
  }
}

LONG AlignmentIndex(LONG code) {
  for (LONG i = 0; i < 4; ++i)
    if (kAlignmentCodes[i] == code) return i;
  return 0;
}

// How one member reports one field: merged with the members before it.
class Reporter {
 public:
  Reporter(LONG index, qxTextFormat* f) : index_(index), f_(f) {}
  bool Asked(qxTextFormatField field) const {
    const WORD state = attrState(f_->states[field]);
    return f_->all != 0 || (index_ == 0 ? state == kStateValid : state != kStateUnset);
  }
  void Bytes(qxTextFormatField field, void* slot, const void* value, size_t length, bool uniform) {
    if (!Asked(field)) return;
    WORD& state = f_->states[field];
    if (attrState(state) == kStateNotApplicable && index_ > 0) return;
    if (!uniform) {
      state = kStateMixed;
      std::memset(slot, 0, length);
    } else if (index_ == 0) {
      std::memcpy(slot, value, length);
      attrSetValid(&state);
    } else if (attrState(state) == kStateValid && std::memcmp(slot, value, length) != 0) {
      state = kStateMixed;
      std::memset(slot, 0, length);
    }
  }
  void Int(qxTextFormatField field, LONG* slot, LONG value, bool uniform = true) {
    Bytes(field, slot, &value, sizeof value, uniform);
  }
  void Measure(qxTextFormatField field, qxMeasure* slot, LONG value) {
    const qxMeasure m{1, value};
    Bytes(field, slot, &m, sizeof m, true);
  }
  void NotApplicable(qxTextFormatField field) {
    if (!Asked(field)) return;
    f_->states[field] = kStateNotApplicable;
  }

 private:
  LONG index_;
  qxTextFormat* f_;
};

// Reads the format of the instance's selection into the record.
// `item` resolves colours (none for a style); `notes` and `button` mark fields not applicable.
LONG ReadFormat(LONG index, qxObject* instance, const qxItem* item, bool button, bool notes, qxTextFormat* f) {
  Reporter r(index, f);
  txSelectionFormat format{};
  if (!txGetSelectionFormat(instance, &format)) return qxWrongType;
  const LONG layout = LayoutMode(txLayoutCode(instance));
  if (layout < 0 && !notes) return qxNotFound;

  r.Int(qxTfFont, &f->font, format.font, (format.mask & 1) != 0);
  for (const auto& [field, bit] : kRunBits)
    r.Int(field, RunSlot(f, field), (format.attrs & bit) != 0 ? 1 : 0, (format.attrMask & bit) != 0);
  r.Int(qxTfSize, &f->size, format.size / kSixteenths, (format.mask & 2) != 0);
  qxColor colour{};
  clrResolveItemColor(item, instance, format.color, &colour);
  const DWORD colourWord = ColorWord(colour);
  r.Bytes(qxTfColor, &f->color, &colourWord, sizeof colourWord, (format.mask & 4) != 0);
  r.Int(qxTfValue6, &f->value6, txQueryAttr(instance, 6));
  r.Int(qxTfValue7, &f->value7, txQueryAttr(instance, 7));
  r.Int(qxTfAlignment, &f->alignment, AlignmentIndex(txQueryAttr(instance, 1)));
  if (button || notes) {
    for (qxTextFormatField field : {qxTfStyle, qxTfRunBit7, qxTfRunBit6}) r.NotApplicable(field);
  } else {
    r.Int(qxTfStyle, &f->style, format.style, (format.mask & 0x1000) != 0);
  }
  if (notes) {
    for (qxTextFormatField field : {qxTfValue15, qxTfSpacing, qxTfLayout, qxTfFirstIndent, qxTfRightIndent, qxTfLeftIndent,
                                    qxTfBulletOn, qxTfBulletText, qxTfBulletFont, qxTfBulletSize, qxTfBulletColor,
                                    qxTfOverrides})
      r.NotApplicable(field);
    return qxOK;
  }
  r.Int(qxTfValue15, &f->value15, txQueryAttr(instance, 15));
  r.Int(qxTfSpacing, &f->spacing, txQueryAttr(instance, kCodeSpacing) - 100);
  r.Int(qxTfLayout, &f->layout, layout);
  r.Measure(qxTfFirstIndent, &f->firstIndent, txQueryAttr(instance, kCodeFirstIndent));
  const LONG right = txQueryAttr(instance, kCodeRightIndent);
  r.Measure(qxTfRightIndent, &f->rightIndent, right == kFarRightIndent ? 0 : -right);
  r.Measure(qxTfLeftIndent, &f->leftIndent, txQueryAttr(instance, kCodeLeftIndent));
  const LONG bullet = txQueryAttr(instance, kCodeBullet);
  r.Int(qxTfBulletOn, &f->bulletOn, bullet != 0 ? 1 : 0);
  if (r.Asked(qxTfBulletText)) {
    std::string bulletText;
    if (bullet > 0xFF) bulletText += static_cast<char>(bullet >> 8);
    if (bullet != 0) bulletText += static_cast<char>(bullet & 0xFF);
    attrMergeText(index, &f->states[qxTfBulletText], &f->bulletText, bulletText.c_str());
  }
  txBulletFormat bulletFormat{};
  if (txGetBullet(instance, &bulletFormat)) {
    r.Int(qxTfBulletFont, &f->bulletFont, bulletFormat.font);
    r.Int(qxTfBulletSize, &f->bulletSize, bulletFormat.size / kSixteenths);
    clrResolveItemColor(item, instance, bulletFormat.color, &colour);
    const DWORD bulletWord = ColorWord(colour);
    r.Bytes(qxTfBulletColor, &f->bulletColor, &bulletWord, sizeof bulletWord, true);
  }
  if (r.Asked(qxTfOverrides)) {
    const LONG engineBits = txSeam().FormatOverrides(instance);
    LONG bits = 0;
    for (const auto& [record, engineBit] : kOverrideBits)
      if (engineBits & engineBit) bits |= record;
    if (index > 0) bits |= f->overrides;
    f->overrides = bits;
    attrSetValid(&f->states[qxTfOverrides]);
  }
  return qxOK;
}

bool Given(const qxTextFormat* f, qxTextFormatField field) { return attrState(f->states[field]) == kStateValid; }

LONG ToInches(const qxMeasure& m) {
  qxMeasure out{1, 0};
  qxConvertMeasure(&m, 1, 0, &out);
  return out.value;
}

// What applying a format did beyond the text.
struct Applied {
  bool fontSet = false;
  bool layoutChanged = false;
  bool changed = false;
};

// Applies the given fields of the record to the instance's selection; 3 when the text engine refuses one.
LONG WriteFormat(qxObject* instance, bool button, const qxTextFormat* f, Applied* applied) {
  if (!button && Given(f, qxTfStyle)) {
    const LONG style = f->style == 20 ? 21 : f->style == 21 ? 20 : f->style;
    if (!txApplyStyle(instance, style, 0)) return qxNotFound;
    applied->changed = true;
  }
  if (Given(f, qxTfFont)) {
    if (!txSetFont(instance, f->font)) return qxNotFound;
    applied->fontSet = true;
  }
  LONG bits = 0, mask = 0;
  for (const auto& [field, bit] : kRunBits) {
    if (!Given(f, field)) continue;
    mask |= bit;
    LONG value = 0;
    std::memcpy(&value, RunSlot(const_cast<qxTextFormat*>(f), field), sizeof value);
    if (value != 0) bits |= bit;
  }
  if (mask != 0 && !txSetRunAttr(instance, bits, mask)) return qxNotFound;
  if (mask & 0x80) applied->changed = true;
  if (Given(f, qxTfSize) && !txSetFontSize(instance, f->size * kSixteenths)) return qxNotFound;
  if (Given(f, qxTfColor)) {
    const qxColor colour = WordColor(f->color);
    if (txSetTextColor(instance, &colour, 4) < 0) return qxNotFound;
  }
  const std::pair<qxTextFormatField, std::pair<LONG, LONG>> values[] = {
      {qxTfValue6, {LONG{f->value6}, 6}}, {qxTfValue7, {LONG{f->value7}, 7}}, {qxTfValue15, {LONG{f->value15}, 15}},
      {qxTfSpacing, {LONG{f->spacing} + 100, kCodeSpacing}}};
  for (const auto& [field, vc] : values)
    if (Given(f, field) && !txSeam().ApplyCharFormat(instance, vc.first, vc.second)) return qxNotFound;
  if (Given(f, qxTfAlignment)) {
    if (f->alignment < 0 || f->alignment > 3) return qxNotFound;
    if (!txSeam().ApplyCharFormat(instance, 0, kAlignmentCodes[f->alignment])) return qxNotFound;
  }
  if (Given(f, qxTfLayout)) {
    if (f->layout < 0 || f->layout > 5) return qxNotFound;
    txSetLayoutCode(instance, kLayoutCodes[f->layout]);
    applied->layoutChanged = true;
  }
  const std::pair<qxTextFormatField, std::pair<const qxMeasure*, LONG>> indents[] = {
      {qxTfFirstIndent, {&f->firstIndent, kCodeFirstIndent}},
      {qxTfRightIndent, {&f->rightIndent, kCodeRightIndent}},
      {qxTfLeftIndent, {&f->leftIndent, kCodeLeftIndent}}};
  for (const auto& [field, mc] : indents) {
    if (!Given(f, field)) continue;
    const LONG inches = ToInches(*mc.first);
    if (!txSeam().ApplyCharFormat(instance, mc.second == kCodeRightIndent ? -inches : inches, mc.second))
      return qxNotFound;
  }
  if (Given(f, qxTfBulletOn)) {
    const LONG left = txQueryAttr(instance, kCodeLeftIndent);
    const LONG first = txQueryAttr(instance, kCodeFirstIndent);
    if (f->bulletOn != 0) {
      LONG bullet = txQueryAttr(instance, kCodeBullet);
      const CString& given = f->bulletText;
      if (Given(f, qxTfBulletText) && given.GetLength() > 0) {
        const auto* bytes = reinterpret_cast<const BYTE*>(static_cast<const CHAR*>(given));
        bullet = given.GetLength() >= 2 ? (bytes[0] << 8 | bytes[1]) : bytes[0];
      } else if (bullet == 0) {
        bullet = kDefaultBullet;
      }
      if (!txSeam().ApplyCharFormat(instance, bullet, kCodeBullet)) return qxNotFound;
      if (left == first && !txSeam().ApplyCharFormat(instance, left + kQuarterInch, kCodeLeftIndent)) return qxNotFound;
    } else {
      if (left == first + kQuarterInch && !txSeam().ApplyCharFormat(instance, first, kCodeLeftIndent)) return qxNotFound;
      if (!txSeam().ApplyCharFormat(instance, 0, kCodeBullet)) return qxNotFound;
    }
  }
  if (Given(f, qxTfBulletFont) || Given(f, qxTfBulletSize) || Given(f, qxTfBulletColor)) {
    txBulletFormat bullet{};
    if (!txGetBullet(instance, &bullet)) return qxNotFound;
    if (Given(f, qxTfBulletFont)) bullet.font = f->bulletFont;
    if (Given(f, qxTfBulletSize)) bullet.size = f->bulletSize * kSixteenths;
    if (Given(f, qxTfBulletColor)) {
      const qxColor colour = WordColor(f->bulletColor);
      bullet.color = txSetTextColor(instance, &colour, 2);
    }
    if (!txSetBullet(instance, &bullet)) return qxNotFound;
  }
  if (Given(f, qxTfOverrides)) {
    LONG reset = 0;
    for (const auto& [record, engineBit] : kOverrideBits)
      if ((f->overrides & record) == 0) reset |= engineBit;
    if ((f->overrides & 0xF) != 0xF) reset |= kShadowBit;
    txSeam().ClearCharAttrs(instance, reset);
    applied->changed = true;
  }
  if (applied->layoutChanged) txRebuildLines(instance);
  return qxOK;
}

bool IsTextClass(const qxObject* object) { return ClassOf(TypeOf(object)) == type_code::kItemClass; }
bool IsButton(const qxItem* item) { return (item->type & 0xFF) != item_kind::kText; }
bool OnNotes(const qxItem* item) { return item->page != nullptr && TypeOf(item->page) == type_code::kNotes; }

LONG GetMember(LONG index, qxObject* object, void* record) {
  auto* f = static_cast<qxTextFormat*>(record);
  auto* item = reinterpret_cast<qxItem*>(object);
  qxObject* instance = objItemTextEngine(item);
  if (instance == nullptr) return qxWrongType;
  if (item->placeholderKind != 0) {
    for (WORD& state : f->states) state = kStateNotApplicable;
    return qxOK;
  }
  if (txEditWindow(instance) == 0) txSelectAll(instance);
  return ReadFormat(index, instance, item, IsButton(item), OnNotes(item), f);
}

LONG SetMember(LONG, qxObject* object, void* record) {
  auto* f = static_cast<qxTextFormat*>(record);
  auto* item = reinterpret_cast<qxItem*>(object);
  qxObject* instance = objItemTextEngine(item);
  if (instance == nullptr) return qxWrongType;
  const bool edited = txEditWindow(instance) != 0;
  if (!edited) txSelectAll(instance);
  Applied applied;
  const LONG status = WriteFormat(instance, IsButton(item), f, &applied);
  qxPage* page = item->page;
  qxPresentation* presentation = page != nullptr ? page->presentation : nullptr;
  if (presentation != nullptr) objNotifyChange(presentation, page, kPresentationChanged);
  if (applied.fontSet && presentation != nullptr && presentation->textContext != nullptr) {
    txCountFontUses(presentation->textContext);
  }
  if (status != qxOK) return status;
  if (!edited && f->notifyPort != nullptr) {
    if (page == nullptr) return qxNoContainer;
    engine::notices().vwChangeNotice(f->notifyPort, reinterpret_cast<qxObject*>(page), object, kNoticeChanged);
  }
  return qxOK;
}

// The presentation an object stands for in the style and font entry points.
qxPresentation* PresentationOf(qxObject* object) {
  const DWORD type = TypeOf(object);
  if (type == type_code::kPresentation) return reinterpret_cast<qxPresentation*>(object);
  if (type == (type_code::kItemClass | item_kind::kText)) {
    const qxPage* page = reinterpret_cast<qxItem*>(object)->page;
    return page != nullptr ? page->presentation : nullptr;
  }
  return nullptr;
}

// A temporary instance of the presentation's text context in the style.
class StyleInstance {
 public:
  StyleInstance(qxPresentation* p, LONG number) : instance_(txObject(txNewInstance(p->textContext))) {
    if (instance_ == nullptr) return;
    txSelectAll(instance_);
    txApplyStyle(instance_, number, 0);
    // Only what a style write gives differs from the style.
    txInheritStyleFormat(instance_);
  }
  ~StyleInstance() { txDestroy(instance_); }
  StyleInstance(const StyleInstance&) = delete;
  StyleInstance& operator=(const StyleInstance&) = delete;
  qxObject* get() const { return instance_; }

 private:
  qxObject* instance_;
};

// The kept format of the style when the presentation's text context is still
// in the state it was read from. The state read now stays in the record for
// KeepFormat.
const qxTextFormat* KeptFormat(qxPresentation* p, LONG number) {
  if (!p->styleFormats) p->styleFormats.reset(new (std::nothrow) qxStyleFormats);
  qxStyleFormats* kept = p->styleFormats.get();
  if (kept == nullptr) return nullptr;
  kept->current.clear();
  if (!txStyleBasis(p->textContext, &kept->current)) return nullptr;
  const qxStyleFormats::Entry& entry = kept->entries[static_cast<size_t>(number - 1)];
  return entry.known && entry.basis == kept->current ? &entry.format : nullptr;
}

// Keeps the format just read with the state KeptFormat read before it.
void KeepFormat(qxPresentation* p, LONG number, const qxTextFormat& format) {
  qxStyleFormats* kept = p->styleFormats.get();
  if (kept == nullptr || kept->current.empty()) return;
  qxStyleFormats::Entry& entry = kept->entries[static_cast<size_t>(number - 1)];
  entry.basis.swap(kept->current);
  entry.format = format;
  entry.known = true;
}

// Text items of every page list of the presentation.
template <typename F>
void ForEachTextItem(qxPresentation* p, F&& f) {
  for (DWORD type : {type_code::kSlide, type_code::kMaster, type_code::kPrintMaster}) {
    for (qxPage* page = *objPageListHead(p, type); page != nullptr; page = page->next)
      for (qxItem* item = page->firstItem; item != nullptr; item = item->next)
        if ((item->type & 0xFF) == item_kind::kText && objItemTextEngine(item) != nullptr) f(page, item);
  }
}

// Lays a text item out again after a style change: a frame of given size
// that is lower than the text grows to it, any other item is announced.
void RelayoutItem(qxPage* page, qxItem* item) {
  qxObject* instance = objItemTextEngine(item);
  txRebuildLines(instance);
  RECT bounds{};
  const LONG frameHeight = item->frame.unscaled.bottom - item->frame.unscaled.top;
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  auto* object = reinterpret_cast<qxObject*>(item);
  if (txGetTextBounds(instance, &bounds, 0) && frameHeight > 0 && bounds.bottom - bounds.top > frameHeight &&
      qxGetObjectGeometry(object, &geometry) == qxOK && attrState(geometry.frameStates[2]) == kStateValid &&
      attrState(geometry.frameStates[3]) == kStateValid) {
    qxGeometryAttrs grow{};
    grow.frameStates[3] = kStateValid;
    grow.frame[3] = {geometry.frame[3].unit,
                     MulDiv(geometry.frame[3].value, bounds.bottom - bounds.top, frameHeight)};
    qxSetObjectGeometry(object, &grow);
    return;
  }
  objViews().notifyViews(reinterpret_cast<qxObject*>(page), object);
}

}  // namespace

extern "C" {

LONG qxGetTextFormat(qxObject* object, qxTextFormat* format) {
  if (object == nullptr || format == nullptr) return qxBadArgument;
  if (TypeOf(object) != type_code::kObjectList && !IsTextClass(object)) return qxWrongType;
  return attrApply(object, format, GetMember, type_code::kItemClass, true);
}

LONG qxSetTextFormat(qxObject* object, qxTextFormat* format) {
  if (object == nullptr || format == nullptr) return qxBadArgument;
  return attrApply(object, format, SetMember, type_code::kItemClass, true);
}

LONG qxGetTextStyle(qxObject* object, qxTextStyleAttrs* style) {
  if (object == nullptr || style == nullptr) return qxBadArgument;
  qxPresentation* p = PresentationOf(object);
  if (p == nullptr) return qxWrongType;
  if (style->number < 1 || style->number > 10) return qxNotFound;
  if (p->textContext == nullptr) return qxWrongType;
  if (attrWanted(style->all, style->nameState)) {
    style->name = engLoadString(kStyleNames + static_cast<UINT>(style->number)).c_str();
    attrSetValid(&style->nameState);
  }
  if (!attrWanted(style->all, style->formatState)) return qxOK;
  if (const qxTextFormat* known = KeptFormat(p, style->number)) {
    attrSetValid(&style->formatState);
    style->format = *known;
    return qxOK;
  }
  const StyleInstance temporary(p, style->number);
  if (temporary.get() == nullptr) return qxOutOfMemory;
  attrSetValid(&style->formatState);
  // Read onto a cleared record, so that a kept answer is the same whatever
  // record the caller passed.
  qxTextFormat format{};
  format.all = 1;
  if (LONG status = ReadFormat(0, temporary.get(), nullptr, false, false, &format)) return status;
  KeepFormat(p, style->number, format);
  style->format = format;
  return qxOK;
}

LONG qxSetTextStyle(qxObject* object, qxTextStyleAttrs* style) {
  if (object == nullptr || style == nullptr) return qxBadArgument;
  qxPresentation* p = PresentationOf(object);
  if (p == nullptr) return qxWrongType;
  if (style->number < 1 || style->number > 10) return qxNotFound;
  if (p->textContext == nullptr) return qxWrongType;
  if (attrState(style->nameState) == kStateValid) return qxNotFound;
  if (attrState(style->formatState) != kStateValid) return qxOK;
  const StyleInstance temporary(p, style->number);
  if (temporary.get() == nullptr) return qxOutOfMemory;
  Applied applied;
  if (LONG status = WriteFormat(temporary.get(), false, &style->format, &applied)) return status;
  if (!txUpdateStyles(temporary.get(), style->number, 0)) return qxNotFound;
  ForEachTextItem(p, RelayoutItem);
  objNotifyChange(p, nullptr, kPresentationChanged);
  return qxOK;
}

LONG qxGetFontInfo(qxObject* presentation, qxFontInfo* info) {
  if (presentation == nullptr || info == nullptr) return qxBadArgument;
  if (TypeOf(presentation) != type_code::kPresentation) return qxWrongType;
  auto* p = reinterpret_cast<qxPresentation*>(presentation);
  if (p->textContext == nullptr) return qxWrongType;
  if (info->font < 1 || info->font > txFontCount(p->textContext)) return qxNotFound;
  if (attrWanted(info->all, info->nameState)) {
    std::string name;
    txGetFontName(p->textContext, info->font, &name);
    info->name = name.substr(0, 32).c_str();
    attrSetValid(&info->nameState);
  }
  if (attrWanted(info->all, info->useCountState)) {
    txCountFontUses(p->textContext);
    info->useCount = txFontUses(p->textContext, info->font);
    attrSetValid(&info->useCountState);
  }
  if (attrWanted(info->all, info->valueState)) {
    info->value = txFontValue(p->textContext, info->font);
    attrSetValid(&info->valueState);
  }
  if (attrWanted(info->all, info->classState)) {
    const StyleInstance temporary(p, 1);
    if (temporary.get() == nullptr) return qxOutOfMemory;
    txSetFont(temporary.get(), info->font);
    info->fontClass = txSeam().FontClass(temporary.get());
    attrSetValid(&info->classState);
  }
  if (attrWanted(info->all, info->metricsState)) {
    // The record is packed to 2 bytes, so its metrics are not LONG-aligned:
    // they are read into an array of their own and copied over.
    LONG metrics[sizeof info->metrics / sizeof(LONG)] = {};
    txSeam().FontMetrics(p->textContext, info->font, metrics);
    std::memcpy(info->metrics, metrics, sizeof metrics);
    attrSetValid(&info->metricsState);
  }
  return qxOK;
}

LONG qxReplaceFont(qxObject* presentation, LONG oldFont, LONG newFont) {
  if (presentation == nullptr) return qxBadArgument;
  if (TypeOf(presentation) != type_code::kPresentation) return qxWrongType;
  auto* p = reinterpret_cast<qxPresentation*>(presentation);
  ForEachTextItem(p, [&](qxPage* page, qxItem* item) {
    if (!txReplaceFont(objItemTextEngine(item), oldFont, newFont)) return;
    txRebuildLines(objItemTextEngine(item));
    objViews().notifyViews(reinterpret_cast<qxObject*>(page), reinterpret_cast<qxObject*>(item));
  });
  for (qxPage* page = p->firstSlide; page != nullptr; page = page->next) {
    if (page->notes == nullptr) continue;
    for (qxItem* item = page->notes->firstItem; item != nullptr; item = item->next)
      if (qxObject* instance = objItemTextEngine(item); instance != nullptr && txReplaceFont(instance, oldFont, newFont))
        txRebuildLines(instance);
  }
  objNotifyChange(p, nullptr, kFontsChanged);
  return qxOK;
}

}  // extern "C"
