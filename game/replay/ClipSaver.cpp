/*
 * Saves one clip at a time on a worker thread and reports back on the thread that runs the frames.
 * save fills a self-contained request and starts the worker, which stores the outcome and then
 * raises done_. beginFrame notices that flag and finishWorker joins, shows the toast and calls
 * onDone. A joinable worker_ is what marks the saver as busy.
 */
#include "game/replay/ClipSaver.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/replay/ReplayService.h"
#include "game/ui/HostOverlay.h"
#include "game/ui/PlayerNotice.h"

namespace tumble {

namespace {

std::string packText(const char* key, std::string_view arg) {
  return fillPlaceholders(selectedLangpack().text(key), {arg});
}

}  // namespace

ClipSaver& ClipSaver::current() { return Engine::current().service<ClipSaver>(); }

// Destroying a joinable std::thread ends the program, so this asks the maker to stop and waits
// until it returns.
ClipSaver::~ClipSaver() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

bool ClipSaver::canSave() const {
  // Still busy after the maker returns, until beginFrame has joined the worker.
  if (!maker_ || busy()) return false;
  ReplayService* replays = Engine::current().findService<ReplayService>();
  return replays && replays->runToShowAgain();
}

std::filesystem::path ClipSaver::clipFileFor(const ReplayRecord& record, const LocalDate& date,
                                             const std::filesystem::path& folder) {
  std::string stem = fmt::format("level-{}-{}-{:04}-{:02}-{:02}", record.level, record.tally.total, date.year,
                                 date.month, date.day);
  std::filesystem::path file = folder / (stem + ".mp4");
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as taken. Level 3 with a
  // total of 1200 on 5 March 2024 gives level-3-1200-2024-03-05.mp4, then the same stem with -2.
  for (int n = 2; std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found; ++n)
    file = folder / fmt::format("{}-{}.mp4", stem, n);
  return file;
}

bool ClipSaver::saveRunShown() {
  std::string why;
  ReplayService* replays = Engine::current().findService<ReplayService>();
  const ReplayRecord* run = replays ? replays->runToShowAgain() : nullptr;
  std::filesystem::path data = PlayerPersistentData::dataFolder();
  if (!run)
    why = "there is no run to show";
  else if (data.empty())
    why = "the saved progress has no folder";
  else if (save(*run, data / "clips", why))
    return true;
  logLine("clip: " + why);
  toast(packText("clipfailed", why));
  return false;
}

bool ClipSaver::save(const ReplayRecord& record, const std::filesystem::path& folder, std::string& why) {
  if (!maker_) {
    why = "this game cannot make clips";
    return false;
  }
  if (busy()) {
    why = "a clip is being saved already";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    why = "cannot make the folder " + folder.string() + ": " + ec.message();
    return false;
  }
  ClipRequest request;
  request.record = record;
  request.out = clipFileFor(record, SystemInfo::shared().today(), folder);
  request.lang = PlayerPersistentData::lang().value_or("");
  request.locale = SystemInfo::shared().locale();
  logLine("clip: saving " + request.out.string());
  toast(selectedLangpack().text("clipsaving"));
  // All three are reset before the thread exists; afterwards the worker writes done_ and outcome_.
  done_ = false;
  cancel_ = false;
  outcome_ = {};
  // The request is moved into the lambda with its own copy of the record, so the worker does not
  // depend on the caller's.
  worker_ = std::thread([this, request = std::move(request)] {
    std::string failure = maker_(request, cancel_);
    outcome_ = ClipOutcome{failure.empty(), request.out, failure};
    done_ = true;
  });
  return true;
}

void ClipSaver::finishWorker() {
  // Joining first makes busy() false, so onDone can start another clip. The outcome is copied
  // because that save would clear outcome_.
  worker_.join();
  done_ = false;
  const ClipOutcome outcome = outcome_;
  if (outcome.saved) {
    logLine("clip: saved " + outcome.file.string());
    toast(packText("clipsaved", outcome.file.string()));
  } else {
    logLine("clip: " + outcome.file.string() + " not saved: " + outcome.why);
    toast(packText("clipfailed", outcome.why));
  }
  if (onDone) onDone(outcome);
}

void ClipSaver::beginFrame() {
  // Joining only once done_ is set keeps the frame from waiting for the encoding.
  if (done_ && worker_.joinable()) finishWorker();
}

}  // namespace tumble
