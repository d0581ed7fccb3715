#include "app/HudTemplates.h"

#include "app/HudBuilder.h"
#include "app/HudSprites.h"
#include "app/ShopTemplates.h"
#include "audio/SoundContainer.h"
#include "audio/SoundEmitter.h"
#include "core/Strings.h"
#include "economy/BagEntity.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/Joy.h"
#include "shop/BagShopWindow.h"
#include "shop/GunShopWindow.h"
#include "shop/PlayerShopWindow.h"
#include "shop/SkinShopWindow.h"
#include "ui/Arrow.h"
#include "ui/BagDisplay.h"
#include "ui/BattleHud.h"
#include "ui/BonusCounter.h"
#include "ui/ContentImage.h"
#include "ui/ConvertionDisplay.h"
#include "ui/CurrencyIcons.h"
#include "ui/EventCameraFinder.h"
#include "ui/GameUI.h"
#include "ui/HudBurst.h"
#include "ui/HudLayout.h"
#include "ui/InventoryDisplay.h"
#include "ui/MessageWindow.h"
#include "ui/NewContentUI.h"
#include "ui/PlateDisplay.h"
#include "ui/PointerFollow.h"
#include "ui/Popup.h"
#include "ui/ScrollHint.h"
#include "ui/SettingsWindow.h"
#include "ui/Shine.h"
#include "ui/StoreDisplay.h"
#include "ui/TextFit.h"
#include "ui/ToggleMark.h"
#include "ui/UpdateNotice.h"
#include "ui/WorldGain.h"

#include <functional>
#include <string>

namespace Orvane {

using namespace Platform;

namespace {

using namespace Hud;

// One amount, with its icon or alone; room for four digits. One that may say a word instead (what a
// deal does) widens for it.
CurrencyEntry Entry(Builder& b, const std::string& name, Transform& parent, bool withIcon,
                    bool words = false) {
    constexpr float IconWidth = 60.f, AmountWidth = 90.f;
    float textX = withIcon ? IconWidth : 0.f;
    SceneObject& holder =
        b.Element(name, parent, {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, {textX + AmountWidth, 72.f});
    CurrencyEntry entry;
    entry.holder = &holder;
    if (withIcon) {
        SceneObject& icon =
            b.Element("Icon", holder.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, {56.f, 56.f});
        entry.icon = &b.Picture(icon, "");
    }
    SceneObject& text = b.Element("Amount", holder.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {textX, 0.f},
                                  {AmountWidth, 56.f});
    entry.amount = &b.Label(text, "0", 40.f, Platform::Text::Alignment::Left);
    if (!words) return entry;
    auto& fit = text.AddComponent<TextFit>();
    fit.across = true;
    // Two lines of a long one fit the pop-up's height; one line of it might not fit its width.
    fit.most = 280.f;
    fit.holder = holder.GetComponent<RectTransform>();
    return entry;
}

// A pooled pop-up: up to three input slots, an arrow and the output, in a row that closes up
// over the slots an offer leaves empty; tapping it takes the offer.
Popup& MakePopup(Builder& b, Transform& parent, const std::string& name, bool pickaxe) {
    // As tall as a tap needs: the whole pop-up is its button. Its width follows what it shows.
    SceneObject& root =
        b.Element(name, parent, {0.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {pickaxe ? 280.f : 700.f, TouchTarget});
    auto& popup = root.AddComponent<Popup>();
    Popup* self = &popup;
    // The notice is a sign, not a control: a plate of its own colour.
    b.MakeButton(root, pickaxe ? Popup::NoticeColor : PanelColor, [self] { self->Click(); });
    auto& row = root.AddComponent<HorizontalLayout>();
    row.padding = 16.f;
    row.spacing = 8.f;
    row.fit = true;
    auto part = [&](const char* partName, glm::vec2 size) -> SceneObject& {
        return b.Element(partName, root.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, size);
    };
    if (pickaxe) {
        // The notice: a pickaxe and the level it needs, in red.
        b.Picture(part("Pickaxe", {64.f, 64.f}), "Icons/Pickaxe");
        b.Caption(part("Lvl", {60.f, 48.f}), "popup.level", 32.f, Platform::Text::Alignment::Left);
        popup.inEntries.push_back(Entry(b, "In0", root.GetTransform(), false));
    } else {
        // The price in a coloured pill, as a button's face: what a tap pays.
        SceneObject& pill = part("Price", {150.f, 80.f});
        popup.pricePill = &b.Panel(pill, Popup::PayColor, 40.f);
        auto& prices = pill.AddComponent<HorizontalLayout>();
        prices.padding = 10.f;
        prices.spacing = 4.f;
        prices.fit = true;
        popup.priceRow = &prices;
        popup.row = &row;
        for (int i = 0; i < 3; ++i)
            popup.inEntries.push_back(Entry(b, "In" + std::to_string(i), pill.GetTransform(), true));
        prices.Arrange();
        b.Picture(part("Arrow", {44.f, 44.f}), "Icons/Arrow");
        popup.outEntry = Entry(b, "Out", root.GetTransform(), true, true);
    }
    row.Arrange();
    root.SetActive(false);
    return popup;
}

InventoryDisplay& MakeInventoryPanel(Builder& b, Transform& parent) {
    SceneObject& panel = b.Element("InventoryPanel", parent, {0.f, 1.f}, {0.f, 1.f}, {Margin, -Margin},
                                   {230.f, 4.f * 62.f + 16.f});
    auto& display = panel.AddComponent<InventoryDisplay>();
    display.mainWindow = &b.Panel(panel, PanelColor);
    // Only the resources held are listed, one under the other, and the panel fits them.
    auto& layout = panel.AddComponent<VerticalLayout>();
    layout.padding = 10.f;
    layout.spacing = 6.f;
    layout.fit = true;
    for (int i = 0; i < 4; ++i) {
        SceneObject& row =
            b.Element("Resource" + std::to_string(i), panel.GetTransform(), {0.f, 1.f}, {0.f, 0.5f},
                      {16.f, -39.f - 62.f * static_cast<float>(i)}, {200.f, 56.f});
        SceneObject& icon =
            b.Element("Icon", row.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, {52.f, 52.f});
        SceneObject& text =
            b.Element("Amount", row.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {64.f, 0.f}, {136.f, 52.f});
        display.resourceDisplays.push_back(
            {&row, &b.Picture(icon, ""), &b.Label(text, "0", 40.f, Platform::Text::Alignment::Left)});
        row.SetActive(false);
    }
    return display;
}

// A level badge at the top right: picture, "LVL.n" and the shine stripe swept on level-up.
void MakeBadge(Builder& b, Transform& parent, const std::string& name, const std::string& sprite, float y,
               Ref<SceneObject>& holder, Ref<Platform::Text>& level, Ref<RectTransform>& shine) {
    // Narrower than the shine's travel, so that the stripe ends its sweep out of sight.
    SceneObject& badge =
        b.Element(name, parent, {1.f, 1.f}, {1.f, 1.f}, {-Margin, y}, {GameUI::ShineTravel - 24.f, 76.f});
    b.Panel(badge, BadgeColor);
    // The shine sweeps across the badge and never past its edges.
    badge.AddComponent<RectMask>();
    SceneObject& stripe =
        b.Element("Shine", badge.GetTransform(), {0.f, 0.5f}, {0.5f, 0.5f}, {-40.f, 0.f}, {26.f, 76.f});
    b.Picture(stripe, "", {1.f, 1.f, 1.f, 0.35f});
    SceneObject& icon =
        b.Element("Icon", badge.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {10.f, 0.f}, {60.f, 60.f});
    b.Picture(icon, sprite);
    SceneObject& text =
        b.Element("Level", badge.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {80.f, 0.f}, {130.f, 60.f});
    holder = &badge;
    level = &b.Label(text, "LVL.1", 38.f, Platform::Text::Alignment::Left);
    shine = stripe.GetComponent<RectTransform>();
}

MessageWindow& MakeMessageWindow(Builder& b, Transform& screen) {
    SceneObject& root = b.Fill("MessageWindow", screen);
    auto& window = root.AddComponent<MessageWindow>();
    SceneObject& holder = b.Fill("Holder", root.GetTransform());
    SceneObject& box = ModalBox(b, holder, {760.f, 460.f});
    // As wide as the screen allows, the text wrapping to it, rather than a box to scroll across;
    // as tall as the text's lines and the answers under it, up to the room's height, past which
    // it scrolls.
    ScrollView& scroll = ModalScroll(box);
    scroll.widest = 760.f;
    window.box = &scroll;
    auto& column = box.AddComponent<VerticalLayout>();
    column.padding = 40.f;
    column.spacing = 36.f;
    column.fit = true;
    SceneObject& text =
        b.Element("Text", box.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 200.f});
    auto* textRect = text.GetComponent<RectTransform>();
    textRect->anchorMin.x = 0.f;
    textRect->anchorMax.x = 1.f;
    textRect->sizeDelta.x = -80.f;
    window.messageText = &b.Label(text, "", 44.f);
    text.AddComponent<TextFit>();
    MessageWindow* self = &window;
    // A row that fits what it shows, so a lone YES sits in the middle.
    SceneObject& buttons =
        b.Element("Buttons", box.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {600.f, TouchTarget});
    auto& row = buttons.AddComponent<HorizontalLayout>();
    row.spacing = 40.f;
    row.fit = true;
    SceneObject& yes = b.Element("YesButton", buttons.GetTransform(), {0.f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                 {280.f, TouchTarget});
    b.MakeButton(yes, ButtonColor, [self] { self->OnClick(true); });
    SceneObject& yesText = b.Fill("Text", yes.GetTransform());
    window.yesButtonText = &b.Label(yesText, "", 44.f);
    window.yesButtonText->color = ButtonTextColor;
    SceneObject& no = b.Element("NoButton", buttons.GetTransform(), {0.f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                {280.f, TouchTarget});
    b.MakeButton(no, {0.7f, 0.25f, 0.25f, 1.f}, [self] { self->OnClick(false); });
    SceneObject& noText = b.Fill("Text", no.GetTransform());
    window.noButtonText = &b.Label(noText, "", 44.f);
    window.holder = &holder;
    window.noButton = &no;
    window.buttons = &row;
    holder.SetActive(false);
    return window;
}

// A new version waits: its line on a panel under the settings button, as the badges read, and the gold
// button that switches to it under the line; narrow, so that it finds room in a column on every screen.
void MakeUpdateLine(Builder& b, Transform& top, UpdateNotice& notice) {
    constexpr float Width = 240.f, TextHeight = 100.f, Pad = 16.f;
    SceneObject& line = b.Element("UpdateLine", top, {1.f, 1.f}, {1.f, 1.f}, {-Margin, -360.f},
                                  {Width + 2.f * Pad, TextHeight + TouchTarget + 3.f * Pad});
    b.Panel(line, BadgeColor);
    b.Caption(
        b.Element("Text", line.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -Pad}, {Width, TextHeight}),
        "update.ready", 34.f);
    SceneObject& button = b.Element("UpdateButton", line.GetTransform(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, Pad},
                                    {Width, TouchTarget});
    UpdateNotice* self = &notice;
    b.MakeButton(button, ButtonColor, [self] { self->Update(); });
    b.Caption(b.Fill("Text", button.GetTransform()), "update.button", 40.f).color = ButtonTextColor;
    notice.line = &line;
    line.SetActive(false);
}

// The settings rows: this wide, a tap's height each, this far apart.
constexpr float RowWidth = 460.f, RowStep = 160.f;

// A switch with its label; its mark shows while it is on. The label may take two lines.
Toggle& MakeSwitch(Builder& b, Transform& parent, const std::string& name, const std::string& labelKey,
                   glm::vec2 at) {
    // The whole row is the switch, so it is a tap's height.
    SceneObject& row = b.Element(name, parent, {0.5f, 1.f}, {0.5f, 1.f}, at, {RowWidth, TouchTarget});
    b.Panel(row, {1.f, 1.f, 1.f, 0.08f}, ButtonRounding, true);
    auto& toggle = row.AddComponent<Toggle>();
    SceneObject& box =
        b.Element("Box", row.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {28.f, 0.f}, {80.f, 80.f});
    b.Panel(box, {1.f, 1.f, 1.f, 0.9f}, 12.f);
    SceneObject& mark =
        b.Element("Mark", box.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {52.f, 52.f});
    b.Panel(mark, {0.85f, 0.2f, 0.2f, 1.f}, 8.f);
    box.AddComponent<ToggleMark>().Bind(toggle, mark);
    SceneObject& text = b.Element("Label", row.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {128.f, 0.f},
                                  {RowWidth - 128.f - 16.f, 120.f});
    b.Caption(text, labelKey, 38.f, Platform::Text::Alignment::Left);
    return toggle;
}

// A row that takes the next choice when tapped: what it chooses above, the current choice under it.
Platform::Text& MakeChooser(Builder& b, Transform& parent, const std::string& name,
                            const std::string& labelKey, glm::vec2 at, std::function<void()> next) {
    SceneObject& row = b.Element(name, parent, {0.5f, 1.f}, {0.5f, 1.f}, at, {RowWidth, TouchTarget});
    b.MakeButton(row, {1.f, 1.f, 1.f, 0.08f}, std::move(next));
    b.Caption(b.Element("Label", row.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -10.f},
                        {RowWidth - 48.f, 44.f}),
              labelKey, 30.f);
    Platform::Text& value = b.Label(b.Element("Value", row.GetTransform(), {0.5f, 0.f}, {0.5f, 0.f},
                                              {0.f, 14.f}, {RowWidth - 48.f, 72.f}),
                                    "", 42.f);
    value.color = ButtonColor;
    return value;
}

// The settings: the title, the rows two abreast where the screen has room for them and one under
// the other where it has not, then the rate and close buttons and the version.
SettingsWindow& MakeSettingsWindow(Builder& b, Transform& screen, GameUI& ui) {
    SceneObject& root = b.Fill("SettingsWindow", screen);
    root.SetActive(false);
    SceneObject& box = ModalBox(b, root, {1000.f, 1000.f});
    Transform& in = box.GetTransform();
    auto& column = box.AddComponent<VerticalLayout>();
    column.padding = 24.f;
    column.spacing = 16.f;
    column.fit = true;
    // Across the box, whatever width the room leaves it.
    auto across = [&](const char* name, float height) -> SceneObject& {
        SceneObject& o = b.Element(name, in, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, height});
        auto* rect = o.GetComponent<RectTransform>();
        rect->anchorMin.x = 0.f;
        rect->anchorMax.x = 1.f;
        rect->sizeDelta.x = -2.f * column.padding;
        return o;
    };
    b.Caption(across("Title", 70.f), "settings.title", 52.f);
    SceneObject& rows = b.Element("Rows", in, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {RowWidth, TouchTarget});
    auto& flow = rows.AddComponent<HorizontalLayout>();
    flow.spacing = RowStep - TouchTarget;
    flow.fit = true;
    Transform& r = rows.GetTransform();
    // Two abreast, each switch beside a chooser.
    SceneObject* owner = &root;
    auto choose = [owner](void (SettingsWindow::*next)()) {
        return [owner, next] {
            if (SettingsWindow* w = owner->GetComponent<SettingsWindow>()) (w->*next)();
        };
    };
    const glm::vec2 at{0.f, 0.f};
    Toggle& audio = MakeSwitch(b, r, "AudioToggle", "settings.soundOff", at);
    Platform::Text& language =
        MakeChooser(b, r, "LanguageChooser", "settings.language", at, choose(&SettingsWindow::NextLanguage));
    Toggle& vibration = MakeSwitch(b, r, "VibrationToggle", "settings.vibrationOff", at);
    Platform::Text& textSize =
        MakeChooser(b, r, "TextSizeChooser", "settings.textSize", at, choose(&SettingsWindow::NextTextSize));
    Toggle& lessMotion = MakeSwitch(b, r, "LessMotionToggle", "settings.lessMotion", at);
    Platform::Text& stick =
        MakeChooser(b, r, "StickChooser", "settings.stick", at, choose(&SettingsWindow::NextStickSide));
    Toggle& floating = MakeSwitch(b, r, "FloatingStickToggle", "settings.floatingStick", at);
    // The progress to and from a file, for another device; they share a row, half its width each.
    constexpr float Half = (RowWidth - 20.f) / 2.f;
    SceneObject& transfer = b.Element("Transfer", r, {0.5f, 1.f}, {0.5f, 1.f}, at, {RowWidth, TouchTarget});
    SceneObject& exportButton = b.Element("ExportButton", transfer.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f},
                                          {0.f, 0.f}, {Half, TouchTarget});
    b.MakeButton(exportButton, ButtonColor, choose(&SettingsWindow::OnExport));
    b.Caption(b.Fill("Text", exportButton.GetTransform()), "settings.export", 38.f).color = ButtonTextColor;
    SceneObject& importButton = b.Element("ImportButton", transfer.GetTransform(), {1.f, 0.5f}, {1.f, 0.5f},
                                          {0.f, 0.f}, {Half, TouchTarget});
    b.MakeButton(importButton, ButtonColor, choose(&SettingsWindow::OnImport));
    b.Caption(b.Fill("Text", importButton.GetTransform()), "settings.import", 38.f).color = ButtonTextColor;
    GameUI* hud = &ui;
    SceneObject& buttons =
        b.Element("Buttons", in, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {560.f, TouchTarget});
    auto& pair = buttons.AddComponent<HorizontalLayout>();
    pair.spacing = 40.f;
    pair.fit = true;
    SceneObject& rate = b.Element("RateButton", buttons.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f},
                                  {260.f, TouchTarget});
    b.MakeButton(rate, ButtonColor, [hud] { hud->Rate(); });
    b.Caption(b.Fill("Text", rate.GetTransform()), "settings.rate", 44.f).color = ButtonTextColor;
    SceneObject& close = b.Element("CloseButton", buttons.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f},
                                   {0.f, 0.f}, {260.f, TouchTarget});
    b.MakeButton(close, ButtonColor, [hud] { hud->Settings(); });
    b.Caption(b.Fill("Text", close.GetTransform()), "common.close", 44.f).color = ButtonTextColor;
    SceneObject& version = across("Version", 48.f);
    ScrollView* scroll = &ModalScroll(box);
    scroll->widest = 1000.f;
    scroll->flow = &flow;
    scroll->Arrange();
    // The window's own object is inactive at first, so the references are set before its hooks run.
    auto& window = root.AddComponent<SettingsWindow>();
    window.languageText = &language;
    window.textSizeText = &textSize;
    window.stickText = &stick;
    window.audioToggle = &audio;
    window.vibrationToggle = &vibration;
    window.lessMotionToggle = &lessMotion;
    window.floatingStickToggle = &floating;
    window.versionText = &b.Label(version, "", 32.f);
    return window;
}

// The battle's band at the top centre: the wave, the enemies left and the haul on the field.
void MakeBattleBand(Builder& b, Transform& top, BattleHud& hud) {
    SceneObject& band =
        b.Element("BattleBand", top, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -Margin}, {1000.f, 96.f});
    b.Panel(band, PanelColor);
    auto& row = band.AddComponent<HorizontalLayout>();
    row.padding = 20.f;
    row.spacing = 20.f;
    row.fit = true;
    auto part = [&](const char* name, float width) -> SceneObject& {
        return b.Element(name, band.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, {width, 64.f});
    };
    hud.waveText = &b.Label(part("Wave", 220.f), Strings::Format("battle.wave", 1, 1), 40.f,
                            Platform::Text::Alignment::Left);
    hud.enemiesText = &b.Label(part("Enemies", 340.f), Strings::Format("battle.enemiesLeft", 0), 40.f,
                               Platform::Text::Alignment::Left);
    for (Currency c : {Currency::Coins, Currency::Emeralds}) {
        const auto i = static_cast<size_t>(c);
        CurrencyEntry entry = Entry(b, "Haul" + std::to_string(i), band.GetTransform(), true);
        entry.icon->sprite = CurrencyIcons::SpriteName(c);
        hud.haulHolders[i] = entry.holder;
        hud.haulTexts[i] = entry.amount;
        entry.holder->SetActive(false);
    }
    row.Arrange();
    hud.band = &band;
    band.SetActive(false);
}

// The result of a battle: how it ended, what it brought, and the way back to the mine.
void MakeBattleResult(Builder& b, Transform& screen, BattleHud& hud) {
    SceneObject& root = b.Fill("BattleResult", screen);
    SceneObject& box = ModalBox(b, root, {840.f, 540.f});
    hud.resultTitle = &b.Label(
        b.Element("Title", box.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -36.f}, {760.f, 90.f}),
        "Victory", 56.f);
    hud.resultLine = &b.Label(
        b.Element("Line", box.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -140.f}, {760.f, 180.f}), "",
        40.f);
    BattleHud* self = &hud;
    SceneObject& back = b.Element("BackToMine", box.GetTransform(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 40.f},
                                  {460.f, TouchTarget});
    b.MakeButton(back, ButtonColor, [self] { self->Back(); });
    b.Caption(b.Fill("Text", back.GetTransform()), "battle.back", 44.f).color = ButtonTextColor;
    hud.result = &root;
    root.SetActive(false);
}

// Gold, green and white flakes, drawn over the shop windows and under the messages.
HudBurst& MakePurchaseBurst(Builder& b, Transform& screen) {
    SceneObject& root = b.Fill("PurchaseBurst", screen);
    auto& burst = root.AddComponent<HudBurst>();
    constexpr Color Colours[] = {{1.f, 0.82f, 0.2f, 1.f}, {0.45f, 0.95f, 0.5f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
    for (int i = 0; i < 18; ++i) {
        const float side = i % 3 == 2 ? 22.f : 32.f;
        SceneObject& flake = b.Element("Flake", root.GetTransform(), {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f},
                                       {side, side * (i % 2 ? 0.6f : 1.f)});
        burst.flakes.emplace_back(b.Panel(flake, Colours[i % 3], 4.f));
        flake.SetActive(false);
    }
    return burst;
}

// The HUD: everything a player reads or taps lies in the safe area (`top`), each element anchored
// to the edge or corner it belongs to; only the backdrops of windows and the fade reach the
// screen's edges.
void BuildHud(SceneObject& root) {
    Builder b{root.GetEngine()};
    Transform& screen = root.GetTransform();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = 10;
    root.AddComponent<RectTransform>();
    // The stick under a safe area of its own: it keeps its size whatever the text size, while the
    // pieces with words grow with them and find their places around it.
    SceneObject& stickArea = b.Fill("StickArea", screen);
    stickArea.AddComponent<SafeArea>();
    SceneObject& safe = b.Fill("SafeArea", screen);
    safe.AddComponent<SafeArea>().growWithText = true;
    Transform& top = safe.GetTransform();
    auto& ui = root.AddComponent<GameUI>();
    ui.canvas = &canvas;
    const glm::quat still(1.f, 0.f, 0.f, 0.f);
    ui.soundContainer =
        Instantiate("InterfaceSounds", glm::vec3(0.f), still, &screen).GetComponent<SoundContainer>();
    ui.countSound = Instantiate("CountSound", glm::vec3(0.f), still, &screen).GetComponent<SoundEmitter>();

    SceneObject& stick =
        Instantiate("Joystick", glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), &stickArea.GetTransform());
    ui.joy = stick.GetComponent<Joy>();

    ui.inventoryDisplay = &MakeInventoryPanel(b, top);

    SceneObject& bag = b.Element("BagCounter", top, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -Margin}, {250.f, 76.f});
    b.Panel(bag, PanelColor);
    b.Picture(b.Element("Icon", bag.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {12.f, 0.f}, {56.f, 56.f}),
              "Icons/Bag");
    ui.bagCapacity =
        &b.Label(b.Element("Text", bag.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {76.f, 0.f}, {164.f, 60.f}),
                 "0 / 0", 40.f, Platform::Text::Alignment::Left);
    // Under the counter, rising to it as units go into the bag.
    SceneObject& gain =
        b.Element("BagGain", top, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -Margin - 76.f - 70.f}, {250.f, 60.f});
    ui.bagGain = &b.Label(gain, "+1", 44.f);
    ui.bagGain->color = {1.f, 0.85f, 0.25f, 1.f};
    gain.SetActive(false);

    // The right-hand column: the two badges, and under them the settings button, so that even
    // an upright phone keeps the column clear of the bag counter at the top centre.
    MakeBadge(b, top, "PickaxeBadge", "Icons/Pickaxe", -Margin, ui.pickaxeHolder, ui.pickaxeLevel,
              ui.levelUpShine);
    MakeBadge(b, top, "BagBadge", "Icons/Bag", -Margin - 76.f - 12.f, ui.bagHolder, ui.bagLevel,
              ui.bagLevelUpShine);
    GameUI* hud = &ui;
    SceneObject& gear = b.Element("SettingsButton", top, {1.f, 1.f}, {1.f, 1.f}, {-Margin, -200.f},
                                  {TouchTarget, TouchTarget});
    b.MakeButton(gear, BadgeColor, [hud] { hud->Settings(); });
    b.Picture(b.Element("Icon", gear.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {96.f, 96.f}),
              "Icons/Gear");

    // The bonus timers in a row under the inventory panel, as many as run, side by side.
    constexpr float TimerSize = 84.f, TimerSpacing = 12.f;
    ui.bonusHolder =
        &b.Element("Bonuses", top, {0.f, 1.f}, {0.f, 1.f}, {Margin, -300.f},
                   {GameUI::BonusSlots * TimerSize + (GameUI::BonusSlots - 1) * TimerSpacing, TimerSize});
    auto& timers = ui.bonusHolder->AddComponent<HorizontalLayout>();
    timers.spacing = TimerSpacing;
    // As wide as the timers that run, so that it takes no room it does not show.
    timers.fit = true;
    ui.bonusTemplate = "BonusCounter";

    auto& battle = root.AddComponent<BattleHud>();
    MakeBattleBand(b, top, battle);
    for (const char* piece : {"InventoryPanel", "BagCounter", "PickaxeBadge", "BagBadge"})
        for (Transform* child : top.Children())
            if (child->Owner().Name() == piece)
                battle.miningPieces.emplace_back(child->Owner().AddComponent<CanvasGroup>());

    MakeUpdateLine(b, top, root.AddComponent<UpdateNotice>());

    // Where each piece goes in the room the text size leaves, in the order they take their places.
    auto& layout = safe.AddComponent<HudLayout>();
    layout.stick = stick.GetComponent<RectTransform>();
    auto piece = [&](const char* name, HudLayout::Side side, const char* follower = nullptr) {
        HudLayout::Piece p;
        p.side = side;
        // The gain rises into its counter's place as it fades; it starts this far below it.
        p.followerGap = 70.f;
        for (Transform* child : top.Children()) {
            if (child->Owner().Name() == name) p.rect = child->Owner().GetComponent<RectTransform>();
            if (follower && child->Owner().Name() == follower)
                p.follower = child->Owner().GetComponent<RectTransform>();
        }
        layout.pieces.push_back(p);
    };
    using Side = HudLayout::Side;
    piece("InventoryPanel", Side::Left);
    piece("PickaxeBadge", Side::Right);
    piece("BagBadge", Side::Right);
    piece("SettingsButton", Side::Right);
    piece("UpdateLine", Side::Right);
    piece("Bonuses", Side::Left);
    piece("BattleBand", Side::Centre);
    piece("BagCounter", Side::Centre, "BagGain");

    // Under the offers and the windows: the rising "+n" of what hits and kills give.
    ui.worldGainHolder = &b.Fill("WorldGains", top);
    SceneObject& pool = b.Fill("Popups", top);
    ui.popups.push_back(&MakePopup(b, pool.GetTransform(), "PickaxePopup", true));
    for (int i = 1; i <= 4; ++i)
        ui.popups.push_back(&MakePopup(b, pool.GetTransform(), "Popup" + std::to_string(i), false));

    // The shops' windows lie over the pop-ups and under the message box.
    ui.playerShopWindow =
        Instantiate("PlayerShopWindow", glm::vec3(0.f), still, &screen).GetComponent<PlayerShopWindow>();
    ui.bagShopWindow =
        Instantiate("BagShopWindow", glm::vec3(0.f), still, &screen).GetComponent<BagShopWindow>();
    ui.gunShopWindow =
        Instantiate("GunShopWindow", glm::vec3(0.f), still, &screen).GetComponent<GunShopWindow>();
    ui.skinShopWindow =
        Instantiate("SkinShopWindow", glm::vec3(0.f), still, &screen).GetComponent<SkinShopWindow>();

    ui.purchaseBurst = &MakePurchaseBurst(b, screen);
    MakeBattleResult(b, screen, battle);
    ui.messageWindow = &MakeMessageWindow(b, screen);
    ui.settingsWindow = &MakeSettingsWindow(b, screen, ui);

    // Over everything, covering the screen when the level first shows; it never takes the pointer.
    SceneObject& fade = b.Fill("Fade", screen);
    ui.fade = &b.Picture(fade, "", Color::Black());
}

// A "+n" over the world: the figure and the currency's icon on a dark pill that holds on every
// floor, large enough to read on a phone.
void BuildWorldGain(SceneObject& root) {
    Builder b{root.GetEngine()};
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.f, 0.f};
    rect.pivot = {0.5f, 0.f};
    rect.sizeDelta = {170.f, 70.f};
    auto& gain = root.AddComponent<WorldGain>();
    b.Panel(b.Fill("Back", root.GetTransform()), {0.05f, 0.04f, 0.08f, 0.6f}, 35.f);
    gain.label = &b.Label(
        b.Element("Amount", root.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {10.f, 0.f}, {96.f, 60.f}), "+1",
        46.f, Platform::Text::Alignment::Right);
    gain.label->color = {1.f, 0.86f, 0.3f, 1.f};
    gain.icon = &b.Picture(
        b.Element("Icon", root.GetTransform(), {1.f, 0.5f}, {1.f, 0.5f}, {-10.f, 0.f}, {54.f, 54.f}), "");
}

// One bonus timer: the bonus's colour, its icon and the ring that empties.
void BuildBonusCounter(SceneObject& root) {
    Builder b{root.GetEngine()};
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.f, 0.5f};
    rect.sizeDelta = {84.f, 84.f};
    auto& counter = root.AddComponent<BonusCounter>();
    counter.bg = &b.Picture(root, "Icons/Circle");
    SceneObject& ring = b.Fill("Counter", root.GetTransform());
    Image& fill = b.Picture(ring, "Icons/Ring", {1.f, 1.f, 1.f, 0.9f});
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    counter.counter = &fill;
    counter.icon = &b.Picture(
        b.Element("Icon", root.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {52.f, 52.f}), "");
}

void BuildStoreDisplay(SceneObject& root) {
    Builder b{root.GetEngine()};
    auto& display = root.AddComponent<StoreDisplay>();
    // A workshop stands beside its store: the store's panel sits lower and the workshop's higher,
    // both a little smaller than other panels, so the two never cover each other.
    SceneObject& window = WorldPanel(root, b, {220.f, 80.f}, 1.45f, 0.008f);
    Transform& panel = window.GetTransform().GetChild(0);
    display.window = &window;
    display.growth = BlockDisplay::Growth::Down;
    display.icon =
        &b.Picture(b.Element("Icon", panel, {0.f, 0.5f}, {0.f, 0.5f}, {10.f, 0.f}, {60.f, 60.f}), "");
    display.amount =
        &b.Label(b.Element("Amount", panel, {0.f, 0.5f}, {0.f, 0.5f}, {80.f, 0.f}, {130.f, 60.f}), "0/0",
                 40.f, Platform::Text::Alignment::Left);
}

void BuildConvertionDisplay(SceneObject& root) {
    Builder b{root.GetEngine()};
    auto& display = root.AddComponent<ConvertionDisplay>();
    SceneObject& window = WorldPanel(root, b, {260.f, 90.f}, 2.2f, 0.008f);
    Transform& panel = window.GetTransform().GetChild(0);
    display.window = &window;
    display.growth = BlockDisplay::Growth::Up;
    display.icon =
        &b.Picture(b.Element("Icon", panel, {0.f, 0.5f}, {0.f, 0.5f}, {10.f, 0.f}, {64.f, 64.f}), "");
    Image& fill = b.Picture(b.Element("Fill", panel, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {260.f, 10.f}), "",
                            {0.45f, 0.85f, 0.3f, 1.f});
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    display.fill = &fill;
    // What the paid-in resources give, beside the output's icon; the time left on a clock, its
    // share of the conversion swept over the dial and the seconds on it, so it never reads as an amount.
    display.quantity =
        &b.Label(b.Element("Quantity", panel, {0.f, 0.5f}, {0.f, 0.5f}, {80.f, 0.f}, {90.f, 60.f}), "x0",
                 36.f, Platform::Text::Alignment::Left);
    SceneObject& clock = b.Element("Clock", panel, {1.f, 0.5f}, {1.f, 0.5f}, {-8.f, 2.f}, {76.f, 76.f});
    b.Picture(clock, "Icons/Clock");
    Image& sweep = b.Picture(
        b.Element("Sweep", clock.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {60.f, 60.f}),
        "Icons/Circle", {0.95f, 0.55f, 0.15f, 0.55f});
    sweep.type = Image::Type::Filled;
    sweep.fillMethod = Image::FillMethod::Radial360;
    display.clock = &sweep;
    display.eta = &b.Label(b.Fill("Eta", clock.GetTransform()), "0", 30.f);
    display.eta->color = {0.12f, 0.08f, 0.04f, 1.f};
}

// One carried unit: a small block of the resource's mesh and material.
void BuildBagUnit(SceneObject& root) {
    SceneObject& model = root.GetEngine().CreateObject("Model", &root.GetTransform());
    model.GetTransform().SetLocalScale(glm::vec3(0.34f));
    auto& renderer = model.AddComponent<MeshRenderer>();
    renderer.castShadows = false;
    root.AddComponent<BagEntity>().meshRenderer = &renderer;
}

// The stack on the miner's back: units a little apart, bobbing gently.
void BuildBagDisplay(SceneObject& root) {
    auto& display = root.AddComponent<BagDisplay>();
    display.entitiesSpacing = 0.3f;
    display.stepHeightOffset = 0.05f;
    display.velocityEntitiesOffset = 0.015f;
    display.stepFrequency = 2.f;
    display.stepCurve = AnimationCurve({{0.f, 0.f, 0.f, 0.f}, {0.5f, 0.08f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    // A few units and the whole bag's count over them.
    display.shownLimit = 6;
    Builder b{root.GetEngine()};
    SceneObject& count = root.GetEngine().CreateObject("Count", &root.GetTransform());
    SceneObject& panel = root.GetEngine().CreateObject("Panel", &count.GetTransform());
    panel.GetTransform().SetLocalScale(glm::vec3(0.006f));
    panel.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    panel.AddComponent<RectTransform>().sizeDelta = {150.f, 76.f};
    b.Panel(panel, PanelColor);
    display.countText = &b.Label(b.Fill("Text", panel.GetTransform()), "", 52.f);
    display.countHolder = &count;
    count.SetActive(false);
}

} // namespace

void RegisterHudTemplates() {
    RegisterHudSprites();
    RegisterShopTemplates();
    ComponentTypes::Register<VerticalLayout>("VerticalLayout");
    ComponentTypes::Register<HorizontalLayout>("HorizontalLayout");
    ComponentTypes::RegisterPlain<SafeArea>("SafeArea");
    ComponentTypes::RegisterPlain<HudLayout>("HudLayout");
    ComponentTypes::RegisterPlain<RectMask>("RectMask");
    ComponentTypes::RegisterPlain<ScrollView>("ScrollView");
    ComponentTypes::Register<BagDisplay>("BagDisplay");
    ComponentTypes::Register<GameUI>("GameUI");
    ComponentTypes::Register<BattleHud>("BattleHud");
    ComponentTypes::Register<Popup>("Popup");
    ComponentTypes::Register<MessageWindow>("MessageWindow");
    ComponentTypes::Register<InventoryDisplay>("InventoryDisplay");
    ComponentTypes::Register<SettingsWindow>("SettingsWindow");
    ComponentTypes::Register<BonusCounter>("BonusCounter");
    ComponentTypes::Register<StoreDisplay>("StoreDisplay");
    ComponentTypes::Register<ConvertionDisplay>("ConvertionDisplay");
    ComponentTypes::Register<PlateDisplay>("PlateDisplay");
    ComponentTypes::Register<Shine>("Shine");
    ComponentTypes::Register<Arrow>("Arrow");
    ComponentTypes::Register<ContentImage>("ContentImage");
    ComponentTypes::RegisterPlain<EventCameraFinder>("EventCameraFinder");
    ComponentTypes::RegisterPlain<NewContentUI>("NewContentUI");
    ComponentTypes::RegisterPlain<ScrollHint>("ScrollHint");
    ComponentTypes::RegisterPlain<PointerFollow>("PointerFollow");
    ComponentTypes::RegisterPlain<TextFit>("TextFit");

    Templates::Register("HUD", BuildHud);
    Templates::Register(std::string(WorldGain::Template), BuildWorldGain);
    Templates::Register("BonusCounter", BuildBonusCounter);
    Templates::Register("StoreDisplay", BuildStoreDisplay);
    Templates::Register("ConvertionDisplay", BuildConvertionDisplay);
    Templates::Register("BagUnit", BuildBagUnit);
    Templates::Register("BagDisplay", BuildBagDisplay);
}

} // namespace Orvane
