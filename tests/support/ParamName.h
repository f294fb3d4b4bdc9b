#pragma once
// Parts of parameterised test names built from a number: GoogleTest names
// allow letters, digits and '_' only, so 0.35 reads "0_35" and -1.6 "minus_1_6".
#include <sstream>
#include <string>

inline std::string paramValueName(double value) {
    std::ostringstream text;
    text << value;
    std::string name;
    for (char c : text.str()) {
        if (c == '-') name += "minus_";
        else if (c == '.') name += '_';
        else if (c == '+') name += "plus_";
        else name += c;
    }
    return name;
}
