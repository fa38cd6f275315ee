// Names of the static export's files: page names of slides, base names of
// item pictures, sound names, the scheme of an address, and the escaping of
// outside text written into a page.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Blanks and tabs trimmed; in item mode a leading digit moves 17 places up
// ('0' becomes 'A'); punctuation becomes '_' (page mode) or '0' (item mode).
std::string expMakeSafeName(std::string_view name, bool itemMode);

// The page base names of an export's slides, in slide order, without the
// extension. Each is the slide's name made safe, followed by `suffix`. A
// name that comes out empty, or equal without regard to case to an earlier
// slide's, gets the slide's number (from 1) in front of the suffix, so every
// page of the export has its own file.
std::vector<std::string> expSlideBaseNames(std::span<const std::string> slideNames, std::string_view suffix);

// The base name of an item's picture: its name when it is not empty and no
// other item of the slide bears it (any case; `slideItemNames` holds every
// item of the slide, this one included), else "Item%d" with `number`;
// `suffix` follows, then the whole is made safe in item mode.
std::string expItemBaseName(std::string_view name, std::span<const std::string> slideItemNames, int number,
                            std::string_view suffix);

// "Snd%d" with the sound's number, then `suffix`.
std::string expSoundBaseName(int number, std::string_view suffix);

// The page file name: base name, a dot and the slide's own extension, else "html".
std::string expAppendPageExtension(std::string_view baseName, std::string_view slideExtension);

// 9 "about:", 10 "javascript:", 3 "mailto:", 1 "http://", 2 "ftp://",
// 4 "file:///", 5 "news://", 6 "telnet://", 7 "gopher://", 8 "wais://", else 0.
int expUrlScheme(std::string_view address);

// Outside text as HTML character data or a double-quoted attribute value
// (a single quote stays as it is).
std::string expHtmlEscape(std::string_view text);
