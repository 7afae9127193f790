#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "app/ui_factory.h"
#include "app/window_shell.h"
#include "platform/core/math.h"

namespace pf {
class Button;
class CanvasGroup;
class Node;
class ScrollView;
class Slider;
class UIImage;
}  // namespace pf

namespace tf {

namespace art {
class UiArt;
enum class Icon;
}  // namespace art

class ChangeBackgroundWindow;
class ChangeCardBg;
class ChangeCardTexture;
class ContentLibrary;
class PopupWindow;
class SettingsManager;
class StatisticsWindow;

// Lays out the settings window, the statistics window and the three appearance pickers in the
// canvas, sets their references and binds their controls and the dock's settings and
// statistics buttons. Runs after the other windows are built: the settings window hands over
// to the notification and tutorial windows, which stay drawn above it.
class SettingsBuilder {
  public:
    SettingsBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot,
                    const GameLinks& links);
    void build();

    SettingsManager* settings = nullptr;
    StatisticsWindow* statistics = nullptr;
    ChangeBackgroundWindow* backgrounds = nullptr;
    ChangeCardBg* cardBacks = nullptr;
    ChangeCardTexture* cardFaces = nullptr;

  private:
    // A slide window: its panel waits below the screen at alpha 0.
    // A clipped, vertically scrolling area filling the panel below its header, with a content
    // node that stacks its children; `centred` anchors the content at the middle of the view,
    // so that scrolling to an option centres it.
    pf::ScrollView& scrollArea(pf::Node& panel, bool centred);

    void buildSettings();
    // Tap-to-move and the cards' speed.
    void buildPlayRows(pf::Node& content);
    pf::Node& pills(pf::Node& row, const std::vector<std::string>& names,
                    const std::vector<std::string>& captions, pf::Vec2 pill,
                    const std::function<void(int)>& onPick, std::vector<pf::Node*>& buttons,
                    float fontSize = 44.f);
    void buildStatistics();
    void buildResetConfirm(pf::Node& statisticsRoot);
    void buildBackgrounds();
    void buildCardBacks();
    void buildCardFaces();
    void bindDock();

    // Settings rows.
    void sectionTitle(pf::Node& content, const std::string& text);
    pf::Node& row(pf::Node& content, const std::string& name, float height);
    pf::UIImage& toggleRow(pf::Node& content, const std::string& name, const std::string& caption,
                           const std::string& detail, std::function<void()> onClick);
    // A row of a caption and a detail line, `wordsWidth` wide, with pills at its right; the
    // pills' marker is returned, the pills go to `buttons`.
    pf::Node& pillRow(pf::Node& content, const std::string& name, const std::string& caption,
                      const std::string& detail, float wordsWidth,
                      const std::vector<std::string>& names,
                      const std::vector<std::string>& captions, pf::Vec2 pill,
                      const std::function<void(int)>& onPick, std::vector<pf::Node*>& buttons,
                      float fontSize);
    pf::Slider& sliderRow(pf::Node& content, const std::string& name, const std::string& caption,
                          art::Icon icon, std::function<void()> onChange,
                          std::function<void()> onRelease);
    pf::Button& entryRow(pf::Node& content, const std::string& name, const std::string& caption,
                         art::Icon icon, std::function<void()> onClick);
    // The marker of the pickers: a gold wash over the option right of `washLeft`, and a tick.
    pf::Node& pickerMarker(pf::Node& parent, pf::Vec2 size, float washLeft);
    // An option of a picker: a button row with a picture area and a name.
    pf::Node& optionRow(pf::Node& content, const std::string& name, pf::Vec2 size,
                        const std::string& caption, float captionLeft,
                        std::function<void()> onClick);
    // Puts a window among the others so that the windows built before this builder, which
    // open over the settings stack, stay drawn above it.
    void placeBelowEarlierWindows(pf::Node& root);

    GameScene& game_;
    ContentLibrary& content_;
    pf::Node& root_;
    GameLinks links_;
    WindowShell shell_;
    UiFactory& ui_;
    art::UiArt* art_ = nullptr;
    pf::Node* firstEarlierWindow_ = nullptr;
    pf::Button* cardFacesEntry_ = nullptr;
};

}  // namespace tf
