// The per-slide animation files ".anm": the slide as a movie of actors moved
// by time-stamped marks, with the pictures it uses appended to its end.
#pragma once

#include "webexport/timeline_script.h"

#include <functional>
#include <string>

// A timeline value (0..32000) in ticks of 100 ms of a slide of `durationMs`.
int expAnimationTicks(int time, int durationMs);

// The effect name and direction code of a transition; false for none.
bool GetAnimationEffect(const expTransition& transition, std::string* name, std::string* direction);

// The address a click of kind `kind` (with `value`) leads to in the
// animation files: a web address unless it is a script, a slide page's
// path with ".anm" in place of its extension; empty for none.
std::string GetAnimationLink(int kind, int value, const std::string& address, const std::string& page);

// The MARKs of one actor and its click ACTION for `link` (empty for none).
bool expWriteAnimationMarks(expWebChannel& channel, int entryStart, int entryEnd, int exitStart, int exitEnd,
                            const expPath& path, const expTransition* entry, const expTransition* exit,
                            const std::string& link);

// The MOVIE of a slide: its size and duration, its background colour (none
// with a background picture) or the ACTOR of its background picture
// `pictureFile`, then what `items` writes; 0 or the first failure's code.
LONG WriteAnimationSlide(expWebChannel& channel, int width, int height, const COLORREF* background,
                         const std::string& pictureFile, const std::function<LONG()>& items);

// Appends every written file that an actor's Offset or Data names to the
// animation file `path` and puts its offset in place of the name.
LONG EmbedAnimationMedia(expWebChannel& channel, const std::string& path);
// The same for the text of the animation file `path` before it is written;
// the text stays as it was when a file cannot be read.
LONG expEmbedAnimationText(expWebChannel& channel, std::string& text, const std::string& path);
