// The picture resource of a saved presentation, for the desktop tests that
// check what a program wrote: the file loaded through the engine in a
// context of the test's own, the named picture drawn once (its pixels are
// read when first drawn) and written out as a BMP file.
#pragma once

#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/registry.h>
#include <qnden50/drawing.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/views.h>
#include <qndul50/settings.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace qndtest_media {

// The pixels of the picture resource named `name` in the presentation file,
// as a BMP file; false when it is not there.
inline bool ExportPicture(const std::filesystem::path& presentationFile, const char* name,
                          const std::filesystem::path& bmp, std::string& seen, const std::string& settingsKey) {
  const std::string key = "Software\\Quendar\\" + settingsKey;
  bxCRegSettings user(HKEY_CURRENT_USER, (key + "\\User").c_str());
  bxCRegSettings machine(HKEY_CURRENT_USER, (key + "\\Machine").c_str());
  const qxHostCallbacks callbacks{};
  const qxContextSetup setup{&user, &machine, 0, &callbacks, nullptr, 0};
  qxContext* context = nullptr;
  if (qxOpenContext(&setup, &context) != qxOK) {
    seen = "no engine";
    return false;
  }
  bool written = false;
  const std::string path = presentationFile.string();
  LPCSTR source = path.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &source;
  load.operation = qx_operation::kPresentationOrTemplate;
  load.selector = qx_selector::kNoTarget;
  const LONG loaded = qxLoadPresentation(&load);
  seen = "load " + std::to_string(loaded) + ":";
  if (loaded == qxOK && load.result != nullptr) {
    qxIterator walk{};
    qxObject* member = nullptr;
    for (LONG s = qxGetFirst(load.result, &walk, &member); s == qxOK && member != nullptr && !written;
         s = qxGetNext(&walk, &member)) {
      qxNameAttrs attrs{};
      attrs.nameState = qxStateValid;
      if (qxGetObjectName(member, &attrs) != qxOK) continue;
      seen += std::string(" ") + static_cast<LPCSTR>(attrs.name);
      if (std::strcmp(attrs.name, name) != 0) continue;
      // A picture's pixels are read when it is first drawn.
      const HDC dc = ::CreateCompatibleDC(0);
      const HBITMAP target = ::CreateCompatibleBitmap(dc, 8, 8);
      const HGDIOBJ before = ::SelectObject(dc, target);
      qxContext drawing{qxTypeContext, 0, dc};
      qxDrawRequest draw{};
      draw.context = &drawing;
      draw.right = draw.bottom = 8;
      qxDrawObject(member, &draw);
      ::SelectObject(dc, before);
      ::DeleteObject(target);
      ::DeleteDC(dc);
      qxMediaProps media{};
      media.states[qxMfBitmap] = qxStateValid;
      const LONG read = qxGetMediaProperties(member, &media);
      seen += " (" + std::to_string(read) + ", " + std::to_string(media.bitmap) + ")";
      if (read != qxOK || media.bitmap == 0) continue;
      const SIZE_T size = ::GlobalSize(media.bitmap);
      const auto* dib = static_cast<const BYTE*>(::GlobalLock(media.bitmap));
      const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
      const DWORD colours = header->biClrUsed != 0 ? header->biClrUsed : header->biBitCount <= 8 ? 1u << header->biBitCount : 0;
      const DWORD masks = header->biCompression == BI_BITFIELDS ? 12 : 0;
      // The 14-byte file header: "BM", the file size, 0, the offset of the pixels.
      const DWORD offset = static_cast<DWORD>(14 + header->biSize + masks + colours * 4);
      const DWORD fileSize = static_cast<DWORD>(14 + size);
      std::ofstream out(bmp, std::ios::binary);
      const auto put = [&out](DWORD value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
      };
      out.write("BM", 2);
      put(fileSize, 4);
      put(0, 4);
      put(offset, 4);
      out.write(reinterpret_cast<const char*>(dib), static_cast<std::streamsize>(size));
      ::GlobalUnlock(media.bitmap);
      written = out.good();
    }
    qxDisposeObject(load.result);
  }
  qxCloseContext(context);
  return written;
}

}  // namespace qndtest_media
