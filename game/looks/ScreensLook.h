#pragma once
struct ScreensLook {
    template <class V>
    void Visit(V&) {}
};
