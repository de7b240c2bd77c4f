/*
 * Gives objects their ids from one atomic counter, starting at 1.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextObjectId{1};
}

Object::Object() : id_(nextObjectId++) {}

}  // namespace engine
