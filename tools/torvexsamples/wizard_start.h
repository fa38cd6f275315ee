// The text wizard's start picture: the program's own bevelled gold "3D",
// turned a little, rendered by its renderer on a pale ground that the
// page's introduction reads on, written as a 256-colour BMP (384 x 432).
#pragma once

#include <filesystem>

bool WriteWizardStartPicture(const std::filesystem::path& file);
