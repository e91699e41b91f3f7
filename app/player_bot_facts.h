#pragma once
// What the player bot reads of the running game besides the screen and the
// save (read only): the story queue's head, the tasks recorded, the popups
// marked open, whether a level has ended.
#include "app/player_bot.h"

BotFacts ReadGameFacts();
