#pragma once

#include <cstdint>

namespace engine {

// Told when a render resource is destroyed, so a device can free what it uploaded for it.
class RenderResourceListener {
public:
    virtual void OnRenderResourceReleased(uint64_t resourceId) = 0;

protected:
    ~RenderResourceListener() = default;
};

// Base of every object a device uploads (meshes, textures, shaders). Each instance has an id that is never reused
// in the process, and a version that changes whenever its GPU copy must be refreshed, so devices cache by
// (id, version) and never confuse a new object with a freed one at the same address.
class RenderResource {
public:
    uint64_t resourceId() const { return id_; }
    uint64_t version() const { return version_; }

    static void AddListener(RenderResourceListener* listener);
    static void RemoveListener(RenderResourceListener* listener);

protected:
    RenderResource();
    // A copy is a new resource with its own id.
    RenderResource(const RenderResource&);
    RenderResource& operator=(const RenderResource&);
    virtual ~RenderResource();

    void BumpVersion() { ++version_; }

private:
    uint64_t id_;
    uint64_t version_ = 1;
};

} // namespace engine
