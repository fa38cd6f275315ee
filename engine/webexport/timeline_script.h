// The timeline the player pages carry: the script calls that declare a slide,
// its pauses and next slide, and for every item when it enters, how, along
// which path and when it leaves. Times inside a slide run from 0 to 32000.
#pragma once

#include "webexport/web_channel.h"

#include <qnden50/pair_array.h>

#include <span>
#include <string>
#include <vector>

inline constexpr int kExpTimeScale = 32000;

// An item's or page's transition in one direction.
struct expTransition {
  int valid = 0;  // 1 when its definition is written
  int kind = 0;   // 0 none
  int style = 0;
  int duration = 0;  // tenths of a second
  int count = 0;     // parameters used, 0 to 3
  int parameters[3] = {};
};

// A motion path: the positions of the item's top left corner.
struct expPath {
  int valid = 0;
  int kind = 1;  // 1 polyline, 2 Bezier curve, 3 text-build path
  int perMille = 0;  // part of the path's length travelled during the entry
  chtPairArray points;
};

// A pause of the slide or its master.
struct expPause {
  int time;      // 0..32000
  LONG setting;  // 0x7FFFFFFE unset, 0x7FFFFFFF written as -1
  bool flag;
};

// What follows the slide: a page, or a marker's time on a page.
struct expNextSlide {
  std::string pageName;  // empty when the target is not exported
  int markerTime = 0;
  bool marker = false;
  bool thisSlide = false;  // the marker lies on this very slide
};

// One item's timing and what the item call names.
struct expTimelineItem {
  int x = 0, y = 0, width = 0, height = 0;
  int entryStart = 0, entryEnd = 0, exitStart = kExpTimeScale, exitEnd = kExpTimeScale;
  expPath* path = nullptr;
  const expTransition* entry = nullptr;
  const expTransition* exit = nullptr;
  std::string name, layer = "SCL";
  int trigger = 0;
  int type = 0;
  std::string text;
  int mediaValue = 0;
};

// One item click, as the player pages write it.
struct expInteraction {
  int kind = 0;  // 0 none, 1 web address, 2 slide or marker, 3 works on another item, 4 and 6 go-to codes
  std::string target;  // address or page file name
  int time = 0;
  std::string targetItem;
  int objectAction = 0;
  bool actionBit = false;  // bit 0x40 of the action: the click sets the next slide instead of going
  int value = 0;
  std::string firstPage, secondPage;
  bool hasSound = false;
  std::string soundItem;
  int volume = 0;
  bool streamed = false;
  bool realAddress = true;  // false for the pause script
  std::string frame;
  bool thisSlide = false;
};

// The JavaScript player's link of a click.
struct expLinkScript {
  std::string href, target, onClick;
};
expLinkScript expMakeLinkScript(const expInteraction& interaction);

// The applet player's click calls of item `name`; the names used are noted
// as referenced on the channel.
bool expWriteInteraction(expWebChannel& channel, const std::string& name, int index,
                         const expInteraction& interaction);

// The time of the slide's transition on the applet's scale, in which the
// transition takes the front of 0..32000.
int expAppletTransitionTime(int duration, int transitionMs);

bool expWriteSlideDataHead(expWebChannel& channel);
bool expWriteNextSlide(expWebChannel& channel, const expNextSlide& next);
bool expWritePauses(expWebChannel& channel, std::span<const expPause> pauses);
// 0, 2001 when a write fails.
LONG expWriteTimelineItem(expWebChannel& channel, const expTimelineItem& item);
// The slide's own item "SCL", written before the items.
LONG expWriteSlideItem(expWebChannel& channel, int width, int height, const expTransition* transition);
bool expWriteSlideDataTail(expWebChannel& channel);

// The JavaScript player's transition call, empty for kinds and styles it
// does not play. `direction` is 0 for the entry, 1 for the exit.
std::string expFormatDhtmlTransition(int direction, const expTransition& transition, int width, int height);
// The entries of the JavaScript player's path call.
std::string expFormatDhtmlPath(const expPath& path, int entryStart, int entryEnd, int exitStart, int exitEnd);
// Replaces a Bezier curve by a polyline; the point count, or -1 when the
// curve does not have 3n+1 points (it is then left alone).
int expFlattenPath(expPath& path);
