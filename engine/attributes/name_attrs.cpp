// Names of objects (#80, #81): the name of each kind of object the host
// lists, with the kind name it shows for objects without a name of their own.
#include <qnden50/properties.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "attributes/attr_apply.h"
#include "attributes/attr_texts.h"
#include "library/module_table.h"
#include "library/strings.h"
#include "model/model.h"
#include "model/page_names.h"
#include "resources/engine_ids.h"
#include "views/notice_sink.h"
#include "text/txobject.h"

namespace {

// Reads and writes the names of objects through two entry points that share one path: Apply checks
// its arguments and hands GetName or SetName to attrApply as the callback. Reading picks the
// name's storage by type code, and also reports flags in the high byte of the state word and the
// text of the kind name. Writing stores the text in the same storage, cut to fit where that is a
// fixed field. For items, pages and resources it then sends an update notice and a change notice,
// so a new name must go through SetName and not straight into the field.
constexpr UINT kItemKindNames = 2700;
constexpr DWORD kNamedChange = 8;
constexpr LONG kNameUpdate = 1;
// Longest name stored for pages and for media resources; it lies below the 31 characters that a
// 32-byte resource field could hold before its terminator.
constexpr size_t kResourceNameMax = 30;
constexpr size_t kRecordNameMax = 31;
constexpr size_t kPictographNameMax = 32;
// The flags sit in the high byte of the state word. They are kept shifted down here, and GetName
// shifts them up again when it adds them to the state.
constexpr WORD kFlagFixed = kNameFixed >> 8;
constexpr WORD kFlagDefault = kNameDefault >> 8;

// Result of a name lookup. With known false the object has no name to report, which differs from a
// known but empty name.
struct Name {
  std::string text;
  WORD flags = 0;
  bool known = true;
};

// Stops at the first zero byte or at the field's end, so a field filled to its last byte without a
// terminator is not read past.
std::string Bounded(const CHAR* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Returns the name field itself, not a copy, so SetName can write through it. It also points *kept
// at the flag telling that the name was set; for other types it returns null and leaves *kept
// untouched.
CHAR* ResourceName(qxMediaResource* r, BYTE** kept) {
  switch (TypeOf(r)) {
    case type_code::kPicture: *kept = &reinterpret_cast<qxPicture*>(r)->nameKept; return reinterpret_cast<qxPicture*>(r)->name;
    case type_code::kMovie: *kept = &reinterpret_cast<qxMovie*>(r)->nameKept; return reinterpret_cast<qxMovie*>(r)->name;
    case type_code::kActor: *kept = &reinterpret_cast<qxActor*>(r)->nameKept; return reinterpret_cast<qxActor*>(r)->name;
    case type_code::kSound: *kept = &reinterpret_cast<qxSound*>(r)->nameKept; return reinterpret_cast<qxSound*>(r)->name;
    case type_code::kMCIScript:
      *kept = &reinterpret_cast<qxMCIScript*>(r)->nameKept;
      return reinterpret_cast<qxMCIScript*>(r)->name;
    default: return nullptr;
  }
}

UINT KindNameId(qxObject* object) {
  const DWORD type = TypeOf(object);
  // Item kinds map by arithmetic on the low byte of the type: low byte 9 gives 2709, the same
  // string as for a picture resource.
  if (IsItemType(type)) return kItemKindNames + (type & 0xFF);
  switch (type) {
    case type_code::kPresentation: return ENG_IDS_DOCUMENT;
    case type_code::kMaster: return ENG_IDS_MASTER;
    case type_code::kPrintMaster: return ENG_IDS_HANDOUT_MASTER;
    case type_code::kSlide:
    case type_code::kNotes: return ENG_IDS_SLIDE;
    case type_code::kMovie: return 2714;
    case type_code::kActor: return 2715;
    case type_code::kPicture: return 2709;
    case type_code::kSound: return 2764;
    case type_code::kMCIScript: return 2767;
    case type_code::kTextInstance: return 2708;
    case type_code::kMarker: return ENG_IDS_MARKER_KIND;
    case type_code::kColorScheme: return ENG_IDS_COLOR_SCHEME;
    case type_code::kPictureExtra: return ENG_IDS_TEXTURE;
    default: return ENG_IDS_UNKNOWN;
  }
}

// The instance's text after its first character.
std::string InstanceText(qxObject* instance) {
  std::string text, paragraph;
  LONG style = 0;
  // Paragraphs are joined with nothing added between them until the first index that has none.
  // "ab" and "cd" become "abcd", and the caller gets "bcd".
  for (LONG i = 0; txGetParagraphText(instance, i, &paragraph, &style); ++i) text += paragraph;
  return text.size() > 1 ? text.substr(1) : std::string();
}

// The media reference of an interaction that opens a web address: its data
// is the address, which is its name. The references of pictures and sounds
// have no name of their own.
qxMediaRef* AddressRef(qxObject* object) {
  auto* ref = reinterpret_cast<qxMediaRef*>(object);
  // The owner is tested for null before its type is read. A null result makes the read report no
  // name and the write fail with qxWrongType.
  if (ref->owner == nullptr || TypeOf(static_cast<qxObject*>(ref->owner)) != type_code::kInteraction) return nullptr;
  return ref;
}

// An unnamed item is called by its kind name: `kindName` gives it, loaded
// once for both texts of a read.
template <class KindName>
Name NameOf(qxObject* object, KindName kindName) {
  // The item, page and resource classes are tested first because each covers a range of type
  // codes; the switch below then matches single codes.
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) {
    const auto* own = static_cast<const CHAR*>(reinterpret_cast<qxItem*>(object)->buffer);
    // A null buffer and an empty string both count as unnamed, so the kind name stands in and is
    // flagged as a default.
    if (own != nullptr && own[0] != '\0') return {own};
    return {kindName(), kFlagDefault};
  }
  if (IsPageType(type)) {
    const auto* page = reinterpret_cast<qxPage*>(object);
    // The stored text is returned even when the page was never named; the flag alone tells the two
    // cases apart.
    return {Bounded(page->name, sizeof page->name), static_cast<WORD>(page->named != 0 ? 0 : kFlagDefault)};
  }
  if (IsResourceType(type)) {
    BYTE* kept = nullptr;
    const CHAR* name = ResourceName(reinterpret_cast<qxMediaResource*>(object), &kept);
    // The size is written out because the name arrives as a plain pointer, whose sizeof would not
    // give the length of the field.
    return {Bounded(name, 32), static_cast<WORD>(*kept != 0 ? 0 : kFlagDefault)};
  }
  switch (type) {
    case type_code::kPresentation: return {std::string()};
    case type_code::kTextInstance: return {InstanceText(object), kFlagDefault};
    case type_code::kMarker: {
      const auto* marker = reinterpret_cast<qxMarker*>(object);
      return {Bounded(marker->name, sizeof marker->name), kFlagDefault};
    }
    case type_code::kColorScheme: {
      const auto* scheme = reinterpret_cast<qxColorScheme*>(object);
      return {Bounded(scheme->name, sizeof scheme->name), kFlagFixed | kFlagDefault};
    }
    case type_code::kChart: {
      const auto* chart = reinterpret_cast<qxChart*>(object);
      return {Bounded(chart->name, sizeof chart->name), kFlagFixed | kFlagDefault};
    }
    case type_code::kPictograph: {
      const auto* pictograph = reinterpret_cast<qxPictograph*>(object);
      return {Bounded(pictograph->name, sizeof pictograph->name), kFlagFixed | kFlagDefault};
    }
    case type_code::kPictureExtra: {
      const auto* extra = reinterpret_cast<qxPictureExtra*>(object);
      return {Bounded(extra->name, sizeof extra->name), kFlagFixed};
    }
    case type_code::kMediaRef: {
      const qxMediaRef* ref = AddressRef(object);
      // GetName passes null text to the merge for an unknown name and adds no flags.
      if (ref == nullptr) return {std::string(), 0, false};
      const auto* address = static_cast<const CHAR*>(ref->data);
      // A std::string must not be built from a null pointer, so a missing address reads as an
      // empty name.
      return {address != nullptr ? address : ""};
    }
    default: return {std::string(), 0, false};
  }
}

LONG GetName(LONG index, qxObject* object, void* record) {
  auto* a = static_cast<qxNameAttrs*>(record);
  constexpr size_t kKindNameMax = 64;
  std::optional<std::string> kind;
  // Loads the kind name on first use and returns a reference to the cached string, so a named item
  // whose kind name was not asked for loads no string at all.
  const auto kindName = [&]() -> std::string& {
    if (!kind) kind = engLoadString(KindNameId(object));
    return *kind;
  };
  if (attrWanted(a->all, a->nameState)) {
    const Name name = NameOf(object, kindName);
    attrMergeText(index, &a->nameState, &a->name, name.known ? name.text.c_str() : nullptr);
    // The flags are added after the merge, since the merge is given the same state word to update.
    if (name.known) a->nameState = static_cast<WORD>(a->nameState | name.flags << 8);
  }
  if (attrWanted(a->all, a->kindState)) {
    std::string& text = kindName();
    // This shortens the cached string itself, which does no harm to the name merged above: an
    // unnamed item reports the full kind name as its name and at most 64 characters here.
    if (text.size() > kKindNameMax) text.resize(kKindNameMax);
    attrMergeText(index, &a->kindState, &a->kindName, text.c_str());
  }
  return qxOK;
}

void CopyCut(CHAR* target, size_t size, const CString& text, size_t max) {
  // The smallest limit wins, and size - 1 keeps room for the terminator. With a size of 32, 40
  // characters and a max of 30 copy 30 bytes and clear 2; a max of 32 would still copy 31. The
  // size must be at least 1.
  const size_t n = std::min<size_t>({static_cast<size_t>(text.GetLength()), max, size - 1});
  std::memcpy(target, static_cast<const CHAR*>(text), n);
  std::memset(target + n, 0, size - n);
}

qxPresentation* PresentationOf(qxObject* object) {
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) {
    const qxPage* page = reinterpret_cast<qxItem*>(object)->page;
    return page != nullptr ? page->presentation : nullptr;
  }
  if (IsPageType(type)) return reinterpret_cast<qxPage*>(object)->presentation;
  if (IsResourceType(type)) return reinterpret_cast<qxMediaResource*>(object)->presentation;
  return nullptr;
}

// A listed page leaves its list's name index while its name changes.
void RenamePage(qxPage* page, const CString& text) {
  qxPresentation* p = page->presentation;
  const DWORD type = TypeOf(page);
  PageNameIndex* names = p != nullptr && p->pageNames != nullptr && objPageInList(p, page) ? p->pageNames->built(type) : nullptr;
  // The page has to leave the index while it still carries its old name, before the text is
  // overwritten.
  if (names != nullptr) names->remove(page);
  CopyCut(page->name, sizeof page->name, text, kResourceNameMax);
  page->named = 1;
  // If the page cannot be added again, the index for this page type is dropped, so that it does
  // not stay in use without the page.
  if (names != nullptr && !names->add(page)) p->pageNames->forget(type);
}

LONG SetItemName(qxItem* item, const CString& text) {
  CHAR* copy = nullptr;
  // An empty text leaves the copy null, which makes the item unnamed again. The new block is
  // obtained before the old one is freed, so running out of memory keeps the old name.
  if (!text.IsEmpty()) {
    copy = static_cast<CHAR*>(bxNewPtrN(text.GetLength() + 1));
    if (copy == nullptr) return qxOutOfMemory;
    std::memcpy(copy, static_cast<const CHAR*>(text), static_cast<size_t>(text.GetLength()));
  }
  bxDisposPtr(item->buffer);
  item->buffer = copy;
  return qxOK;
}

LONG SetName(LONG, qxObject* object, void* record) {
  auto* a = static_cast<qxNameAttrs*>(record);
  // Without a valid state the record carries no name to set, and the object is left alone with a
  // success result.
  if (attrState(a->nameState) != kStateValid) return qxOK;
  const DWORD type = TypeOf(object);
  LONG status = qxOK;
  if (IsItemType(type)) {
    status = SetItemName(reinterpret_cast<qxItem*>(object), a->name);
  } else if (IsPageType(type)) {
    RenamePage(reinterpret_cast<qxPage*>(object), a->name);
  } else if (IsResourceType(type)) {
    BYTE* kept = nullptr;
    CHAR* name = ResourceName(reinterpret_cast<qxMediaResource*>(object), &kept);
    CopyCut(name, 32, a->name, kResourceNameMax);
    *kept = 1;
  } else if (type == type_code::kMarker) {
    auto* marker = reinterpret_cast<qxMarker*>(object);
    CopyCut(marker->name, sizeof marker->name, a->name, kRecordNameMax);
  } else if (type == type_code::kColorScheme) {
    auto* scheme = reinterpret_cast<qxColorScheme*>(object);
    CopyCut(scheme->name, sizeof scheme->name, a->name, kRecordNameMax);
  } else if (type == type_code::kChart) {
    auto* chart = reinterpret_cast<qxChart*>(object);
    CopyCut(chart->name, sizeof chart->name, a->name, kRecordNameMax);
  } else if (type == type_code::kPictograph) {
    auto* pictograph = reinterpret_cast<qxPictograph*>(object);
    CopyCut(pictograph->name, sizeof pictograph->name, a->name, kPictographNameMax);
  } else if (type == type_code::kTextInstance) {
    if (txReplaceSelection(object, a->name) < 0) return qxNotFound;
  } else if (type == type_code::kMediaRef) {
    qxMediaRef* ref = AddressRef(object);
    if (ref == nullptr) return qxWrongType;
    if (!objReplaceText(ref->data, a->name)) return qxOutOfMemory;
  } else {
    return qxWrongType;
  }
  // Only the item branch can leave a failure here; the other failing branches have returned
  // already.
  if (status != qxOK) return status;
  if (IsItemType(type) || IsPageType(type) || IsResourceType(type)) {
    engine::notices().vwUpdateNotice(nullptr, object, kNameUpdate);
    // A resource belongs to no single page, so its change is reported with a null page.
    qxPage* page = IsPageType(type) ? reinterpret_cast<qxPage*>(object)
                                    : IsItemType(type) ? reinterpret_cast<qxItem*>(object)->page : nullptr;
    objNotifyChange(PresentationOf(object), page, kNamedChange);
  }
  return qxOK;
}

LONG Apply(qxObject* object, qxNameAttrs* attrs, AttrCallback callback) {
  // The engine's entry status comes before the argument checks, so its error wins when both would
  // fail.
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || attrs == nullptr) return qxBadArgument;
  return attrApply(object, attrs, callback, 0, false);
}

}  // namespace

extern "C" LONG qxGetObjectName(qxObject* object, qxNameAttrs* attrs) { return Apply(object, attrs, GetName); }

extern "C" LONG qxSetObjectName(qxObject* object, qxNameAttrs* attrs) { return Apply(object, attrs, SetName); }
