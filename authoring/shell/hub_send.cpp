// The data pump of a drag out of the window: each dragged object rendered
// in the format the receiver asks for, as a file path or in memory behind
// its name, handed to the hub piece by piece.
#include "shell/hub_client.h"

#include "shell/hub_blocks.h"
#include "shell/hub_library.h"

#include <objects/walk_helpers.h>
#include <platform/afx/file_dialog.h>
#include <platform/files.h>
#include <platform/memory.h>
#include <platform/paths.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// The extra byte carries the terminator: "abc" takes 4 bytes. Zero-filling matters because
// GlobalSize, which SendSelection passes on, may be larger than the size asked for. The caller
// owns the block.
HGLOBAL StringBlock(const CString& text) {
  const size_t size = static_cast<size_t>(text.GetLength()) + 1;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (block == 0) return 0;
  std::memcpy(::GlobalLock(block), static_cast<LPCSTR>(text), size);
  ::GlobalUnlock(block);
  return block;
}

struct LinkedExtension {
  WORD format;
  const char* extension;
};

// The formats a linked copy can be saved in, with their extensions.
constexpr LinkedExtension kLinkedExtensions[] = {
    {901, "qso"}, {801, "qdv"}, {802, "qdm"}, {803, "qdp"}, {101, "ktm"}, {102, "fli"}, {301, "act"}, {402, "wav"},
    {601, "bmp"}, {701, "cgm"}, {702, "wmf"}, {703, "vkw"}, {706, "pct"}, {401, "mid"}, {202, "avi"}, {201, "mov"},
};

// The save's operation and container for an object; FALSE for objects that are not rendered.
BOOL SaveKindOf(qxObject* object, LONG* operation, qxObject** container) {
  // Items are matched by the high byte of the type, the others by the whole code. The parent
  // becomes the container, and an object without one is refused.
  const DWORD type = TypeCodeOf(object);
  qxObject* parent = nullptr;
  qxGetParent(object, &parent);
  if ((type & 0xFF00) == qxClassItem) {
    *operation = qx_operation::kItems;
    *container = parent;
    return parent != nullptr;
  }
  switch (type) {
    case qxTypeSlide: *operation = qx_operation::kSlides; break;
    case qxTypeMaster: *operation = qx_operation::kMaster; break;
    case qxTypePrintMaster: *operation = qx_operation::kPrintMaster; break;
    case qxTypePicture: *operation = qx_operation::kPicture; break;
    case qxTypeSound: *operation = qx_operation::kSound; break;
    case qxTypeActor: *operation = qx_operation::kActor; break;
    case qxTypeMovie: *operation = qx_operation::kMovie; break;
    default: return FALSE;
  }
  *container = parent;
  return parent != nullptr;
}

}  // namespace

// Walks the table to the format's extension and builds the filter from it: 402 puts "WAV", "wav"
// and "wav" into the pattern. A format that is not listed returns FALSE before any dialog opens.
BOOL bxCHubClient::AskTargetFile(WORD format, CString* path) {
  for (const LinkedExtension& linked : kLinkedExtensions) {
    if (linked.format != format) continue;
    CString title;
    title.LoadString(49738);
    CString pattern;
    pattern.LoadString(49739);
    CString upper(linked.extension);
    upper.MakeUpper();
    CString filter;
    filter.Format(pattern, static_cast<LPCSTR>(upper), linked.extension, linked.extension);
    if (CWnd* main = AfxGetMainWnd()) main->SetForegroundWindow();
    CFileDialog dialog(FALSE, linked.extension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                       AfxGetMainWnd());
    // m_ofn keeps just the pointer, so title must live until DoModal returns.
    if (!title.IsEmpty()) dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK) return FALSE;
    *path = dialog.GetPathName();
    return TRUE;
  }
  return FALSE;
}

// Renders by saving: the object is put alone in a temporary list, and the save writes that to the
// chosen path or into memory. On success the caller owns *out, which holds the path text or the
// saved data.
BOOL bxCHubClient::RenderObject(WORD format, qxObject* object, BOOL byFile, HGLOBAL* out) {
  *out = 0;
  LONG operation = 0;
  qxObject* container = nullptr;
  if (!SaveKindOf(object, &operation, &container)) return FALSE;
  CString path;
  // Asked before the list is created, so a cancelled dialog has nothing to dispose.
  if (byFile && !AskTargetFile(format, &path)) return FALSE;
  qxObject* list = nullptr;
  if (qxCreateObject(qxTypeObjectList, &list, nullptr) != qxOK || list == nullptr) return FALSE;
  const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
  BOOL rendered = FALSE;
  if (qxInsertObject(list, object, &last) == qxOK) {
    qxSaveRequest save{};
    save.targetKind = byFile ? qx_target::kPath : qx_target::kMemory;
    save.name = byFile ? &path : nullptr;
    save.operation = operation;
    save.object = list;
    save.container = container;
    const DWORD containerType = TypeCodeOf(container);
    save.selector = containerType == qxTypePresentation          ? qx_selector::kTarget
                    : (containerType & 0xFF00) == qxTypeSlide ? qx_selector::kParent
                                                               : qx_selector::kGrandparent;
    if (qxSavePresentation(&save, nullptr) == qxOK) {
      *out = byFile ? StringBlock(path) : save.memory;
      rendered = *out != 0;
    } else if (save.memory != 0) {
      ::GlobalFree(save.memory);
    }
  }
  qxDisposeObject(list);
  return rendered;
}

// Media that has no source file goes through RenderObject; otherwise the existing file is used, as
// its path or read whole into memory.
BOOL bxCHubClient::RenderMedia(WORD format, qxObject* resource, BOOL byFile, HGLOBAL* out) {
  *out = 0;
  qxMediaProps media{};
  media.all = 1;
  if (qxGetMediaProperties(resource, &media) != qxOK) return FALSE;
  if (media.source.IsEmpty()) return RenderObject(format, resource, byFile, out);
  if (byFile) {
    char shortPath[MAX_PATH] = {};
    // GetShortPathNameA returns 0 on failure and the needed size when the buffer is too small;
    // both cases fall back to the full path.
    const DWORD length = ::GetShortPathNameA(media.source, shortPath, sizeof shortPath);
    *out = StringBlock(length > 0 && length < sizeof shortPath ? CString(shortPath) : media.source);
    return *out != 0;
  }
  HANDLE file = ::CreateFileA(media.source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  const DWORD size = ::GetFileSize(file, nullptr);
  // An unreadable size, an empty file and one larger than kHubPieceMax all leave block 0, which
  // ends as FALSE below.
  HGLOBAL block = size != INVALID_FILE_SIZE && size > 0 && size <= kHubPieceMax
                      ? ::GlobalAlloc(GMEM_MOVEABLE, size)
                      : 0;
  DWORD read = 0;
  // The order of the tests keeps a null block from being locked, and a short read counts as
  // failure.
  const BOOL whole = block != 0 && ::ReadFile(file, ::GlobalLock(block), size, &read, nullptr) && read == size;
  if (block != 0) ::GlobalUnlock(block);
  ::CloseHandle(file);
  if (!whole) {
    if (block != 0) ::GlobalFree(block);
    return FALSE;
  }
  *out = block;
  return TRUE;
}

// Makes one pass per object in description order. SendData writes back the format and mode wanted
// next, and these drive the following object: an answer of 402 with 0x8000 sends the next one as a
// media path. The loop ends when the objects run out or the answer is format 0.
BOOL bxCHubClient::SendSelection(WORD format, BOOL byFile) {
  const bxHubLibrary* hub = bxGetHubLibrary();
  if (hub == nullptr || !m_description) return FALSE;
  WORD mode = byFile ? kHubModeFile : kHubModeMemory;
  BOOL sent = FALSE;
  for (size_t i = 0; i < m_description->objects.size() && format != 0; ++i) {
    qxObject* object = m_description->objects[i];
    HGLOBAL data = 0;
    if ((format >= kHubFormatSlide && format <= kHubFormatPrintMaster) || format == kHubFormatItem) {
      RenderObject(format, object, byFile, &data);
    } else if (format != kHubFormatSkip) {
      // A media format asked of an item means its linked media, so the item is swapped for that
      // object; without a link nothing is rendered.
      qxObject* resource = object;
      if ((TypeCodeOf(object) & 0xFF00) == qxClassItem && qxGetLinkedObject(object, 1024, &resource) != qxOK)
        resource = nullptr;
      if (resource != nullptr) RenderMedia(format, resource, byFile, &data);
    }
    if (data != 0 && !byFile) {
      // In memory the piece goes behind the object's name.
      qxNameAttrs name{};
      name.nameState = qxStateValid;
      qxGetObjectName(object, &name);
      const auto* bytes = static_cast<const BYTE*>(::GlobalLock(data));
      const std::vector<BYTE> named =
          bxHubMakeNamed(std::string(static_cast<LPCSTR>(name.name)), std::span<const BYTE>(bytes, ::GlobalSize(data)));
      ::GlobalUnlock(data);
      ::GlobalFree(data);
      // The raw block is already freed here; if this allocation fails, data is 0 and the piece
      // goes out as skipped.
      data = ::GlobalAlloc(GMEM_MOVEABLE, named.size());
      if (data != 0) {
        std::memcpy(::GlobalLock(data), named.data(), named.size());
        ::GlobalUnlock(data);
      }
    }
    // An object that could not be rendered still makes a call, with no data and format 0xFFFF, so
    // the hub can answer with what it wants next. If the answer stays 0xFFFF, the following
    // objects are skipped as well.
    WORD pieceFormat = data != 0 ? format : kHubFormatSkip;
    WORD nextMode = mode;
    hub->SendData(m_hHub, data, data != 0 ? static_cast<DWORD>(::GlobalSize(data)) : 0, mode, &pieceFormat,
                  &nextMode);
    // The block stays owned here and is freed once SendData returns.
    if (data != 0) {
      sent = TRUE;
      ::GlobalFree(data);
    }
    format = pieceFormat;
    byFile = nextMode == kHubModeFile;
    mode = byFile ? kHubModeFile : kHubModeMemory;
  }
  return sent;
}
