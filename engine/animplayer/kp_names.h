// Resource names and file names of animation files: unique names for
// resources read twice, and the folders that "fn" values are found in.
#pragma once

#include "animplayer/kp_context.h"

#include <functional>
#include <string>

namespace kp {

// Resource kinds, in the order of the context's list heads.
enum ResourceKind : LONG { kBackgroundResource = 0, kPaletteResource, kSoundResource, kActorResource, kWipeResource };

// Changes `name` until `taken` says no: trailing digits count up, other
// names get "1" appended (a name of digits only gets "1", then "-").
void MakeUniqueName(std::string& name, const std::function<bool(const std::string&)>& taken);

// Where a "fn" value names its file: pseudo-folders replaced by their
// kind's default folder, then the movie's own folder preferred.
std::string ResolveFileName(Context& context, const std::string& value);

// The default folder of a pseudo-folder prefix's kind, from the list head
// or else from the settings file beside the engine.
std::string DefaultFolder(Context& context, const std::string& prefix);

// A value of the player's settings file "bxanim.ini", or the fallback.
std::string Setting(const char* section, const char* key, const char* fallback);

// True when the path names an existing file (not a folder).
bool FileExists(const std::string& path);

}  // namespace kp

extern "C" {
// Makes `name` (at least 64 bytes) unique in the current instance's list
// of `kind`.
void kpMakeUniqueName(LONG kind, LPSTR name);
// Resolves a "fn" value in place (at least 260 bytes).
void kpResolveFileName(LPSTR text);
}
