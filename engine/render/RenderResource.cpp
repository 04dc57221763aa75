/*
 * Hands out resource ids from one process-wide counter and tells the registered listeners, by id,
 * when a resource is destroyed.
 */
#include "engine/render/RenderResource.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
uint64_t nextId = 1;

std::vector<RenderResourceListener*>& Listeners() {
    static std::vector<RenderResourceListener*> listeners;
    return listeners;
}
} // namespace

RenderResource::RenderResource() : id_(nextId++) {}

RenderResource::RenderResource(const RenderResource&) : id_(nextId++) {}

// Keeps this object's id and takes only a new version, so a device refreshes its existing copy.
RenderResource& RenderResource::operator=(const RenderResource&) {
    BumpVersion();
    return *this;
}

RenderResource::~RenderResource() {
    // Listeners must not add or remove themselves during the callback, as that would change the
    // list being walked.
    for (auto* listener : Listeners()) {
        listener->OnRenderResourceReleased(id_);
    }
}

void RenderResource::AddListener(RenderResourceListener* listener) {
    auto& all = Listeners();
    if (std::find(all.begin(), all.end(), listener) == all.end()) {
        all.push_back(listener);
    }
}

void RenderResource::RemoveListener(RenderResourceListener* listener) {
    auto& all = Listeners();
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

} // namespace engine
