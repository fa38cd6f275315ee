#include "webexport/timeline_script.h"

#include "webexport/export_files.h"
#include "webexport/page_encoding.h"
#include "webexport/page_names.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

std::string Printf(const char* format, auto... values) {
  std::array<char, 1024> buffer{};
  std::snprintf(buffer.data(), buffer.size(), format, values...);
  return buffer.data();
}

std::string Quoted(std::string_view text) { return expEscapeText(text, true, true); }

bool Present(const expTransition* transition) { return transition != nullptr && transition->kind != 0; }

int MediaClass(int type) {
  if (type == 3 || type == 4 || type == 11) return 1;
  if (type == 5 || type == 6) return 2;
  return 0;
}

struct State {
  int ox, oy, left, top, right, bottom;
};

// The hidden state of a wipe or push, by style and direction.
State Hidden(int style, int direction, int w, int h) {
  static constexpr int kClips[2][8][4] = {
      {{0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {1, 0, 1, 1}, {1, 0, 1, 0}},
      {{0, 1, 1, 1}, {1, 1, 1, 1}, {1, 0, 1, 1}, {1, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 1}},
  };
  static constexpr int kOffsets[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
  if (style == 0 && direction == 8) return {0, 0, w / 2, h / 2, w / 2, h / 2};
  const auto& clip = kClips[style == 0 ? 0 : 1][direction];
  State state{0, 0, clip[0] * w, clip[1] * h, clip[2] * w, clip[3] * h};
  if (style == 2) {
    state.ox = kOffsets[direction][0] * w;
    state.oy = kOffsets[direction][1] * h;
  }
  return state;
}

std::string Entry(int time, int x, int y) { return Printf(",%d,%d,%d", time, x, y); }

}  // namespace

int expAppletTransitionTime(int duration, int transitionMs) {
  if (transitionMs <= 0 || duration + transitionMs <= 0) return 0;
  return static_cast<int>(static_cast<int64_t>(transitionMs) * kExpTimeScale / (duration + transitionMs));
}

bool expWriteSlideDataHead(expWebChannel& channel) {
  if (channel.javascriptPlayer)
    return channel.WriteTimeline(Printf("InitSlide(%d,%d,%d);\n", channel.slideDuration(), channel.transitionTime(), 100));
  const std::string name = Quoted(channel.channelName());
  const int total = channel.slideDuration() + channel.transitionTime();
  return channel.WriteTimeline(
             "function getSlideData()\n{\nbPlayNow=false;\n"
             "if(bReg || nRegCount++>200) { nRegCount = 0; return; }\n"
             "if(!zorbActive()) { setTimeout('getSlideData();',500); return; }\n"
             "if(zorbActive() && !bReg) {\n") &&
         channel.WriteTimeline(
             Printf("if(isIE4) factory=document.%s.createFactory();\n", "ZorbApplet") +
             Printf("else factory=document.%s.document.%s.document.applets['%s'].createFactory();\n", "SCL",
                    "ZorbAppletLayer", "ZorbApplet") +
             Printf("if(isIE4) slide=document.%s.createSlide(%d,'%s');\n", "ZorbApplet", total, name.c_str()) +
             Printf("else slide=document.%s.document.%s.document.applets['%s'].createSlide(%d,'%s');\n", "SCL",
                    "ZorbAppletLayer", "ZorbApplet", total, name.c_str()) +
             "slide.setLooping(0);\n");
}

bool expWriteNextSlide(expWebChannel& channel, const expNextSlide& next) {
  if (channel.javascriptPlayer) {
    std::string link = next.marker && next.thisSlide ? Printf("javascript:zorbToTime(%d);", next.markerTime)
                                                     : expFileAddress(next.pageName);
    if (link.empty()) return true;
    return channel.WriteTimeline("setNext('" + Quoted(link) + "');\n");
  }
  return channel.WriteTimeline(Printf("slide.setNextSlide('%s', %d, %d);\n", Quoted(expFileAddress(next.pageName)).c_str(),
                                      next.marker ? next.markerTime : 0, next.marker ? 1 : 0));
}

bool expWritePauses(expWebChannel& channel, std::span<const expPause> pauses) {
  const int t = expAppletTransitionTime(channel.slideDuration(), channel.transitionTime());
  for (const expPause& pause : pauses) {
    if (pause.setting == 0x7FFFFFFE) continue;
    const int setting = pause.setting == 0x7FFFFFFF ? -1 : static_cast<int>(pause.setting);
    const char* flag = pause.flag ? "true" : "false";
    const int time = static_cast<int16_t>(pause.time);
    std::string line =
        channel.javascriptPlayer
            ? Printf("addPause(%d,%d,%s);\n", time, setting, flag)
            : Printf("slide.addPauseEvent(%d,%d,%s);\n",
                     static_cast<int>(t + static_cast<int64_t>(kExpTimeScale - t) * time / kExpTimeScale), setting,
                     flag);
    if (!channel.WriteTimeline(line)) return false;
  }
  return true;
}

std::string expFormatDhtmlTransition(int direction, const expTransition& transition, int width, int height) {
  if (transition.kind != 3 || transition.style < 0 || transition.style > 2) return {};
  const int style = transition.style;
  const int way = transition.count > 0 ? transition.parameters[0] : 0;
  State shown{0, 0, 0, 0, width, height};
  State start, end;
  if (way < 0 || (style == 0 ? way > 8 : way >= 8)) {
    start = {0, 0, 0, 0, 0, 0};
    end = shown;
  } else {
    State hidden = Hidden(style, way, width, height);
    start = direction == 0 ? hidden : shown;
    end = direction == 0 ? shown : hidden;
  }
  return Printf(" mkTrans(%d,2,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d);\n", direction, start.ox, start.oy,
                start.left, start.top, start.right, start.bottom, end.ox, end.oy, end.left, end.top, end.right,
                end.bottom, width, height);
}

int expFlattenPath(expPath& path) {
  const LONG count = path.points.GetSize();
  if (path.kind != 2) return count;
  if (count == 0 || (count - 1) % 3 != 0) return -1;
  std::vector<POINT> taken{path.points.GetPoint(0)};
  auto take = [&](POINT p) {
    if (taken.size() >= 2) {
      const POINT a = taken[taken.size() - 2], b = taken.back();
      const int64_t sx = b.x - a.x, sy = b.y - a.y, cx = p.x - b.x, cy = p.y - b.y;
      if (cx == 0 && cy == 0) return;
      // A point that goes on in the same direction extends the last segment.
      if ((sx != 0 || sy != 0) && sx * cy - sy * cx == 0 && sx * cx + sy * cy > 0) {
        taken.back() = p;
        return;
      }
    }
    taken.push_back(p);
  };
  for (LONG i = 0; i + 3 < count; i += 3) {
    const POINT p0 = path.points.GetPoint(i), p1 = path.points.GetPoint(i + 1), p2 = path.points.GetPoint(i + 2),
                p3 = path.points.GetPoint(i + 3);
    if (p1.x == p0.x && p1.y == p0.y && p2.x == p3.x && p2.y == p3.y) {
      take(p3);
      continue;
    }
    auto axis = [](int64_t a0, int64_t a1, int64_t a2, int64_t a3, std::array<int64_t, 5>& out) {
      const int64_t d3 = (3 * a1 + a3 - 3 * a2 - a0) * 524;
      int64_t d1 = 524 * a3 + 25167 * a1 + 6291 * a2 - 31982 * a0;
      int64_t d2 = 2 * (3 * d3 + 7863 * (a2 + a0 - 2 * a1));
      int64_t c = a0 * 65536;
      for (int64_t& v : out) {
        c += d1;
        d1 += d2;
        d2 += 6 * d3;
        v = (c + 0x8000) >> 16;
      }
    };
    std::array<int64_t, 5> xs{}, ys{};
    axis(p0.x, p1.x, p2.x, p3.x, xs);
    axis(p0.y, p1.y, p2.y, p3.y, ys);
    for (size_t s = 0; s < 5; ++s) take({static_cast<LONG>(xs[s]), static_cast<LONG>(ys[s])});
  }
  path.points.RemoveAll();
  for (const POINT& p : taken) path.points.AddPoint(p.x, p.y);
  path.kind = 1;
  return static_cast<int>(taken.size());
}

std::string expFormatDhtmlPath(const expPath& path, int entryStart, int entryEnd, int exitStart, int exitEnd) {
  const LONG count = path.points.GetSize();
  if (count == 0) return {};
  const POINT first = path.points.GetPoint(0);
  auto offset = [&](LONG i) {
    POINT p = path.points.GetPoint(i);
    return POINT{p.x - first.x, p.y - first.y};
  };
  std::string out;
  if (path.kind == 3) {
    const LONG n = count - 1;
    const bool entry = path.perMille == 1000;
    const int start = entry ? entryStart : exitStart, span = entry ? entryEnd - entryStart : exitEnd - exitStart;
    if (!entry) out += Entry(entryStart, 0, 0);
    for (LONG i = 0; i < count; ++i) {
      const POINT p = offset(i);
      const int time = n == 0 ? start : start + static_cast<int>(std::lround(static_cast<double>(i) * span / n));
      out += Entry(time, p.x, p.y);
    }
    if (entry) {
      const POINT last = offset(n);
      out += Entry(exitEnd, last.x, last.y);
    }
    return out;
  }
  std::vector<double> at(static_cast<size_t>(count), 0.0);
  for (LONG i = 1; i < count; ++i) {
    const POINT a = path.points.GetPoint(i - 1), b = path.points.GetPoint(i);
    at[static_cast<size_t>(i)] = at[static_cast<size_t>(i) - 1] + std::hypot(double(b.x - a.x), double(b.y - a.y));
  }
  const double length = at.back();
  if (length == 0) return {};
  const double split = length * path.perMille / 1000.0;
  bool passed = false;
  int written = 0;
  for (LONG i = 0; i < count; ++i) {
    const double s = at[static_cast<size_t>(i)];
    const POINT p = offset(i);
    if (!passed && s < split) {
      out += Entry(entryStart + static_cast<int>(std::lround((entryEnd - entryStart) * s / split)), p.x, p.y);
      ++written;
    } else {
      if (!passed) {
        passed = true;
        POINT q = p;
        if (i > 0 && s > split) {
          const POINT a = offset(i - 1);
          const double prior = at[static_cast<size_t>(i) - 1], part = (split - prior) / (s - prior);
          q = {static_cast<LONG>(std::lround(a.x + (p.x - a.x) * part)),
               static_cast<LONG>(std::lround(a.y + (p.y - a.y) * part))};
        }
        out += Entry(entryEnd, q.x, q.y) + Entry(exitStart, q.x, q.y);
        written += 2;
      }
      if (s > split) {
        out += Entry(exitStart + static_cast<int>(std::lround((s - split) / (length - split) * (exitEnd - exitStart))),
                     p.x, p.y);
        ++written;
      }
      if (written > 10) {
        out += ");\n mkPath(0";
        written = 0;
      }
    }
  }
  return out;
}

LONG expWriteTimelineItem(expWebChannel& channel, const expTimelineItem& item) {
  const bool js = channel.javascriptPlayer;
  const int media = MediaClass(item.type);
  const bool hasPoints = item.path != nullptr && item.path->points.GetSize() > 0;
  if (js && media == 0 && item.type != 1 && item.entryStart == 0 && item.exitEnd == kExpTimeScale &&
      !Present(item.entry) && !Present(item.exit) && !hasPoints && item.trigger == 0)
    return 0;
  auto write = [&](const std::string& text) { return text.empty() || channel.WriteTimeline(text); };
  auto transition = [&](int direction, const expTransition* t) {
    if (!Present(t) || t->valid == 0) return true;
    if (js) return write(expFormatDhtmlTransition(direction, *t, item.width, item.height));
    std::string call = Printf(" makeTrans(%d,%d,%d", direction, t->kind, t->style);
    for (int i = 0; i < t->count && i < 3; ++i) call += Printf(",%d", t->parameters[i]);
    return write(call + ");\n");
  };
  if (!transition(0, item.entry) || !transition(1, item.exit)) return expWriteFailed;
  int x = item.x, y = item.y;
  bool pathWritten = false;
  if (hasPoints) {
    expPath& path = *item.path;
    const POINT first = path.points.GetPoint(0);
    x = first.x;
    y = first.y;
    if (path.valid != 0 && js) {
      // A path that comes down to one point leaves the item where it starts.
      int points = expFlattenPath(path);
      if (points < 0) points = path.points.GetSize();
      if (points > 1) {
        const std::string entries =
            expFormatDhtmlPath(path, item.entryStart, item.entryEnd, item.exitStart, item.exitEnd);
        pathWritten = !entries.empty();
        if (pathWritten && !write(" mkPath(1" + entries + ");\n")) return expWriteFailed;
      }
    } else if (path.valid != 0) {
      std::string call = " addPath(1";
      const LONG count = path.points.GetSize();
      for (LONG i = 1; i < count; ++i) {
        const POINT p = path.points.GetPoint(i);
        call += Printf(",%d,%d", p.x - first.x, p.y - first.y);
        if (i % 5 == 0 || i == count - 1) {
          if (!write(call + ");\n")) return expWriteFailed;
          call = " addPath(0";
        }
      }
      pathWritten = true;
    }
  }
  const std::string name = Quoted(item.name), layer = Quoted(item.layer);
  std::string call;
  if (js) {
    call = Printf("addItem('%s','%s',%d,%s,%s,%d,%d,%d,%d,%d,%d,%d,%s,%d);\n", name.c_str(), layer.c_str(), 100,
                  Present(item.entry) ? "trIn" : "null", Present(item.exit) ? "trOut" : "null", item.entryStart,
                  item.entryEnd, item.exitStart, item.exitEnd, item.trigger, x, y,
                  pathWritten ? "pathArray" : "null", media);
  } else {
    const bool path = item.path != nullptr && hasPoints;
    call = Printf("addIt('%s','%s','%s',%d,%d,%s,%s,%d,%d,%d,%d,%d,%d,%d,%d%s);\n", name.c_str(), layer.c_str(),
                  Quoted(item.text).c_str(), item.mediaValue, item.type, Present(item.entry) ? "transin" : "null",
                  Present(item.exit) ? "transout" : "null", item.entryStart, item.entryEnd, item.exitStart,
                  item.exitEnd, item.trigger, path ? item.path->kind : 0, x, y,
                  path ? Printf(",pts,%0.2f", item.path->perMille / 1000.0).c_str() : "");
  }
  return write(call) ? 0 : expWriteFailed;
}

LONG expWriteSlideItem(expWebChannel& channel, int width, int height, const expTransition* transition) {
  const int duration = channel.slideDuration(), ms = channel.transitionTime();
  int end = 0;
  if (ms > 0 && Present(transition)) {
    end = channel.javascriptPlayer
              ? (duration > 0 ? static_cast<int>(static_cast<int64_t>(ms) * kExpTimeScale / duration) : 0)
              : expAppletTransitionTime(duration, ms);
  }
  expTimelineItem item;
  item.width = width;
  item.height = height;
  item.entryEnd = end;
  item.entry = transition;
  item.name = "SCL";
  item.layer.clear();
  item.type = 7;
  return expWriteTimelineItem(channel, item);
}

bool expWriteSlideDataTail(expWebChannel& channel) {
  const bool wait = channel.waitForAllPictures;
  if (channel.javascriptPlayer)
    return channel.WriteTimeline(Printf("nImgPct=%d;\n", wait ? 100 : 50)) &&
           (wait || channel.WriteTimeline("startTimeline();\n"));
  std::string names = "return '";
  const auto& pages = channel.pageNames();
  for (size_t i = 0; i < pages.size(); ++i) {
    names += Quoted(expFileAddress(pages[i])) + ";";
    if (i % 6 == 0 && i > 0) names += "' + \n'";
  }
  names += "';\n";
  return channel.WriteTimeline(Printf("}\nbPlayNow=%s;\nbReg=true;\n", wait ? "false" : "true")) &&
         channel.WriteTimeline("}\n\n") && channel.WriteTimeline("function getSlideNames()\n{\n") &&
         channel.WriteTimeline(names) && channel.WriteTimeline("}\n");
}

namespace {

// A name or address inside a script argument of an attribute.
std::string ScriptArgument(std::string_view text) { return expEscapeText(expHtmlEscape(text), true, true); }

}  // namespace

expLinkScript expMakeLinkScript(const expInteraction& interaction) {
  expLinkScript link;
  const std::string address = expFileAddress(interaction.target);
  if (interaction.hasSound) {
    link.onClick = "playMM(\"" + ScriptArgument(interaction.soundItem) + "\",\"SCL\"," +
                   (interaction.streamed ? "true" : "false") + ");";
    link.href = "#";
  }
  auto setNext = [&](const std::string& target) {
    link.onClick += "setNextTmp(\"" + ScriptArgument(target) + "\");";
    link.href = "#";
  };
  switch (interaction.kind) {
    case 1:
      if (interaction.actionBit) {
        setNext(address);
      } else {
        link.href = address;
        link.target = interaction.frame;
      }
      break;
    case 2: {
      std::string href = interaction.thisSlide
                             ? Printf("javascript:zorbToTime(%d);", interaction.time)
                             : address + (interaction.time != 0 ? Printf("#t=%d", interaction.time) : "");
      if (interaction.actionBit) setNext(href);
      else link.href = href;
      break;
    }
    case 6:
      if (interaction.actionBit) setNext(address);
      else link.href = address;
      break;
    default:
      break;
  }
  return link;
}

bool expWriteInteraction(expWebChannel& channel, const std::string& name, int index,
                         const expInteraction& interaction) {
  if (channel.javascriptPlayer) return true;
  const std::string item = Quoted(name);
  if (interaction.hasSound) {
    channel.AddReferencedName(interaction.soundItem);
    if (!channel.WriteTimeline(Printf(" addInter('%s',%d,%d,%d,%d,'%s','');\n", item.c_str(), index, 5,
                                      interaction.volume * 100 / 16384, 0, Quoted(interaction.soundItem).c_str())))
      return false;
  }
  int value = 0, flag = 0;
  std::string target, extra;
  switch (interaction.kind) {
    case 1:
      value = interaction.realAddress ? 1 : 0;
      target = interaction.target;
      extra = interaction.frame.empty() ? "_self" : interaction.frame;
      break;
    case 2:
      value = interaction.time;
      flag = interaction.actionBit ? 0x40 : 0;
      target = interaction.target + (interaction.time != 0 ? Printf("#t=%d", interaction.time) : "");
      break;
    case 3:
      value = interaction.objectAction;
      target = interaction.targetItem;
      break;
    case 4:
      value = interaction.value;
      flag = interaction.actionBit ? 0x40 : 0;
      target = interaction.firstPage;
      extra = interaction.secondPage;
      break;
    case 6:
      value = interaction.value;
      flag = interaction.actionBit ? 0x40 : 0;
      target = interaction.target;
      break;
    default:
      return true;
  }
  if (interaction.kind != 3) channel.AddReferencedName(target);
  if (!extra.empty() && interaction.kind == 4) channel.AddReferencedName(extra);
  // Pages and addresses go out as the browser asks for them; an item's
  // name and a frame's stay as they are.
  if (interaction.kind != 3) target = expFileAddress(target);
  if (interaction.kind == 4) extra = expFileAddress(extra);
  return channel.WriteTimeline(Printf(" addInter('%s',%d,%d,%d,%d,'%s','%s');\n", item.c_str(), index,
                                      interaction.kind, value, flag, Quoted(target).c_str(), Quoted(extra).c_str()));
}
