/*
 * Turns a finished run's result into a flat RunReport and writes that report out as a JSON line or
 * as a table row. The reportOf functions fill the report, and the printing functions read the
 * figures from it alone. jsonLine returns its text without a line end, while the table functions
 * write whole lines to standard output.
 */
#include "app/RunReport.h"

#include <cmath>
#include <iostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/run/GameController.h"

RunReport reportOfRun(int run, double gameSeconds, const tumble::RunResult& result) {
  RunReport r;
  r.run = run;
  r.gameSeconds = gameSeconds;
  r.endedByLimit = result.endedByLimit;
  r.score = result.score;
  r.coins = result.coinEarnedAmount;
  r.newBest = result.bestScore;
  r.airTime = result.airTime;
  r.flips = static_cast<int>(result.flips);
  r.bonesBroken = result.bonesBroken;
  r.partsTorn = result.partsTorn;
  r.vehicleBreaks = result.vehicleBreaks;
  return r;
}

// With no controller, or none that holds a result yet, only the run number and the time are filled
// in; the other figures keep their defaults, so such a run prints as ended by "count".
RunReport reportOfEndedRun(int run, double gameSeconds) {
  using namespace tumble;
  GameController* gc = GameController::instance();
  if (gc && gc->result()) return reportOfRun(run, gameSeconds, *gc->result());
  RunReport r;
  r.run = run;
  r.gameSeconds = gameSeconds;
  return r;
}

using tumble::ScoreFigures;

std::string jsonLine(int level, const RunChoice& p, std::optional<uint64_t> seed, const RunReport& r) {
  // The ordered kind keeps the keys as inserted here; plain json would sort them by name.
  nlohmann::ordered_json j;
  j["run"] = r.run;
  j["level"] = level;
  j["doll"] = p.doll;
  j["vehicle"] = p.vehicle;
  j["kit"] = p.kit;
  j["power"] = p.power;
  // The key stays in the line even without a seed, as null.
  j["seed"] = seed ? nlohmann::ordered_json(*seed) : nlohmann::ordered_json(nullptr);
  j["score"] = {{"total", r.score.totalScore},       {"damage", r.score.damageScore},
                {"air", r.score.airScore},           {"flip", r.score.flipScore},
                {"boneBreak", r.score.boneBreakScore}, {"vehicle", r.score.vehicleScore},
                {"dismember", r.score.dismemberScore}};
  j["coins"] = r.coins;
  j["newBest"] = r.newBest;
  // Rounded to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
  j["gameSeconds"] = std::round(r.gameSeconds * 100) / 100;
  j["endedBy"] = r.endedByLimit ? "limit" : "count";
  j["airTime"] = std::round(r.airTime * 100) / 100;
  j["flips"] = r.flips;
  j["bonesBroken"] = r.bonesBroken;
  j["partsTorn"] = r.partsTorn;
  j["vehicleBreaks"] = r.vehicleBreaks;
  return j.dump();
}

// The widths here must match those in printTableRow, or the columns drift apart.
void printTableHeader() {
  std::cout << fmt::format("{:>4} {:>9} {:>8} {:>7} {:>7} {:>8} {:>8} {:>9} {:>6} {:>5} {:>7} {:>6}\n", "run", "total",
                           "damage", "air", "flip", "bones", "vehicle", "dismember", "coins", "best", "seconds",
                           "ended");
}

void printTableRow(const RunReport& r) {
  const ScoreFigures& s = r.score;
  std::cout << fmt::format("{:>4} {:>9} {:>8} {:>7} {:>7} {:>8} {:>8} {:>9} {:>6} {:>5} {:>7.2f} {:>6}\n", r.run,
                           s.totalScore, s.damageScore, s.airScore, s.flipScore, s.boneBreakScore, s.vehicleScore,
                           s.dismemberScore, r.coins, r.newBest ? "new" : "", r.gameSeconds,
                           r.endedByLimit ? "limit" : "count");
}

