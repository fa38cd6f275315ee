// Wipe shapes between the steps of their progression, wipe regions per
// frame, and wipe definition files.
#include "animplayer/kp_wipes.h"

#include "animplayer/kp_compose.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/profile.h>

#include <cctype>
#include <cstdlib>

namespace kp {
namespace {

const WipeResource* ResourceOf(Context& c, const PlayerEvent* wipe) {
  return c.wipes.find(std::get<WipeEvent>(wipe->body).wipe);
}

LONG LengthOf(Context& c, const PlayerEvent* wipe) {
  const LONG length = std::get<WipeEvent>(wipe->body).length;
  return !ResourceOf(c, wipe) || length <= 0 ? 1 : length;
}

std::vector<long> Integers(const std::string& text) {
  std::vector<long> values;
  const char* p = text.c_str();
  while (*p) {
    if (std::isdigit(static_cast<unsigned char>(*p))) {
      char* end = nullptr;
      values.push_back(std::strtol(p, &end, 10));
      p = end;
    } else {
      ++p;
    }
  }
  return values;
}

std::string Profile(const std::string& file, const std::string& section, const std::string& key,
                    const char* fallback = "", DWORD size = 1024) {
  std::string buffer(size, '\0');
  const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback, buffer.data(), size, file.c_str());
  buffer.resize(n);
  return buffer;
}

}  // namespace

WipeRegions::~WipeRegions() { clear(); }

void WipeRegions::clear() {
  for (Entry& e : entries) {
    if (e.region) DeleteObject(e.region);
    e = Entry{};
  }
  next = 0;
}

HRGN kpWipeShape(const Wipe& shape, LONG step, LONG length, LONG stageWidth, LONG stageHeight) {
  const LONG vertices = shape.ellipse ? 2 : shape.verticesPerStep;
  const LONG steps = static_cast<LONG>(shape.progression.size());
  if (length <= 0 || vertices <= 0 || shape.vertices.size() < static_cast<size_t>(steps * vertices)) return 0;
  const LONG a = MulDiv(step, 1000, length);
  LONG i = 1;
  while (i < steps && shape.progression[i] < a) ++i;
  if (i >= steps) return 0;
  const LONG before = shape.progression[i - 1], after = shape.progression[i];
  const LONG t = after == before ? 1000 : MulDiv(a - before, 1000, after - before);
  std::vector<POINT> points(static_cast<size_t>(vertices));
  for (LONG j = 0; j < vertices; ++j) {
    const Point16& from = shape.vertices[static_cast<size_t>((i - 1) * vertices + j)];
    const Point16& to = shape.vertices[static_cast<size_t>(i * vertices + j)];
    const LONG x = from.x + (to.x - from.x) * t / 1000, y = from.y + (to.y - from.y) * t / 1000;
    points[j] = {x * stageWidth / 5000, y * stageHeight / 5000};
  }
  if (shape.ellipse) return CreateEllipticRgn(points[0].x, points[0].y, points[1].x, points[1].y);
  return CreatePolygonRgn(points.data(), static_cast<int>(vertices), ALTERNATE);
}

bool WipeRunning(const Context& c, const PlayerEvent* wipe) {
  if (!wipe) return false;
  const WipeEvent& body = std::get<WipeEvent>(wipe->body);
  if (body.wipe.empty()) return false;
  const LONG length = body.length <= 0 ? 1 : body.length;
  return c.frame >= wipe->frame && c.frame < wipe->frame + length - 1;
}

HRGN kpWipeRegion(Context& c, const PlayerEvent* wipe, int frame) {
  if (!wipe || !c.stage) return 0;
  WipeRegions& cache = c.stage->wipeRegions;
  for (const WipeRegions::Entry& e : cache.entries)
    if (e.region && e.event == wipe && e.frame == frame) return e.region;
  const LONG length = LengthOf(c, wipe);
  LONG step = frame - wipe->frame + 1;
  if (step <= 0) return 0;
  step = std::min(step, length);
  HRGN region = length == 1 ? CreateRectRgn(0, 0, c.stage->width, c.stage->height)
                            : kpWipeShape(ResourceOf(c, wipe)->shape, step, length, c.stage->width, c.stage->height);
  if (!region) return 0;
  WipeRegions::Entry& slot = cache.entries[cache.next];
  if (slot.region) DeleteObject(slot.region);
  slot = {wipe, frame, region};
  cache.next = (cache.next + 1) % cache.entries.size();
  return region;
}

std::optional<Wipe> kpReadWipeFile(const std::string& file, const std::string& name) {
  const std::string section = Profile(file, "name", name, " ");
  Wipe w;
  w.name = name;
  w.file = file;
  w.fromFile = true;
  std::vector<long> progression = Integers(Profile(file, section, "progression", "", 81));
  if (progression.size() > 81) progression.resize(81);
  if (progression.empty() || progression.back() == 0) return std::nullopt;
  const long last = progression.back();
  w.progression.push_back(0);
  for (long v : progression) w.progression.push_back(static_cast<int16_t>(v * 1000 / last));
  w.ellipse = GetPrivateProfileIntA(section.c_str(), "type", 0, file.c_str()) != 0;
  w.verticesPerStep = w.ellipse ? 2 : static_cast<LONG>(GetPrivateProfileIntA(section.c_str(), "numPoints", 0, file.c_str()));
  w.steps = static_cast<LONG>(w.progression.size());
  if (w.verticesPerStep <= 0) return std::nullopt;
  for (LONG step = 0; step < w.steps; ++step) {
    const std::vector<long> xy = Integers(Profile(file, section, std::to_string(step)));
    if (xy.size() < static_cast<size_t>(2 * w.verticesPerStep)) return std::nullopt;
    for (LONG j = 0; j < w.verticesPerStep; ++j)
      w.vertices.push_back({static_cast<int32_t>(xy[2 * j]), static_cast<int32_t>(xy[2 * j + 1])});
  }
  return w;
}

}  // namespace kp
