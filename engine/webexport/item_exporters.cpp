#include "webexport/item_exporters.h"

#include "webexport/export_files.h"
#include "webexport/export_pictures.h"
#include "webexport/page_names.h"
#include "webexport/player_components.h"
#include "webexport/player_text.h"
#include "webexport/timeline_script.h"

#include "model/records.h"
#include "render/picture_paint.h"
#include "render/render_to_bitmap.h"

#include <platform/files.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr BYTE kComponentKind = 69;

std::string ItemName(const qxItem* item) {
  const auto* name = static_cast<const CHAR*>(item->buffer);
  return name != nullptr ? std::string(name) : std::string();
}

// The item drawn as one picture file in the output directory; its name, or
// empty with the channel's error set.
std::string WritePicture(expWebChannel& channel, qxItem* item, const std::string& file, LONG jpegQuality) {
  qxItem* items[1] = {item};
  const gfxRenderRequest request{items, 1, 0, nullptr, kRenderTransparent | kRenderTo24};
  bxPackedDib dib = gfxRenderItemsToDIB(&request);
  const std::string path = channel.outputDirectory() + file;
  if (dib == nullptr) {
    channel.SetError(expResourceFailed, path);
    return {};
  }
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  DWORD format = expPictureFormatWord(jpegQuality);
  if (info.biBitCount <= 8) format = (format & ~expKindMask) | expKindGif;
  const std::string name = expWithPictureExtension(file, format);
  const std::string target = channel.outputDirectory() + name;
  LONG stream = bxOpenEx(const_cast<char*>(target.c_str()), BXF_WRITE | BXF_CREATE);
  if (stream == -1) {
    bxFreeDibBlock(dib);
    channel.SetError(expResourceFailed, target);
    return {};
  }
  const LONG status = expWriteDibPicture(stream, dib, format);
  bxClose(stream, nullptr);
  bxFreeDibBlock(dib);
  if (status != 0) {
    DeleteFileA(target.c_str());
    channel.SetError(expResourceFailed, target);
    return {};
  }
  channel.AddWrittenFile(target, false);
  return name;
}

}  // namespace

LONG expExportPlayerItem(expWebChannel& channel, qxItem* item, const expExporterSlide& slide) {
  const BYTE kind = static_cast<BYTE>(item->type & 0xFF);
  if (kind == kComponentKind) return expExportComponentItem(channel, item, slide);
  if (kind == item_kind::kText && expWritesAsText(item, slide.textAsPictures))
    return expExportTextItem(channel, item, slide);
  // Sounds and scripts of media devices have exporters of their own.
  if (kind == item_kind::kSound || kind == item_kind::kMCI) return 0;
  RECT rect{};
  if (!objItemVisibleRect(item, &rect)) rect = item->bounds.unscaled;
  const int width = std::max<int>(2, rect.right - rect.left), height = std::max<int>(2, rect.bottom - rect.top);
  const std::string name = expItemBaseName(ItemName(item), slide.itemNames, slide.itemNumber, "");
  const std::string base = channel.picturePrefix() + name;

  expTimelineItem entry;
  entry.x = rect.left;
  entry.y = rect.top;
  entry.width = width;
  entry.height = height;
  entry.entryStart = item->entry.start;
  entry.entryEnd = item->entry.end;
  entry.exitStart = item->exit.start;
  entry.exitEnd = item->exit.end;
  entry.name = name;
  entry.type = 2;
  if (const LONG status = expWriteTimelineItem(channel, entry); status != 0) return status;

  const std::string picture = WritePicture(channel, item, std::to_string(slide.number) + base + ".gif", slide.jpegQuality);
  if (picture.empty()) return expResourceFailed;
  // An item that enters later waits out of sight until the player brings it in.
  const bool parked = entry.entryStart > 0;
  expDivObject division(channel, name, parked ? 0 : 1, rect.left - (parked ? 10000 : 0), rect.top, width, height, 0,
                        0, 0);
  std::array<char, 1024> call{};
  std::snprintf(call.data(), call.size(), "ImObj('%s','%s',%d,%d,'%s','%s')",
                expEscapeText(name + "Im", true, true).c_str(), expEscapeText(picture, true, true).c_str(), width,
                height, "", "");
  if (!division.WriteStart() || !channel.WriteLine(call.data(), true, false, false) || !division.WriteEnd())
    return channel.errorCode() != 0 ? channel.errorCode() : expWriteFailed;
  return 0;
}
