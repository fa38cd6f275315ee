#include "webexport/page_writer.h"

#include "webexport/page_encoding.h"
#include "webexport/page_grid.h"
#include "webexport/page_names.h"
#include "webexport/slide_table.h"

#include <platform/files.h>

namespace {

#define EXP_TRY(call)                          \
  do {                                         \
    if (LONG status_ = (call)) return status_; \
  } while (0)

std::string LastPart(const std::string& path) {
  size_t separator = path.find_last_of(":\\/");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

LONG ImageTag(expHtmlWriter& out, expOutputFiles& files, const expPlacedItem& item, int width, int height,
              const std::string& mapName) {
  files.expCountReference(item.pictureName);
  std::string source = item.remote ? item.pictureName : expFileAddress(LastPart(item.pictureName));
  std::string attributes = expFormatTag("SRC=\"%s\" WIDTH=\"%d\" HEIGHT=\"%d\" BORDER=\"0\"",
                                        expHtmlEscape(source).c_str(), width, height);
  const std::string& alt = item.interactionText.empty() ? item.altText : item.interactionText;
  if (!alt.empty()) attributes += expFormatTag(" ALT=\"%s\"", expHtmlEscape(alt).c_str());
  if (!mapName.empty()) attributes += expFormatTag(" USEMAP=\"#%s\"", expHtmlEscape(mapName).c_str());
  return out.expWriteStartTag(expIMG, attributes, true);
}

LONG CellContent(expHtmlWriter& out, expOutputFiles& files, const expExportSettings& settings, expPlacedItem& item,
                 const expGridCell& cell, bool& openedLink) {
  int itemWidth = item.rect.right - item.rect.left, itemHeight = item.rect.bottom - item.rect.top;
  if (item.hasPicture || cell.hasColour) {
    int width = cell.colSpan < 2 ? itemWidth : cell.width;
    int height = cell.rowSpan < 2 ? itemHeight : cell.height;
    std::string mapName;
    const bool whole = item.regions.size() == 1 && item.regions[0].rect.left == 0 && item.regions[0].rect.top == 0 &&
                       item.regions[0].rect.right == itemWidth && item.regions[0].rect.bottom == itemHeight;
    if (whole) {
      if (!item.regions[0].href.empty()) {
        EXP_TRY(out.expWriteStartTag(expA, item.regions[0].href, true));
        openedLink = true;
      }
    } else if (!item.regions.empty()) {
      mapName = expMapName(item.pictureName);
      EXP_TRY(expWriteImageMap(out, mapName, item.regions, width, height, itemWidth, itemHeight));
    }
    if (item.ownFile && item.regions.empty()) {
      EXP_TRY(out.expWriteStartTag(
          expA, expFormatTag("HREF=\"%s\"", expHtmlEscape(expFileAddress(item.ownFileName)).c_str()), true));
      EXP_TRY(ImageTag(out, files, item, width, height, mapName));
      return out.expWriteEndTag(expA, true);
    }
    if (item.hasPicture) return ImageTag(out, files, item, width, height, mapName);
    return expWriteColourBlock(out, width, height, cell);
  }
  if (item.component) return expWriteComponent(out, files, settings, *item.component, cell.width, cell.height);
  if (item.text)
    return expWriteTextItem(out, cell.width, cell.height, *item.text, [&](int n, int points, int nominal) {
      files.expLogMessage(expLogPointSize, points, nominal, n);
    });
  return 0;
}

LONG PageBody(expHtmlWriter& out, expOutputFiles& files, const expExportSettings& settings, const std::string& spacer,
              std::vector<expPlacedItem>& placed, const expPageSpec& page) {
  auto missing = [&](const std::string& name) {
    files.expSetErrorDetail(expOpenFailed, name);
    files.expLogMessage(expLogNotFound, 0, 0, 0, name);
  };
  const expNavigation* top = settings.navigationTop ? &page.navigation : nullptr;
  const expNavigation* bottom = settings.navigationBottom ? &page.navigation : nullptr;
  EXP_TRY(expWritePageHead(out, page.head, top));
  EXP_TRY(expInsertHtmlFile(out, page.topFile, false, missing));

  std::vector<expGridItem> items;
  for (size_t index : page.onSlide) {
    const expPlacedItem& item = placed[index];
    expGridItem grid;
    grid.bounds = item.rect;
    grid.placedItem = static_cast<int32_t>(index);
    grid.pictureNumber = item.pictureNumber;
    grid.plainColour = item.plainColour;
    grid.colour = item.colour;
    items.push_back(grid);
  }
  expTableGrid grid;
  EXP_TRY(expBuildPageGrid(grid, page.width, page.height, items));
  expPlaceItemsOnGrid(grid, items, [&](int n) { files.expLogMessage(expLogAdjusted, n); });
  EXP_TRY(expWriteSlideTable(out, grid, spacer, [&](expHtmlWriter& w, const expGridCell& cell, bool& opened) {
    return CellContent(w, files, settings, placed[static_cast<size_t>(cell.placedItem)], cell, opened);
  }));
  EXP_TRY(expInsertHtmlFile(out, page.bottomFile, true, missing));
  return expWritePageFoot(out, settings, bottom);
}

}  // namespace

LONG expWritePage(expOutputFiles& files, const expExportSettings& settings, const std::string& spacer,
                  std::vector<expPlacedItem>& placed, const expPageSpec& page) {
  if (!expStaysInside(page.fileName)) {
    files.expSetErrorDetail(expCreateFailed, page.fileName);
    files.expLogMessage(expLogCannotOpen, 0, 0, 0, page.fileName);
    return expCreateFailed;
  }
  std::string path = files.directory() + page.fileName;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, 0);
  if (file == INVALID_HANDLE_VALUE) {
    files.expLogMessage(expLogCannotOpen, 0, 0, 0, path);
    files.expSetErrorDetail(expCreateFailed, path);
    return expCreateFailed;
  }
  expHtmlWriter out;
  LONG status = PageBody(out, files, settings, spacer, placed, page);
  DWORD written = 0;
  const std::string& text = out.text();
  if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written != text.size()) {
    files.expSetErrorDetail(expWriteFailed, path);
    if (status == 0) status = expWriteFailed;
  }
  CloseHandle(file);
  files.expTrackFile(path, "", static_cast<LONG>(written), true, true);
  return status;
}
