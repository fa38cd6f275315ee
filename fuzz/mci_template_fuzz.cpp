// An MCI template file over arbitrary bytes: its template list, then each
// listed template and a made-up key parsed with every token given, a quote
// in the file name on odd sizes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "media/mci_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bxMciTemplateText text(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::pair<std::string, std::string>> templates;
  text.ListTemplates(templates);
  templates.emplace_back("x", "");
  const bxMciTokens tokens{MciAliasOfName(templates.front().second), size % 2 ? "C:\\a \"b.wav" : "C:\\a b.wav", "waveaudio"};
  for (const auto& [key, description] : templates) {
    bxMciScriptLists lists;
    bool refused = false;
    text.ParseTemplate(key, lists, tokens, &refused);
    MciTemplateKeyOfEntry(MciTemplateEntry(description, key));
  }
  MciTargetExtension(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
