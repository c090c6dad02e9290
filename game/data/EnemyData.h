#pragma once
// One member of a squad: its template type and its place relative to the squad's anchor.

struct EnemyData {
    int id = 0;
    int type = 0;  ///< selects the template "EnemyPrefab/Enemys_<type>"
    float localX = 0.f;
    float localY = 0.f;
    float localZ = 0.f;
};
