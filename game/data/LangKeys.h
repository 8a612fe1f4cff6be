#pragma once
// The keys the game's own screens look up, for the content check: every language pack must carry
// each of them (and every key the English pack carries), the Chinese pack also the Chinese keys,
// and the text table the table keys.
#include <string_view>
#include <utility>

namespace tumble::langkeys {

/// Looked up in the pack in use, whatever its language.
inline constexpr std::string_view kPack[] = {
    // in-game captions
    "score", "best", "dismount", "ready", "reset", "clearprop", "pause", "tomenu", "resume", "dismountcomplete",
    "coinearned", "vehicle", "kit", "damagescore", "airtimescore", "flipscore", "bonebreakingscore",
    "vehiclebreakingscore", "dismemberscore", "again", "tolevels", "eject", "usekit", "doll", "prop", "nextpose",
    "video", "total", "paused", "newbest", "power", "unlocklevel", "trymore", "doublecoins", "ratetitle",
    "ratequestion", "ratenow", "ratelater", "ratenever",
    // the first runs' hints
    "hintlaunch", "hintlaunchagain", "hintpush",
    // unlock missions
    "unlockmissionscorewithvehicle", "unlockmissionscore", "rewardtext", "coinamount",
    // achievements
    "completedismount", "scorepoints", "breakbonetimes", "dismemberparts", "onairfor", "doflips", "breakvehicleparts",
    "earncoins", "watchvideostime", "secretachievement", "claim", "claimed",
    // shops
    "selectdoll", "selectvehicle", "selectkit", "selectprop", "none", "noitem", "videounlockdoll",
    "videounlockvehicle", "videounlockprop", "unlockpaiditems", "back", "shop", "play",
    // menu and rewards
    "taptostart", "shopcoin", "dailyloginreward", "achievements", "achievementsearned", "achievementscount",
    "selectlevel", "today", "day", "yourlevel", "freerewardthanks",
    // how a caption meets its value: the pack decides the sign and its spacing ("Score:", "得分：")
    "labelcolon", "labelvalue",
    // the photo face
    "faces", "noface", "facewearing", "faceworn", "faceremoved", "facenotkept", "facemissing", "facenotfile",
    "faceunreadable", "facetoolarge", "facenotpicture", "facetoomanypixels", "facedamaged", "faceshint",
    // the end screen's clip
    "saveclip", "clipsaving", "clipsaved", "clipfailed",
    // the host's tips after a reward and on the customer-service button
    "congrats10000", "rewardtipdoll", "rewardtipprop", "rewardtipvehicle", "kefutip"};

/// The names of the doll's poses (each pose file names its poses by these keys); every pack carries
/// them.
inline constexpr std::string_view kPoseNames[] = {"posestand", "posecrouch", "posearmsup", "posehold",
                                                  "posebalance", "posetuck", "posewave", "poseleanback",
                                                  "poseleanin", "posesit"};

/// Looked up in the Chinese pack while "lang" is "zh" (the menu's captions, the shop banner).
inline constexpr std::string_view kChinesePack[] = {"点击开始", "购物币", "每日登录奖励", "成绩", "取得的成就",
                                                    "选择关卡",   "玩偶",   "交通工具",     "道具", "箱子",
                                                    "选择角色",   "选择车辆", "选择装备",   "选择道具"};

/// The Chinese pack's texts that the screens show exactly as the game has always written them (the
/// shop's and the level list's video offers, the online bonus, the achievements' buttons, the gift
/// tips), signs included: the Chinese pack holds these texts, and the glossary and the check of
/// full-width signs leave them alone.
inline constexpr std::pair<std::string_view, std::string_view> kFixedChinese[] = {
    {"noitem", "无道具"},
    {"videounlockdoll", "是否观看视频解锁角色"},
    {"videounlockvehicle", "是否观看视频解锁车辆"},
    {"videounlockprop", "是否观看视频解锁道具"},
    {"videounlocklevel", "是否观看视频解锁当前地图并且获得10000金币"},
    {"rewardentering", "成功获得奖励，正在进入中....."},
    {"claim", "领取"},
    {"claimed", "已领取"},
    {"bonusready", "奖励准备好了!"},
    {"youwillget", "你将得到 "},
    {"doublebonusask", "你想看视频得到双倍的奖励吗?"},
    {"collect", "获取"},
    {"collectx2", "获取 x2"},
    {"onlinereward", "在线奖励"},
    {"congrats10000", "恭喜获得10000金币"},
    {"gift500tip", "你获得了500金币"},
    {"gift20000tip", "恭喜获得20000金币"},
    {"rewardtipdoll", "恭喜解锁新车辆，请前往角色界面查看"},
    {"rewardtipprop", "恭喜解锁新车辆，请前往道具界面查看"},
    {"rewardtipvehicle", "恭喜解锁新车辆，请前往车库界面查看"},
    {"kefutip", "客服qq："},
    {"enteringscene", "正在进入场景"}};

/// Whether the Chinese text of `key` is one of kFixedChinese.
constexpr bool isFixedChinese(std::string_view key) {
  for (const auto& [fixed, text] : kFixedChinese)
    if (fixed == key) return true;
  return false;
}

/// Looked up in the text table by the engine's own texts (popups, the video overlay).
inline constexpr std::string_view kTable[] = {"watchvideo", "nothanks",  "novideo",       "yes",      "pleasewait",
                                              "coinoffer",  "coinfree", "takecoins", "later",         "paycoins", "close",
                                              "unlockpaidoffer", "rewardedvideo", "skipvideo", "rewardin"};

}  // namespace tumble::langkeys
