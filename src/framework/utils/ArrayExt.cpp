/*
 * Takes the seed for unseeded shuffles from std::random_device.
 */
#include "framework/utils/ArrayExt.h"

#include <random>

namespace Korvo::Core::Utils {

int ArrayExt::FreshSeed() {
    std::random_device device;
    return static_cast<int>(device());
}

}  // namespace Korvo::Core::Utils
