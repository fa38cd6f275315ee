// Static client items: pictures taken from data, drawn and measured here,
// kept in the document's compound file; the rest of OLE answers that no
// class is registered.
#include <platform/afx/ole_client_item.h>

#include <platform/afx/archive.h>
#include <platform/afx/archive_exception.h>
#include <platform/afx/dc.h>
#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/ole.h>

#include "user/images/packed_dib.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

IMPLEMENT_DYNCREATE(COleClientItem, CDocItem)
IMPLEMENT_DYNAMIC(COleLinkingDoc, COleDocument)

namespace {

LONG GetLong(const BYTE* at) {
  return static_cast<LONG>(DWORD{at[0]} | DWORD{at[1]} << 8 | DWORD{at[2]} << 16 | DWORD{at[3]} << 24);
}

// An enhanced metafile of a picture's bytes (the metafile picture's made
// enhanced), or 0 when they are not one.
HENHMETAFILE MetafileOf(CLIPFORMAT format, const std::vector<BYTE>& bytes) {
  if (format == CF_ENHMETAFILE) return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  if (format != CF_METAFILEPICT || bytes.size() <= 12) return 0;
  const METAFILEPICT picture{GetLong(bytes.data()), GetLong(bytes.data() + 4), GetLong(bytes.data() + 8), 0};
  return SetWinMetaFileBits(static_cast<UINT>(bytes.size() - 12), bytes.data() + 12, 0, &picture);
}

HBITMAP BitmapOf(const std::vector<BYTE>& dib) {
  platform::user::BitmapOptions options;
  options.dibSection = true;
  return platform::user::CreateBitmapFromPackedDib(dib, options);
}

// The name of an item's storage.
std::vector<OLECHAR> StorageName(DWORD number) {
  const std::string name = "Embedding " + std::to_string(number);
  return std::vector<OLECHAR>(name.begin(), name.end() + 1);
}

const OLECHAR kPictureStream[] = {'P', 'i', 'c', 't', 'u', 'r', 'e', 0};

template <typename T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p) p->Release();
  }
};

}  // namespace

COleClientItem::COleClientItem(COleDocument* container) {
  if (container) {
    m_dwItemNumber = container->GetNewItemNumber();
    container->AddItem(std::unique_ptr<CDocItem>(this));
  }
}

COleClientItem::~COleClientItem() = default;

bool COleClientItem::TakePicture(CLIPFORMAT format, std::vector<BYTE> bytes) {
  // Only a picture this layer can draw is kept.
  if (format == CF_DIB) {
    const HBITMAP bitmap = BitmapOf(bytes);
    if (!bitmap) return false;
    DeleteObject(bitmap);
  } else if (const HENHMETAFILE metafile = MetafileOf(format, bytes)) {
    DeleteEnhMetaFile(metafile);
  } else {
    return false;
  }
  format_ = format;
  picture_ = std::move(bytes);
  state_ = loadedState;
  status_ = S_OK;
  return true;
}

BOOL COleClientItem::CreateStaticFromData(COleDataObject* data, OLERENDER, CLIPFORMAT format, LPFORMATETC) {
  status_ = E_INVALIDARG;
  if (!data) return FALSE;
  for (const CLIPFORMAT candidate : {CLIPFORMAT{CF_DIB}, CLIPFORMAT{CF_ENHMETAFILE}, CLIPFORMAT{CF_METAFILEPICT}}) {
    if ((format && candidate != format) || !data->IsDataAvailable(candidate)) continue;
    const HGLOBAL block = data->GetGlobalData(candidate);
    const auto* bytes = block ? static_cast<const BYTE*>(GlobalLock(block)) : nullptr;
    std::vector<BYTE> copy;
    if (bytes) copy.assign(bytes, bytes + GlobalSize(block));
    if (bytes) GlobalUnlock(block);
    if (block) GlobalFree(block);
    if (!copy.empty() && TakePicture(candidate, std::move(copy))) return TRUE;
    status_ = DV_E_FORMATETC;
  }
  return FALSE;
}

BOOL COleClientItem::CreateFromData(COleDataObject*, OLERENDER, CLIPFORMAT, LPFORMATETC) {
  status_ = REGDB_E_CLASSNOTREG;
  return FALSE;
}

BOOL COleClientItem::DoVerb(LONG, CView*, LPMSG) {
  status_ = REGDB_E_CLASSNOTREG;
  return FALSE;
}

BOOL COleClientItem::CreateCloneFrom(const COleClientItem* source) {
  if (!source || source->state_ == emptyState) {
    status_ = E_INVALIDARG;
    return FALSE;
  }
  if (!TakePicture(source->format_, source->picture_)) return FALSE;
  link_source_ = source->link_source_;
  link_written_ = source->link_written_;
  update_ = source->update_;
  return TRUE;
}

BOOL COleClientItem::Draw(CDC* dc, LPCRECT bounds, DVASPECT) {
  if (!dc || !bounds || state_ == emptyState) return FALSE;
  if (format_ == CF_DIB) {
    const HBITMAP bitmap = BitmapOf(picture_);
    if (!bitmap) return FALSE;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC memory = CreateCompatibleDC(dc->m_hDC);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    const BOOL drawn = StretchBlt(dc->m_hDC, bounds->left, bounds->top, bounds->right - bounds->left,
                                  bounds->bottom - bounds->top, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return drawn;
  }
  const HENHMETAFILE metafile = MetafileOf(format_, picture_);
  if (!metafile) return FALSE;
  const BOOL played = PlayEnhMetaFile(dc->m_hDC, metafile, bounds);
  DeleteEnhMetaFile(metafile);
  return played;
}

BOOL COleClientItem::GetExtent(LPSIZE size, DVASPECT) {
  if (!size || state_ == emptyState) return FALSE;
  if (format_ == CF_DIB) {
    if (picture_.size() < 40) return FALSE;
    const LONG width = GetLong(picture_.data() + 4);
    const int64_t rows = GetLong(picture_.data() + 8);
    const LONG height = static_cast<LONG>(std::min<int64_t>(rows < 0 ? -rows : rows, INT32_MAX));
    const LONG xppm = GetLong(picture_.data() + 24);
    const LONG yppm = GetLong(picture_.data() + 28);
    // Without a resolution of its own a DIB is taken at 96 dots per inch.
    size->cx = xppm > 0 ? MulDiv(width, 100000, xppm) : MulDiv(width, 2540, 96);
    size->cy = yppm > 0 ? MulDiv(height, 100000, yppm) : MulDiv(height, 2540, 96);
    return TRUE;
  }
  if (format_ == CF_METAFILEPICT && picture_.size() > 12) {
    const LONG mm = GetLong(picture_.data());
    const LONG x = GetLong(picture_.data() + 4);
    const LONG y = GetLong(picture_.data() + 8);
    if ((mm == MM_ANISOTROPIC || mm == MM_ISOTROPIC) && x > 0 && y > 0) {
      *size = SIZE{x, y};
      return TRUE;
    }
  }
  const HENHMETAFILE metafile = MetafileOf(format_, picture_);
  if (!metafile) return FALSE;
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  DeleteEnhMetaFile(metafile);
  // A frame from outside bytes may be reversed or wider than a size holds.
  const int64_t width = int64_t{header.rclFrame.right} - header.rclFrame.left;
  const int64_t height = int64_t{header.rclFrame.bottom} - header.rclFrame.top;
  if (width < 0 || height < 0 || width > INT32_MAX || height > INT32_MAX) return FALSE;
  *size = SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
  return TRUE;
}

void COleClientItem::CopyToClipboard(BOOL) {
  if (state_ == emptyState) return;
  COleDataSource source;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, picture_.size());
  if (void* to = block ? GlobalLock(block) : nullptr) {
    std::memcpy(to, picture_.data(), picture_.size());
    GlobalUnlock(block);
    source.CacheGlobalData(format_, block);
    source.SetClipboard();
  } else if (block) {
    GlobalFree(block);
  }
}

void COleClientItem::Close(OLECLOSE) {
  if (state_ != emptyState) state_ = loadedState;
}

void COleClientItem::Release(OLECLOSE) {
  picture_.clear();
  format_ = 0;
  state_ = emptyState;
  link_source_.Empty();
}

void COleClientItem::Serialize(CArchive& archive) {
  COleDocument* doc = GetDocument();
  IStorage* root = doc ? doc->m_lpRootStg : nullptr;
  if (archive.IsStoring()) {
    archive << m_dwItemNumber << static_cast<WORD>(format_);
    if (state_ == emptyState) return;
    const std::vector<OLECHAR> name = StorageName(m_dwItemNumber);
    Released<IStorage> storage;
    Released<IStream> stream;
    ULONG written = 0;
    if (!root ||
        FAILED(root->CreateStorage(name.data(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &storage.p)) ||
        FAILED(storage.p->CreateStream(kPictureStream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream.p)) ||
        FAILED(stream.p->Write(picture_.data(), static_cast<ULONG>(picture_.size()), &written)) ||
        written != picture_.size())
      AfxThrowArchiveException(CArchiveException::generic);
    WriteLink(storage.p);
    if (FAILED(storage.p->Commit(STGC_DEFAULT))) AfxThrowArchiveException(CArchiveException::generic);
    return;
  }
  WORD format = 0;
  archive >> m_dwItemNumber >> format;
  Release();
  if (!format) return;
  const std::vector<OLECHAR> name = StorageName(m_dwItemNumber);
  Released<IStorage> storage;
  Released<IStream> stream;
  STATSTG stat{};
  if (!root || FAILED(root->OpenStorage(name.data(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage.p)) ||
      FAILED(storage.p->OpenStream(kPictureStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream.p)) ||
      FAILED(stream.p->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 0x7FFFFFFFull)
    AfxThrowArchiveException(CArchiveException::badIndex);
  std::vector<BYTE> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  ULONG read = 0;
  if (bytes.empty() || FAILED(stream.p->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) ||
      read != bytes.size() || !TakePicture(format, std::move(bytes)))
    AfxThrowArchiveException(CArchiveException::badIndex);
  ReadLink(storage.p);
}

COleClientItem* COleLinkingDoc::GetInPlaceActiveItem(CWnd*) { return nullptr; }

COleClientItem* COleLinkingDoc::GetPrimarySelectedItem(CView* view) {
  if (!view) return nullptr;
  COleClientItem* selected = nullptr;
  for (COleClientItem* item : GetClientItems()) {
    if (!view->IsSelected(item)) continue;
    if (selected) return nullptr;  // more than one: none is primary
    selected = item;
  }
  return selected;
}
