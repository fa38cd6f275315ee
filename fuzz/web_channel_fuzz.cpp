// Feeds outside bytes to the player pages' output channel: an included HTML
// file and script file copied into a page, texts escaped as script strings,
// a copy whose name and sub-folder come from the input, a motion path
// flattened and timed, and an animation file taking in its pictures. Script strings must stay closed, and nothing may be
// written outside the output directory.
#include "scratch_file.h"
#include "webexport/animation_files.h"
#include "webexport/timeline_script.h"
#include "webexport/web_channel.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Win(const fs::path& p) {
  std::string text = "C:" + p.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// A script string may hold no line end, no "<" and no quote that is not escaped.
void CheckScriptString(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r' || c == '<') std::abort();
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '\'' || c == '"') std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = bytes.find('\0');
  const std::string first = bytes.substr(0, cut), rest = cut == std::string::npos ? std::string() : bytes.substr(cut + 1);
  CheckScriptString(expEscapeText(first, true, true));
  CheckScriptString(expEscapeText(first, false, true));
  const std::string html = expEscapeText(first, false, false);
  if (html.find('<') != std::string::npos || html.find('"') != std::string::npos) std::abort();

  static const fs::path root = fuzz_scratch::Path("web_channel");
  fs::remove_all(root);
  fs::create_directories(root / "out");
  std::ofstream(root / "head.htm", std::ios::binary) << first;
  std::ofstream(root / "code.js", std::ios::binary) << rest;
  {
    expWebChannel channel(Win(root / "out"), "", first.substr(0, 40));
    channel.javascriptPlayer = !first.empty() && (first[0] & 1);
    channel.BeginSlide(10000, 2000, "Page.html", "Page");
    if (channel.OpenPage()) {
      channel.WriteHtmlFile(Win(root / "head.htm"), rest.size() & 1);
      channel.BeginDocumentWrite();
      channel.WriteHtmlFile(Win(root / "head.htm"), true);
      expDivObject(channel, first.substr(0, 20), 1, 0, 0, 10, 10, static_cast<int>(size) - 300, 3, 0).WriteStart();
      channel.EndDocumentWrite();
      channel.expWriteTitle(first);
      channel.ClosePage();
    }
    channel.AppendScriptFile(Win(root / "code.js"), true);
    const size_t split = rest.find('\0');
    std::string name;
    fs::copy_file(root / "head.htm", root / "copy.bin");
    channel.CopyToOutput(Win(root / "copy.bin"), rest.substr(0, split), &name);
    if (split != std::string::npos)
      channel.CopyToOutput(Win(root) + "\\" + rest.substr(split + 1), {}, &name, ".ram", ".rpm");

    expPath path;
    path.valid = 1;
    path.kind = 1 + static_cast<int>(size % 3);
    path.perMille = static_cast<int>(size * 37 % 1001);
    for (size_t i = 0; i + 3 < rest.size() && i < 160; i += 4)
      path.points.AddPoint(static_cast<int16_t>(rest[i] << 8 | (rest[i + 1] & 0xFF)),
                           static_cast<int16_t>(rest[i + 2] << 8 | (rest[i + 3] & 0xFF)));
    expTimelineItem item;
    item.name = first.substr(0, 16);
    item.path = &path;
    item.entryEnd = 8000;
    item.exitStart = 24000;
    channel.javascriptPlayer = true;
    expWriteTimelineItem(channel, item);

    // An animation file whose text comes from the input takes in the files it names.
    std::ofstream(root / "out" / "tl00000001NML.gif", std::ios::binary) << rest;
    channel.AddWrittenFile("tl00000001NML.gif", false);
    std::ofstream(root / "out" / "Page.anm", std::ios::binary) << first << "Offset=\"tl00000001NML.gif\"" << rest;
    EmbedAnimationMedia(channel, channel.outputDirectory() + "Page.anm");
  }
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path relative = entry.path().lexically_relative(root);
    if (*relative.begin() != "out" && relative != "head.htm" && relative != "code.js" && relative != "copy.bin")
      std::abort();
  }
  fs::remove_all(root);
  return 0;
}
