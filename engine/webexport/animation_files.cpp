#include "webexport/animation_files.h"

#include "webexport/export_files.h"

#include <platform/files.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <cstdio>
#include <vector>

namespace {

std::string Printf(const char* format, auto... values) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), format, values...);
  return buffer.data();
}

struct Effect {
  bool present = false;
  std::string name, direction;
};

Effect EffectOf(const expTransition* transition, bool none) {
  Effect effect;
  if (transition != nullptr && !none)
    effect.present = GetAnimationEffect(*transition, &effect.name, &effect.direction);
  return effect;
}

class Marks {
 public:
  Marks(expWebChannel& channel, int duration) : channel_(channel), duration_(duration) {}
  bool mark(int time, const std::string& x, int y, const Effect* effect = nullptr, int percent = 0) {
    expHtmlTag tag(channel_, expTagMARK);
    tag.AddIntAttribute("Time", expAnimationTicks(time, duration_));
    tag.AddAttribute("X", x, false);
    tag.AddIntAttribute("Y", y);
    if (effect != nullptr && effect->present) {
      tag.AddAttribute("E", effect->name, false);
      tag.AddAttribute("D", effect->direction, false);
      tag.AddIntAttribute("E%", percent);
    }
    return tag.WriteOpen();
  }
  bool mark(int time, int x, int y, const Effect* effect = nullptr, int percent = 0) {
    return mark(time, std::to_string(x), y, effect, percent);
  }
  // The mark one tick after the exit that moves the actor out of sight.
  bool hide(int exitEnd, int x, int y) {
    expHtmlTag tag(channel_, expTagMARK);
    tag.AddIntAttribute("Time", expAnimationTicks(exitEnd, duration_) + 1);
    tag.AddAttribute("X", Printf("i%d", x - 10000), false);
    tag.AddIntAttribute("Y", y);
    return tag.WriteOpen();
  }

 private:
  expWebChannel& channel_;
  int duration_;
};

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

int expAnimationTicks(int time, int durationMs) {
  const int64_t ticks = durationMs / 100;
  const int64_t product = static_cast<int64_t>(time) * ticks;
  return static_cast<int>(product >= 0 ? (product + kExpTimeScale / 2) / kExpTimeScale
                                       : -((-product + kExpTimeScale / 2) / kExpTimeScale));
}

bool GetAnimationEffect(const expTransition& transition, std::string* name, std::string* direction) {
  static constexpr const char* kStraight[10] = {"T", "TL", "L", "BL", "B", "BR", "R", "TR", "O", "N"};
  static constexpr const char* kReversed[10] = {"B", "BR", "R", "TR", "T", "TL", "L", "BL", "O", "N"};
  const int way = transition.count > 0 ? transition.parameters[0] : 0;
  const bool known = way >= 0 && way < 10;
  switch (transition.kind) {
    case 3:
      if (transition.style == 0 || transition.style == 2) {
        *name = transition.style == 0 ? "Wipe" : "Peek";
        *direction = known ? kStraight[way] : "N";
      } else if (transition.style == 1) {
        *name = "Wipe";
        *direction = known ? kReversed[way] : "N";
      } else if (transition.style == 3 || transition.style == 4) {
        *name = "Blinds";
        *direction = transition.style == 3 ? "T" : "L";
      } else {
        return false;
      }
      return true;
    case 6:
      *name = "Scale";
      *direction = "O";
      return true;
    case 1:
    case 2:
    case 4:
      *name = "Dissolve";
      *direction = "N";
      return true;
    default:
      return false;
  }
}

std::string GetAnimationLink(int kind, int value, const std::string& address, const std::string& page) {
  if (kind == 1) return address.find("javascript") == std::string::npos ? address : std::string();
  if (kind == 2 || kind == 6 || (kind == 4 && value == 1)) {
    if (page.empty()) return {};
    const size_t dot = page.find_last_of('.');
    const size_t slash = page.find_last_of("\\/");
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (extension ? page.substr(0, dot) : page) + ".anm";
  }
  return {};
}

bool expWriteAnimationMarks(expWebChannel& channel, int entryStart, int entryEnd, int exitStart, int exitEnd,
                            const expPath& path, const expTransition* entry, const expTransition* exit,
                            const std::string& link) {
  const Effect in = EffectOf(entry, entryStart == entryEnd), out = EffectOf(exit, exitStart == exitEnd);
  Marks marks(channel, channel.slideDuration());
  const LONG count = path.points.GetSize();
  std::vector<double> at(static_cast<size_t>(count > 0 ? count : 1), 0.0);
  for (LONG i = 1; i < count; ++i) {
    const POINT a = path.points.GetPoint(i - 1), b = path.points.GetPoint(i);
    at[static_cast<size_t>(i)] = at[static_cast<size_t>(i) - 1] + std::hypot(double(b.x - a.x), double(b.y - a.y));
  }
  const double length = at.back();
  const POINT first = count > 0 ? path.points.GetPoint(0) : POINT{0, 0};
  if (count > 1 && length > 0) {
    const double split = length * path.perMille / 1000.0;
    bool passed = false;
    POINT last = first;
    for (LONG i = 0; i < count; ++i) {
      const double s = at[static_cast<size_t>(i)];
      const POINT p = path.points.GetPoint(i);
      last = p;
      if (!passed && s >= split) {
        passed = true;
        POINT q = p;
        if (i > 0 && s > split) {
          const POINT a = path.points.GetPoint(i - 1);
          const double prior = at[static_cast<size_t>(i) - 1], part = (split - prior) / (s - prior);
          q = {Round(a.x + (p.x - a.x) * part), Round(a.y + (p.y - a.y) * part)};
        }
        if (!marks.mark(entryEnd, q.x, q.y, &in, 100) || !marks.mark(exitStart, q.x, q.y, &out, 100)) return false;
      }
      bool ok;
      if (!passed) {
        ok = marks.mark(entryStart + Round((entryEnd - entryStart) * s / split), p.x, p.y, &in, Round(100 * s / split));
      } else {
        const double part = length > split ? (s - split) / (length - split) : 0.0;
        ok = marks.mark(exitStart + Round(part * (exitEnd - exitStart)), p.x, p.y, &out, Round(100 * (1 - part)));
      }
      if (!ok) return false;
    }
    if (exitEnd != kExpTimeScale && !marks.hide(exitEnd, last.x, last.y)) return false;
  } else {
    const int x = first.x, y = first.y;
    if (!marks.mark(entryStart, x, y, &in, 0)) return false;
    if (entryStart != entryEnd && in.present && !marks.mark(entryEnd, x, y, &in, 100)) return false;
    if (exitStart != exitEnd && out.present && !marks.mark(exitStart, x, y, &out, 100)) return false;
    if (!marks.mark(exitEnd, x, y, &out, 0)) return false;
    if (exitEnd != kExpTimeScale && !marks.hide(exitEnd, x, y)) return false;
  }
  if (link.empty()) return true;
  expHtmlTag action(channel, expTagACTION);
  action.AddAttribute("Event", "mouse.lbuttondown", false);
  expHtmlTag notify(channel, expTagNOTIFY);
  notify.AddAttribute("URL", link);
  return action.WriteOpen() && notify.WriteOpen() && notify.WriteClose() && action.WriteClose();
}

LONG WriteAnimationSlide(expWebChannel& channel, int width, int height, const COLORREF* background,
                         const std::string& pictureFile, const std::function<LONG()>& items) {
  auto failed = [&]() { return channel.errorCode() != 0 ? channel.errorCode() : expWriteFailed; };
  expHtmlTag movie(channel, expTagMOVIE);
  movie.AddIntAttribute("Width", width);
  movie.AddIntAttribute("Height", height);
  movie.AddIntAttribute("TimeInterval", channel.animationInterval);
  movie.AddIntAttribute("Duration", channel.slideDuration() / 100);
  if (background != nullptr)
    movie.AddAttribute("Background", Printf("%d,%d,%d", static_cast<int>(*background & 0xFF),
                                            static_cast<int>(*background >> 8 & 0xFF),
                                            static_cast<int>(*background >> 16 & 0xFF)));
  if (!movie.WriteOpen()) return failed();
  if (background == nullptr && !pictureFile.empty()) {
    expHtmlTag actor(channel, expTagACTOR);
    actor.AddAttribute("Type", "Picture.File", false);
    actor.AddAttribute("Data", pictureFile);
    actor.AddIntAttribute("Mask", 0);
    expHtmlTag mark(channel, expTagMARK);
    mark.AddIntAttribute("Time", 0);
    mark.AddIntAttribute("X", 0);
    mark.AddIntAttribute("Y", 0);
    mark.AddIntAttribute("Width", width);
    mark.AddIntAttribute("Height", height);
    if (!actor.WriteOpen() || !mark.WriteOpen() || !actor.WriteClose()) return failed();
  }
  if (items) {
    if (const LONG status = items(); status != 0) return status;
  }
  return movie.WriteClose() ? 0 : failed();
}

LONG expEmbedAnimationText(expWebChannel& channel, std::string& text, const std::string& path) {
  auto fail = [&](LONG code, const std::string& name) {
    channel.SetError(code, name);
    return code;
  };
  if (text.empty()) return fail(expReadFailed, path);
  // Where the actors' picture values start, by the file they name; other
  // text stays as written.
  std::unordered_map<std::string, std::vector<size_t>> values;
  for (const std::string_view key : {std::string_view("Offset=\""), std::string_view("Data=\"")}) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      const size_t start = at + key.size();
      const size_t close = text.find('"', start);
      if (close == std::string::npos) break;
      values[text.substr(start, close - start)].push_back(start);
    }
  }
  // The named files that were written, in the order they were written; a
  // written name may start with a backslash.
  std::vector<std::pair<long, const std::string*>> named;
  const expNameList& writtenFiles = channel.writtenFileList();
  for (const auto& value : values) {
    const std::string& name = value.first;
    if (name.size() < 8) continue;
    const long plain = writtenFiles.PlaceOf(name), rooted = writtenFiles.PlaceOf("\\" + name);
    if (plain < 0 && rooted < 0) continue;
    named.emplace_back(plain < 0 || (rooted >= 0 && rooted < plain) ? rooted : plain, &name);
  }
  std::sort(named.begin(), named.end());
  // The pictures follow the text, each at its offset from the file's start.
  std::string whole = text;
  std::array<char, 16384> buffer{};
  for (const auto& [place, name] : named) {
    const long offset = static_cast<long>(whole.size());
    if (const std::string* bytes = channel.PictureBytes(*name)) {
      whole += *bytes;
    } else {
      HANDLE media = CreateFileA((channel.outputDirectory() + *name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, 0);
      if (media == INVALID_HANDLE_VALUE) return fail(expReadFailed, *name);
      for (;;) {
        DWORD got = 0;
        if (!ReadFile(media, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
          CloseHandle(media);
          return fail(expReadFailed, *name);
        }
        if (got == 0) break;
        whole.append(buffer.data(), got);
      }
      CloseHandle(media);
    }
    // The offset takes the name's place and its closing quote; one of more
    // than eight digits does not fit.
    std::string replacement = Printf("%08ld\"", offset);
    if (replacement.size() > name->size() + 1) return fail(expWriteFailed, path);
    replacement.append(name->size() + 1 - replacement.size(), ' ');
    for (const size_t start : values.at(*name)) whole.replace(start, replacement.size(), replacement);
  }
  text = std::move(whole);
  return 0;
}

LONG EmbedAnimationMedia(expWebChannel& channel, const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, 0);
  if (file == INVALID_HANDLE_VALUE) {
    channel.SetError(expOpenFailed, path);
    return expOpenFailed;
  }
  auto fail = [&](LONG code, const std::string& name) {
    CloseHandle(file);
    channel.SetError(code, name);
    return code;
  };
  std::string text;
  std::array<char, 16384> buffer{};
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return fail(expReadFailed, path);
    if (got == 0) break;
    text.append(buffer.data(), got);
  }
  if (const LONG status = expEmbedAnimationText(channel, text, path); status != 0) {
    CloseHandle(file);
    return status;
  }
  DWORD written = 0;
  if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) != 0 ||
      !WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written != text.size())
    return fail(expWriteFailed, path);
  CloseHandle(file);
  return 0;
}
