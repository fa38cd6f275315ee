// Pictures a plug-in hands over with its items: imported picture resources,
// DIBs, Windows metafiles and picture files, and OLE objects, which come in
// at storage level (no object server runs here).
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/ole.h>
#include <platform/user.h>
#include <qndul50/filekinds.h>
#include <qndul50/imagefiles.h>
#include <qndul50/memory.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "impmain/impmain.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "metafile/metafile.h"
#include "model/model.h"
#include "ole/ole.h"
#include "render/item_tree.h"
#include "spfile/save_index.h"
#include "spload/movie_source.h"

namespace {

constexpr DWORD kGivenDib = 1;
constexpr DWORD kGivenMetafile = 4;
constexpr DWORD kImportedPicture = 8;
constexpr DWORD kGivenFile = 0x8000;
constexpr LONG kPictureFileMedia = media_kind::kDib;
// The native-data stream of an OLE 1 object inside its storage.
constexpr char kNativeStream[] = "\001Ole10Native";
constexpr LONG kNativeBytes = 778;

// The metafile blocks this import turned into pictures, by the block's value.
std::map<HGLOBAL, qxPicture*> g_metafiles;

qxPresentation* Target() { return impState().target; }

// A picture of the presentation's list that none of its pictures is yet.
qxPicture* NewPicture(bool listed) {
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  if (picture == nullptr) return nullptr;
  if (listed && Target() != nullptr) objAddResource(Target(), &picture->head);
  return picture;
}

// A copy held by one style only, freed with it.
qxPicture* PrivateCopy(qxMediaResource* picture) {
  qxMediaResource* copy = objCopyPicture(picture);
  if (copy != nullptr) copy->presentation = nullptr;
  return reinterpret_cast<qxPicture*>(copy);
}

void TakeRecolorTable(qxPicture* picture, const qxImportPicture& record) {
  const LONG count = LONG{record.recolorCounts[0]} + record.recolorCounts[1];
  if (record.recolorTable == nullptr || count == 0) return;
  auto* table = static_cast<qxColorEntry*>(bxNewPtrN(count * static_cast<LONG>(sizeof(qxColorEntry))));
  if (table == nullptr) return;
  std::memcpy(table, record.recolorTable, static_cast<size_t>(count) * sizeof(qxColorEntry));
  bxDisposPtr(picture->colorEntries);
  picture->colorEntries = table;
  picture->colorCount = static_cast<WORD>(count);
}

// An imported picture resource by the plug-in's number; a recolouring table
// goes onto a private copy when the picture has one of its own already.
bool AttachImported(qxItemStyle* style, const qxImportPicture& record) {
  const spSaveIndex index(Target());
  qxMediaResource* found = index.picture(impSaveId(record.id));
  if (found == nullptr) return true;
  auto* picture = reinterpret_cast<qxPicture*>(found);
  if (record.recolorTable != nullptr && picture->colorEntries != nullptr) {
    if (qxPicture* copy = PrivateCopy(found)) {
      bxDisposPtr(copy->colorEntries);
      copy->colorEntries = nullptr;
      copy->colorCount = 0;
      TakeRecolorTable(copy, record);
      picture = copy;
    }
  } else {
    TakeRecolorTable(picture, record);
  }
  style->picture = &picture->head;
  return true;
}

// A picture of the presentation made from the same DIB or metafile block.
qxPicture* SameData(const qxImportPicture& record) {
  if ((record.flags & kGivenMetafile) != 0) {
    // Only a picture still in the presentation's list counts: a style's own goes with its item.
    const auto at = g_metafiles.find(record.metafile);
    if (at == g_metafiles.end()) return nullptr;
    for (qxMediaResource* r = Target()->firstPicture; r != nullptr; r = r->next)
      if (r == &at->second->head) return at->second;
    return nullptr;
  }
  if ((record.flags & kGivenDib) == 0 || record.dib == 0) return nullptr;
  for (qxMediaResource* r = Target()->firstPicture; r != nullptr; r = r->next)
    if (reinterpret_cast<qxPicture*>(r)->dib == record.dib) return reinterpret_cast<qxPicture*>(r);
  return nullptr;
}

// The Windows metafile bits as an enhanced metafile the size of the item,
// in hundredths of a millimetre; the block is freed.
bool TakeMetafile(qxPicture* picture, const qxItem* item, qxImportPicture& record) {
  const HGLOBAL block = record.metafile;
  const SIZE_T size = GlobalSize(block);
  void* bits = GlobalLock(block);
  if (bits == nullptr || size == 0 || size > 0x7FFFFFFF) return false;
  const RECT& r = item->frame.reference;
  const METAFILEPICT frame{MM_ANISOTROPIC, MulDiv(r.right - r.left, 2540, 65536), MulDiv(r.bottom - r.top, 2540, 65536), 0};
  HENHMETAFILE metafile = 0;
  const LONG stream = bxOpenMemFileEx(bits, BXF_MEMPTR, static_cast<LONG>(size));
  const bool read = stream != -1 && mfReadMetafile(stream, &metafile, static_cast<LONG>(size), nullptr, &frame) == 0;
  if (stream != -1) bxClose(stream, nullptr);
  GlobalUnlock(block);
  if (!read) return false;
  GlobalFree(block);
  picture->metafile = metafile;
  picture->state.kind = media_kind::kMetafile;
  g_metafiles[block] = picture;
  record.flags |= kGivenFile;
  TakeRecolorTable(picture, record);
  flbLoadMetafileMedia(picture);
  return true;
}

// The last part of a path, either separator.
std::string NamePart(const std::string& path) {
  const size_t at = path.find_last_of("/\\");
  return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace

LONG impSaveId(LONG id) { return id < 0 ? 0 : id + 1; }

void impForgetPictures() { g_metafiles.clear(); }

bool impLoadPictureFile(qxPicture* picture, LPCSTR file, LPCSTR stream, LONG offset) {
  if (picture == nullptr || file == nullptr) return false;
  const bool inStorage = stream != nullptr && stream[0] != '\0';
  const LONG handle = inStorage ? impOpenStorageStream(file, stream) : impOpenFile(file);
  if (handle == -1) return false;
  bxImageRequest request{};
  request.flags = BXIR_PICTURE | BXIR_INFO;
  const bool read = bxSetPos(handle, offset, 0) != -1 && bxGetFileImage(handle, &request) == BXIR_OK && request.dib != nullptr;
  const LONG size = bxGetSize(handle);
  bxClose(handle, nullptr);
  if (!read) return false;
  if (picture->dib != 0) GlobalFree(picture->dib);
  picture->dib = GlobalHandle(request.dib);
  picture->bitCount = request.info.biBitCount;
  picture->frame = RECT{0, 0, request.info.biWidth, std::abs(request.info.biHeight)};
  picture->state.size = size;
  picture->state.flags |= 0x8000;
  picture->embedded = inStorage ? 1 : 0;
  picture->state.kind = kPictureFileMedia;
  if (!inStorage) {
    lstrcpynA(picture->path, file, sizeof picture->path);
    lstrcpynA(picture->name, NamePart(file).c_str(), sizeof picture->name);
  }
  // A DIB file of its own can be read again from where it lies; any other
  // picture stays in memory with the picture.
  if (!inStorage && request.format == BXIMG_BMP) {
    picture->state.flags |= media_flag::kPlainDib;
    flbSetMediaLocation(&picture->state, Target(), file, kPictureFileMedia, -1, offset, TRUE);
  }
  return true;
}

bool impAttachPicture(qxItem* item, qxImportPicture* record, bool imported) {
  qxItemStyle* style = item->style;
  if (style == nullptr) return false;
  if (style->picture != nullptr || style->fileByte != 0) return true;
  if (record == nullptr || Target() == nullptr) return false;
  if ((record->flags & kImportedPicture) != 0) return AttachImported(style, *record);
  if (qxPicture* same = SameData(*record)) {
    qxPicture* used = imported ? same : PrivateCopy(&same->head);
    if (used == nullptr) return false;
    style->picture = &used->head;
    return true;
  }
  const bool dib = (record->flags & kGivenDib) != 0 && record->dib != 0;
  const bool metafile = !dib && (record->flags & kGivenMetafile) != 0 && record->metafile != 0;
  if ((record->flags & kGivenFile) == 0 && !dib && !metafile) return false;
  qxPicture* picture = NewPicture(imported);
  if (picture == nullptr) return false;
  style->picture = &picture->head;
  if ((record->flags & kGivenFile) != 0) {
    record->fileName[sizeof record->fileName - 1] = '\0';
    return impLoadPictureFile(picture, record->fileName, nullptr, 0);
  }
  picture->embedded = 1;
  const RECT& frame = item->frame.unscaled;
  picture->frame = RECT{0, 0, frame.right - frame.left, frame.bottom - frame.top};
  if (metafile) return TakeMetafile(picture, item, *record);
  picture->dib = record->dib;
  picture->state.kind = kPictureFileMedia;
  record->flags |= kGivenFile;
  return true;
}

namespace {

// A text field of the native data: 1 to 259 characters ending within what was read.
std::string FieldAt(const BYTE* data, LONG read, LONG at) {
  if (at >= read) return {};
  const auto* begin = reinterpret_cast<const char*>(data + at);
  const size_t length = strnlen(begin, static_cast<size_t>(read - at));
  if (length == 0 || length > 259 || static_cast<LONG>(at + length) >= read) return {};
  return std::string(begin, length);
}

// The media file an OLE 1 package or media-player object names in its
// native data, or none.
std::string LinkedName(const BYTE* data, LONG read) {
  if (read <= 14) return {};
  const DWORD length = data[0] | data[1] << 8 | data[2] << 16 | static_cast<DWORD>(data[3]) << 24;
  if (length >= 65536) return {};
  const std::string kind = FieldAt(data, read, 4);
  if (kind.size() == 7 && std::equal(kind.begin(), kind.end(), "MPlayer", [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
      }))
    return FieldAt(data, read, 12);
  if (read <= 40) return {};
  const std::string label = FieldAt(data, read, 10);
  if (label.empty() || static_cast<LONG>(label.size()) >= read - 14) return {};
  return FieldAt(data, read, 10 + static_cast<LONG>(label.size()) + 1);
}

// Where an OLE object's data was found: the opened stream, the native
// stream's name inside its storage (empty for a file of its own), the data's
// offset and whether the object counts as a link.
struct ObjectData {
  LONG handle = -1;
  std::string file;
  std::string stream;
  LONG offset = 0;
  bool link = false;
};

// The object's native data, or the media file it names in the document's folder.
ObjectData FindObjectData(const qxImportOle& record, const std::string& compound) {
  ObjectData found;
  const std::string storage(record.storage, strnlen(record.storage, sizeof record.storage));
  found.file = compound;
  found.stream = storage.empty() ? kNativeStream : storage + "\\" + kNativeStream;
  found.handle = impOpenStorageStream(compound.c_str(), found.stream.c_str());
  if (found.handle == -1) return found;
  found.offset = 4;
  BYTE data[kNativeBytes] = {};
  const LONG read = bxLread(found.handle, data, kNativeBytes);
  bxSetPos(found.handle, 0, 0);
  const std::string linked = read > 0 ? LinkedName(data, read) : std::string();
  if (linked.empty()) return found;
  const LONG file = impOpenFile(linked.c_str());
  if (file == -1) return found;
  bxClose(found.handle, nullptr);
  return ObjectData{file, linked, {}, 0, true};
}

constexpr DWORD kPictureKind = 1;
constexpr DWORD kMovieKind = 2;
constexpr DWORD kKnownKinds = 1 | 2 | 4 | 8;

void MakeKind(qxItem* item, BYTE kind) { item->type = type_code::kItemClass | kind; }

// The object's own data as a picture, movie or sound; false when it is none
// of them or cannot be taken.
bool ImportObjectData(qxItem* item, ObjectData& data) {
  bxFileProperties properties{};
  properties.size = BXFP_SIZE;
  properties.version = BXFP_VERSION;
  bxSetPos(data.handle, data.offset, 0);
  if (!bxGetFileProperties(data.handle, &properties) || (properties.kindFlags & kKnownKinds) == 0) return false;
  if ((properties.kindFlags & kPictureKind) != 0) {
    qxPicture* picture = NewPicture(true);
    if (picture == nullptr) return false;
    bxClose(std::exchange(data.handle, -1), nullptr);
    if (!impLoadPictureFile(picture, data.file.c_str(), data.stream.c_str(), data.offset)) return false;
    item->style->picture = &picture->head;
    MakeKind(item, item_kind::kPicture);
    return true;
  }
  if ((properties.kindFlags & kMovieKind) != 0 && data.link) {
    auto* movie = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
    if (movie == nullptr) return false;
    lstrcpynA(movie->path, data.file.c_str(), sizeof movie->path);
    if (objPrepareMovieSource(movie) == 0) {
      objFreeResource(&movie->head);
      return false;
    }
    objAddResource(Target(), &movie->head);
    item->movie = &movie->head;
    MakeKind(item, item_kind::kMovie);
    return true;
  }
  bxSetPos(data.handle, data.offset, 0);
  qxSound* sound = impNewSound(data.handle, data.offset, nullptr);
  if (sound == nullptr) return false;
  item->sound = &sound->head;
  item->style->flags = 1;
  MakeKind(item, item_kind::kSound);
  return true;
}

// Whether the object's file name asks for its picture rather than the object.
bool ShownAsPicture(const qxImportOle& record) {
  std::string name(record.sourceName2, strnlen(record.sourceName2, sizeof record.sourceName2));
  if (name.empty()) name.assign(record.sourceName, strnlen(record.sourceName, sizeof record.sourceName));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.empty() || name.find("clipart") != std::string::npos || name.find("coreldraw") != std::string::npos;
}

// Storages nest no deeper than this in an object's storage.
constexpr int kDeepestStorage = 32;

// The object's storage copied into a compound file of its own, in memory.
HRESULT CopyStorage(IStorage* from, IStorage* to, int depth = 0) {
  if (depth > kDeepestStorage) return STG_E_DOCFILECORRUPT;
  IEnumSTATSTG* elements = nullptr;
  HRESULT hr = from->EnumElements(0, nullptr, 0, &elements);
  if (FAILED(hr)) return hr;
  STATSTG element{};
  ULONG fetched = 0;
  while (SUCCEEDED(hr) && elements->Next(1, &element, &fetched) == S_OK && fetched == 1) {
    const DWORD write = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;
    const DWORD read = STGM_READ | STGM_SHARE_EXCLUSIVE;
    if (element.type == STGTY_STORAGE) {
      IStorage* source = nullptr;
      IStorage* target = nullptr;
      hr = from->OpenStorage(element.pwcsName, nullptr, read, nullptr, 0, &source);
      if (SUCCEEDED(hr)) hr = to->CreateStorage(element.pwcsName, write, 0, 0, &target);
      if (SUCCEEDED(hr)) hr = CopyStorage(source, target, depth + 1);
      if (target != nullptr) target->Release();
      if (source != nullptr) source->Release();
    } else if (element.type == STGTY_STREAM) {
      IStream* source = nullptr;
      IStream* target = nullptr;
      hr = from->OpenStream(element.pwcsName, nullptr, read, 0, &source);
      if (SUCCEEDED(hr)) hr = to->CreateStream(element.pwcsName, write, 0, 0, &target);
      if (SUCCEEDED(hr)) hr = source->CopyTo(target, element.cbSize, nullptr, nullptr);
      if (target != nullptr) target->Release();
      if (source != nullptr) source->Release();
    }
    CoTaskMemFree(element.pwcsName);
  }
  elements->Release();
  return hr;
}

// Opens the storage path ('\' between names) below the root.
IStorage* OpenStoragePath(IStorage* root, const std::string& path) {
  root->AddRef();
  IStorage* at = root;
  size_t begin = 0;
  while (at != nullptr && begin < path.size()) {
    size_t end = path.find('\\', begin);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(begin, end - begin);
    begin = end + 1;
    if (part.empty()) continue;
    const std::basic_string<WCHAR> wide(part.begin(), part.end());
    IStorage* next = nullptr;
    at->OpenStorage(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &next);
    at->Release();
    at = next;
  }
  return at;
}

// The engine's OLE item from the object's storage, kept as its bytes.
bool CreateItemFromStorage(qxItem* item, const std::string& compound, const std::string& storage) {
  if (!impInsideDocument(compound) || bxIsStorage(compound.c_str()) != TRUE) return false;
  bxStorageInfo info{};
  const LONG handle = bxOpenStorage(compound.c_str(), STGM_READ | STGM_SHARE_DENY_WRITE, &info);
  if (handle == -1 || info.storage == nullptr) return false;
  IStorage* source = OpenStoragePath(info.storage, storage);
  bool made = false;
  ILockBytes* bytes = nullptr;
  if (source != nullptr && SUCCEEDED(CreateILockBytesOnHGlobal(0, FALSE, &bytes))) {
    IStorage* copy = nullptr;
    HRESULT hr = StgCreateDocfileOnILockBytes(bytes, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, &copy);
    if (SUCCEEDED(hr)) hr = CopyStorage(source, copy);
    if (copy != nullptr) copy->Release();
    HGLOBAL block = 0;
    GetHGlobalFromILockBytes(bytes, &block);
    bytes->Release();
    qxOleRecord* record = SUCCEEDED(hr) ? objNewOleRecord(item) : nullptr;
    if (record != nullptr) {
      record->storage = block;
      record->storageSize = static_cast<LONG>(GlobalSize(block));
      made = true;
    } else {
      GlobalFree(block);
    }
  }
  if (source != nullptr) source->Release();
  bxClose(handle, nullptr);
  return made;
}

}  // namespace

bool impImportOle(qxItem* item, const qxImportOle* record) {
  qxPresentation* p = Target();
  if (record == nullptr || p == nullptr || item->style == nullptr) return false;
  std::string compound(record->compoundFile, strnlen(record->compoundFile, sizeof record->compoundFile));
  if (compound.empty()) compound = p->file.path;
  ObjectData data = FindObjectData(*record, compound);
  const bool imported = data.handle != -1 && ImportObjectData(item, data);
  if (data.handle != -1) bxClose(data.handle, nullptr);
  if (imported) return true;
  if (record->picture != nullptr) {
    const bool asPicture = ShownAsPicture(*record);
    const bool attached = impAttachPicture(item, record->picture, asPicture);
    if (asPicture) {
      MakeKind(item, item_kind::kPicture);
      return attached;
    }
  }
  const std::string storage(record->storage, strnlen(record->storage, sizeof record->storage));
  if (!CreateItemFromStorage(item, compound, storage)) MakeKind(item, item_kind::kPicture);
  return true;
}
