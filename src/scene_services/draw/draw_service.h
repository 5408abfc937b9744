#pragma once

#include <string>

#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "host/scene/singleton.h"
#include "scene_services/draw/i_draw_service.h"

namespace Kivra::Stage::SDK {

/// Keeps what controllers have drawn, each shape as one or two nodes below "DrawRoot".
class DrawService final : public Singleton<DrawService>, public IDrawService {
public:
    static void Describe(Engine::Members& members);

    /// What every shape's material is copied from. Never null.
    Engine::MaterialPtr LineMaterial = Engine::Material::Default();

    void DrawLine2D(const std::string& text, const Engine::Color& color, float width, const Engine::Vec2& from,
                    const Engine::Vec2& to) override;
    void DrawLine3D(const std::string& text, const Engine::Color& color, float width, const Engine::Vec3& from,
                    const Engine::Vec3& to) override;
    void DrawRect(const std::string& text, const Engine::Color& color, const Engine::Color& fillColor, float width,
                  const Engine::Vec2& center, const Engine::Vec2& size) override;
    void DrawCube(const std::string& text, const Engine::Color& color, const Engine::Color& fillColor, float width,
                  const Engine::Vec3& center, const Engine::Vec3& size) override;
    void DrawCircle(const std::string& text, const Engine::Color& color, const Engine::Color& fillColor, float width,
                    const Engine::Vec2& center, float radius, int segments) override;
    void DrawSphere(const std::string& text, const Engine::Color& color, const Engine::Vec3& center,
                    float radius) override;
    void Clear() override;

private:
    void Start() override { Root(); }

    /// Made again if somebody has destroyed it.
    Engine::Node& Root();
    void DrawSolid(Engine::Primitive shape, const Engine::Color& color, const Engine::Vec3& center,
                   const Engine::Vec3& scale);

    Engine::Ref<Engine::Node> _root;
};

}  // namespace Kivra::Stage::SDK
