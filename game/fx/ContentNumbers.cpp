/*
 * Turns optional members of a JSON object into checked C++ values. The read functions look their
 * member up through one shared helper, test its type and then its limits, and write the caller's
 * variable as the last step. A refusal is noted in the ContentReader under the member's path and
 * reading carries on, so a caller learns of it from the reader; parseColor also returns whether it
 * succeeded.
 */
#include "game/fx/ContentNumbers.h"

#include <cmath>

#include "game/data/ContentLimits.h"

namespace tumble::content {

namespace {
// Null stands both for a missing member and for a parent that is not an object, so neither is
// reported here. A member written as JSON null is still found and goes on to fail the caller's
// type check. The pointer leads into `object` and holds as long as that is neither changed nor
// destroyed.
const nlohmann::json* optional(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string range(float min, float max) { return ContentReader::figure(min) + " to " + ContentReader::figure(max); }
}  // namespace

void readFloat(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key, float& out,
               float min, float max) {
  const nlohmann::json* v = optional(object, key);
  if (!v) return;
  std::string at = ContentReader::child(path, key);
  if (!v->is_number()) {
    r.problem(at, "expected a number, found " + ContentReader::describe(*v));
    return;
  }
  float f = v->get<float>();
  // Negated so that a NaN, which fails both comparisons, is refused as well.
  if (!(f >= min && f <= max)) {
    r.problem(at, "expected a number from " + range(min, max));
    return;
  }
  out = f;
}

void readInt(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key, int& out,
             int min, int max) {
  const nlohmann::json* v = optional(object, key);
  if (!v) return;
  std::string at = ContentReader::child(path, key);
  // A value written 3.0 is held as a floating-point number and refused; 3 passes.
  if (!v->is_number_integer()) {
    r.problem(at, "expected an integer, found " + ContentReader::describe(*v));
    return;
  }
  // Read in 64 bits so that 3000000000 meets the limits as it stands; an int could not hold it.
  int64_t i = v->get<int64_t>();
  if (i < min || i > max) {
    r.problem(at, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return;
  }
  out = static_cast<int>(i);
}

void readBool(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key, bool& out) {
  const nlohmann::json* v = optional(object, key);
  if (!v) return;
  if (!v->is_boolean()) {
    r.problem(ContentReader::child(path, key), "expected true or false, found " + ContentReader::describe(*v));
    return;
  }
  out = v->get<bool>();
}

void readText(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key,
              std::string& out) {
  const nlohmann::json* v = optional(object, key);
  if (!v) return;
  // An empty string counts as wrong, so it cannot be used to blank out a default name.
  if (!v->is_string() || v->get<std::string>().empty()) {
    r.problem(ContentReader::child(path, key), "expected a name, found " + ContentReader::describe(*v));
    return;
  }
  out = v->get<std::string>();
}

void readVec3(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key, Vec3& out) {
  const nlohmann::json* v = optional(object, key);
  if (!v) return;
  bool ok = v->is_array() && (v->size() == 2 || v->size() == 3);
  // The first bad component ends the loop, and a value of the wrong shape never enters it, so
  // indexing is reached just for arrays of two or three.
  for (size_t i = 0; ok && i < v->size(); ++i)
    ok = (*v)[i].is_number() && std::fabs((*v)[i].get<float>()) <= contentlimits::kCoordinate;
  if (!ok) {
    r.problem(ContentReader::child(path, key), "expected [x, y] or [x, y, z], each from -100000 to 100000");
    return;
  }
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : 0.0f};
}

void readRange(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key, float& low,
               float& high, float min, float max) {
  const nlohmann::json* v = optional(object, key);
  if (!v) return;
  std::string at = ContentReader::child(path, key);
  float a = 0, b = 0;
  if (v->is_number()) {
    a = b = v->get<float>();
  } else if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
    a = (*v)[0].get<float>();
    b = (*v)[1].get<float>();
  } else {
    r.problem(at, "expected a number or [low, high]");
    return;
  }
  // Once a <= b holds, testing a against min and b against max bounds both ends. With limits 0 to
  // 10, [2, 8] passes, [8, 2] fails the first test and [2, 12] the last.
  if (!(a <= b) || !(a >= min) || !(b <= max)) {
    r.problem(at, "expected low <= high, both from " + range(min, max));
    return;
  }
  low = a;
  high = b;
}

bool parseColor(ContentReader& r, const nlohmann::json& value, const std::string& path, Color& out) {
  bool ok = false;
  // A value that is not a string leaves ok false, so white is a filler that never reaches `out`.
  Color c = value.is_string() ? Color::fromHex(value.get<std::string>().c_str(), &ok) : Color::white();
  if (!ok) {
    r.problem(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return false;
  }
  out = c;
  return true;
}

void readColor(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key, Color& out) {
  if (const nlohmann::json* v = optional(object, key)) parseColor(r, *v, ContentReader::child(path, key), out);
}

}  // namespace tumble::content
