// The movie settings a project carries, from hostile bytes: the first 276
// bytes (padded with zeros) stand as the remembered Make Movie record, the
// next 40 as a block record handed straight to the scene, and the rest as
// script lines read into a second block record. Both records go through
// the scene's ApplyMovieSettings into the remembered settings, which are
// then written back as a block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "animation/anim_scene.h"
#include "animation/script_text.h"
#include "output/make_movie_dialog.h"
#include "output/movie_settings_block.h"
#include "shell/profile/settings_store.h"

namespace {

constexpr int kArea[2] = {640, 480};

class StoreKeeper : public MovieSettingsKeeper {
 public:
  explicit StoreKeeper(SettingsStore& store) : store_(store) {}
  MovieSettingsRecord CurrentMovieSettings() override { return WriteMovieSettingsBlock(&store_, kArea); }
  void ApplyMovieSettings(const MovieSettingsRecord& settings) override {
    ApplyMovieSettingsBlock(settings, &store_, kArea);
  }

 private:
  SettingsStore& store_;
};

void WriteBack(StoreKeeper& keeper) {
  ScriptTextWriter writer;
  writer.MovieSettings(keeper.CurrentMovieSettings());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SettingsStore store("fuzz.prf");
  std::uint8_t remembered[MakeMovieSettings::kSize] = {};
  std::memcpy(remembered, data, std::min<std::size_t>(size, sizeof remembered));
  store.Set(kMovieSettingsId, remembered, sizeof remembered);
  StoreKeeper keeper(store);
  InstallMovieSettingsKeeper(&keeper);

  std::size_t at = std::min<std::size_t>(size, sizeof remembered);
  if (size - at >= sizeof(MovieSettingsRecord)) {
    // Any bytes at all, the texts unterminated included.
    auto raw = std::make_unique<MovieSettingsRecord>();
    std::memcpy(raw.get(), data + at, sizeof *raw);
    AnimSceneOps().ApplyMovieSettings(*raw);
    WriteBack(keeper);
    at += sizeof(MovieSettingsRecord);
  }

  MovieSettingsRecord read{};
  const std::string text(reinterpret_cast<const char*>(data + at), size - at);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, std::min<std::size_t>(end - start, kTopLineSize - 1));
    start = end + 1;
    int position = 0;
    char keyword[kTopLineSize];
    if (ReadScriptWord(line.c_str(), &position, keyword, sizeof keyword))
      ReadMovieSettingsLine(keyword, line.c_str(), position, &read);
  }
  AnimSceneOps().ApplyMovieSettings(read);
  WriteBack(keeper);
  InstallMovieSettingsKeeper(nullptr);
  return 0;
}
