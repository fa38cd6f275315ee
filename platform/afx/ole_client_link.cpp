// Client items of picture files, linked or not, the links' updates and
// sources, and the conversion of a picture into another picture class.
#include <platform/afx/archive_exception.h>
#include <platform/afx/dc.h>
#include <platform/afx/exception.h>
#include <platform/afx/file.h>
#include <platform/afx/ole_client_item.h>
#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>

#include "user/images/packed_dib.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

DWORD GetDword(const BYTE* at) { return DWORD{at[0]} | DWORD{at[1]} << 8 | DWORD{at[2]} << 16 | DWORD{at[3]} << 24; }
int GetShort(const BYTE* at) { return static_cast<int16_t>(at[0] | at[1] << 8); }

void PutDword(std::vector<BYTE>& to, DWORD value) {
  for (int i = 0; i < 4; ++i) to.push_back(static_cast<BYTE>(value >> (8 * i)));
}

constexpr DWORD kPlaceableKey = 0x9AC6CDD7;
constexpr DWORD kEmfSignature = 0x464D4520;  // " EMF"
constexpr size_t kPlaceableHeader = 22;

// The picture a file's bytes hold, told by the bytes themselves.
bool PictureOfBytes(const std::vector<BYTE>& file, CLIPFORMAT& format, std::vector<BYTE>& picture) {
  if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') {
    picture = platform::user::PackedDibOfBmpFile(file);
    format = CF_DIB;
    return !picture.empty();
  }
  if (file.size() >= 88 && GetDword(file.data()) == 1 && GetDword(file.data() + 40) == kEmfSignature) {
    picture = file;
    format = CF_ENHMETAFILE;
    return true;
  }
  if (file.size() > kPlaceableHeader && GetDword(file.data()) == kPlaceableKey) {
    // The bounding box in metafile units, `inch` of them to the inch, as
    // the picture's extent in 0.01 mm.
    const int width = GetShort(file.data() + 10) - GetShort(file.data() + 6);
    const int height = GetShort(file.data() + 12) - GetShort(file.data() + 8);
    const int inch = file[14] | file[15] << 8;
    if (width <= 0 || height <= 0 || inch <= 0) return false;
    picture.clear();
    PutDword(picture, MM_ANISOTROPIC);
    PutDword(picture, static_cast<DWORD>(MulDiv(width, 2540, inch)));
    PutDword(picture, static_cast<DWORD>(MulDiv(height, 2540, inch)));
    picture.insert(picture.end(), file.begin() + kPlaceableHeader, file.end());
    format = CF_METAFILEPICT;
    return true;
  }
  return false;
}

// The file's bytes and when it was last written; false when it cannot be read.
bool ReadWholeFile(LPCSTR fileName, std::vector<BYTE>& bytes, FILETIME& written) {
  CFile file;
  if (!fileName || !file.Open(fileName, CFile::modeRead | CFile::shareDenyWrite)) return false;
  try {
    CFileStatus status{};
    if (!file.GetStatus(status)) return false;
    bytes.resize(file.GetLength());
    if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) return false;
    written = status.m_mtime;
  } catch (CException& error) {
    error.Delete();
    return false;
  }
  return true;
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

struct PictureClass {
  const CLSID* id;
  CLIPFORMAT format;
  const char* name;
};
const PictureClass kPictureClasses[] = {
    {&CLSID_Picture_Dib, CF_DIB, "Picture (Device Independent Bitmap)"},
    {&CLSID_Picture_EnhMetafile, CF_ENHMETAFILE, "Picture (Enhanced Metafile)"},
    {&CLSID_Picture_Metafile, CF_METAFILEPICT, "Picture (Metafile)"},
};

const OLECHAR kLinkStream[] = {'L', 'i', 'n', 'k', 0};

template <typename T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p) p->Release();
  }
};

constexpr int64_t kMostConvertedPixels = int64_t{1} << 26;

// The size in pixels at 96 dots per inch of an extent in 0.01 mm.
SIZE PixelsOf(SIZE extent) {
  return SIZE{std::max<LONG>(MulDiv(extent.cx, 96, 2540), 1), std::max<LONG>(MulDiv(extent.cy, 96, 2540), 1)};
}

}  // namespace

bool COleClientItem::TakePictureFile(LPCSTR fileName) {
  std::vector<BYTE> file;
  FILETIME written{};
  if (!ReadWholeFile(fileName, file, written)) {
    status_ = STG_E_FILENOTFOUND;
    return false;
  }
  CLIPFORMAT format = 0;
  std::vector<BYTE> picture;
  if (!PictureOfBytes(file, format, picture) || !TakePicture(format, std::move(picture))) {
    status_ = DV_E_FORMATETC;
    return false;
  }
  link_written_ = written;
  return true;
}

BOOL COleClientItem::CreateFromFile(LPCSTR fileName, REFCLSID, OLERENDER, CLIPFORMAT, LPFORMATETC) {
  if (!TakePictureFile(fileName)) return FALSE;
  link_source_.Empty();
  return TRUE;
}

BOOL COleClientItem::CreateLinkFromFile(LPCSTR fileName, OLERENDER, CLIPFORMAT, LPFORMATETC) {
  if (!TakePictureFile(fileName)) return FALSE;
  link_source_ = fileName;
  update_ = OLEUPDATE_ALWAYS;
  return TRUE;
}

BOOL COleClientItem::CreateLinkFromData(COleDataObject* data, OLERENDER render, CLIPFORMAT format,
                                        LPFORMATETC formatEtc) {
  static const CLIPFORMAT file_name = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("FileName"));
  status_ = REGDB_E_CLASSNOTREG;
  if (!data || !data->IsDataAvailable(file_name)) return FALSE;
  const HGLOBAL block = data->GetGlobalData(file_name);
  const auto* text = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
  const std::string name = text ? std::string(text, strnlen(text, GlobalSize(block))) : std::string();
  if (text) GlobalUnlock(block);
  if (block) GlobalFree(block);
  return !name.empty() && CreateLinkFromFile(name.c_str(), render, format, formatEtc);
}

BOOL COleClientItem::CreateNewItem(REFCLSID, OLERENDER, CLIPFORMAT, LPFORMATETC) {
  status_ = REGDB_E_CLASSNOTREG;
  return FALSE;
}

BOOL COleClientItem::UpdateLink() {
  if (state_ == emptyState) return FALSE;
  if (link_source_.IsEmpty()) return TRUE;
  // The old picture stays when the source cannot give a new one.
  const CLIPFORMAT format = format_;
  std::vector<BYTE> picture = picture_;
  if (TakePictureFile(link_source_)) return TRUE;
  format_ = format;
  picture_ = std::move(picture);
  status_ = OLE_E_CANT_BINDTOSOURCE;
  return FALSE;
}

BOOL COleClientItem::IsLinkUpToDate() const {
  if (link_source_.IsEmpty()) return TRUE;
  CFileStatus status{};
  return CFile::GetStatus(link_source_, status) && SameTime(status.m_mtime, link_written_);
}

BOOL COleClientItem::FreezeLink() {
  if (GetType() != OT_LINK) return FALSE;
  link_source_.Empty();
  return TRUE;
}

BOOL COleClientItem::SetLinkSource(LPCSTR fileName) {
  if (GetType() != OT_LINK) return FALSE;
  const CLIPFORMAT format = format_;
  std::vector<BYTE> picture = picture_;
  const FILETIME written = link_written_;
  if (!TakePictureFile(fileName)) {
    format_ = format;
    picture_ = std::move(picture);
    link_written_ = written;
    return FALSE;
  }
  link_source_ = fileName;
  return TRUE;
}

void COleClientItem::GetClassID(CLSID* classId) const {
  if (!classId) return;
  *classId = GUID_NULL;
  for (const PictureClass& kind : kPictureClasses)
    if (state_ != emptyState && kind.format == format_) *classId = *kind.id;
}

void COleClientItem::GetUserType(USERCLASSTYPE type, CString& name) const {
  name.Empty();
  for (const PictureClass& kind : kPictureClasses)
    if (state_ != emptyState && kind.format == format_) name = type == USERCLASSTYPE_FULL ? kind.name : "Picture";
}

BOOL COleClientItem::ConvertTo(REFCLSID classId) {
  CLIPFORMAT target = 0;
  for (const PictureClass& kind : kPictureClasses)
    if (*kind.id == classId) target = kind.format;
  if (!target || state_ == emptyState) {
    status_ = state_ == emptyState ? E_INVALIDARG : REGDB_E_CLASSNOTREG;
    return FALSE;
  }
  if (target == format_) return TRUE;
  SIZE extent{};
  if (!GetExtent(&extent) || extent.cx <= 0 || extent.cy <= 0) {
    status_ = E_FAIL;
    return FALSE;
  }
  const SIZE pixels = PixelsOf(extent);
  // The picture is drawn at its own size: one too large to draw in memory
  // is refused rather than tried.
  if (static_cast<int64_t>(pixels.cx) * pixels.cy > kMostConvertedPixels) {
    status_ = E_OUTOFMEMORY;
    return FALSE;
  }
  const RECT bounds{0, 0, pixels.cx, pixels.cy};
  std::vector<BYTE> converted;
  CDC dc;
  if (target == CF_DIB) {
    // Drawn on white into a 24-bit DIB of 96 dots per inch.
    const int stride = (static_cast<int>(pixels.cx) * 3 + 3) & ~3;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.cx;
    info.bmiHeader.biHeight = pixels.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
    if (!bitmap || !bits) {
      if (bitmap) DeleteObject(bitmap);
      status_ = E_OUTOFMEMORY;
      return FALSE;
    }
    dc.Attach(CreateCompatibleDC(0));
    const HGDIOBJ old = SelectObject(dc.m_hDC, bitmap);
    FillRect(dc.m_hDC, &bounds, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const BOOL drawn = Draw(&dc, &bounds);
    SelectObject(dc.m_hDC, old);
    DeleteDC(dc.Detach());
    if (drawn) {
      PutDword(converted, 40);
      PutDword(converted, static_cast<DWORD>(pixels.cx));
      PutDword(converted, static_cast<DWORD>(pixels.cy));
      PutDword(converted, 1 | 24 << 16);  // planes, bits per pixel
      PutDword(converted, BI_RGB);
      PutDword(converted, static_cast<DWORD>(stride) * static_cast<DWORD>(pixels.cy));
      PutDword(converted, 3780);  // 96 dots per inch, a metre's worth
      PutDword(converted, 3780);
      PutDword(converted, 0);
      PutDword(converted, 0);
      const auto* from = static_cast<const BYTE*>(bits);
      converted.insert(converted.end(), from, from + static_cast<size_t>(stride) * static_cast<size_t>(pixels.cy));
    }
    DeleteObject(bitmap);
  } else if (target == CF_ENHMETAFILE) {
    const RECT frame{0, 0, extent.cx, extent.cy};
    dc.Attach(CreateEnhMetaFileA(0, nullptr, &frame, nullptr));
    if (dc.m_hDC && Draw(&dc, &bounds)) {
      const HENHMETAFILE metafile = CloseEnhMetaFile(dc.Detach());
      converted.resize(GetEnhMetaFileBits(metafile, 0, nullptr));
      GetEnhMetaFileBits(metafile, static_cast<UINT>(converted.size()), converted.data());
      DeleteEnhMetaFile(metafile);
    }
  } else {
    dc.Attach(CreateMetaFileA(nullptr));
    if (dc.m_hDC) {
      SetWindowOrgEx(dc.m_hDC, 0, 0, nullptr);
      SetWindowExtEx(dc.m_hDC, pixels.cx, pixels.cy, nullptr);
    }
    if (dc.m_hDC && Draw(&dc, &bounds)) {
      const HMETAFILE metafile = CloseMetaFile(dc.Detach());
      PutDword(converted, MM_ANISOTROPIC);
      PutDword(converted, static_cast<DWORD>(extent.cx));
      PutDword(converted, static_cast<DWORD>(extent.cy));
      const size_t header = converted.size();
      converted.resize(header + GetMetaFileBitsEx(metafile, 0, nullptr));
      GetMetaFileBitsEx(metafile, static_cast<UINT>(converted.size() - header), converted.data() + header);
      DeleteMetaFile(metafile);
    }
  }
  if (dc.m_hDC) {
    if (target == CF_ENHMETAFILE) DeleteEnhMetaFile(CloseEnhMetaFile(dc.Detach()));
    else if (target == CF_METAFILEPICT) DeleteMetaFile(CloseMetaFile(dc.Detach()));
  }
  if (converted.empty() || !TakePicture(target, std::move(converted))) {
    status_ = E_FAIL;
    return FALSE;
  }
  return TRUE;
}

// The link's stream: the source's length and bytes (ANSI), the update
// option, and when the source was written (a FILETIME's low, high words).
void COleClientItem::WriteLink(IStorage* storage) const {
  if (link_source_.IsEmpty()) return;
  std::vector<BYTE> bytes;
  PutDword(bytes, static_cast<DWORD>(link_source_.GetLength()));
  const LPCSTR source = link_source_;
  bytes.insert(bytes.end(), source, source + link_source_.GetLength());
  PutDword(bytes, static_cast<DWORD>(update_));
  PutDword(bytes, link_written_.dwLowDateTime);
  PutDword(bytes, link_written_.dwHighDateTime);
  Released<IStream> stream;
  ULONG written = 0;
  if (FAILED(storage->CreateStream(kLinkStream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream.p)) ||
      FAILED(stream.p->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) || written != bytes.size())
    AfxThrowArchiveException(CArchiveException::generic);
}

void COleClientItem::ReadLink(IStorage* storage) {
  Released<IStream> stream;
  if (FAILED(storage->OpenStream(kLinkStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream.p))) return;
  STATSTG stat{};
  if (FAILED(stream.p->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart < 16 || stat.cbSize.QuadPart > 0x10000)
    AfxThrowArchiveException(CArchiveException::badIndex);
  std::vector<BYTE> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  ULONG read = 0;
  if (FAILED(stream.p->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size())
    AfxThrowArchiveException(CArchiveException::badIndex);
  const DWORD length = GetDword(bytes.data());
  if (length == 0 || length != bytes.size() - 16) AfxThrowArchiveException(CArchiveException::badIndex);
  const BYTE* after = bytes.data() + 4 + length;
  const DWORD option = GetDword(after);
  link_source_ = std::string(reinterpret_cast<const char*>(bytes.data() + 4), length).c_str();
  update_ = option == OLEUPDATE_ONCALL ? OLEUPDATE_ONCALL : OLEUPDATE_ALWAYS;
  link_written_ = FILETIME{GetDword(after + 4), GetDword(after + 8)};
}
