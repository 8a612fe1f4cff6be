#pragma once
// The game's window icon: the layered picture "app_icon" of the content's sprites (the doll
// tumbling over a sky tile), the same art the installed desktop icons are drawn from.
#include <filesystem>
#include <optional>

#include "engine/render/Image.h"

/// The icon at 64 pixels, or none (with a log line) when the content has no usable picture.
std::optional<tumble::Image> windowIcon(const std::filesystem::path& contentDir);
