#include "game/throw/DrawLine.h"

DrawLine* DrawLine::instance = nullptr;

void DrawLine::Awake() {
    if (!instance) instance = this;
}

void DrawLine::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DrawLine::ControlStart(engine::Vec2 startPos) {
    isOperate = true;
    isMove = false;
    lastPos = startPos;
}

void DrawLine::ControlMove(engine::Vec2 curPoint) {
    isMove = true;
    lastPos = curPoint;
}

void DrawLine::ControlEnd() { isOperate = false; }
