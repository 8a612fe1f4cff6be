/*
 * Turns failed replays into faults from two sources: captured log lines that begin with a fixed
 * phrase, and the recorder's last run, which is handed to the reproduction object to be played
 * again.
 */
#include "game/monkey/ReplayMatchCheck.h"

#include "engine/core/Engine.h"
#include "game/replay/ReplayService.h"

namespace tumble {

namespace {
constexpr std::string_view kNotReproduced = "the replay did not reproduce its run";
}  // namespace

void ReplayMatchCheck::inspect(std::vector<MonkeyFault>& faults) {
  for (const std::string& line : log_.lines())
    if (line.starts_with(kNotReproduced))
      faults.push_back({name(), "shown:" + line.substr(0, kNotReproduced.size()),
                        "the end screen's replay showed another run than the one it replays (" + line + ")"});
  log_.clear();

  // Found, not made: a service made here would take part in the frames from now on.
  ReplayService* service = Engine::current().findService<ReplayService>();
  if (!service) return;
  const std::optional<ReplayRecord>& last = service->recorder().lastRun();
  // While the last run equals the copy kept here it is not played again, so a record that fails is
  // reported once and not at each call.
  if (!last || last == lastSeen_) return;
  lastSeen_ = last;
  if (std::optional<std::string> problem = reproduction_->problem(*last))
    faults.push_back({name(), "record:level " + std::to_string(last->level) + ":" + problem->substr(0, problem->find(':')),
                      "the run that ended on level " + std::to_string(last->level) + " with a total of " +
                          std::to_string(last->tally.total) + " does not play again as it was: " + *problem});
}

}  // namespace tumble
