// Clipboard text, pictures on the clipboard and browser drops.
#include "clipboard/clipboard.h"

#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/files.h>
#include <platform/gdi/metafile.h>
#include <platform/memory.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>
#include <qndul50/tempfiles.h>
#include <qndul50/web.h>
#include <qnden50/editing.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/error_state.h"
#include "loader/flburst.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "render/item_tree.h"
#include "spfile/spfile.h"
#include "spfile/raw_media.h"
#include "loader/media_loader.h"
#include "progress/progress.h"
#include "text/txengine.h"
#include "text/txobject.h"

namespace {

#define CLIP_FAIL(id) engSetError((id), EngWhere(engine_module::kSpfile, __LINE__))

constexpr char kItemWithText[] = "Quendar Item w/ Text";
constexpr char kDropSignature[] = "Netscape";
constexpr size_t kTitleLength = 29;
constexpr WORD kLinkToUrl = 9;
constexpr DWORD kPictureItem = type_code::kItemClass | item_kind::kPicture;

qxObject* AsObject(void* object) { return static_cast<qxObject*>(object); }

// The zero-terminated string at `at`, never reading past the data; false
// when the data ends before its terminator.
bool TakeString(std::span<const BYTE> data, size_t& at, std::string* out) {
  if (at >= data.size()) return false;
  const BYTE* start = data.data() + at;
  const void* end = std::memchr(start, 0, data.size() - at);
  if (!end) return false;
  const size_t length = static_cast<const BYTE*>(end) - start;
  if (out) out->assign(reinterpret_cast<const char*>(start), length);
  at += length + 1;
  return true;
}

// Whether the stream, from its position, begins as RTF does; the position stays.
bool IsRtf(LONG stream) {
  const LONG at = bxGetPos(stream);
  char head[5] = {};
  const bool rtf = at >= 0 && bxLread(stream, head, 5) == 5 && std::memcmp(head, "{\\rtf", 5) == 0;
  if (at >= 0) bxSetPos(stream, at, 0);
  return rtf;
}

struct LinkRun {
  LONG start;
  LONG end;  // inclusive, as selections are
  LONG link;
};

// The runs of the selected text that carry a link number.
std::vector<LinkRun> SelectedLinkRuns(void* instance) {
  std::vector<LinkRun> runs;
  txSelection selection{};
  if (!txGetSelection(instance, &selection)) return runs;
  for (LONG at = selection.start; at <= selection.end;) {
    tx::CharFormat format{};
    LONG limit = selection.end + 1;
    if (!txGetFormatAt(instance, at, 0, &format, &limit) || limit <= at) break;
    if (format.link != 0) {
      if (!runs.empty() && runs.back().link == format.link && runs.back().end + 1 == at)
        runs.back().end = limit - 1;
      else
        runs.push_back({at, limit - 1, format.link});
    }
    at = limit;
  }
  return runs;
}

const qxInteraction* FindRangeInteraction(const qxTextRecord* text, LONG link) {
  for (const qxInteraction* range : objRangeInteractions(text))
    if (range && range->rangeLink == link) return range;
  return nullptr;
}

// An item the copied interaction targets that came in on the temporary
// slide moves onto the page of the pasted text.
void AdoptTargets(qxInteraction* copy, qxPage* temporary, qxPage* page) {
  for (qxItem* target : copy->itemTargets) {
    if (!target || target->page != temporary) continue;
    if (qxRemoveObject(AsObject(temporary), AsObject(target)) == qxOK &&
        qxInsertObject(AsObject(page), AsObject(target), nullptr) != qxOK)
      qxDisposeObject(AsObject(target));
  }
}

// Gives the text just pasted into the item the interactions its ranges had
// in the item records put under "Quendar Item w/ Text" beside it.
void RestorePastedLinks(qxItem* item) {
  qxPage* page = item->page;
  qxPresentation* presentation = page ? page->presentation : nullptr;
  if (!presentation || !IsClipboardFormatAvailable(spItemWithTextFormat())) return;
  void* instance = item->text->instance;
  const std::vector<LinkRun> runs = SelectedLinkRuns(instance);
  if (runs.empty()) return;
  const LONG stream = bxOpenClipboardFile(spItemWithTextFormat(), 0);
  if (stream == -1) return;
  txSelection kept{};
  txGetSelection(instance, &kept);
  qxObject* temporary = nullptr;
  const qxPlacement last{0, nullptr, 0, 0, nullptr};
  qxItem* loaded = nullptr;
  if (qxAddNewObject(AsObject(presentation), &last, type_code::kSlide, &temporary) == qxOK &&
      spLoadItemsFromStream(stream, reinterpret_cast<qxPage*>(temporary), &loaded) == 0) {
    const qxItem* source = loaded;
    while (source && !source->text) source = source->next;
    for (const LinkRun& run : runs) {
      const qxInteraction* found = source ? FindRangeInteraction(source->text, run.link) : nullptr;
      if (!found) continue;
      const txSelection range{run.start, run.end, 1};
      txSetSelection(instance, &range);
      txSetLink(instance, 0);
      qxInteraction** slot = objInteractionSlot(item, TRUE, FALSE, FALSE);
      qxInteraction* copy = slot && *slot ? objCopyInteraction(found) : nullptr;
      if (!copy) continue;
      copy->rangeLink = (*slot)->rangeLink;
      copy->ownerItem = nullptr;
      objFreeInteraction(std::exchange(*slot, copy));
      AdoptTargets(copy, reinterpret_cast<qxPage*>(temporary), page);
    }
  }
  txSetSelection(instance, &kept);
  if (temporary && qxRemoveObject(AsObject(presentation), temporary) == qxOK) qxDisposeObject(temporary);
  bxClose(stream, nullptr);
}

bool IsWebAddress(std::string_view url) {
  auto starts = [&](std::string_view scheme) {
    return url.size() > scheme.size() && lstrcmpiA(std::string(url.substr(0, scheme.size())).c_str(), std::string(scheme).c_str()) == 0;
  };
  return starts("http://") || starts("https://");
}

BOOL ReportDownload(LONG_PTR, LONG position, LPVOID) {
  engProgressUpdate(position, 1, nullptr);
  return TRUE;
}

void FreePicture(qxPresentation* presentation, qxPicture* picture) {
  flbUnloadMedia(&picture->state, presentation, picture);
  qxRemoveObject(AsObject(presentation), AsObject(picture));
  qxDisposeObject(AsObject(picture));
}

LONG LinkItem(qxItem* item, const std::string& name, const std::string& url) {
  qxActionProps link{};
  link.actionState = link.webAddressState = link.text1State = 1;
  link.action = kLinkToUrl;
  link.webAddress = url.c_str();
  link.text1 = name.c_str();
  return qxSetInteraction(AsObject(item), &link) == qxOK ? 0 : CLIP_FAIL(engine_message::kNoMemory);
}

}  // namespace

bool spParseDropData(std::span<const BYTE> data, spDropStrings* out) {
  size_t at = 0;
  std::string signature;
  if (!TakeString(data, at, &signature) || signature != kDropSignature) return false;
  spDropStrings found;
  if (!TakeString(data, at, nullptr) || ++at > data.size()) return false;
  if (!TakeString(data, at, &found.imageUrl) || ++at > data.size()) return false;
  if (!TakeString(data, at, &found.title)) return false;
  if (!found.title.empty() && !TakeString(data, at, &found.pageUrl)) found.pageUrl.clear();
  *out = std::move(found);
  return true;
}

std::string spPlainText(std::span<const BYTE> data) {
  std::string out;
  out.reserve(data.size());
  for (size_t i = 0; i < data.size();) {
    const BYTE c = data[i];
    if (IsDBCSLeadByte(c) && i + 1 < data.size()) {
      out.append(reinterpret_cast<const char*>(&data[i]), 2);
      i += 2;
      continue;
    }
    const bool pair = i + 1 < data.size() &&
                      ((c == '\r' && data[i + 1] == '\n') || (c == '\n' && data[i + 1] == '\r'));
    out.push_back(pair ? '\n' : static_cast<char>(c));
    i += pair ? 2 : 1;
  }
  return out;
}

extern "C" UINT spItemWithTextFormat() {
  static const UINT format = RegisterClipboardFormatA(kItemWithText);
  return format;
}

extern "C" LONG spReadPlainText(qxLoadContext* context, void* instance) {
  if (!context || !instance) return 0;
  const LONG stream = context->dataStream;
  const LONG at = bxGetPos(stream);
  const LONG size = bxGetSize(stream);
  if (at < 0 || size <= at) return 0;
  std::vector<BYTE> bytes(static_cast<size_t>(size - at));
  bxSetPos(stream, at, 0);
  if (bxLread(stream, bytes.data(), static_cast<LONG>(bytes.size())) != static_cast<LONG>(bytes.size())) return 0;
  // Text ends at its first zero byte, as clipboard text does.
  auto zero = std::find(bytes.begin(), bytes.end(), BYTE{0});
  const std::string text = spPlainText(std::span(bytes.data(), static_cast<size_t>(zero - bytes.begin())));
  if (text.empty()) return 0;
  return txReplaceSelection(instance, text.c_str()) > 0 ? 1 : 0;
}

extern "C" LONG spDownloadDroppedUrl(LPCSTR url, LPSTR path) {
  path[0] = '\0';
  if (!url || !IsWebAddress(url)) return CLIP_FAIL(engine_message::kReadFailed);
  LONG handle = -1;
  if (bxGetTempFile(&handle, path, nullptr, 0, BXT_SYSTEM_TEMP | BXT_REMEMBER) != 0) {
    path[0] = '\0';
    return CLIP_FAIL(engine_message::kDirectoryReadOnly);
  }
  if (bxDownloadUrl(url, path, ReportDownload, 0, 0, 0, nullptr) != 1) {
    DeleteFileA(path);
    path[0] = '\0';
    return CLIP_FAIL(engine_message::kReadFailed);
  }
  return 0;
}

extern "C" LONG spLoadBrowserDrop(qxLoadContext* context, qxPresentation* presentation, qxPage* slide, qxItem** item,
                                  qxPicture* given) {
  if (item) *item = nullptr;
  if (!context || !presentation) return CLIP_FAIL(engine_message::kDataMissing);
  // The strings are looked for within the data's size only: in the file's
  // mapping, or in a copy of a memory stream's bytes.
  const LONG stream = context->dataStream;
  const LONG size = bxGetSize(stream);
  if (size <= 0) return CLIP_FAIL(engine_message::kReadFailed);
  spDropStrings drop;
  bool parsed = false;
  if (const void* view = context->source.fileName[0] ? bxFileMapping(stream, 0) : nullptr) {
    parsed = spParseDropData(std::span(static_cast<const BYTE*>(view), static_cast<size_t>(size)), &drop);
    bxFileMapping(stream, 1);
  } else {
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    if (bxSetPos(stream, 0, 0) != 0 || bxLread(stream, bytes.data(), size) != size)
      return CLIP_FAIL(engine_message::kReadFailed);
    parsed = spParseDropData(bytes, &drop);
  }
  if (!parsed) return CLIP_FAIL(engine_message::kBadTag);
  if (!IsWebAddress(drop.pageUrl)) drop.pageUrl.clear();

  char path[MAX_PATH];
  if (LONG r = spDownloadDroppedUrl(drop.imageUrl.c_str(), path)) return r;
  qxPicture* picture = given;
  if (!picture) {
    qxObject* object = nullptr;
    if (qxCreateObject(type_code::kPicture, &object, nullptr) != qxOK ||
        qxInsertObject(AsObject(presentation), object, nullptr) != qxOK) {
      if (object) qxDisposeObject(object);
      DeleteFileA(path);
      return CLIP_FAIL(engine_message::kNoMemory);
    }
    picture = reinterpret_cast<qxPicture*>(object);
  }
  LONG r = 0;
  if (LONG image = bxOpenEx(path, BXF_READ | BXF_NOHOOK); image != -1) {
    r = spReadBitmapPicture(image, picture);
    bxClose(image, nullptr);
  } else {
    r = CLIP_FAIL(engine_message::kReadFailed);
  }
  if (r == 0) flbSetMediaLocation(&picture->state, presentation, path, media_kind::kDib, -1, 0, TRUE);
  picture->embedded = 1;
  const std::string title = drop.title.substr(0, kTitleLength);
  if (r == 0) {
    lstrcpynA(context->displayName, title.c_str(), sizeof context->displayName);
    lstrcpynA(picture->name, title.c_str(), sizeof picture->name);
  }
  if (r == 0 && slide) {
    qxObject* made = nullptr;
    const qxPlacement last{0, nullptr, 0, 0, nullptr};
    if (qxAddNewObject(AsObject(slide), &last, kPictureItem, &made) != qxOK || !made) {
      r = CLIP_FAIL(engine_message::kNoMemory);
    } else {
      auto* newItem = reinterpret_cast<qxItem*>(made);
      if (newItem->style) newItem->style->picture = &picture->head;
      if (!drop.pageUrl.empty()) r = LinkItem(newItem, picture->name, drop.pageUrl);
      if (item) *item = newItem;
    }
  }
  if (r != 0 && !given) FreePicture(presentation, picture);
  return r;
}

extern "C" LONG spImportText(qxLoadContext* c) {
  const qxLoadRequest& r = *c->request;
  const bool clipboard = r.sourceKind == qx_source::kClipboard;
  const bool plainClipboard = clipboard && reinterpret_cast<UINT_PTR>(r.source) == CF_TEXT;
  if (r.selector != 2 && c->kind.kind != file_kind::kText && !plainClipboard) return qxBadFormat;
  const LONG op = spPlainOperation(r.operation);
  if (op != load_op::kAny && op != load_op::kText && op != load_op::kTextFile) return qxBadFormat;
  qxItem* item = c->item;
  if (!item || (item->type & 0xFF) != item_kind::kText) return qxBadMode;
  if (op == load_op::kTextFile) {
    // The item's plain-text buffer takes the source as plain text.
    char* text = nullptr;
    if (c->dataStream == -1 || !txImportRtf(nullptr, c->dataStream, &text) || !text) return qxBadFormat;
    bxDisposPtr(std::exchange(item->buffer, text));
    c->request->resultKind = 0;
    return qxOK;
  }
  if (!item->text) {
    qxPresentation* p = item->page ? item->page->presentation : nullptr;
    qxObject* instance = txObject(txNewInstance(p ? p->textContext : nullptr));
    qxTextRecord* record = instance ? objNewTextRecord(instance) : nullptr;
    if (!record) {
      if (instance) txDestroy(instance);
      return qxOutOfMemory;
    }
    item->text = record;
  }
  void* instance = item->text->instance;
  bool read = false;
  if (clipboard && !plainClipboard) {
    read = txPaste(instance) != 0;
    if (read) RestorePastedLinks(item);
  } else {
    // RTF goes in formatted; anything else, or RTF that does not read, as plain text.
    read = IsRtf(c->dataStream) && txImportRtf(instance, c->dataStream, nullptr) != 0;
    if (!read) read = spReadPlainText(c, instance) != 0;
  }
  if (!read) return qxBadFormat;
  c->request->resultKind = 0;
  return qxOK;
}

extern "C" LONG spPutBlockOnClipboard(UINT format, HGLOBAL block, LONG size) {
  if (!block) return 0;
  if (size == 0) size = static_cast<LONG>(GlobalSize(block));
  if (size <= 0) return 0;
  const void* data = GlobalLock(block);
  if (!data) return 0;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<SIZE_T>(size));
  if (copy) {
    std::memcpy(GlobalLock(copy), data, static_cast<size_t>(size));
    GlobalUnlock(copy);
  }
  GlobalUnlock(block);
  if (!copy) return 0;
  if (SetClipboardData(format, copy)) return 1;
  GlobalFree(copy);
  return 0;
}

extern "C" LONG spPutPictureOnClipboard(qxPicture* picture) {
  if (!picture) return 0;
  if (!picture->dib && !picture->metafile &&
      flbLoadMedia(&picture->state, picture->head.presentation, picture) != 0)
    return 0;
  if (picture->dib) return spPutBlockOnClipboard(CF_DIB, picture->dib, 0);
  if (picture->metafile) {
    HENHMETAFILE copy = CopyEnhMetaFileA(picture->metafile, nullptr);
    if (copy && SetClipboardData(CF_ENHMETAFILE, copy)) return 1;
    if (copy) DeleteEnhMetaFile(copy);
  }
  return 0;
}

extern "C" LONG spPutSoundOnClipboard(qxSound* sound) {
  if (!sound) return 0;
  const LONG stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  if (stream == -1) return 0;
  const LONG written = sndSaveSoundData(stream, sound);
  HGLOBAL block = 0;
  bxClose(stream, &block);
  const LONG put = written == 0 && block ? spPutBlockOnClipboard(CF_WAVE, block, 0) : 0;
  if (block) GlobalFree(block);
  return put;
}
