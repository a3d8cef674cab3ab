// A rate in hundredths as the documents write it, a decimal fraction with no
// trailing zero: 20 as 0.2, 16 as 0.16, 5 as 0.05, 100 as 1.
#pragma once

#include <string>

inline std::string decimal(int hundredths) {
    std::string out = std::to_string(hundredths / 100);
    if (hundredths % 100 != 0) {
        out += '.' + std::to_string(100 + hundredths % 100).substr(1);
        while (out.back() == '0') out.pop_back();
    }
    return out;
}
