// SPDX-License-Identifier: MIT
#include "tests/service/vcd_reading.h"

#include <algorithm>
#include <sstream>

namespace ServiceTest {

// Reads word by word: until $enddefinitions only header sections may appear, and each $var maps
// its identifier code to a signal name. After that, "#n" sets the current time, and a level
// character '0', '1' or 'x' followed by a known code is a value. Any other word sets Error and
// returns what was read so far.
TVcd ReadVcd(const std::string& text)
{
    TVcd vcd;
    std::istringstream in(text);
    std::map<std::string, std::string> names;   // identifier code to signal name
    // The map default is '\0', which no level equals, so the first value of every signal is always
    // recorded as a change.
    std::map<std::string, char> levels;
    std::string word;
    uint64_t time = 0;
    bool definitions = true;
    while (in >> word) {
        if (word == "$var") {
            std::string type, size, code, name;
            in >> type >> size >> code >> name;
            names[code] = name;
            vcd.Signals.push_back(name);
        } else if (word == "$timescale") {
            std::string part;
            while (in >> part && part != "$end")
                vcd.Timescale += part;
        } else if (word == "$enddefinitions") {
            definitions = false;
        } else if (word == "$dumpvars" || word == "$end" || word == "$dumpall") {
            // These keywords only frame value words, which are then read one by one like any
            // others.
            continue;
        } else if (word[0] == '$') {
            // Any other section, such as $scope or $comment, is skipped up to its $end.
            std::string skipped;
            while (in >> skipped && skipped != "$end") {
            }
        } else if (definitions) {
            vcd.Error = "'" + word + "' before $enddefinitions";
            return vcd;
        } else if (word[0] == '#') {
            time = std::stoull(word.substr(1));
            vcd.Times.push_back(time);
        } else if ((word[0] == '0' || word[0] == '1' || word[0] == 'x') && names.count(word.substr(1))) {
            const std::string& name = names[word.substr(1)];
            if (levels[name] != word[0])
                vcd.Changes.push_back({time, name, word[0]});
            levels[name] = word[0];
        } else {
            vcd.Error = "'" + word + "' at time " + std::to_string(time);
            return vcd;
        }
    }
    // Values come in file order. Sorting orders them by time, then by signal name, which is the
    // order TVcd documents.
    std::sort(vcd.Changes.begin(), vcd.Changes.end());
    return vcd;
}

}   // namespace ServiceTest
