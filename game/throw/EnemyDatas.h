#pragma once
// One member of the enemy squad, holding its record.
#include "engine/scene/Component.h"
#include "game/data/EnemyData.h"

class EnemyDatas : public engine::Component {
public:
    int id = 0;  ///< the record's id
    EnemyData data;

    /// Takes the record.
    void SetData(const EnemyData& record);
};
