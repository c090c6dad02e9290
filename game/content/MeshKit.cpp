#include "game/content/MeshKit.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/looks/Looks.h"

namespace meshkit {

namespace {
constexpr int kRoundSides = 10;  // sides of cylinders and cones: round enough, still faceted
constexpr int kDiscSides = 18;
}  // namespace

PartList& PartList::Add(Shape shape, engine::Vec3 at, engine::Vec3 size, engine::Vec4 color, engine::Vec3 euler) {
    parts_.push_back({UnitMesh(shape), engine::PartTransform(at, euler, size), color});
    return *this;
}

PartList& PartList::Append(const PartList& other, engine::Vec3 offset) {
    const engine::Mat4 move = glm::translate(engine::Mat4(1.f), offset);
    // With the move on the left it is applied after the part's own scale and turn and is not
    // stretched by them. `other` must be a different list, because the loop would otherwise walk a
    // vector that is growing.
    for (const engine::MeshPart& part : other.parts_) parts_.push_back({part.mesh, move * part.transform, part.color});
    return *this;
}

engine::MeshPtr PartList::Merge() const { return engine::MergeMeshes(parts_); }

engine::MeshPtr Outlined(const PartList& model, const PartList& shell) {
    auto inverted = std::make_shared<engine::Mesh>();
    inverted->vertices = shell.Merge()->vertices;
    std::vector<engine::MeshVertex>& v = inverted->vertices;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        std::swap(v[i + 1], v[i + 2]);  // its faces now look inwards: the near side is culled
        for (size_t k = i; k < i + 3; ++k) v[k].normal = -v[k].normal;  // the far side is lit as if facing out
    }
    // The shell first: a faded (transparent) model, drawn without depth writes, then lays itself over it.
    return engine::MergeMeshes({{inverted}, {model.Merge()}});
}

const engine::MeshPtr& Cached(const std::string& key, const std::function<engine::MeshPtr()>& make) {
    static std::unordered_map<std::string, engine::MeshPtr> models;
    // The models are made from the looks: new looks (a designer's reload) make them again.
    static unsigned madeFrom = Looks::Generation();
    if (madeFrom != Looks::Generation()) {
        madeFrom = Looks::Generation();
        models.clear();
    }
    engine::MeshPtr& model = models[key];
    if (!model) model = make();
    return model;
}

const engine::MeshPtr& UnitMesh(Shape shape) {
    static const engine::MeshPtr box = engine::MakeBox(engine::Vec3(1.f));
    static const engine::MeshPtr sphere = engine::MakeSphere(0.5f, 1);
    static const engine::MeshPtr cylinder = engine::MakeCylinder(0.5f, 1.f, kRoundSides);
    static const engine::MeshPtr cone = engine::MakeCone(0.5f, 1.f, kRoundSides);
    static const engine::MeshPtr disc = engine::MakeCylinder(0.5f, 1.f, kDiscSides);
    switch (shape) {
        case Shape::Box:
            return box;
        case Shape::Sphere:
            return sphere;
        case Shape::Cylinder:
            return cylinder;
        case Shape::Cone:
            return cone;
        case Shape::Disc:
            return disc;
    }
    // Reached only for a value outside the enum.
    return box;
}

const engine::MaterialPtr& VertexColors() {
    // One instance for all callers: changing it changes every mesh drawn with it.
    static const engine::MaterialPtr white = engine::Material::Make(engine::Vec4(1.f));
    return white;
}

engine::MaterialPtr Unlit(engine::Vec4 color) {
    engine::MaterialPtr m = engine::Material::Make(color);
    m->unlit = true;
    return m;
}

engine::MeshRenderer* Draw(engine::Node& node, engine::MeshPtr mesh, engine::MaterialPtr material) {
    if (!material) material = VertexColors();
    return node.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace meshkit
