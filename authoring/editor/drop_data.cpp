#include "editor/drop_data.h"

#include <platform/clipboard.h>
#include <platform/memory.h>
#include <platform/process.h>
#include <qnden50/objects.h>

#include <cstring>

BOOL bxReadAppInfoRecord(HGLOBAL block, bxAppInfoRecord* out) {
  if (block == 0 || ::GlobalSize(block) < sizeof(bxAppInfoRecord)) return FALSE;
  const void* bytes = ::GlobalLock(block);
  if (bytes == nullptr) return FALSE;
  std::memcpy(out, bytes, sizeof *out);
  ::GlobalUnlock(block);
  return TRUE;
}

qxObject* bxResourceOfAppInfoRecord(const bxAppInfoRecord& record, qxObject* presentation) {
  if (record.processId != ::GetCurrentProcessId() || record.object == nullptr || presentation == nullptr) return nullptr;
  qxIterator walk{qxWalkResources, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* resource = nullptr;
  for (LONG s = qxGetFirst(presentation, &walk, &resource); s == qxOK && resource != nullptr;
       s = qxGetNext(&walk, &resource)) {
    if (resource == record.object) return resource;
  }
  return nullptr;
}

HGLOBAL bxMakeAppInfoRecord(DWORD processId, qxObject* object) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(bxAppInfoRecord));
  if (block == 0) return 0;
  const bxAppInfoRecord record{processId, object, 0};
  std::memcpy(::GlobalLock(block), &record, sizeof record);
  ::GlobalUnlock(block);
  return block;
}

DWORD bxDropItemType(DWORD resourceType, BOOL dropping) {
  switch (resourceType) {
    case qxTypeMovie: return qxItemType(qxKindMovie);
    case qxTypeActor: return qxItemType(qxKindActor);
    case qxTypePicture: return qxItemType(qxKindPicture);
    case qxTypeSound: return qxItemType(qxKindSound);
    case qxTypeMCIScript: return dropping ? qxItemType(qxKindMCI) : 0;
    default: return 0;
  }
}

const bxEditorFormats& bxGetEditorFormats() {
  static const bxEditorFormats formats{
      ::RegisterClipboardFormatA("Quendar 4.0 Item"),        ::RegisterClipboardFormatA("Quendar 4.0 Text"),
      ::RegisterClipboardFormatA("DataObject"),              ::RegisterClipboardFormatA("Object Descriptor"),
      ::RegisterClipboardFormatA("Rich Text Format"),        ::RegisterClipboardFormatA("Netscape Image Format"),
      ::RegisterClipboardFormatA("FileName"),                ::RegisterClipboardFormatA("Quendar 4.0 Application Info"),
  };
  return formats;
}

CLIPFORMAT bxChooseDropFormat(COleDataObject* data) {
  const bxEditorFormats& f = bxGetEditorFormats();
  for (CLIPFORMAT format : {static_cast<CLIPFORMAT>(CF_HDROP), f.rtf, f.netscape, static_cast<CLIPFORMAT>(CF_TEXT)})
    if (data->IsDataAvailable(format)) return format;
  return 0;
}

BOOL bxIsDroppableData(COleDataObject* data) {
  const bxEditorFormats& f = bxGetEditorFormats();
  const CLIPFORMAT formats[] = {f.appInfo, f.dataObject, CF_ENHMETAFILE, CF_METAFILEPICT, CF_DIB, CF_BITMAP,
                                CF_RIFF,   CF_WAVE,      f.rtf,          f.netscape,      CF_TEXT};
  for (CLIPFORMAT format : formats)
    if (data->IsDataAvailable(format)) return TRUE;
  return FALSE;
}

BOOL bxStampNetscapeImage(HGLOBAL block) {
  if (block == 0 || ::GlobalSize(block) < kNetscapeStampSize) return FALSE;
  auto* bytes = static_cast<char*>(::GlobalLock(block));
  if (bytes == nullptr) return FALSE;
  std::memset(bytes, ' ', 42);
  std::memcpy(bytes, "Netscape", sizeof "Netscape");
  bytes[43] = 0;
  ::GlobalUnlock(block);
  return TRUE;
}
