/*
 * Builds, blends and reads back rotations as quaternions, parses hex colours, and supplies angle,
 * rounding and smoothing helpers. Nothing here keeps state: the velocity of smoothDamp lives with
 * the caller, who passes the same variable on each step. euler and eulerAngles are inverses and
 * must change together. Rotating a vector and slerp expect unit quaternions, while eulerAngles
 * normalizes its own copy.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace tumble {

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
  Vec3 n = axis.normalized();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  // Applied about z first, then x, then y: q = qy * qx * qz.
  return angleAxis(yDeg, {0, 1, 0}) * angleAxis(xDeg, {1, 0, 0}) * angleAxis(zDeg, {0, 0, 1});
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
}

Vec3 Quat::operator*(const Vec3& v) const {
  // Expands q * v * inverse(q) into two cross products, which holds only for a unit quaternion.
  Vec3 u{x, y, z};
  Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * w + Vec3::cross(u, t);
}

static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which would break the [0, 360)
  // range.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::eulerAngles() const {
  // Inverse of euler(): rotation matrix of q = qy*qx*qz, read back as x, y, z.
  Quat q = normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ax, ay, az;
  // With x at about 90 degrees up or down, y and z turn about the same axis, so only their
  // combination is known. z becomes 0 and y takes it all: euler(90, 30, 10) reads back as (90, 20,
  // 0).
  if (std::fabs(sinX) > 0.99999f) {
    ax = std::copysign(kPi / 2, sinX);
    ay = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    az = 0;
  } else {
    ax = std::asin(sinX);
    ay = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    az = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {wrap360(ax * kRad2Deg), wrap360(ay * kRad2Deg), wrap360(az * kRad2Deg)};
}

float Quat::angle(const Quat& a, const Quat& b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat Quat::slerp(const Quat& a, const Quat& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  Quat c = b;
  // q and -q are the same rotation; flipping b takes the shorter arc.
  if (d < 0) { d = -d; c = {-b.x, -b.y, -b.z, -b.w}; }
  // Nearly equal rotations make sin(th) almost 0, so they are blended linearly instead of dividing
  // by it.
  if (d > 0.9995f) {
    return Quat{a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t, a.z + (c.z - a.z) * t, a.w + (c.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + c.x * wb, a.y * wa + c.y * wb, a.z * wa + c.z * wb, a.w * wa + c.w * wb};
}

Color Color::fromHex(const char* hex, bool* ok) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  size_t n = hex ? std::strlen(hex) : 0;
  bool good = n > 0 && hex[0] == '#' && (n == 7 || n == 9);
  float ch[4] = {1, 1, 1, 1};
  // Each pass reads two digits after the '#'. "#ff8000" gives 1, 128/255 and 0, and alpha keeps
  // its preset 1.
  for (size_t i = 0; good && i + 1 < n; i += 2) {
    int hi = digit(hex[i + 1]), lo = i + 2 < n ? digit(hex[i + 2]) : -1;
    if (hi < 0 || lo < 0) { good = false; break; }
    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  if (ok) *ok = good;
  return good ? Color{ch[0], ch[1], ch[2], ch[3]} : Color::white();
}

namespace math {

float deltaAngle(float fromDeg, float toDeg) {
  float d = std::fmod(toDeg - fromDeg, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  // From 350 to 10 the difference is -340, which becomes 20; exactly -180 becomes 180.
  if (d <= -180.0f) d += 360.0f;
  return d;
}

int64_t roundToEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) by a polynomial. From 0 to 10 at rest, with smoothTime 1 and dt 0.5, x is
  // 1, decay about 0.368 and the result about 2.63.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance still to cover is what caps the speed.
  change = std::clamp(change, -maxChange, maxChange);
  float adjustedTarget = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = adjustedTarget + (change + temp) * decay;
  // Never overshoot the real target.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
          smoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
          smoothDamp(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

}  // namespace math
}  // namespace tumble
