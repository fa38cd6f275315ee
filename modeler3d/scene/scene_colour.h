// The scene's default colour as the model file keeps it: a four-byte field
// (red, green, blue, 1) after every other field of the scene settings.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The default colour the settings bytes (section 2 after its two camera
// positions) carry; none when the settings end before the field or the
// field's fourth byte is not 1.
std::optional<std::uint32_t> ReadSceneColourField(const std::vector<std::uint8_t>& settings);

// The settings bytes with the colour in the field. Optional fields that the
// bytes lack are laid down as zeros before it; bytes too short for the fixed
// fields come back as they were.
std::vector<std::uint8_t> WithSceneColourField(std::vector<std::uint8_t> settings, std::uint32_t colour);
