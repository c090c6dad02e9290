#include "game/throw/EnemyDatas.h"

void EnemyDatas::SetData(const EnemyData& record) {
    data = record;
    id = record.id;
}
