#pragma once
// The ads' countdown texts: a format whose placeholder {0} takes a number
// ("Close in {0}s"). Other braces stay as they are.
#include <string>
#include <string_view>

std::string FormatTips(std::string_view format, long long value);
