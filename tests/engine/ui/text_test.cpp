#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "ui_world.h"

namespace sashay {
namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::Resize({1920, 1080}); }

  Text& NewText(const std::string& content, Vec2 size, float fontSize = 36) {
    UiRect& rect = AddUiObject(canvas.Owner(), "label");
    rect.SetAnchors({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({100, 100});
    rect.SetSizeDelta(size);
    Text& text = rect.Owner().Add<Text>(content, fontSize);
    text.alignment = Align::TopLeft;
    return text;
  }

  testing::UiWorld world;
  Fonts fonts{testing::ContentDirectory()};
  Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
};

TEST_F(TextTest, MissingFontsAreNamed) {
  try {
    Font::Load("/nowhere/text.otf");
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nowhere/text.otf"), std::string::npos);
  }
}

TEST_F(TextTest, WrapsAtSpacesAndBestFitShrinksUntilItFits) {
  const std::string sentence = "Pick the outfit that suits the theme best";
  Text& text = NewText(sentence, {400, 400});
  const float oneLine = text.PreferredSize().x;
  EXPECT_GT(oneLine, 400);
  EXPECT_GT(text.LineCount(), 1);
  EXPECT_LE(text.ContentSize().x, 400);
  EXPECT_FALSE(text.Overflows());
  // More lines take more height, in steps of the line spacing.
  const float height = text.ContentSize().y;
  text.lineSpacing = 1.5f;
  EXPECT_GT(text.ContentSize().y, height * 1.2f);
  text.lineSpacing = 1;

  // An explicit break makes a line of its own.
  text.text = "GOLD\n100";
  EXPECT_EQ(text.LineCount(), 2);

  // Without wrapping it runs over.
  text.text = sentence;
  text.wrap = false;
  EXPECT_EQ(text.LineCount(), 1);
  EXPECT_TRUE(text.Overflows());

  // Best fit: a whole size that fits, no word broken; the next size up would not fit.
  text.wrap = true;
  text.Rect().SetSizeDelta({300, 90});
  text.fontSize = 60;
  text.minSize = 12;
  text.bestFit = true;
  const float fitted = text.SizeUsed();
  EXPECT_LT(fitted, 60);
  EXPECT_GE(fitted, 12);
  EXPECT_EQ(fitted, std::floor(fitted));
  EXPECT_FALSE(text.Overflows());
  EXPECT_LE(text.ContentSize().y, 90.5f);
  text.fontSize = fitted + 1;
  text.bestFit = false;
  EXPECT_TRUE(text.Overflows());

  // A word too long for the box at the smallest size stops there, and overflows.
  text.bestFit = true;
  text.fontSize = 60;
  text.text = "Supercalifragilisticexpialidocious";
  text.Rect().SetSizeDelta({100, 90});
  EXPECT_EQ(text.SizeUsed(), 12);
  EXPECT_TRUE(text.Overflows());
}

TEST_F(TextTest, RichTextStylesAndFindsLinks) {
  Text& text =
      NewText("<b>Read</b> our <link=\"policy\"><color=#2FA8F0>privacy policy</color></link> <i>now</i>", {1200, 100});
  EXPECT_EQ(text.PlainText(), "Read our privacy policy <i>now</i>");
  const std::vector<TextLink> links = text.Links();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0], (TextLink{"policy", "privacy policy", 0}));

  // Where the link lies along the line: where its words and what follows begin, as wide as its words.
  Text& tail = NewText("privacy policy <i>now</i>", {1200, 100});
  Text& words = NewText("privacy policy", {1200, 100});
  const float start = 100 + text.PreferredSize().x - tail.PreferredSize().x, width = words.PreferredSize().x;
  const float baseline = 200 - text.ContentSize().y / 2;
  EXPECT_EQ(text.LinkAt({start + width / 2, baseline}), links[0]);
  EXPECT_EQ(text.LinkAt({start + 2, baseline}), links[0]);
  EXPECT_EQ(text.LinkAt({start - 30, baseline}), std::nullopt);
  EXPECT_EQ(text.LinkAt({start + width + 30, baseline}), std::nullopt);
  EXPECT_EQ(text.LinkAt({start + width / 2, baseline + 200}), std::nullopt);

  // Colour and size tags change what is drawn; broken tags stay as text.
  Text& sized = NewText("<size=72>A</size>A<color=#FF000080>A</color><size=oops>", {1200, 200});
  EXPECT_EQ(sized.PlainText(), "AAA<size=oops>");
  world.Frame();
  UiMesh mesh;
  canvas.Paint(mesh);
  const auto glyphHeight = [&](std::size_t glyph) {
    return mesh.vertices[glyph * 4 + 2].position.y - mesh.vertices[glyph * 4].position.y;
  };
  // The sized text's glyphs come after the other labels' quads.
  const std::size_t first = mesh.vertices.size() / 4 - std::string("AAA<size=oops>").size();
  EXPECT_GT(glyphHeight(first), 1.8f * glyphHeight(first + 1));
  EXPECT_EQ(mesh.vertices[(first + 2) * 4].color, Premultiplied(Color(1, 0, 0, 128 / 255.f)));
  // Tinting and fading the text reach untagged and tagged glyphs alike.
  sized.color = Color(0, 1, 0, 0.5f);
  mesh.Clear();
  canvas.Paint(mesh);
  EXPECT_EQ(mesh.vertices[first * 4].color, Premultiplied(Color(0, 1, 0, 0.5f)));
  EXPECT_EQ(mesh.vertices[(first + 2) * 4].color, Premultiplied(Color(1, 0, 0, 64 / 255.f)));
}

TEST_F(TextTest, OutlinesShadowsAndEmojiAddTheirOwnGlyphs) {
  Text& text = NewText("GO 🎉", {600, 100}, 60);
  world.Frame();
  UiMesh plain;
  canvas.Paint(plain);
  EXPECT_EQ(plain.vertices.size(), 3u * 4);
  // The emoji is drawn in its own colours from the emoji font's atlas, white-tinted.
  ASSERT_EQ(plain.batches.size(), 2u);
  EXPECT_NE(plain.batches[0].texture, plain.batches[1].texture);
  EXPECT_EQ(plain.vertices.back().color, kWhite);

  text.outlineWidth = 4;
  text.shadowOffset = {3, -3};
  UiMesh outlined;
  canvas.Paint(outlined);
  // Shadow and outline for each letter, none for the emoji.
  EXPECT_EQ(outlined.vertices.size(), (2u + 2u + 3u) * 4);
  // The outline is the letter grown by 4 units all round.
  const float fill = outlined.vertices[4 * 4 + 2].position.x - outlined.vertices[4 * 4].position.x;
  const float outline = outlined.vertices[2 * 4 + 2].position.x - outlined.vertices[2 * 4].position.x;
  EXPECT_NEAR(outline - fill, 8, 1.5f);
}

}  // namespace
}  // namespace sashay
