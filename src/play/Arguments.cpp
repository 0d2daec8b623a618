#include "play/Arguments.h"

namespace ms {

bool IsDecimalNumber(std::string_view text, bool fraction, bool minus) {
    if (minus && !text.empty() && text.front() == '-')
        text.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && fraction && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

bool IsOption(std::string_view argument) {
    // "-3" is a (refused) number given as a value, not an option.
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

} // namespace ms
