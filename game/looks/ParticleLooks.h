#pragma once
struct ParticleLooks {
    template <class V>
    void Visit(V&) {}
};
