#pragma once
// The keys the game's own screens look up, for the content check: every language pack must carry
// each of them (and every key the English pack carries), the Chinese pack also the Chinese keys,
// and the text table the table keys.
#include <string_view>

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
    "taptostart", "shopcoin", "dailyloginreward", "achievements", "achievementsearned", "selectlevel", "today", "day",
    "yourlevel", "freerewardthanks",
    // the photo face
    "faces", "noface", "facewearing", "faceworn", "faceremoved", "facenotkept", "facemissing", "facenotfile",
    "faceunreadable", "facetoolarge", "facenotpicture", "facetoomanypixels", "facedamaged", "faceshint"};

/// The names of the doll's poses (each pose file names its poses by these keys); every pack carries
/// them.
inline constexpr std::string_view kPoseNames[] = {"posestand", "posecrouch", "posearmsup", "posehold",
                                                  "posebalance", "posetuck", "posewave", "poseleanback",
                                                  "poseleanin", "posesit"};

/// Looked up in the Chinese pack while "lang" is "zh" (the menu's captions, the shop banner).
inline constexpr std::string_view kChinesePack[] = {"点击开始", "购物币", "每日登录奖励", "成绩", "取得的成就",
                                                    "选择关卡",   "玩偶",   "交通工具",     "道具", "箱子",
                                                    "选择角色",   "选择车辆", "选择装备",   "选择道具"};

/// Looked up in the text table by the engine's own texts (popups, the video overlay).
inline constexpr std::string_view kTable[] = {"watchvideo", "nothanks",  "novideo",       "yes",      "pleasewait",
                                              "coinoffer",  "coinfree", "takecoins", "later",         "paycoins", "close",
                                              "unlockpaidoffer", "rewardedvideo", "skipvideo", "rewardin"};

}  // namespace tumble::langkeys
