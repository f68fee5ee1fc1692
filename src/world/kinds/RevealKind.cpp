/*
 * Hides a list of objects while the level is built and queues them, together with their guards, in
 * the level script's movingTriggers.
 */
#include "engine/core/GameObject.hpp"
#include "world/EntityKind.hpp"
#include "world/MapController.hpp"

namespace {
const EntityRegistration kReveal([] {
    EntityKind k("Reveal", "objects hidden from the start that appear once all its guards are dead", 0xB05AE0);
    k.properties = {
        {"object", PropertyType::ObjectList, {}, "objects it hides and then shows"},
        {"guard", PropertyType::ObjectList, {}, "enemies that must fall first"},
    };
    k.build = [](EntityContext& cx) {
        TriggerMoving entry{cx.Numbered("object"), cx.Numbered("guard")};
        // A reference that resolves to null is skipped here but stays in the queued entry.
        for (const Ref<GameObject>& hidden : entry.objectTriggers)
            if (GameObject* h = hidden.Get()) h->SetActive(false);
        cx.Script().movingTriggers.push_back(entry);
        return true;
    };
    return k;
}());
}  // namespace
