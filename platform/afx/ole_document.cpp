// Container documents kept as compound files.
#include <platform/afx/archive.h>
#include <platform/afx/archive_exception.h>
#include <platform/afx/command_ids.h>
#include <platform/afx/document.h>
#include <platform/afx/exception.h>
#include <platform/afx/mem_file.h>
#include <platform/afx/ole_client_item.h>
#include <platform/core.h>
#include <platform/files.h>
#include <platform/ole.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const OLECHAR kContents[] = {'C', 'o', 'n', 't', 'e', 'n', 't', 's', 0};

std::vector<WCHAR> Wide(LPCSTR text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::vector<WCHAR> wide(static_cast<size_t>(length > 0 ? length : 1));
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
  return wide;
}

// Releases a storage or stream on every path.
template <typename T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p) p->Release();
  }
};

// The root storage is the document's only while a read or write runs.
struct RootScope {
  IStorage*& slot;
  RootScope(IStorage*& held, IStorage* root) : slot(held) { slot = root; }
  ~RootScope() { slot = nullptr; }
};

// The whole "Contents" stream, or false when it cannot be read.
bool ReadContents(IStorage* root, std::vector<BYTE>& bytes) {
  Released<IStream> stream;
  if (FAILED(root->OpenStream(kContents, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream.p))) return false;
  STATSTG stat{};
  if (FAILED(stream.p->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 0x7FFFFFFFull) return false;
  bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
  ULONG read = 0;
  return bytes.empty() || (SUCCEEDED(stream.p->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) &&
                           read == bytes.size());
}

}  // namespace

BOOL COleDocument::OnOpenDocument(LPCSTR pathName) {
  if (!m_bCompoundFile) return CDocument::OnOpenDocument(pathName);
  const std::vector<WCHAR> wide = Wide(pathName ? pathName : "");
  Released<IStorage> root;
  std::vector<BYTE> bytes;
  if (FAILED(StgOpenStorage(wide.data(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root.p)) ||
      !ReadContents(root.p, bytes)) {
    ReportSaveLoadException(pathName, nullptr, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  RootScope scope(m_lpRootStg, root.p);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  return LoadContents(file, pathName);
}

BOOL COleDocument::OnSaveDocument(LPCSTR pathName) {
  if (!m_bCompoundFile) return CDocument::OnSaveDocument(pathName);
  const CString temp = SavingName(pathName);
  bool written = false;
  {
    const std::vector<WCHAR> wide = Wide(temp);
    Released<IStorage> root;
    if (SUCCEEDED(StgCreateDocfile(wide.data(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root.p))) {
      try {
        CMemFile file;
        {
          RootScope scope(m_lpRootStg, root.p);
          CArchive archive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
          Serialize(archive);
          archive.Close();
        }
        Released<IStream> stream;
        const std::vector<BYTE>& bytes = file.Data();
        ULONG count = 0;
        written = SUCCEEDED(root.p->CreateStream(kContents, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                                 &stream.p)) &&
                  (bytes.empty() || (SUCCEEDED(stream.p->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &count)) &&
                                     count == bytes.size())) &&
                  SUCCEEDED(root.p->Commit(STGC_DEFAULT));
      } catch (CException&) {
        written = false;
      }
    }
  }
  if (!written || !MoveFileExA(temp, pathName, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temp);
    ReportSaveLoadException(pathName, nullptr, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

std::vector<COleClientItem*> COleDocument::GetClientItems() const {
  std::vector<COleClientItem*> items;
  for (const auto& item : m_items)
    if (auto* client = dynamic_cast<COleClientItem*>(item.get())) items.push_back(client);
  return items;
}

DWORD COleDocument::GetNewItemNumber() const {
  DWORD highest = 0;
  for (COleClientItem* item : GetClientItems()) highest = std::max(highest, item->m_dwItemNumber);
  return highest + 1;
}

COleClientItem* COleDocument::CreateClientItem() { return new COleClientItem(this); }

void COleDocument::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    const std::vector<COleClientItem*> items = GetClientItems();
    archive << static_cast<DWORD>(items.size());
    for (COleClientItem* item : items) item->Serialize(archive);
    return;
  }
  DWORD count = 0;
  archive >> count;
  for (DWORD i = 0; i < count; ++i) {
    COleClientItem* item = CreateClientItem();
    if (!item) AfxThrowArchiveException(CArchiveException::badClass);
    item->Serialize(archive);
  }
}
