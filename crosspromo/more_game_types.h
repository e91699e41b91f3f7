#pragma once
// Values of the cross-promotion protocol, as stored and compared.

// State of an ad site.
enum class MoreGameState { None = 0, Waiting = 1, Processing = 2, Completed = 3, Displaying = 4 };
// Kind of ad.
enum class MoreGameFormat { Native = 0, Splash = 1, RewardVideo = 2, Interstitial = 3 };
// What a click on an ad opens.
enum class MoreGameTargetType { Url = 0, App_Store_App = 1, Downloadable_App = 2 };
