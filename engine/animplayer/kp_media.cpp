// What a drawn frame starts, in order: the cel's sound, the sound event,
// media commands, the launch and the video. Commands and launches come from
// the file: commands run in the restricted mode of stored scripts, programs
// start from an argument vector without a shell, and only where launches
// of presentations are allowed for the movie's file.
#include "animplayer/kp_media.h"

#include "animplayer/kp_instances.h"
#include "show/interactions.h"
#include "show/show_services.h"

#include <platform/mm.h>
#include <platform/process.h>
#include <platform/user/input.h>

#include <algorithm>
#include <cctype>

namespace kp {
namespace {

constexpr char kMovieFolder[] = "$moviedir$";
constexpr UINT kReturnSize = 386;
// Show codes that leave the started program inactive: the player keeps the focus.
constexpr uint16_t kShowMinimizedInactive = 7, kShowInactive = 4;

bool SameLetters(const std::string& text, size_t at, const char* word) {
  for (size_t i = 0; word[i]; ++i)
    if (at + i >= text.size() || std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  return true;
}

PlayerEvent* AtFrame(Context& c, LONG kind) {
  PlayerEvent* e = c.current[kind];
  return e && e->frame == c.frame ? e : nullptr;
}

}  // namespace

std::string FileFolder(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string WithMovieFolder(const Context& c, const std::string& command) {
  const std::string folder = FileFolder(c.sourcePath);
  const size_t length = sizeof kMovieFolder - 1;
  std::string out;
  for (size_t i = 0; i < command.size();) {
    if (SameLetters(command, i, kMovieFolder)) {
      out += folder;
      i += length;
    } else {
      out += command[i++];
    }
  }
  return out;
}

void WatchMedia(Context& c) {
  c.soundPlaying = SoundPlaying(c);
  c.videoPlaying = VideoPlaying(c);
}

void EventAct(Context& c, LONG kind) {
  if (!c.playing || c.direction <= 0) return;
  if (kind == kSoundKind) SoundEventAct(c);
  if (PlayerEvent* media = AtFrame(c, kMediaKind); kind == kMediaKind && media && !media->done) {
    media->done = true;
    char reply[kReturnSize];
    for (const std::string& command : std::get<MediaEvent>(media->body).commands) {
      reply[0] = 0;
      platform::mm::SendStringRestricted(WithMovieFolder(c, command).c_str(), reply, kReturnSize, 0);
    }
  }
  if (PlayerEvent* launch = AtFrame(c, kLaunchKind); kind == kLaunchKind && launch) {
    const LaunchEvent& body = std::get<LaunchEvent>(launch->body);
    const std::vector<std::string> argv = platform::SplitCommandLine(body.commandLine);
    if (!argv.empty() && shwLaunchPermitted(nullptr, c.sourcePath)) {
      engine::showServices().shwStartProgram(argv, FileFolder(c.sourcePath));
      const bool inactive = body.showCode == kShowMinimizedInactive || body.showCode == kShowInactive;
      SetFocus(inactive ? c.window : 0);
    }
  }
}

void FrameMedia(Context& c) {
  if (!c.playing || c.direction <= 0) return;
  CelSoundAct(c);
  for (LONG kind : {kSoundKind, kMediaKind, kLaunchKind}) EventAct(c, kind);
  VideoAct(c, false);
}

}  // namespace kp

extern "C" void kpFrameMedia() { kp::FrameMedia(kp::ThePlayer().working()); }
