#pragma once
struct HudLook {
    template <class V>
    void Visit(V&) {}
};
