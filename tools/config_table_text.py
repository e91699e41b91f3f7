"""Writes config tables in the game's table text format: records separated by
"%-%" and a line feed, cells by "%^%", cell 0 the key, then the columns in
the order the table classes read them (core/config/*_template.cpp)."""
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
CONFIG = os.path.join(ASSETS, "Config")

# Column names and kinds after the key, as the table classes read them.
COLUMNS = {
    "OrchidTemplate": "OriginGoldNum:int OriginCrystalNum:int OriginTipsCount:int OriginUndoCount:int "
    "OriginExchangeCount:int OriginWatchAdGetCrystal:int TaskReward BallonTime:float WinRate "
    "WinEffectNumber TileTypeCount:int MaxLifeValue:int LifeRecoverTime:int StartCostLifeLv:int "
    "FullLifeCost:int OpenRollLv:int",
    "MainTemplate": "OrchidPara:ref",
    "StringTemplate": "text",
    "DifferenceTemplate": "Main:ref CanIap:bool HasRestore:bool ShowAgeNotice:bool ShowAgeLimit:bool "
    "ShowSupportEmail:bool ShowHealthTips:bool UserAgreeInfo:ref PrivacyAgreeInfo:ref "
    "ShowUserAgreeSetting:bool ShowPrivacyAgreeSetting:bool ShowPrivacyAgree:bool ShowNuboLogo:bool "
    "ShowTazuLogo:bool ShowOstroLogo:bool ShowTaptapLogo:bool ShowQuitButton:bool "
    "ShowOppoMoreGame:bool ShowNormalMoreGame:bool ShowRate:bool",
    "MessageTemplate": "text:ref",
    "SoundTemplate": "ClipPath Delay:float volume:float IsLoop:bool",
    "LevelTemplate": "IsLvAppoint:bool IsSeriesLv:bool LevelType:enum LevelName LevelTileNumber:int "
    "TaskType:enum MatchCount TargetTileList CountList CountCreateList Reward MapMoveYOffset MaskIcon "
    "IsSpecialLevel:bool SpecialLvMoveYOffset:int SpinePath SpecialLvHitEffectInfo "
    "SpecialLvBeginKey:ref SpecialLvEndIcon SpecialLvToolIcon NormalHItSound:ref "
    "SpecialLvHitSound:ref NormalHItPath SpecialLvHitPath UIBoomAppearTime:float JumpLevel",
    "TaskTemplate": "TaskStory TaskGroup:int TaskCost:int TaskScore:int Icon ChangeIcon TaskType:enum "
    "Des:ref DressUp:ref ESFDelay Player:ref DecorateType:enum Decorate:ref EffectName EffectPos "
    "Sound:ref ShowRate:bool",
    "StoryTemplate": "TalkActionGameIn TaskGroup:ref",
    "TalkActionTemplate": "Delay:float EnumActionType:int TalkType:int TalkPrefabPath TalkFramePath "
    "TalkSide TalkTitle:ref TalkInfo:ref NPCPicPath TalkButtonInfo:ref TalkChooseSymbol:bool BGPath "
    "Room:ref Player:ref IsShowBg:bool IsPlayerShow:bool ChangeDressUp:ref Sound:ref EffectPath "
    "EffectPos EffectDelay:float AnimationName DecorateType:enum IsBGHide:bool CGPrefabName "
    "JumpNextStory",
    "ToolShopTemplate": "ToolType EN_iOS_ProductId EN_GP_ProductId Dicount:int Des:ref TipsCount:int "
    "UndoCount:int RemapCount:int NumberType:int SortOrder:int",
    "TurnTableTemplate": "IconName RewardCount:int RewardType:enum PosId:int PrizeRound:int "
    "IsTopPrize:bool",
    "DiscountShopTemplate": "EN_iOS_ProductId EN_GP_ProductId Dicount:float TipsCount:int UndoCount:int "
    "RemapCount:int Money:int Drill:int UnlimitLifeTime:int OpenLv:int",
    "NpcTemplate": "NPCWear:ref",
    "DressUpTemplate": "DressUpType:enum DressUpName MountPoint Pos DressMutex Icon EffectPoint "
    "EffectPath EffectPos EffectEndPath EffectEndPos DressUpEffectPath DressUpEffectPos "
    "UnLockDrill:int UnlockAds:int",
    "DecorateTemplate": "DecorateType:enum DecorateName MountPoint Pos DressMutex Icon EffectPoint "
    "EffectPath EffectPos EndAct:bool DecorateEffectPath DecorateEffectPos UnLockDrill:int "
    "UnlockAds:int",
    "RoomTemplate": "RoomDecorate:ref RoomBeforeChangeDecorate:ref RoomChangeOrder",
}

DEFAULTS = {"text": "", "int": 0, "float": 0, "bool": False, "enum": "None", "ref": ""}


def columns(table):
    out = []
    for entry in COLUMNS[table].split():
        name, _, kind = entry.partition(":")
        out.append((name, kind or "text"))
    return out


def cell_text(value, kind):
    if isinstance(value, bool):
        return "True" if value else "False"
    if isinstance(value, (list, tuple)):
        return ",".join(str(v) for v in value)
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def table_text(table, rows):
    cols = columns(table)
    names = {n for n, _ in cols}
    keys = set()
    records = []
    for row in rows:
        unknown = set(row) - names - {"key"}
        if unknown:
            raise ValueError(f"{table} {row.get('key')}: unknown columns {sorted(unknown)}")
        if row["key"] in keys:
            raise ValueError(f"{table}: repeated key {row['key']}")
        keys.add(row["key"])
        cells = [str(row["key"])]
        for name, kind in cols:
            cells.append(cell_text(row.get(name, DEFAULTS[kind]), kind))
        for c in cells:
            if "%^%" in c or "%-%" in c or "\r" in c:
                raise ValueError(f"{table} {row['key']}: a cell holds a separator: {c!r}")
        records.append("%^%".join(cells))
    return "%-%\n".join(records)


def write_table(resource, table, rows):
    """Writes assets/Config/<resource>.txt with the rows of a table class."""
    os.makedirs(CONFIG, exist_ok=True)
    with open(os.path.join(CONFIG, resource + ".txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(table_text(table, rows))
