#include "AddressKeys.h"

#include <array>
#include <utility>

namespace {

// The character codes an address field takes, as closed ranges.
constexpr std::array<std::pair<int, int>, 9> kAddressCodes{
    {{8, 9}, {127, 127}, {28, 31}, {33, 33}, {35, 39}, {42, 57}, {61, 61}, {63, 90}, {94, 126}}};

} // namespace

bool AddressFieldTakes(const QString &key) {
    const int code = key.isEmpty() ? 0 : key.front().unicode();
    for (const auto &[first, last] : kAddressCodes) {
        if (code >= first && code <= last) {
            return true;
        }
    }
    return false;
}
