#include "render/show_hooks.h"

namespace {

constinit gfxShowHooks g_shows{
    [](const qxPage*) -> shwShowRecord* { return nullptr; },
    [](shwShowRecord*, const qxItem*) -> BOOL { return TRUE; },
    [](const shwShowRecord*) -> BOOL { return FALSE; },
    [](shwShowRecord*, qxItem*) {},
    [](shwShowRecord*, qxItem*) {},
    [](shwShowRecord*, qxItem*, qxActor* actor) { return actor->firstFrame; },
    [](shwShowRecord*, const qxItem*) -> void* { return nullptr; },
    [](shwShowRecord*, SHORT) {},
    [](qxItem*, LONG) {},
};

constinit gfxMovieHooks g_movies{
    [](qxMovie*) -> LONG { return 0; },
    [](void*, HDC, const RECT&, LONG) -> void* { return nullptr; },
};

}  // namespace

const gfxShowHooks& gfxShows() { return g_shows; }
void gfxSetShowHooks(const gfxShowHooks& hooks) { g_shows = hooks; }
const gfxMovieHooks& gfxMovies() { return g_movies; }
void gfxSetMovieHooks(const gfxMovieHooks& hooks) { g_movies = hooks; }
