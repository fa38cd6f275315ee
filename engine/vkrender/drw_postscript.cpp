// The renderer's own PostScript: its prolog read from the data folder, and
// the clip paths of fills that GDI clip regions cannot carry to the printer.
#include "vkrender/drw_postscript.h"

#include <qndul50/streams.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "vkrender/drw_settings.h"

namespace {

// The pass-through buffer: a 16-bit length, 253 characters and a NUL.
std::array<char, 256> g_buffer;
bool g_opened = false;

void Points(HDC dc, const POINT* points, int count, POINT origin) {
  char line[64];
  std::snprintf(line, sizeof line, "%d %d moveto\r", static_cast<int>(points[0].x + origin.x),
                static_cast<int>(points[0].y + origin.y));
  drwPassThrough(dc, line);
  // Batches of up to 50, each pushed last point first so that the repeated
  // lineto visits them in path order.
  for (int from = 1; from < count; from += 50) {
    int size = std::min(50, count - from);
    std::string text;
    int written = 0;
    for (int i = from + size - 1; i >= from; --i) {
      std::snprintf(line, sizeof line, "%d %d ", static_cast<int>(points[i].x + origin.x),
                    static_cast<int>(points[i].y + origin.y));
      text += line;
      if (++written % 10 == 0) {
        text += "\r";
        drwPassThrough(dc, text.c_str());
        text.clear();
      }
    }
    std::snprintf(line, sizeof line, "%d {lineto} repeat\r", size);
    text += line;
    drwPassThrough(dc, text.c_str());
  }
}

}  // namespace

int drwPassThrough(HDC dc, const char* text) {
  if (dc == 0 || text == nullptr) return 0;
  size_t length = std::min<size_t>(std::strlen(text), 253);
  g_buffer[0] = static_cast<char>(length & 0xFF);
  g_buffer[1] = static_cast<char>(length >> 8);
  std::memcpy(g_buffer.data() + 2, text, length);
  g_buffer[2 + length] = 0;
  return Escape(dc, PASSTHROUGH, static_cast<int>(length + 2), g_buffer.data(), nullptr) >= 0 ? 1 : 0;
}

int drwBeginPostScript(HDC dc) {
  g_opened = false;
  std::string folder, prolog;
  if (!drwDataSettings(&folder, &prolog)) return 0;
  return drwBeginPostScriptFrom(dc, (folder + prolog).c_str());
}

int drwBeginPostScriptFrom(HDC dc, const char* prologPath) {
  g_opened = false;
  std::array<char, 260> path{};
  std::snprintf(path.data(), path.size(), "%s", prologPath);
  LONG file = bxOpenEx(path.data(), BXF_READ);
  if (file == -1) return 0;
  g_opened = drwPassThrough(dc,
                            "%%Begin Quendar Draw Objects\rsave\r%%BeginProlog\r"
                            "%Quendar Draw PostScript Prolog, Rev 1.0\r") != 0;
  bool ok = g_opened;
  std::array<char, 129> piece{};
  while (ok) {
    LONG got = bxLread(file, piece.data(), 128);
    if (got < 0) got = 0;
    piece[got] = 0;
    ok = drwPassThrough(dc, piece.data()) != 0;
    if (got < 128) break;
  }
  if (ok) drwPassThrough(dc, "%%EndProlog\r");
  bxClose(file, nullptr);
  return g_opened ? 1 : 0;
}

void drwEndPostScript(HDC dc) {
  if (g_opened) drwPassThrough(dc, "restore\r%%End Quendar Draw Objects\r");
  g_opened = false;
}

void drwClipPolygon(HDC dc, const POINT* points, int count, POINT origin) {
  drwClipPolygons(dc, points, &count, 1, origin);
}

void drwClipPolygons(HDC dc, const POINT* points, const int* counts, int polygons, POINT origin) {
  drwPassThrough(dc, "gsave newpath\r");
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] > 0) Points(dc, points, counts[i], origin);
    points += counts[i];
  }
  drwPassThrough(dc, "safeeoclip newpath\r");
}

void drwEndClip(HDC dc) { drwPassThrough(dc, "grestore\r"); }
