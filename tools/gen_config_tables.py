#!/usr/bin/env python3
"""Writes every config table of the game except LevelTemplate (which
tools/gen_levels.py writes together with the level files) into assets/Config.

The tables are committed; edit the data here and run:
    python3 tools/gen_config_tables.py
"""
import copy

from config_table_text import write_table

# ---------------------------------------------------------------------------
# Texts: key, English, Chinese.
# ---------------------------------------------------------------------------
USER_AGREEMENT_EN = """User Agreement

1. Tile Town is a free game. Some items can be bought with real money; purchases are optional.
2. Your progress is kept on this device. Uninstalling the game removes it.
3. Do not cheat, hack or resell game items.
4. We may update the game and these terms. Playing after an update means you accept the new terms.

Questions? Write to support@tiletown.example."""
USER_AGREEMENT_ZH = """用户协议

1. 《方块小镇》是一款免费游戏，部分道具可使用真实货币购买，购买完全自愿。
2. 游戏进度保存在本设备上，卸载游戏将删除进度。
3. 请勿作弊、破解或倒卖游戏道具。
4. 我们可能更新游戏及本协议，更新后继续游戏即表示您接受新的条款。

如有疑问，请发送邮件至 support@tiletown.example。"""
PRIVACY_EN = """Privacy Policy

We collect only what the game needs to run: an anonymous device identifier, the device model and system version, and how you play (levels started and finished).
We use it to fix problems, balance levels and show ads.
Ad partners may use the device identifier to show ads that fit you better; you can turn this off in your device settings.
We never sell your data. Contact: support@tiletown.example."""
PRIVACY_ZH = """隐私政策

我们只收集游戏运行所需的信息：匿名设备标识、设备型号与系统版本，以及游戏行为（开始和完成的关卡）。
这些信息用于修复问题、调整关卡难度和展示广告。
广告合作方可能使用设备标识为您展示更合适的广告，您可以在设备设置中关闭。
我们绝不出售您的数据。联系方式：support@tiletown.example。"""

TEXTS = [
    # Screens.
    ("@0201", "Settings", "设置"),
    ("@0202", "Version {0}", "版本 {0}"),
    ("@0203", "Level {0}", "第{0}关"),
    ("@0401", "Level Goal", "关卡目标"),
    ("@0402", "Clear {0} sets of three", "消除{0}组三连"),
    ("@0403", "Collect the tiles below", "收集下方的图块"),
    ("@0404", "Level", "关卡"),
    ("@0405", "Game Settings", "游戏设置"),
    ("@0407", "Don't give up! Try this level again.", "别灰心！再挑战一次吧。"),
    ("@0408", "Retry", "重试"),
    ("@10007", "Customer service: support@tiletown.example", "客服邮箱：support@tiletown.example"),
    ("@10016", "Quit Game", "退出游戏"),
    ("@2010", "Next Level", "下一关"),
    ("@2012", "Free gift!", "免费礼物！"),
    ("@2013", "Free", "免费"),
    ("@2014", "Allow tracking so that we can\\nshow you ads that fit you.", "允许跟踪后，我们可以\\n为您展示更合适的广告。"),
    ("@2015", "Tap \"Allow\" on the next screen.\\nYou can change this later in Settings.", "请在下一个页面点击“允许”。\\n之后可在设置中更改。"),
    ("@3006", "Before", "改造前"),
    ("@3007", "After", "改造后"),
    ("@3012", "Undo", "撤回"),
    ("@3013", "Hint", "提示"),
    ("@3014", "Shuffle", "洗牌"),
    ("@3019", "Full", "已满"),
    ("@3025", "{0}% OFF", "优惠{0}%"),
    ("@3035", "Spins left: {0}", "剩余次数：{0}"),
    ("@3036", "Top Prize", "大奖"),
    ("@4001", "No video right now. Please try again later.", "暂时没有视频，请稍后再试。"),
    ("@4004", " min", "分钟"),
    ("@4005", "You already own this pack.", "你已经拥有这个礼包了。"),
    ("@4006", "Your progress cannot be saved right now. Free some storage space.", "暂时无法保存进度，请清理存储空间。"),
    # Results popups: level won, lives, out of space, pause, level failed, tool shop.
    ("@1701", "Level Complete!", "过关啦！"),
    ("@1702", "Watch a video to multiply your crystals", "观看视频翻倍水晶"),
    ("@1703", "No thanks", "不用了"),
    ("@1704", "Home", "回家"),
    ("@1705", "Lives", "生命"),
    ("@1706", "Next life in", "下一颗心"),
    ("@1707", "Your lives are full", "生命已满"),
    ("@1708", "Unlimited lives", "无限生命"),
    ("@1709", "Refill", "补满"),
    ("@1710", "+1 Life", "+1 生命"),
    ("@1711", "Play", "开始"),
    ("@1712", "Out of space!", "格子满了！"),
    ("@1713", "Watch a video to clear a set and play on", "观看视频消除一组并继续"),
    ("@1714", "Paused", "暂停"),
    ("@1715", "Give up", "放弃"),
    ("@1716", "Continue", "继续"),
    ("@1717", "Give up? The life you spent is lost.", "放弃本关？已花费的生命不会返还。"),
    ("@1718", "Tool Shop", "道具商店"),
    ("@1719", "Free Tool", "免费道具"),
    ("@1720", "Watch a video to get one for free", "观看视频免费领取一个"),
    ("@1721", "Level Failed", "关卡失败"),
    # The level's guide, bomb offer and praise banners.
    ("@1730", "How to play", "玩法说明"),
    ("@1731", "Three alike in the tray vanish", "槽里三个相同的图块会消除"),
    ("@1732", "Seven tiles without a triple: the level is lost", "七个图块凑不成三连：本关失败"),
    ("@1733", "Bomb!", "炸弹！"),
    ("@1734", "Nice!", "不错！"),
    ("@1735", "Perfect!", "完美！"),
    ("@1736", "Unbelievable!", "难以置信！"),
    ("@1737", "Well done!", "干得好！"),
    # Task board, gift and not-enough-gold popups.
    ("@2001", "Tasks", "任务"),
    ("@2003", "Not enough gold", "金币不足"),
    ("@2004", "Win levels to earn more gold.", "通关赢取更多金币。"),
    ("@2005", "Play", "开始"),
    ("@2006", "Tap to open!", "点击打开！"),
    ("@2007", "Open", "打开"),
    ("@2008", "Task Reward", "任务奖励"),
    ("@2009", "Claim", "领取"),
    # Tool packages.
    ("@3101", "3 Hints", "3个提示"),
    ("@3102", "8 Hints", "8个提示"),
    ("@3103", "20 Hints", "20个提示"),
    ("@3104", "3 Undos", "3个撤回"),
    ("@3105", "8 Undos", "8个撤回"),
    ("@3106", "20 Undos", "20个撤回"),
    ("@3107", "3 Shuffles", "3个洗牌"),
    ("@3108", "8 Shuffles", "8个洗牌"),
    ("@3109", "20 Shuffles", "20个洗牌"),
    # Home offers, settings and the rating prompt.
    ("@3401", "Lucky Wheel", "幸运转盘"),
    ("@3402", "Spin", "转动"),
    ("@3403", "Special Offer", "限时特惠"),
    ("@3405", "Sound", "音效"),
    ("@3406", "Music", "音乐"),
    ("@3407", "Vibration", "震动"),
    ("@3408", "Restore", "恢复购买"),
    ("@3409", "Health Notice", "健康忠告"),
    ("@3410", "Terms", "用户协议"),
    ("@3411", "Privacy", "隐私政策"),
    ("@3412", "Debug", "调试"),
    ("@3413", "Ad debugger", "广告调试"),
    ("@3414", "+10000 crystals", "+10000钻石"),
    ("@3415", "+10000 gold", "+10000金币"),
    ("@3416", "Next A/B group", "切换A/B分组"),
    ("@3417", "Copy device info", "复制设备信息"),
    ("@3418", "Go", "跳转"),
    ("@3419", "Enjoying the game?", "喜欢这个游戏吗？"),
    ("@3420", "Give us five stars in the store!", "去商店给我们五星好评吧！"),
    ("@3421", "Rate us", "去评价"),
    ("@3422", "Not now", "以后再说"),
    ("@3423", "OK", "确定"),
    ("@3426", "Agree", "同意"),
    ("@3427", "Disagree", "不同意"),
    ("@4010", "AD", "广告"),
    ("@4011", "Thanks for your feedback", "感谢您的反馈"),
    ("@3425", "Play in moderation and take a break now and then. Too much play harms your health. Plan your time and live well.", "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。"),
    # Special levels: the raccoon.
    ("@5001", "Hee hee, these tiles are mine now!", "嘿嘿，这些图块归我啦！"),
    ("@5002", "Ouch! Stop that!", "哎哟！别打啦！"),
    ("@5003", "All right, all right... I'll give them back!", "好啦好啦……我还给你就是了！"),
    ("@5010", "Chase the raccoon away!", "赶走小浣熊！"),
    # Task descriptions.
    ("@6001", "Wipe the mud off your face", "擦掉脸上的泥巴"),
    ("@6002", "Clear the junk from the living room", "清理客厅里的杂物"),
    ("@6003", "Fix the flickering ceiling light", "修好闪烁的吊灯"),
    ("@6004", "Choose a new sofa", "挑选一张新沙发"),
    ("@6005", "Choose a new carpet", "挑选一块新地毯"),
    ("@6006", "Finish the living room", "完成客厅改造"),
    ("@6007", "Scrub the mould off the bedroom walls", "刷掉卧室墙上的霉斑"),
    ("@6008", "Choose a new bed", "挑选一张新床"),
    ("@6009", "Take off the muddy clothes", "脱下沾满泥的衣服"),
    ("@6010", "Wash your face", "洗把脸"),
    ("@6011", "Put on Grandma's old dress", "换上奶奶的旧裙子"),
    ("@6012", "Choose an outfit for the evening", "挑选晚上穿的衣服"),
    ("@6013", "Choose a lipstick", "挑选一支口红"),
    ("@6014", "Show Grandma your new look", "给奶奶看看你的新造型"),
    # Story: speakers.
    ("@7100", "Lily", "莉莉"),
    ("@7101", "Grandma Rose", "罗丝奶奶"),
    ("@7102", "Mia", "米娅"),
    # Story: opening of chapter one.
    ("@7001", "Last night a storm swept through the little town...", "昨夜，一场暴风雨席卷了小镇……"),
    ("@7002", "Lily! Are you all right? Grandma Rose's house was hit hard by the storm!", "莉莉！你还好吗？罗丝奶奶的房子被暴风雨毁得不轻！"),
    ("@7003", "She's waiting for you there. Can you help her fix it up?", "她在那边等你，你能帮她收拾一下吗？"),
    ("@7004", "On my way!", "我马上过去！"),
    ("@7005", "Oh, Lily dear, look at you! You're soaked and covered in mud.", "哎呀，莉莉，看看你！浑身湿透了，还沾满了泥。"),
    ("@7006", "Grandma! Are you hurt?", "奶奶！您受伤了吗？"),
    ("@7007", "I'll fix everything!", "交给我吧！"),
    ("@7008", "Let's do it together!", "我们一起来！"),
    ("@7009", "I'm fine, dear. Just a little tired.", "我没事，孩子，就是有点累。"),
    ("@7010", "You always were a brave girl.", "你从小就是个勇敢的孩子。"),
    ("@7011", "Together, then. Just like when you were little.", "那就一起吧，就像你小时候那样。"),
    ("@7012", "Let's start with the task board. First, wipe that mud off your face!", "先看看任务板吧。第一件事，把脸上的泥擦掉！"),
    # Story: task dialogues.
    ("@7201", "Much better! I can see again.", "好多了！终于看得清了。"),
    ("@7202", "There's my pretty granddaughter. Now, the living room is full of junk...", "这才是我漂亮的孙女。不过，客厅里堆满了杂物……"),
    ("@7203", "The floor is clear! The wind blew everything in here.", "地板清干净了！风把东西全吹进来了。"),
    ("@7204", "The ceiling light is still flickering, though.", "不过吊灯还在闪。"),
    ("@7205", "There! No more flickering.", "好了！不闪了。"),
    ("@7206", "Wonderful. That old sofa has seen better days, though.", "太好了。不过那张旧沙发也该换了。"),
    ("@7207", "What a lovely sofa! I want to sit on it right away.", "多漂亮的沙发！我现在就想坐上去。"),
    ("@7208", "The carpet brings the whole room together.", "有了这块地毯，整个房间都协调了。"),
    ("@7209", "My living room looks brand new! Thank you, Lily.", "客厅焕然一新！谢谢你，莉莉。"),
    ("@7210", "Next, the bedroom!", "接下来是卧室！"),
    ("@7211", "Mind the mould on the walls in here.", "小心这里墙上的霉斑。"),
    ("@7212", "The walls are clean! It smells so much fresher.", "墙干净了！空气清新多了。"),
    ("@7213", "A good bed makes a good morning.", "好床才有好早晨。"),
    ("@7214", "Finally out of those muddy clothes!", "终于脱掉那身泥衣服了！"),
    ("@7215", "I feel like a new person.", "感觉像换了个人。"),
    ("@7216", "That dress was mine when I was your age. It fits you perfectly!", "这条裙子是我像你这么大时穿的，你穿正合适！"),
    ("@7217", "I love it, Grandma!", "我太喜欢了，奶奶！"),
    ("@7218", "Mia is coming over tonight. I want to look nice!", "米娅今晚要来，我想打扮得漂亮些！"),
    ("@7219", "Just a touch of colour.", "再添一点颜色。"),
    ("@7220", "Lily, I'm at the door! Open up!", "莉莉，我到门口啦！快开门！"),
    ("@7221", "Wow! The house... and you! You look amazing!", "哇！这房子……还有你！你太美了！"),
    ("@7222", "Grandma's house is back. But the garden is still a mess...", "奶奶的家回来了。不过花园还是一团糟……"),
    ("@7050", "To be continued: the garden...", "未完待续：花园……"),
    # Local notifications ("|||" separates alternatives).
    ("@8001", "Grandma Rose has a new task for you!|||Your tiles miss you! Come back for a new level.", "罗丝奶奶有新任务给你！|||图块们想你了！快回来挑战新关卡吧。"),
    ("@8002", "Three days already! The house is waiting for you.", "已经三天啦！房子在等你回来。"),
    ("@8003", "Your lives are full. Time for a puzzle!", "体力已满，来玩一局吧！"),
    # Agreements.
    ("@10001", USER_AGREEMENT_EN, USER_AGREEMENT_ZH),
    ("@10002", PRIVACY_EN, PRIVACY_ZH),
]

# ---------------------------------------------------------------------------
# Sounds: key, clip (assets/<clip>.wav, written by tools/gen_sounds.py), loop, volume.
# ---------------------------------------------------------------------------
SOUNDS = [
    ("1001", "Sounds/bgm_home", True, 0.6),
    ("1002", "Sounds/bgm_level", True, 0.6),
    ("1003", "Sounds/ui_click", False, 1),
    ("1004", "Sounds/ui_popup_open", False, 0.8),
    ("1005", "Sounds/ui_choose", False, 0.9),
    ("1006", "Sounds/fx_complete", False, 1),
    ("1008", "Sounds/fx_sparkle", False, 0.8),
    ("1018", "Sounds/fx_sweep", False, 0.9),
    ("1021", "Sounds/fx_gift", False, 1),
    ("1022", "Sounds/fx_wheel_spin", False, 0.9),
    ("2001", "Sounds/fx_fanfare", False, 1),
    ("2003", "Sounds/fx_coin", False, 0.8),
    ("2004", "Sounds/fx_ui_update", False, 0.7),
    ("2005", "Sounds/fx_tile_move", False, 0.9),
    ("2006", "Sounds/fx_triple", False, 1),
    ("2007", "Sounds/fx_praise_nice", False, 1),
    ("2008", "Sounds/fx_praise_perfect", False, 1),
    ("2009", "Sounds/fx_praise_unbelievable", False, 1),
    ("2010", "Sounds/fx_bomb_hit", False, 1),
    ("2011", "Sounds/fx_npc_hit", False, 0.9),
    ("2012", "Sounds/fx_goal_banner", False, 0.9),
    ("2013", "Sounds/fx_final_hit", False, 1),
    ("3001", "Sounds/fx_magic", False, 0.9),
    ("3002", "Sounds/fx_phone_ring", False, 0.9),
    ("3006", "Sounds/fx_face_clean", False, 0.9),
    ("3008", "Sounds/fx_clothes", False, 0.9),
    ("button_001", "Sounds/ui_tick", False, 0.6),
]

# ---------------------------------------------------------------------------
# Global parameters and channels.
# ---------------------------------------------------------------------------
ORCHID = [
    dict(key="Orchid01", OriginGoldNum=200, OriginCrystalNum=50, OriginTipsCount=3, OriginUndoCount=3,
         OriginExchangeCount=3, OriginWatchAdGetCrystal=20, TaskReward="500,30", BallonTime=30,
         WinRate="5,3,2", WinEffectNumber="6,15,30", TileTypeCount=12, MaxLifeValue=5,
         LifeRecoverTime=1800, StartCostLifeLv=3, FullLifeCost=60, OpenRollLv=5),
    # Store channels without purchases: larger start stocks, the wheel a little later.
    dict(key="Orchid02", OriginGoldNum=300, OriginCrystalNum=80, OriginTipsCount=5, OriginUndoCount=5,
         OriginExchangeCount=5, OriginWatchAdGetCrystal=15, TaskReward="400,20", BallonTime=40,
         WinRate="4,3,2", WinEffectNumber="6,15,30", TileTypeCount=12, MaxLifeValue=5,
         LifeRecoverTime=1800, StartCostLifeLv=3, FullLifeCost=60, OpenRollLv=6),
]
MAIN = [dict(key="Main01", OrchidPara="Orchid01"), dict(key="Main02", OrchidPara="Orchid02")]

GLOBAL_CHANNEL = dict(Main="Main01", CanIap=True, HasRestore=True, ShowSupportEmail=True,
                      UserAgreeInfo="@10001", PrivacyAgreeInfo="@10002", ShowUserAgreeSetting=True,
                      ShowPrivacyAgreeSetting=True, ShowNuboLogo=True, ShowTazuLogo=True,
                      ShowNormalMoreGame=True, ShowRate=True)
CHINA_CHANNEL = dict(Main="Main02", CanIap=False, ShowAgeNotice=True, ShowAgeLimit=True,
                     ShowSupportEmail=True, ShowHealthTips=True, UserAgreeInfo="@10001",
                     PrivacyAgreeInfo="@10002", ShowUserAgreeSetting=True, ShowPrivacyAgreeSetting=True,
                     ShowPrivacyAgree=True, ShowNuboLogo=True, ShowOstroLogo=True, ShowQuitButton=True)


def difference_rows():
    rows = [dict(key="en_gp", **GLOBAL_CHANNEL),  # first row: the fallback of unknown app tags
            dict(key="en_ios", **dict(GLOBAL_CHANNEL, ShowQuitButton=False))]
    for tag in ["cn_mi", "cn_mmy", "cn_233", "cn_vivo", "cn_oppo", "cn_mao", "cn_hykb", "cn_4399",
                "cn_gu_an", "cn_vqmmy", "cn_vq233"]:
        row = dict(key=tag, **CHINA_CHANNEL)
        if tag == "cn_oppo":
            row["ShowOppoMoreGame"] = True
        if tag == "cn_hykb":
            row["ShowTaptapLogo"] = True
        if tag in ("cn_vqmmy", "cn_vq233"):
            row["CanIap"] = True  # these two sell tool packs
            row["ShowRate"] = True
        rows.append(row)
    return rows


MESSAGES = [dict(key="notify:nextday", text="@8001"), dict(key="notify:thirdday", text="@8002"),
            dict(key="notify:fourthday", text="@8003")]

# ---------------------------------------------------------------------------
# Shops and the wheel.
# ---------------------------------------------------------------------------


def tool_shop_rows():
    rows = []
    desc = 3101
    for tool, field in [("Tips", "TipsCount"), ("Undo", "UndoCount"), ("Remap", "RemapCount")]:
        for n, (count, discount, style) in enumerate([(3, 100, 1), (8, 20, 2), (20, 40, 3)], start=1):
            key = f"{tool}0{n}"
            rows.append({"key": key, "ToolType": tool,
                         "EN_iOS_ProductId": f"com.tiletown.ios.{key.lower()}",
                         "EN_GP_ProductId": f"com.tiletown.gp.{key.lower()}",
                         "Dicount": discount, "Des": f"@{desc}", field: count,
                         "NumberType": style, "SortOrder": n})
            desc += 1
    return rows


TURN_TABLE = [
    dict(key="Turn01", IconName="wheel_drill", RewardCount=20, RewardType="drill", PosId=1, PrizeRound=1),
    dict(key="Turn02", IconName="wheel_tips", RewardCount=2, RewardType="tips", PosId=2, PrizeRound=3),
    dict(key="Turn03", IconName="wheel_money", RewardCount=200, RewardType="money", PosId=3, PrizeRound=2),
    dict(key="Turn04", IconName="wheel_heart", RewardCount=3600, RewardType="heart", PosId=4, PrizeRound=5),
    dict(key="Turn05", IconName="wheel_remap", RewardCount=2, RewardType="remap", PosId=5, PrizeRound=4),
    dict(key="Turn06", IconName="wheel_drill_big", RewardCount=100, RewardType="drill", PosId=6,
         PrizeRound=6, IsTopPrize=True),
]

DISCOUNT_SHOP = [dict(key="SaleStore", EN_iOS_ProductId="com.tiletown.ios.salestore",
                      EN_GP_ProductId="com.tiletown.gp.salestore", Dicount=0.3, TipsCount=5, UndoCount=5,
                      RemapCount=5, Money=0, Drill=300, UnlimitLifeTime=7200, OpenLv=8)]

# ---------------------------------------------------------------------------
# The doll: clothes and make-up. Doll images: Hair_front, Hair_back, Eye, Mouth,
# Dirtyface, Dirtybody_l, Dirtybody_r, Dirtydress, Dress, Shoes_l, Shoes_r.
# ---------------------------------------------------------------------------


def dress(key, kind, sprites, mounts, pos, icon, mutex="", drill=0, ads=0):
    return dict(key=key, DressUpType=kind, DressUpName=",".join(sprites), MountPoint=",".join(mounts),
                Pos="|".join(pos), DressMutex=mutex, Icon=icon, EffectPath="Effect/dress_choose",
                EffectPos="0,200", EffectEndPath="Effect/dress_finish", EffectEndPos="0,200",
                UnLockDrill=drill, UnlockAds=ads)


HAIR = ["Hair_front", "Hair_back"]
SHOES = ["Shoes_l", "Shoes_r"]
DRESS_UP = [
    dress("DU_Hair01", "Hair", ["hair01_front", "hair01_back"], HAIR, ["0,420,0", "0,400,-1"], "icon_hair01"),
    dress("DU_Hair02", "Hair", ["hair02_front", "hair02_back"], HAIR, ["0,425,0", "0,405,-1"], "icon_hair02"),
    dress("DU_Eye01", "Eye", ["eye01"], ["Eye"], ["0,360,0"], "icon_eye01"),
    dress("DU_Eye02", "Eye", ["eye02"], ["Eye"], ["0,360,0"], "icon_eye02"),
    dress("DU_Mouth01", "Mouth", ["mouth01"], ["Mouth"], ["0,318,0"], "icon_mouth01"),
    dress("DU_Mouth02", "Mouth", ["mouth02"], ["Mouth"], ["0,318,0"], "icon_mouth02"),
    dress("DU_Mouth03", "Mouth", ["mouth03"], ["Mouth"], ["0,318,0"], "icon_mouth03", drill=20),
    dress("DU_Mouth04", "Mouth", ["mouth04"], ["Mouth"], ["0,318,0"], "icon_mouth04", drill=40, ads=1),
    dress("DU_Dirtyface01", "Dirtyface", ["dirtyface01"], ["Dirtyface"], ["0,350,0"], "icon_dirtyface01"),
    dress("DU_Dirtybody01", "Dirtybody", ["dirtybody01_l", "dirtybody01_r"], ["Dirtybody_l", "Dirtybody_r"],
          ["-90,150,0", "90,150,0"], "icon_dirtybody01"),
    dress("DU_Dirtydress01", "Dirtydress", ["dirtydress01"], ["Dirtydress"], ["0,120,0"], "icon_dirtydress01",
          mutex="Dress,Jacket"),
    dress("DU_Dress01", "Dress", ["dress01"], ["Dress"], ["0,120,0"], "icon_dress01",
          mutex="Dirtydress,Jacket,Pants"),
    dress("DU_Dress02", "Dress", ["dress02"], ["Dress"], ["0,118,0"], "icon_dress02",
          mutex="Dirtydress,Jacket,Pants"),
    dress("DU_Dress03", "Dress", ["dress03"], ["Dress"], ["0,110,0"], "icon_dress03",
          mutex="Dirtydress,Jacket,Pants", drill=30),
    dress("DU_Dress04", "Dress", ["dress04"], ["Dress"], ["0,105,0"], "icon_dress04",
          mutex="Dirtydress,Jacket,Pants", drill=60, ads=1),
    dress("DU_Shoes01", "Shoes", ["shoes01_l", "shoes01_r"], SHOES, ["-40,-380,0", "40,-380,0"], "icon_shoes01"),
    dress("DU_Shoes02", "Shoes", ["shoes02_l", "shoes02_r"], SHOES, ["-40,-380,0", "40,-380,0"], "icon_shoes02"),
    # One item for each remaining slot of the doll.
    dress("DU_Bag01", "Bag", ["bag01"], ["Bag"], ["-150,40,0"], "icon_bag01"),
    dress("DU_Earing01", "Earing", ["earing01_l", "earing01_r"], ["Earing_l", "Earing_r"],
          ["-92,330,0", "92,330,0"], "icon_earing01"),
    dress("DU_Glasses01", "Glasses", ["glasses01"], ["Glasses"], ["0,362,0"], "icon_glasses01"),
    dress("DU_Hat01", "Hat", ["hat01"], ["Hat"], ["0,490,0"], "icon_hat01"),
    dress("DU_Jacket01", "Jacket", ["jacket01"], ["Jacket"], ["0,150,0"], "icon_jacket01"),
    dress("DU_Neck01", "Neck", ["neck01"], ["Neck"], ["0,250,0"], "icon_neck01"),
    dress("DU_Pants01", "Pants", ["pants01"], ["Pants"], ["0,-120,0"], "icon_pants01"),
]

NPCS = [
    dict(key="Player01001", NPCWear=["DU_Hair01", "DU_Eye01", "DU_Mouth01", "DU_Dirtyface01", "DU_Dirtybody01",
                                     "DU_Dirtydress01", "DU_Shoes01"]),
    dict(key="Player01002", NPCWear=["DU_Hair02", "DU_Eye02", "DU_Mouth01", "DU_Dress01", "DU_Shoes02"]),
    # A default outfit with an item in every slot; the dress and the dirty
    # dress exclude each other, the jacket and the pants.
    dict(key="Player01003", NPCWear=["DU_Bag01", "DU_Dirtybody01", "DU_Dirtydress01", "DU_Dirtyface01",
                                     "DU_Dress02", "DU_Earing01", "DU_Eye02", "DU_Glasses01", "DU_Hair02",
                                     "DU_Hat01", "DU_Jacket01", "DU_Mouth02", "DU_Neck01", "DU_Pants01",
                                     "DU_Shoes02"]),
]

# ---------------------------------------------------------------------------
# Rooms and decorations. Living room images: Floor, Paper, Window, Table, Light,
# Sofa, Carpet, Trash01_1, Trash01_2, Trash02. Bedroom images: Floor, Paper,
# Window, Wardrobe, Lamp, Dancepaper_1, Dancepaper_2, Bed.
# ---------------------------------------------------------------------------


def deco(key, kind, sprites, mounts, pos, icon="", end_act=False, drill=0, ads=0):
    return dict(key=key, DecorateType=kind, DecorateName=",".join(sprites), MountPoint=",".join(mounts),
                Pos="|".join(pos), Icon=icon, EffectPath="Effect/decorate_choose", EffectPos="0,0",
                EndAct=end_act, UnLockDrill=drill, UnlockAds=ads)


def room_sprite(room, name):
    return f"Textures/Room/room{room:02d}_{name}"


DECORATE = [
    # Living room.
    deco("DC_Floor01", "Floor", [room_sprite(1, "floor01")], ["Floor"], ["0,-420,0"]),
    deco("DC_Paper01", "Paper", [room_sprite(1, "paper01")], ["Paper"], ["0,160,0"]),
    deco("DC_Window01", "Window", [room_sprite(1, "window01")], ["Window"], ["-230,260,0"]),
    deco("DC_Table01", "Table", [room_sprite(1, "table01")], ["Table"], ["210,-250,0"], end_act=True),
    deco("DC_Light01", "Light", [room_sprite(1, "light01")], ["Light"], ["0,560,0"]),
    deco("DC_Sofa00", "Sofa", [room_sprite(1, "sofa00")], ["Sofa"], ["-60,-160,0"], end_act=True),
    deco("DC_Sofa01", "Sofa", [room_sprite(1, "sofa01")], ["Sofa"], ["-60,-160,0"], "icon_sofa01", True),
    deco("DC_Sofa02", "Sofa", [room_sprite(1, "sofa02")], ["Sofa"], ["-60,-155,0"], "icon_sofa02", True, drill=40),
    deco("DC_Sofa03", "Sofa", [room_sprite(1, "sofa03")], ["Sofa"], ["-60,-150,0"], "icon_sofa03", True,
         drill=60, ads=1),
    deco("DC_Carpet00", "Carpet", [room_sprite(1, "carpet00")], ["Carpet"], ["0,-330,0"], end_act=True),
    deco("DC_Carpet01", "Carpet", [room_sprite(1, "carpet01")], ["Carpet"], ["0,-330,0"], "icon_carpet01", True),
    deco("DC_Carpet02", "Carpet", [room_sprite(1, "carpet02")], ["Carpet"], ["0,-330,0"], "icon_carpet02", True),
    deco("DC_Carpet03", "Carpet", [room_sprite(1, "carpet03")], ["Carpet"], ["0,-330,0"], "icon_carpet03", True,
         drill=30),
    deco("DC_Trash01", "Trash01", [room_sprite(1, "trash01a"), room_sprite(1, "trash01b")],
         ["Trash01_1", "Trash01_2"], ["-250,-360,0", "260,-380,0"], end_act=True),
    deco("DC_Trash02", "Trash02", [room_sprite(1, "trash02")], ["Trash02"], ["120,-300,0"], end_act=True),
    # Bedroom.
    deco("DC_Floor02", "Floor", [room_sprite(2, "floor01")], ["Floor"], ["0,-420,0"]),
    deco("DC_Paper02", "Paper", [room_sprite(2, "paper01")], ["Paper"], ["0,160,0"]),
    deco("DC_Window02", "Window", [room_sprite(2, "window01")], ["Window"], ["220,280,0"]),
    deco("DC_Wardrobe01", "Wardrobe", [room_sprite(2, "wardrobe01")], ["Wardrobe"], ["-250,40,0"]),
    deco("DC_Lamp02", "Lamp", [room_sprite(2, "lamp01")], ["Lamp"], ["260,-120,0"], end_act=True),
    deco("DC_Stain01", "Dancepaper", [room_sprite(2, "stain01"), room_sprite(2, "stain02")],
         ["Dancepaper_1", "Dancepaper_2"], ["-200,300,0", "180,120,0"], end_act=True),
    deco("DC_Bed00", "Bed", [room_sprite(2, "bed00")], ["Bed"], ["40,-200,0"], end_act=True),
    deco("DC_Bed01", "Bed", [room_sprite(2, "bed01")], ["Bed"], ["40,-200,0"], "icon_bed01", True),
    deco("DC_Bed02", "Bed", [room_sprite(2, "bed02")], ["Bed"], ["40,-195,0"], "icon_bed02", True, drill=50),
    deco("DC_Bed03", "Bed", [room_sprite(2, "bed03")], ["Bed"], ["40,-190,0"], "icon_bed03", True,
         drill=80, ads=1),
    # The show room: one decoration of every type the room view knows.
    deco("DC_Bathtub03", "Bathtub", [room_sprite(3, "bathtub01")], ["Bathtub"], ["-200,-230,0"], end_act=True),
    deco("DC_Bed04", "Bed", [room_sprite(3, "bed01")], ["Bed"], ["180,-170,0"], end_act=True),
    deco("DC_Carpet04", "Carpet", [room_sprite(3, "carpet01")], ["Carpet"], ["0,-380,0"], end_act=True),
    deco("DC_Stain03", "Dancepaper", [room_sprite(3, "stain01"), room_sprite(3, "stain02")],
         ["Dancepaper_1", "Dancepaper_2"], ["-280,380,0", "300,200,0"], end_act=True),
    deco("DC_Decorater03", "Decorater", [room_sprite(3, "decorater01a"), room_sprite(3, "decorater01b")],
         ["Decorater", "Decorater_s"], ["-120,420,0", "120,420,0"], end_act=True),
    deco("DC_Floor03", "Floor", [room_sprite(3, "floor01")], ["Floor"], ["0,-420,0"]),
    deco("DC_Floordeco03", "Floordeco", [room_sprite(3, "floordeco01")], ["Floordeco"], ["-300,-470,0"],
         end_act=True),
    deco("DC_Lamp03", "Lamp", [room_sprite(3, "lamp01")], ["Lamp"], ["320,-130,0"], end_act=True),
    deco("DC_Light03", "Light", [room_sprite(3, "light01")], ["Light"], ["0,560,0"]),
    deco("DC_Paper03", "Paper", [room_sprite(3, "paper01")], ["Paper"], ["0,160,0"]),
    deco("DC_Pedal03", "Pedal", [room_sprite(3, "pedal01")], ["Pedal"], ["60,-500,0"], end_act=True),
    deco("DC_Sofa04", "Sofa", [room_sprite(3, "sofa01")], ["Sofa"], ["-60,-120,0"], end_act=True),
    deco("DC_Stool03", "Stool", [room_sprite(3, "stool01")], ["Stool"], ["260,-330,0"], end_act=True),
    deco("DC_Table03", "Table", [room_sprite(3, "table01")], ["Table"], ["120,-260,0"], end_act=True),
    deco("DC_Tdeco03", "Tdeco", [room_sprite(3, "tdeco01")], ["Tdeco"], ["120,-170,0"], end_act=True),
    deco("DC_Topdeco03", "Topdeco", [room_sprite(3, "topdeco01")], ["Topdeco"], ["-300,560,0"], end_act=True),
    deco("DC_Tpose03", "Tpose", [room_sprite(3, "tpose01")], ["Tpose"], ["300,560,0"], end_act=True),
    deco("DC_Trash31", "Trash01", [room_sprite(3, "trash01a"), room_sprite(3, "trash01b")],
         ["Trash01_1", "Trash01_2"], ["-330,-330,0", "330,-450,0"], end_act=True),
    deco("DC_Trash32", "Trash02", [room_sprite(3, "trash02")], ["Trash02"], ["-120,-520,0"], end_act=True),
    deco("DC_Trash33", "Trash03", [room_sprite(3, "trash03")], ["Trash03"], ["200,-560,0"], end_act=True),
    deco("DC_Trash34", "Trash04", [room_sprite(3, "trash04")], ["Trash04"], ["-60,-300,0"], end_act=True),
    deco("DC_Trash35", "Trash05", [room_sprite(3, "trash05")], ["Trash05"], ["330,-250,0"], end_act=True),
    deco("DC_Wardrobe03", "Wardrobe", [room_sprite(3, "wardrobe01a"), room_sprite(3, "wardrobe01b")],
         ["Wardrobe", "Wardrobe_s"], ["-310,60,0", "-310,-130,0"]),
    deco("DC_Washstand03", "Washstand", [room_sprite(3, "washstand01")], ["Washstand"], ["-330,-120,0"],
         end_act=True),
    deco("DC_Window03", "Window", [room_sprite(3, "window01")], ["Window"], ["80,300,0"]),
]

LIVING_ROOM = ["DC_Floor01", "DC_Paper01", "DC_Window01", "DC_Table01", "DC_Light01", "DC_Sofa00",
               "DC_Carpet00", "DC_Trash01", "DC_Trash02"]
BEDROOM = ["DC_Floor02", "DC_Paper02", "DC_Window02", "DC_Wardrobe01", "DC_Lamp02", "DC_Stain01", "DC_Bed00"]
SHOW_ROOM = [d["key"] for d in DECORATE if d["DecorateName"].startswith(room_sprite(3, ""))]
ROOMS = [
    dict(key="Room01001", RoomDecorate=LIVING_ROOM, RoomBeforeChangeDecorate=LIVING_ROOM,
         RoomChangeOrder="Trash01,Trash02,Light,Sofa,Carpet"),
    dict(key="Room01002", RoomDecorate=BEDROOM, RoomBeforeChangeDecorate=BEDROOM,
         RoomChangeOrder="Dancepaper,Bed"),
    dict(key="Room01003", RoomDecorate=SHOW_ROOM, RoomBeforeChangeDecorate=SHOW_ROOM,
         RoomChangeOrder="Trash01,Trash02,Trash03,Trash04,Trash05"),
]

# ---------------------------------------------------------------------------
# Chapter one: fourteen tasks over two rooms.
# ---------------------------------------------------------------------------


def task(n, kind, group, cost, score, icon, des, **extra):
    key = f"01010{n:02d}"
    row = dict(key=key, TaskStory=f"Task{key}", TaskGroup=group, TaskCost=cost, TaskScore=score,
               Icon=icon, TaskType=kind, Des=des, ESFDelay="0.2,0.8,1.2")
    row.update(extra)
    return row


TASKS = [
    task(1, "CleanFace", 1, 0, 10, "task_clean_face", "@6001", DressUp="DU_Dirtyface01",
         EffectName="Effect/clean_face", EffectPos="0,350", Sound="3006"),
    task(2, "CleanRoom", 2, 100, 10, "task_clean_room", "@6002", Decorate=["DC_Trash01", "DC_Trash02"],
         DecorateType="Trash01", Sound="1018"),
    task(3, "FixRoom", 3, 150, 15, "task_fix_light", "@6003", DecorateType="Light"),
    task(4, "Decorate", 4, 200, 15, "task_sofa", "@6004", ChangeIcon="change_sofa", DecorateType="Sofa",
         Decorate=["DC_Sofa01", "DC_Sofa02", "DC_Sofa03"]),
    task(5, "Decorate", 4, 200, 15, "task_carpet", "@6005", ChangeIcon="change_carpet",
         DecorateType="Carpet", Decorate=["DC_Carpet01", "DC_Carpet02", "DC_Carpet03"]),
    task(6, "DecorateFinish", 5, 250, 20, "task_finish_room", "@6006", ShowRate=True),
    task(7, "CleanWall", 6, 250, 15, "task_clean_wall", "@6007", Decorate="DC_Stain01",
         EffectName="Effect/clean_wall", EffectPos="0,200", ESFDelay="0.3,1.0,1.5", Sound="1018"),
    task(8, "Decorate", 7, 300, 15, "task_bed", "@6008", ChangeIcon="change_bed", DecorateType="Bed",
         Decorate=["DC_Bed01", "DC_Bed02", "DC_Bed03"]),
    task(9, "CleanBody", 8, 300, 15, "task_clean_body", "@6009", DressUp=["DU_Dirtybody01", "DU_Dirtydress01"],
         EffectName="Effect/clean_body", EffectPos="0,100", Sound="3001"),
    task(10, "WashFace", 8, 300, 15, "task_wash_face", "@6010", DressUp="DU_Eye02",
         EffectName="Effect/wash_face", EffectPos="0,350", Sound="3006"),
    task(11, "ChangePlayer", 9, 300, 15, "task_change_dress", "@6011", Player="Player01002",
         EffectName="Effect/change_player", EffectPos="0,200", ESFDelay="0.3,1.0,1.4", Sound="3001"),
    task(12, "DressUp", 10, 350, 20, "task_dress_up", "@6012", ChangeIcon="change_dress",
         DressUp=["DU_Dress02", "DU_Dress03", "DU_Dress04"], Sound="3008"),
    task(13, "MakeUp", 10, 350, 20, "task_make_up", "@6013", ChangeIcon="change_mouth",
         DressUp=["DU_Mouth02", "DU_Mouth03", "DU_Mouth04"]),
    task(14, "DressFinish", 11, 400, 25, "task_finish_look", "@6014"),
]

STORIES = [
    dict(key="Player0101", TalkActionGameIn="Story0101", TaskGroup=[t["key"] for t in TASKS]),
    dict(key="Player0102", TalkActionGameIn="Story0102", TaskGroup=""),
]

# ---------------------------------------------------------------------------
# Story steps.
# ---------------------------------------------------------------------------
LILY, GRANDMA, MIA = "@7100", "@7101", "@7102"


def step(kind, **cells):
    row = dict(EnumActionType=kind)
    row.update(cells)
    return row


def story_start(bg, delay=0.3):
    return step(1, Delay=delay, BGPath=bg)


def npc_says(info, title=GRANDMA, pic="half_grandma", talk_type=101, view="Bubble_L", **more):
    return step(2, Delay=0.2, TalkType=talk_type, TalkPrefabPath=view, TalkTitle=title, TalkInfo=info,
                NPCPicPath=pic, **more)


def lily_says(info, player="Player01001", talk_type=201, **more):
    return step(2, Delay=0.2, TalkType=talk_type, TalkPrefabPath="Bubble_R", TalkTitle=LILY, TalkInfo=info,
                Player=player, **more)


def call(info, title=MIA, pic="half_mia"):
    return step(2, Delay=0.3, TalkType=401, TalkTitle=title, TalkInfo=info, NPCPicPath=pic)


def chat(info, side, title, pic, last=False):
    return step(2, Delay=0.2, TalkType=403 if last else 402, TalkSide=side, TalkTitle=title, TalkInfo=info,
                NPCPicPath=pic)


def disappear():
    return step(4, Delay=0.1)


def story_end(jump="", delay=0.3):
    return step(12, Delay=delay, JumpNextStory=jump)


def group(prefix, steps):
    return [dict(key=f"{prefix}_{i}", **s) for i, s in enumerate(steps, start=1)]


def talk_rows():
    rows = []
    rows += group("Story0101", [
        story_start("Textures/Story/bg_storm"),
        step(14, Delay=0.2, TalkInfo="@7001", CGPrefabName="UI/Prefabs/StoryText", AnimationName="story_text_in"),
        step(6, Delay=0.5, Sound="3002"),
        call("@7002"),
        chat("@7003", "L", MIA, "half_mia"),
        chat("@7004", "R", LILY, "half_lily", last=True),
        step(11, Delay=0.2, BGPath="Textures/Story/bg_house_storm"),
        npc_says("@7005"),
        lily_says("@7006", TalkButtonInfo=["@7007", "@7008"], TalkChooseSymbol=True),
        npc_says(["@7009", "@7010", "@7011"], talk_type=102),
        disappear(),
        step(9, Delay=0.2, DecorateType="Light", CGPrefabName="UI/Prefabs/LightAnimator"),
        step(13, Delay=0.2, Room="Room01001", IsShowBg=True),
        step(17, Delay=0, Room="Room01001"),
        step(15, Delay=0, Player="Player01001"),
        step(18, Delay=0.2, IsPlayerShow=True),
        step(7, Delay=0.2, EffectPath="Effect/dust", EffectPos="0,150,0", EffectDelay=0.8),
        step(5, Delay=0.3, NPCPicPath="half_grandma", TalkInfo="@7012"),
        story_end(),
    ])
    task_talk = {
        "0101001": [lily_says("@7201", talk_type=202), npc_says("@7202")],
        "0101002": [npc_says("@7203"), lily_says("@7204")],
        "0101003": [step(7, Delay=0.2, EffectPath="Effect/spark", EffectPos="0,600,0", EffectDelay=0.5),
                    lily_says("@7205", talk_type=203), npc_says("@7206", talk_type=103)],
        "0101004": [npc_says("@7207")],
        "0101005": [lily_says("@7208")],
        "0101006": [npc_says("@7209"), lily_says("@7210"), disappear(),
                    step(13, Delay=0.2, Room="Room01002", IsShowBg=True), step(17, Delay=0, Room="Room01002"),
                    step(5, Delay=0.3, NPCPicPath="half_grandma", TalkInfo="@7211")],
        "0101007": [lily_says("@7212")],
        "0101008": [npc_says("@7213")],
        "0101009": [lily_says("@7214", talk_type=202)],
        "0101010": [lily_says("@7215")],
        "0101011": [npc_says("@7216"), lily_says("@7217", player="Player01002", ChangeDressUp="DU_Hair02")],
        "0101012": [lily_says("@7218", player="Player01002")],
        "0101013": [lily_says("@7219", player="Player01002")],
        "0101014": [step(6, Delay=0.3, Sound="3002"), call("@7220"), npc_says("@7221", title=MIA, pic="half_mia"),
                    lily_says("@7222", player="Player01002")],
    }
    for key, talk in task_talk.items():
        steps = list(talk)
        if steps[-1]["EnumActionType"] != 4 and key != "0101006":
            steps.append(disappear())
        steps.append(story_end("Player0102" if key == "0101014" else ""))
        rows += group(f"Task{key}", steps)
    rows += group("Story0102", [
        story_start("Textures/Story/bg_garden"),
        step(8, Delay=0.2, CGPrefabName="UI/Prefabs/CG_Garden", AnimationName="cg_garden_in"),
        step(14, Delay=0.2, TalkInfo="@7050", CGPrefabName="UI/Prefabs/StoryText", AnimationName="story_text_in",
             IsBGHide=True),
        story_end(),
    ])
    return rows


def talk_rows_without_phone(rows):
    """The store channels' story: Mia talks in balloons instead of on the phone."""
    out = copy.deepcopy(rows)
    for row in out:
        if row.get("TalkType") in (401, 402, 403):
            mia = row.get("TalkTitle") == MIA
            row.update(TalkType=301 if mia else 201, TalkSide="",
                       TalkPrefabPath="Bubble_L" if mia else "Bubble_R",
                       NPCPicPath="ui_head_mia" if mia else "")
            if not mia:
                row["Player"] = "Player01001"
        if row.get("Sound") == "3002":
            row["Sound"] = "1008"
    return out


def half_price_tasks(rows):
    out = copy.deepcopy(rows)
    for row in out:
        row["TaskCost"] = row["TaskCost"] // 2
    return out


def without_locks(rows):
    out = copy.deepcopy(rows)
    for row in out:
        row["UnLockDrill"] = 0
        row["UnlockAds"] = 0
    return out


def without_ad_unlocks(rows):
    out = copy.deepcopy(rows)
    for row in out:
        if row["UnlockAds"] > 0:
            row["UnlockAds"] = 0
            row["UnLockDrill"] = max(row["UnLockDrill"], 30)
    return out


# ---------------------------------------------------------------------------
# Product tables of the desktop (assets/Iap/<app tag>.json, else default.json):
# each channel's prices as its store answers them, currency and format included.
# ---------------------------------------------------------------------------
IAP_PACKS = [("tips", "Tips", "Tips"), ("undo", "Undo", "Undo"), ("remap", "Remap", "Remap")]
IAP_PACKS_ZH = [("tips", "提示", "提示"), ("undo", "撤回", "撤回"), ("remap", "洗牌", "洗牌")]
IAP_SIZES = [(1, 3, 0), (2, 8, 1), (3, 20, 2)]  # number, tools, price tier
# Price tiers: US dollars (App Store, Google Play) and yuan (the Chinese stores).
USD_TIERS = ["$0.99", "$1.99", "$4.99"]
CNY_TIERS = ["¥6.00", "¥12.00", "¥30.00"]
SALE_TIER = 1


def iap_rows(prefix, tiers, chinese=False):
    rows = {}
    sale = (f"com.tiletown.{prefix}.salestore",
            dict(price=tiers[SALE_TIER], title="超值礼包" if chinese else "Sale bundle",
                 description="金币、钻石和道具" if chinese else "Gold, crystals and tools",
                 consumable="true"))
    sale_first = chinese
    if sale_first:
        rows[sale[0]] = sale[1]
    for key, title, desc in IAP_PACKS_ZH if chinese else IAP_PACKS:
        for n, count, tier in IAP_SIZES:
            rows[f"com.tiletown.{prefix}.{key}0{n}"] = dict(
                price=tiers[tier], title=f"{title} x{count}",
                description=f"{count}个{desc}道具" if chinese else f"{count} {desc} tools",
                consumable="true")
    if not sale_first:
        rows[sale[0]] = sale[1]
    return rows


def write_iap_tables():
    import json
    import os
    from config_table_text import ASSETS
    folder = os.path.join(ASSETS, "Iap")
    os.makedirs(folder, exist_ok=True)
    tables = {"default": iap_rows("ios", USD_TIERS), "en_gp": iap_rows("gp", USD_TIERS)}
    # The Chinese channels run on Android stores that answer in yuan. Their shop rows name no
    # product of their own, so the sale bundle, whose price the game takes from the first
    # product, comes first.
    for row in difference_rows():
        if row["key"].startswith("cn_"):
            tables[row["key"]] = iap_rows("gp", CNY_TIERS, chinese=True)
    for name, rows in tables.items():
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8", newline="\n") as out:
            out.write(json.dumps(rows, indent=2, ensure_ascii=False) + "\n")


def main():
    write_table("StringTemplate", "StringTemplate", [dict(key=k, text=en) for k, en, _ in TEXTS])
    write_table("StringTemplate_Chinese", "StringTemplate", [dict(key=k, text=zh) for k, _, zh in TEXTS])
    write_table("SoundTemplate", "SoundTemplate",
                [dict(key=k, ClipPath=clip, IsLoop=loop, volume=vol) for k, clip, loop, vol in SOUNDS])
    write_table("OrchidTemplate", "OrchidTemplate", ORCHID)
    write_table("MainTemplate", "MainTemplate", MAIN)
    write_table("DifferenceTemplate", "DifferenceTemplate", difference_rows())
    write_table("MessageTemplate", "MessageTemplate", MESSAGES)
    write_table("ToolShopTemplate", "ToolShopTemplate", tool_shop_rows())
    write_table("TurnTableTemplate", "TurnTableTemplate", TURN_TABLE)
    write_table("DiscountShopTemplate", "DiscountShopTemplate", DISCOUNT_SHOP)
    write_table("NpcTemplate", "NpcTemplate", NPCS)
    write_table("DressUpTemplate", "DressUpTemplate", DRESS_UP)
    for channel in ("vq233", "vqmmy"):
        write_table(f"DressUpTemplate@{channel}", "DressUpTemplate", without_locks(DRESS_UP))
    write_table("DressUpTemplate@oppo", "DressUpTemplate", without_ad_unlocks(DRESS_UP))
    write_table("DecorateTemplate", "DecorateTemplate", DECORATE)
    write_table("DecorateTemplate@oppo", "DecorateTemplate", without_ad_unlocks(DECORATE))
    write_table("RoomTemplate", "RoomTemplate", ROOMS)
    write_table("TaskTemplate", "TaskTemplate", TASKS)
    for channel in ("vq233", "vqmmy"):
        write_table(f"TaskTemplate@{channel}", "TaskTemplate", half_price_tasks(TASKS))
    write_table("StoryTemplate", "StoryTemplate", STORIES)
    talk = talk_rows()
    write_table("TalkActionTemplate", "TalkActionTemplate", talk)
    for channel in ("mi", "mmy", "233", "vivo", "mao", "hykb", "4399", "vqmmy", "vq233"):
        write_table(f"TalkActionTemplate@{channel}", "TalkActionTemplate", talk_rows_without_phone(talk))
    write_iap_tables()


if __name__ == "__main__":
    main()
