// Names of media kinds and the one-line descriptions of media items.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/properties.h>

// String ids of the program: kind names and description formats.
#define QND_IDS_ANIMATION 49001
#define QND_IDS_MCI_SCRIPT 49002
#define QND_IDS_DESCRIBE_SOUND 49180
#define QND_IDS_STEREO 49181
#define QND_IDS_MONO 49182
#define QND_IDS_DESCRIBE_CD 49184
#define QND_IDS_DESCRIBE_MIDI 49185
#define QND_IDS_DESCRIBE_PICTURE 49186
#define QND_IDS_DESCRIBE_ANIMATION 49187
#define QND_IDS_DESCRIBE_VIDEO 49188
#define QND_IDS_BITMAP_KINDS 49189
#define QND_IDS_VECTOR_KINDS 49190
#define QND_IDS_VIDEO_KINDS 49191
#define QND_IDS_SOUND_KINDS 49192
#define QND_IDS_DESCRIBE_REALAUDIO 49194

// Media kind classes of the media properties' format code.
constexpr LONG kMediaAnimation = 0x10000;
constexpr LONG kMediaBitmap = 0x21000;
constexpr LONG kMediaVector = 0x22000;
constexpr LONG kMediaSound = 0x40000;
constexpr LONG kMediaVideo = 0x80000;
constexpr LONG kMediaMciScript = 0x100000;
constexpr LONG kMediaMidi = 0x40002;
constexpr LONG kMediaCdClip = 0x40004;
constexpr LONG kMediaRealAudio = 0x40005;

constexpr LONG MediaClassOf(LONG code) { return code & ~0xFFF; }

// The display name of a media kind code; FALSE (and an empty text) for a code of no known class.
BOOL GetMediaKindName(CString& text, LONG code);
// The media kind code of an object's media; 0 when it has none.
LONG GetObjectMediaKind(qxObject* object);
BOOL GetObjectMediaKindName(qxObject* object, CString& text);

// The description of media by its class, from its properties, the item's
// size in pixels and, for a CD clip, its sound properties; an empty text
// for a class without one.
CString FormatMediaDescription(const qxMediaProps& media, LONG width, LONG height, const qxSoundProps* sound);
// The description of an object's media; FALSE when its media or geometry cannot be read.
BOOL DescribeObject(qxObject* object, CString& text);
