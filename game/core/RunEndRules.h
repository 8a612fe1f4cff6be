#pragma once
// When a run ends (content/run.json): the doll counts as at rest while its hip is slower than
// `restSpeed`, from `restAfter` seconds after the launch on; the run's end count runs while it
// rests, and `timeLimit` seconds after the launch the run ends whatever the doll does. The doll
// holds them and tells the run what it sees.
namespace tumble {

struct RunEndRules {
  /// Game seconds after the launch at which the run ends at the latest.
  float timeLimit = 90;
  /// Game seconds after the launch before the doll is watched for rest.
  float restAfter = 1;
  /// Hip speed, units per second, below which the doll is at rest.
  float restSpeed = 7;
};

}  // namespace tumble
