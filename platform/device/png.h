#pragma once

#include <filesystem>
#include <optional>

#include "platform/render/image.h"

namespace pf {

// Writes the image as a PNG with its alpha. The file appears whole or not at all (it is
// written beside the target and renamed). False on failure.
bool savePng(const Image& image, const std::filesystem::path& path);
// Reads a PNG (or any format SDL_image knows); nullopt when it is missing or unreadable.
std::optional<Image> loadPng(const std::filesystem::path& path);

}  // namespace pf
