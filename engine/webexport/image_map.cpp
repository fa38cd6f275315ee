#include "webexport/image_map.h"

#include "webexport/page_names.h"

namespace {

#define EXP_TRY(call)                          \
  do {                                         \
    if (LONG status_ = (call)) return status_; \
  } while (0)

struct Scale {
  int picture, item;
  int operator()(long v) const { return item > 0 ? static_cast<int>(v * picture / item) : static_cast<int>(v); }
};

}  // namespace

std::string expMapName(const std::string& pictureFile) {
  size_t separator = pictureFile.find_last_of(":\\/");
  return (separator == std::string::npos ? pictureFile : pictureFile.substr(separator + 1)) + "MAP";
}

LONG expWriteImageMap(expHtmlWriter& out, const std::string& mapName, const std::vector<expClickRegion>& regions,
                      int pictureWidth, int pictureHeight, int itemWidth, int itemHeight) {
  const Scale x{pictureWidth, itemWidth}, y{pictureHeight, itemHeight};
  EXP_TRY(out.expWriteLineEnd());
  EXP_TRY(out.expWriteStartTag(expMAP, expFormatTag("NAME=\"%s\"", expHtmlEscape(mapName).c_str())));
  for (const expClickRegion& region : regions) {
    if (region.href.empty()) continue;
    std::string area;
    if (region.kind == 1 && !region.points.empty()) {
      area = "SHAPE=\"POLYGON\" COORDS=\"";
      for (size_t i = 0; i < region.points.size(); ++i)
        area += expFormatTag(i ? ", %d, %d" : "%d, %d", x(region.points[i].x), y(region.points[i].y));
      area += "\" " + region.href;
    } else if (region.kind == 2) {
      const RECT& r = region.rect;
      int radius = (x(r.right) - x(r.left)) / 2;
      area = expFormatTag("SHAPE=\"CIRCLE\" COORDS=\"%d,%d,%d\" ", (x(r.left) + x(r.right)) / 2,
                          (y(r.top) + y(r.bottom)) / 2, radius) +
             region.href;
    } else {
      const RECT& r = region.rect;
      area = expFormatTag("SHAPE=\"RECT\" COORDS=\"%d,%d,%d,%d\" ", x(r.left), y(r.top), x(r.right), y(r.bottom)) +
             region.href;
    }
    EXP_TRY(out.expWriteStartTag(expAREA, area));
  }
  return out.expWriteEndTag(expMAP);
}

std::string expAddressHref(const std::string& address) {
  size_t first = address.find_first_not_of(" \t");
  size_t last = address.find_last_not_of(" \t");
  std::string text = first == std::string::npos ? std::string{} : address.substr(first, last - first + 1);
  for (char& c : text)
    if (c == '"') c = '\'';
  return "HREF=\"" + expHtmlEscape(text) + "\"";
}
