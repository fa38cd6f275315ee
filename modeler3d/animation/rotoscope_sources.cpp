#include "animation/rotoscope_sources.h"

#include "animation/anim_scene.h"
#include "animation/rotoscope_block.h"

namespace {

bool Is(const char* a, const char* b) { return ScriptKeywordIs(a, b) != 0; }

}  // namespace

int ReadRotoscopeImage(ScriptLineSource& source, int pictureIndex, int) {
  AnimScene& scene = AnimSceneOps();
  if (pictureIndex < 0 || pictureIndex > 255 || scene.HasScriptPicture(pictureIndex) == 0) {
    char line[kShortLineSize];
    char word[kShortLineSize];
    while (source.Next(line, sizeof line)) {
      if (scene.PollAbort() != 0) return 0;
      int position = 0;
      if (line[0] == '\n' || line[0] == '#' || ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
      if (Is(word, "ENDIMAGE") || Is(word, "ENDBUFF")) break;
    }
    return 1;
  }
  RotoscopeBlock block;
  return ReadRotoscopeBlockText(source, &block);
}
