#include "output/make_movie_pass.h"

int RenderMoviePass(MovieOutputHost&, MovieJob&) {
  // No writer is made yet.
  return 2;
}
