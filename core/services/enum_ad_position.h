#pragma once
// The occasions of a rewarded video, sent as "ad_position" by name.
#include <string>
enum class EnumAdPosition {
  TaskPopToolGet = 0,
  DressUnLock = 1,
  NoEnoughDrill = 2,
  TipsToolGet = 3,
  UndoToolGet = 4,
  ReMapToolGet = 5,
  UnLockTile = 6,
  RewardRate = 7,
  BalloonTipsToolGet = 8,
  BalloonUndoToolGet = 9,
  BalloonReMapToolGet = 10,
  Revive = 11,
  AddLife = 12,
  GtinTiles = 13,
  EndTiles = 14,
  Turntable = 15,
  ToolTilesSpineBoom = 16,
  ToolTilesPopBoom = 17,
};

// "TipsToolGet" for TipsToolGet; the number for a value outside the list.
std::string EnumAdPositionName(EnumAdPosition position);
