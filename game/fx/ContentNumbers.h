#pragma once
// Reading the numbers, pairs, vectors and colours of the effect and kit files. Each reader takes
// an optional member: a missing member keeps the caller's default, a wrong one is recorded as a
// problem at its JSON path and keeps the default too, so one pass reports everything wrong.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/data/ContentReader.h"

namespace tumble::content {

/// A number in [min, max].
void readFloat(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key,
               float& out, float min = -1e9f, float max = 1e9f);
void readInt(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key, int& out,
             int min, int max);
void readBool(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key, bool& out);
void readText(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key,
              std::string& out);
/// [x, y] or [x, y, z].
void readVec3(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key, Vec3& out);
/// A single number (both ends) or [low, high] with low <= high, each in [min, max].
void readRange(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key,
               float& low, float& high, float min = -1e9f, float max = 1e9f);
/// "#rrggbb" or "#rrggbbaa".
bool parseColor(ContentReader& r, const nlohmann::json& value, const std::string& path, Color& out);
void readColor(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key, Color& out);

}  // namespace tumble::content
