// The hand-off file the presentation program shares with this program: an
// INI file whose first section, "Quendar" in any letter case, carries the
// project to edit ("Project"), the caller's name ("ProductName"), the
// formats it accepts ("Stills", "Movies") and the file made for it
// ("Output"). Only the private-profile calls touch it.
#pragma once

#include <string>
#include <vector>

class ModelerContext;

namespace handoff {

inline constexpr char kSection[] = "Quendar";

// Whether the file's first section is "Quendar" (without letter case).
bool IsHandOffFile(const char* fullPath);
// A value of the section, empty when missing; at most 255 characters.
std::string Read(const char* fullPath, const char* key);
// The result of the write is not looked at by callers: a caller that cannot
// get the values goes on without them.
bool Write(const char* fullPath, const char* key, const char* value);

// The codes of the words of "Stills" ("tga" 1, "tiff" 2, "pcx" 3, "bmp" 4,
// "gif" 5, "jpeg" 7, "png" 9) or "Movies" ("avi" 0, "gif" 1, "flc" 2,
// "tga" 3, "bmp" 4, "sgif" 5), in the order of the words; words of no
// format are skipped.
enum class OutputKind { Stills, Movies };
std::vector<int> FormatCodes(OutputKind kind, const std::string& words);
// The codes the hand-off Save Image or Make Movie dialog offers: read from
// the context's hand-off file; none outside hand-off mode.
std::vector<int> OfferedFormats(const ModelerContext& context, OutputKind kind);
// The full path of the context's hand-off file; empty outside hand-off mode.
std::string HandOffFilePath(const ModelerContext& context);

}  // namespace handoff
