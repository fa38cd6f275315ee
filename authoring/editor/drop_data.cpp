#include "editor/drop_data.h"

#include <platform/clipboard.h>
#include <platform/memory.h>
#include <qnden50/objects.h>

#include <cstring>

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
      ::RegisterClipboardFormatA("FileName"),                bxGetAppInfoFormat(),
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
