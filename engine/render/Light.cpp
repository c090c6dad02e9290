/*
 * Reads the node's forward on each call, so turning the node turns the light.
 */
#include "engine/render/Light.h"

#include "engine/scene/Node.h"

namespace engine {

Vec3 Light::direction() const { return glm::normalize(node().forward()); }

}  // namespace engine
