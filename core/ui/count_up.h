#pragma once
// A label that counts from the number it shows to another (the gold and
// crystal counters after a reward): over seconds of game time, or at once
// when seconds is not positive. The count stops with the label.
namespace host::ui {
class Text;
}

void CountLabelTo(host::ui::Text* text, int from, int to, float seconds);
