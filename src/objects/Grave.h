#pragma once

#include "objects/Model3D.h"

#include <cstdint>
#include <span>
#include <string>

namespace Hollowmark {

// A GK1 grave: its picture and epitaph, and the burial of bones.
class Grave : public Model3D {
public:
    // The picture shown by a look returns to the base animation after this many seconds.
    static constexpr float kPictureSeconds = 5.0f;

    bool LookingAt = false;
    float timeOut = 0.0f;

    bool LookAt() override;
    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
    bool use() override;
    std::string UseObjectOnVerb_World() override;
    void Update() override;

    // The picture id from "DATA/GRAVE.DAT" (0 in GK2, 0 without a grave number); -1, no picture, for a byte of 0
    // and when the file is missing or holds no byte for the grave.
    int GraveID();
    // The byte of grave `graveNo` in the index file's bytes, minus 1; -1 (logged) outside the file.
    static int PictureOf(std::span<const uint8_t> graveDat, int graveNo);

    // The mesh.
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    int NoOfMeshes() override;
    std::vector<glm::vec2> ModelUVs(const std::vector<glm::vec3>& verts) override;
    std::shared_ptr<engine::Material> ModelMaterials(int meshNo) override;

private:
    void ShowPicture(const std::string& animation);
};

} // namespace Hollowmark
