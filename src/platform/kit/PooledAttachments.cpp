// Releasing an item's pooled attachments.
#include "platform/kit/PooledAttachments.h"

#include "platform/core/App.h"
#include "platform/kit/BulletHoleDecal.h"
#include "platform/kit/ObjectPool.h"
#include "platform/kit/StuckArrow.h"

namespace fh {

void releasePooledAttachments(GameObject& item) {
    // Collected first: giving back and loosening both move objects out of the item's subtree.
    auto decals = item.getComponentsInChildren<BulletHoleDecal>(true);
    auto arrows = item.getComponentsInChildren<StuckArrow>(true);
    ObjectPool& pool = ObjectPool::of(item.app());
    for (BulletHoleDecal* d : decals)
        pool.give(d->gameObject());
    for (StuckArrow* a : arrows)
        a->Loosen();
}

}  // namespace fh
