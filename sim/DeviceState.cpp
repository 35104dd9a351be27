/*
 * Starts a state from the factory settings and packs text into zero-padded byte fields.
 */
#include "sim/DeviceState.h"

#include <algorithm>

#include "sim/FactoryState.h"

namespace devsim {

DeviceState::DeviceState() {
    ApplyFactoryState(*this);
}

void DeviceState::setIdentity(std::string_view text) {
    // Without this, a shorter text would keep the old one's tail.
    identity.fill(0);
    std::copy_n(text.begin(), std::min(text.size(), identity.size()), identity.begin());
}

DeviceState::Name DeviceState::makeName(std::string_view text) {
    Name n{};
    std::copy_n(text.begin(), std::min(text.size(), n.size()), n.begin());
    return n;
}

}  // namespace devsim
