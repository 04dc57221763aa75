/*
 * Sets values on materials and on the static shader globals and reads them back by name, and
 * checks which shader and render queue a material ends up with. The globals belong to no object,
 * so whatever a test stores there stays until Clear.
 */
#include "engine/render/Material.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using engine::Material;

TEST(Material, treatsMainTextureAndColourNamesAsItsFields) {
    Material m;
    auto t = engine::Texture2D::Create(1, 1);
    m.SetTexture("_MainTex", t);
    m.SetColor("_Color", engine::Color::Red());
    m.SetFloat("_Strength", 0.5f);
    m.SetTexture("_BumpMap", t);
    EXPECT_EQ(m.mainTexture, t);
    EXPECT_EQ(m.color, engine::Color::Red());
    EXPECT_EQ(m.GetFloat("_Strength"), 0.5f);
    EXPECT_EQ(m.GetTexture("_BumpMap"), t);
    // The main texture lives in the field alone; the property list holds no second copy that could
    // disagree with it.
    EXPECT_EQ(m.properties().FindTexture("_MainTex"), nullptr);
    EXPECT_TRUE(m.HasProperty("_BumpMap"));
    EXPECT_FALSE(m.HasProperty("_Other"));
}

TEST(Material, fallsBackToUnlitForAnUnknownShaderAndTakesItsQueue) {
    testing_support::LogCapture log;
    Material unknown("NoSuchShader");
    EXPECT_EQ(unknown.shader()->name(), engine::Shader::kUnlit);
    EXPECT_TRUE(log.Contains("no shader named 'NoSuchShader'"));
    Material sprite(engine::Shader::kSprite);
    EXPECT_EQ(sprite.renderQueue(), engine::RenderQueue::AlphaTest);
    // The queue comes from the shader until an override is set, and then the override wins:
    // AlphaTest first, 2100 after.
    sprite.renderQueueOverride = 2100;
    EXPECT_EQ(sprite.renderQueue(), 2100);
}

TEST(ShaderGlobals, storesValuesByNameUntilCleared) {
    auto palette = engine::Texture2D::Create(256, 1);
    engine::ShaderGlobals::SetTexture("_ColorPaletteIn", palette);
    engine::ShaderGlobals::SetFloat("_Time", 2.0f);
    engine::ShaderGlobals::SetColor("_Tint", engine::Color::Blue());
    EXPECT_EQ(engine::ShaderGlobals::GetTexture("_ColorPaletteIn"), palette);
    EXPECT_EQ(engine::ShaderGlobals::GetFloat("_Time"), 2.0f);
    EXPECT_EQ(engine::ShaderGlobals::GetColor("_Tint"), engine::Color::Blue());
    engine::ShaderGlobals::Clear();
    EXPECT_EQ(engine::ShaderGlobals::GetTexture("_ColorPaletteIn"), nullptr);
    // After Clear a missing float reads as 0 and a missing texture as null.
    EXPECT_EQ(engine::ShaderGlobals::GetFloat("_Time"), 0.0f);
}
