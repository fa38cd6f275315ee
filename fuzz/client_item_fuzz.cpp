// Client items over arbitrary bytes. The first byte chooses: even, the
// rest is a picture file inserted, measured, drawn and converted to each
// picture class; odd, it is the link stream of an item in a container
// document that is then opened.
#include <platform/afx.h>
#include <platform/gdi.h>
#include <platform/ole.h>
#include <platform/user.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A 2 x 2 24-bit DIB, the picture every linked item starts from.
const std::vector<BYTE> kDib = [] {
  std::vector<BYTE> dib(40 + 2 * 8, 0x7F);
  const BYTE header[16] = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
  std::copy(header, header + 16, dib.begin());
  std::fill(dib.begin() + 16, dib.begin() + 40, BYTE{0});
  return dib;
}();

const std::string& Scratch(const char* name) {
  static std::string paths[2];
  std::string& path = paths[name[0] == 'l'];
  if (path.empty()) path = (std::filesystem::temp_directory_path() / name).string();
  return path;
}

void Put(IStorage* storage, const char* name, const BYTE* bytes, size_t size) {
  std::vector<OLECHAR> wide(name, name + std::char_traits<char>::length(name) + 1);
  IStream* stream = nullptr;
  if (FAILED(storage->CreateStream(wide.data(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream)))
    return;
  ULONG written = 0;
  if (size) stream->Write(bytes, static_cast<ULONG>(size), &written);
  stream->Release();
}

void PictureFile(const uint8_t* data, size_t size) {
  const std::string& path = Scratch("picture.bin");
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  COleLinkingDoc doc;
  doc.m_bAutoDelete = FALSE;
  auto* item = new COleClientItem(&doc);
  const std::string name = "C:" + path;
  if (!item->CreateLinkFromFile(name.c_str())) return;
  SIZE extent{};
  item->GetExtent(&extent);
  // The screen's DC only gives the drawing its format; getting one composes
  // the whole screen, so it is got once.
  static const HDC screen = GetDC(0);
  CDC dc;
  dc.Attach(CreateCompatibleDC(screen));
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  const HGDIOBJ old = SelectObject(dc.m_hDC, bitmap);
  const CRect bounds(0, 0, 16, 16);
  item->Draw(&dc, bounds);
  SelectObject(dc.m_hDC, old);
  DeleteObject(bitmap);
  ::DeleteDC(dc.Detach());
  // Converting draws the picture at its own size: only small ones.
  if (extent.cx > 0 && extent.cy > 0 && extent.cx < 5000 && extent.cy < 5000)
    for (const CLSID* to : {&CLSID_Picture_EnhMetafile, &CLSID_Picture_Metafile, &CLSID_Picture_Dib})
      item->ConvertTo(*to);
  item->UpdateLink();
}

void LinkStream(const uint8_t* data, size_t size) {
  const std::string& path = Scratch("linked.qsd");
  std::vector<WCHAR> wide(path.begin(), path.end() + 1);
  IStorage* root = nullptr;
  if (FAILED(StgCreateDocfile(wide.data(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root))) return;
  // One item, number 1, a DIB.
  const BYTE contents[10] = {1, 0, 0, 0, 1, 0, 0, 0, CF_DIB, 0};
  Put(root, "Contents", contents, sizeof contents);
  const OLECHAR embedding[] = {'E', 'm', 'b', 'e', 'd', 'd', 'i', 'n', 'g', ' ', '1', 0};
  IStorage* item = nullptr;
  if (SUCCEEDED(root->CreateStorage(embedding, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &item))) {
    Put(item, "Picture", kDib.data(), kDib.size());
    Put(item, "Link", data, size);
    item->Commit(STGC_DEFAULT);
    item->Release();
  }
  root->Commit(STGC_DEFAULT);
  root->Release();
  COleLinkingDoc doc;
  doc.m_bAutoDelete = FALSE;
  const std::string name = "C:" + path;
  if (!doc.OnOpenDocument(name.c_str())) return;
  for (COleClientItem* linked : doc.GetClientItems()) {
    linked->IsLinkUpToDate();
    linked->UpdateLink();
  }
}

}  // namespace

// A damaged document's error box takes its default answer without joining
// the headless record of boxes, which would otherwise grow by one an input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::user::SetMessageBoxHandler(
      [](const platform::user::MessageBoxRequest& box) { return platform::user::DefaultMessageBoxAnswer(box.type); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] & 1) LinkStream(data + 1, size - 1);
  else PictureFile(data + 1, size - 1);
  return 0;
}
