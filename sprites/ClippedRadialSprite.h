// The current frame clipped to a pie sector around its centre: the sector starts at `clipAngleFrom` and sweeps
// counter-clockwise towards `clipAngleTo` by the share `progress` (0..1). Angles in degrees, 0 along +x, 90 along
// +y. The sector is a fan of triangles from the centre, cut where the rays cross the frame's corners, each with its
// own three vertices. A sweep of a full turn or more draws the whole frame; a reversed one (to below from) the
// sector between its two angles. Every change rebuilds the whole mesh.
#pragma once

#include <vector>

#include "sprites/OwnMeshSprite.h"

namespace zb {

class ClippedRadialSprite : public OwnMeshSprite {
  public:
    // The triangles committed to the mesh (three indices each).
    std::vector<int32_t> meshTriangles;

    float clipAngleFrom() const { return clipAngleFrom_; }
    void setClipAngleFrom(float a);
    float clipAngleTo() const { return clipAngleTo_; }
    void setClipAngleTo(float a);
    float progress() const { return progress_; }
    void setProgress(float p);

    void Build() override;
    void UpdateGeometry() override { Build(); }
    void UpdateVertices() override { Build(); }
    void UpdateColors() override { Build(); }
    int32_t GetCurrentVertexCount() const override { return 4; }
    void UpdateMaterial() override;
    void ReshapeBounds(Vector3 dMin, Vector3 dMax) override;

    // The next corner direction above `angle`: 45, 135, 225, 315 or 360; an angle of 360 or more is reduced by 360
    // first.
    static int32_t getNextAngle(float angle);
    // The point where the ray from `origin` at `angle` meets the rectangle of half-size `d` (scaled by `scale`).
    static Vector3 getAngleDataVX(float angle, Vector3 origin, Vector3 d, Vector3 scale);
    // The same on texture coordinates, unscaled.
    static Vector2 getAngleDataUV(float angle, Vector2 origin, Vector2 d);

  protected:
    bool LooksUpColliders() const override { return false; }
    bool DynamicMesh() const override { return true; }

  private:
    void SetGeometry();

    float clipAngleFrom_ = 0.0f;
    float clipAngleTo_ = 360.0f;
    float progress_ = 1.0f;
};

}  // namespace zb
