// The program's keeper of the movie settings a project carries: the block
// written comes from the remembered Make Movie settings in the profile, and
// a block read goes back into them and gives the active model view its
// working area.
#pragma once

#include "animation/anim_scene.h"

class ProgramMovieSettings : public MovieSettingsKeeper {
 public:
  MovieSettingsRecord CurrentMovieSettings() override;
  void ApplyMovieSettings(const MovieSettingsRecord& settings) override;
};
