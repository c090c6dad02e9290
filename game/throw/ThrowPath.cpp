#include "game/throw/ThrowPath.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "game/throw/EnemyDatas.h"

namespace {

engine::Vec3 Reflect(engine::Vec3 d, engine::Vec3 n) { return d - 2.f * glm::dot(d, n) * n; }

bool IsKey(const engine::Node& hit, int keyId) {
    const EnemyDatas* member = hit.GetComponent<EnemyDatas>();
    return member && member->id == keyId;  // a shape on the layer that is no member is an ordinary hit
}

}  // namespace

void ThrowPath::Clear() {
    finishList.clear();
    enemyList.clear();
    chain.clear();
    isOnlyLine = false;
}

void ThrowPath::Trace(const Scene& scene, engine::Vec3 originVec, engine::Vec3 direct) {
    Clear();
    DrawLines(scene, originVec, direct, true);
}

// One ray per bounce, walked in a loop rather than by recursion: the bound keeps it finite whatever the layout.
void ThrowPath::DrawLines(const Scene& scene, engine::Vec3 originVec, engine::Vec3 direct, bool isFirst) {
    isOnlyLine = false;
    for (;;) {
        engine::RaycastHit hit;
        const bool bounce =
            bounces() < kMaxBounces && scene.physics &&
            scene.physics->Raycast(originVec, direct, INFINITY, kSquadMask, hit, engine::QueryTriggers::Collide);
        if (!bounce || !hit.node) {
            if (isFirst) finishList.push_back(originVec);
            finishList.push_back(originVec + glm::normalize(direct) * kReach);
            return;
        }
        if (isFirst) {
            if (IsKey(*hit.node, scene.keyId)) {
                isOnlyLine = true;
                OnlyLine(scene, *hit.node);
                return;
            }
            finishList.push_back(originVec);
        }
        enemyList.push_back(hit.node);
        chain.push_back(hit.node);
        finishList.push_back(hit.point);
        direct = Reflect(direct, hit.normal);
        originVec = hit.point;
        isFirst = false;
    }
}

void ThrowPath::OnlyLine(const Scene& scene, engine::Node& onlyTran) {
    finishList.push_back(onlyTran.position());
    chain.push_back(&onlyTran);
    trans_.clear();
    if (scene.squad)
        for (const auto& child : scene.squad->children())
            if (child.get() != &onlyTran && !child->destroyed()) trans_.push_back(child.get());
    SortList(trans_, &onlyTran);
    finishList.insert(finishList.begin(), scene.base);
}

// Each round scans the candidates in order and takes one whenever it is nearer than the best so far, measured
// from the reference, which moves to every candidate taken: later candidates are measured from it. When
// nobody is within reach of the reference, the nearest remaining one is taken, so that the chain ends.
void ThrowPath::SortList(std::vector<engine::Node*>& trans, engine::Node* minTran) {
    while (trans.size() > 1) {
        float best = kChainReach;
        size_t taken = trans.size();
        for (size_t i = 0; i < trans.size(); ++i) {
            const float d = glm::distance(minTran->position(), trans[i]->position());
            if (d < best) {
                minTran = trans[i];
                best = d;
                taken = i;
            }
        }
        if (taken == trans.size()) {
            const engine::Vec3 from = minTran->position();
            taken = 0;
            for (size_t i = 1; i < trans.size(); ++i)
                if (glm::distance(from, trans[i]->position()) < glm::distance(from, trans[taken]->position()))
                    taken = i;
            minTran = trans[taken];
        }
        finishList.push_back(minTran->position());
        chain.push_back(minTran);
        trans.erase(trans.begin() + static_cast<long>(taken));
    }
    if (trans.size() == 1) {
        finishList.push_back(trans.front()->position());
        chain.push_back(trans.front());
        trans.clear();
    }
}

int ThrowPath::DistinctMembers() const {
    int n = 0;
    for (size_t i = 0; i < chain.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) seen = chain[j] == chain[i];
        n += seen ? 0 : 1;
    }
    return n;
}
