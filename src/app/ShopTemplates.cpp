#include "app/ShopTemplates.h"

#include "app/HudBuilder.h"
#include "app/ShopSprites.h"
#include "app/WorldMarks.h"
#include "economy/ShopManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/StackLayout.h"
#include "shop/BagShopWindow.h"
#include "shop/GunShopWindow.h"
#include "shop/PlayerShopWindow.h"
#include "shop/Shop.h"
#include "shop/ShopButton.h"
#include "shop/SkinShopWindow.h"
#include "ui/Arrow.h"
#include "ui/HudClearance.h"
#include "ui/PointerFollow.h"
#include "world/SpaceChecker.h"

#include <algorithm>
#include <string>

namespace Orvane {

using namespace Platform;
using namespace Hud;

namespace {

constexpr Color CardColor{0.24f, 0.2f, 0.3f, 1.f};
constexpr Color IconBackColor{0.12f, 0.1f, 0.16f, 1.f};
constexpr Color SelectedColor{0.4f, 0.92f, 0.45f, 1.f};
constexpr Color FocusColor{1.f, 1.f, 1.f, 0.85f};
constexpr Color CloseColor{0.85f, 0.28f, 0.25f, 1.f};
constexpr Color ChangeColor{0.55f, 0.95f, 0.55f, 1.f};
constexpr Color SignFrameColor{0.1f, 0.07f, 0.05f, 1.f};
constexpr Color SignBoardColor{0.93f, 0.86f, 0.7f, 1.f};
constexpr glm::vec2 Centre{0.5f, 0.5f};
// The largest windows, the cannons' and the skins', lay their cards out in rows of at most this
// many; where the screen is narrower the rows hold fewer and the window scrolls down, never across.
constexpr int CardsPerRow = 4;
constexpr float CardGap = 24.f, PanelPadding = 36.f;
// The close control in the box's corner, a tap's size; the title stands level with it, clear of it
// on both sides, and the cards begin under it.
constexpr float CloseInset = 16.f, TitleHeight = 104.f, TitleGap = 32.f;
const glm::vec2 CardSize{300.f, 480.f};
// The buy control grows with the card, and is never less than a tap.
constexpr float BuyHeight = 120.f;
float BuyHeightAt(float k) {
    return std::max(BuyHeight * k, TouchTarget);
}

// One card: its frames, face, picture with lock and arrow, name, change text and buy control. All
// measures are those of a card of CardSize scaled by `k`; `taller` more height goes to the change
// text, for cards that say more.
ShopButton& MakeCard(Builder& b, Transform& parent, ShopWindow& window, const std::string& name, float k,
                     float taller = 0.f, bool withChange = true) {
    const float buyHeight = BuyHeightAt(k);
    // What the buy control takes over its share of the card, the card grows by.
    glm::vec2 size = CardSize * k + glm::vec2(0.f, taller + buyHeight - BuyHeight * k);
    SceneObject& root = b.Element(name, parent, Centre, Centre, {0.f, 0.f}, size);
    auto& card = root.AddComponent<ShopButton>();
    ShopButton* self = &card;
    ShopWindow* owner = &window;

    SceneObject& focus = b.Element("Focus", root.GetTransform(), Centre, Centre, {0.f, 0.f}, size + 22.f);
    b.Panel(focus, FocusColor, ButtonRounding + 10.f);
    focus.SetActive(false);
    card.focusFrame = &focus;
    SceneObject& stroke =
        b.Element("Selection", root.GetTransform(), Centre, Centre, {0.f, 0.f}, size + 12.f);
    b.Panel(stroke, SelectedColor, ButtonRounding + 6.f);
    stroke.SetActive(false);
    card.selectionStroke = &stroke;

    SceneObject& face = b.Fill("Face", root.GetTransform());
    card.button = &b.MakeButton(face, CardColor, [self] { self->SelectClick(); });
    Transform& f = face.GetTransform();

    // Room for a name of two lines ("PICARETA DE PEDRA") above the picture.
    SceneObject& caption =
        b.Element("Caption", f, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -6.f * k}, {size.x - 16.f, 60.f * k});
    card.caption = &b.Label(caption, "", 30.f * k);

    SceneObject& back =
        b.Element("IconBack", f, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -66.f * k}, glm::vec2(176.f * k));
    b.Panel(back, IconBackColor, ButtonRounding);
    SceneObject& icon =
        b.Element("Icon", back.GetTransform(), Centre, Centre, {0.f, 0.f}, glm::vec2(150.f * k));
    card.icon = &b.Picture(icon, "", Color::White(), true);
    // Tapping the picture of an offer buys it, as the buy control does; on a small card the tap
    // reaches a little past the picture, so that it is a finger's size.
    if (150.f * k < TouchTarget) {
        auto* rect = icon.GetComponent<RectTransform>();
        rect->sizeDelta = glm::vec2(TouchTarget);
        SceneObject& picture =
            b.Element("Picture", icon.GetTransform(), Centre, Centre, {0.f, 0.f}, glm::vec2(150.f * k));
        card.icon->color = Color::Clear();
        card.icon = &b.Picture(picture, "");
    }
    auto& iconButton = icon.AddComponent<Button>();
    iconButton.onClick.Add(&icon, [owner, self] {
        if (self->CanBuy()) owner->Click();
        self->BuyClick();
    });
    card.iconButton = &iconButton;

    SceneObject& lock = b.Fill("Lock", back.GetTransform());
    b.Panel(lock, {0.f, 0.f, 0.f, 0.45f}, ButtonRounding);
    b.Picture(b.Element("Padlock", lock.GetTransform(), {1.f, 1.f}, {1.f, 1.f}, {-6.f * k, -6.f * k},
                        glm::vec2(56.f * k)),
              "Icons/Lock");
    card.lockHolder = &lock;
    SceneObject& arrow = b.Element("Arrow", back.GetTransform(), {1.f, 1.f}, {0.5f, 0.5f},
                                   {-8.f * k, -8.f * k}, glm::vec2(64.f * k));
    b.Picture(arrow, "Icons/LevelUp");
    card.arrow = &arrow;

    if (withChange) {
        SceneObject& change = b.Element("Change", f, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -250.f * k},
                                        {size.x - 20.f, 88.f * k + taller});
        card.changeText = &b.Label(change, "", 26.f * k);
        card.changeText->color = ChangeColor;
    }

    SceneObject& buy =
        b.Element("BuyButton", f, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 18.f * k}, {size.x - 40.f, buyHeight});
    card.buyButton = &b.MakeButton(buy, ButtonColor, [owner, self] {
        owner->Click();
        self->BuyClick();
    });
    // The price sits centred on the control: the icon of the first entry, then its amount; a second
    // entry, when there is one, takes the right half and the first moves over to the left.
    auto priceSlot = [&](const char* name, CurrencyEntry& slot) {
        SceneObject& entry =
            b.Element(name, buy.GetTransform(), Centre, Centre, {0.f, 0.f}, {200.f * k, 64.f * k});
        slot.holder = &entry;
        slot.icon = &b.Picture(b.Element("Icon", entry.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f},
                                         glm::vec2(56.f * k)),
                               "");
        slot.amount = &b.Label(b.Element("Amount", entry.GetTransform(), {0.f, 0.5f}, {0.f, 0.5f},
                                         {64.f * k, 0.f}, {136.f * k, 56.f * k}),
                               "0", 40.f * k, Platform::Text::Alignment::Left);
        slot.amount->color = {0.12f, 0.08f, 0.04f, 1.f};
        return &entry;
    };
    // Where a bought card's buy control was: the mark of what is on now.
    SceneObject& equipped =
        b.Element("Equipped", f, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 18.f * k}, {size.x - 40.f, buyHeight});
    b.Panel(equipped, SelectedColor, ButtonRounding);
    b.Caption(b.Fill("Text", equipped.GetTransform()), "shop.equipped", 36.f * k).color = {0.06f, 0.2f, 0.08f,
                                                                                           1.f};
    equipped.SetActive(false);
    card.equippedMark = &equipped;
    priceSlot("Price", card.currencyEntry);
    SceneObject* extra = priceSlot("Price2", card.extraEntry);
    extra->GetComponent<RectTransform>()->SetAnchoredPosition({105.f * k, 0.f});
    extra->SetActive(false);
    return card;
}

// The frame every shop window shares: a dimmed screen, the box with its title and a close
// control, the row of cards under them and a bobbing arrow the tutorial points with. The box takes
// the room's width up to `widest`; the cards wrap to it in as many rows as they need, and what does
// not fit the room's height scrolls into view, the window's edge saying so.
struct Frame {
    SceneObject* box;
    SceneObject* arrow;
    Transform* cards;
};

Frame MakeFrame(Builder& b, SceneObject& root, ShopWindow& window, const std::string& titleKey,
                float widest) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 1.f};
    rect.sizeDelta = {0.f, 0.f};
    SceneObject& dim = b.Fill("Window", root.GetTransform());
    window.window = &dim;
    SceneObject& box = ModalBox(b, dim, {widest, widest});
    window.panel = &box;
    auto& column = box.AddComponent<VerticalLayout>();
    column.padding = PanelPadding;
    column.spacing = TitleGap;
    column.fit = true;
    // Level with the close control and clear of it on either side, whatever the box's width.
    constexpr float CloseSize = TouchTarget;
    SceneObject& heading =
        b.Element("Title", box.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, TitleHeight});
    auto* headingRect = heading.GetComponent<RectTransform>();
    headingRect->anchorMin.x = 0.f;
    headingRect->anchorMax.x = 1.f;
    headingRect->sizeDelta.x = -2.f * (CloseInset + CloseSize + 8.f);
    b.Caption(heading, titleKey, 56.f);
    SceneObject& cards =
        b.Element("Cards", box.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    auto& row = cards.AddComponent<HorizontalLayout>();
    row.spacing = CardGap;
    row.fit = true;
    row.centreLines = true;
    ScrollView& scroll = ModalScroll(box);
    scroll.widest = widest;
    scroll.flow = &row;
    ShopWindow* owner = &window;
    // In the box's corner, where a close control is looked for, and wholly inside it: a box as wide
    // as an upright phone would otherwise push the control against the screen's edge. It stays in
    // the corner of what shows when the box is larger than the screen and scrolls.
    SceneObject& close = b.Element("CloseButton", ModalFrame(box), {1.f, 1.f}, {1.f, 1.f},
                                   {-CloseInset, -CloseInset}, glm::vec2(CloseSize));
    b.MakeButton(close, CloseColor, [owner] { owner->Close(); }).Owner().GetComponent<Image>()->cornerRadius =
        CloseSize * 0.5f;
    b.Picture(
        b.Element("Icon", close.GetTransform(), Centre, Centre, {0.f, 0.f}, glm::vec2(CloseSize * 0.6f)),
        "Icons/Close");
    // Under the box, at the card it points at (the middle until one is named).
    SceneObject& pointer =
        b.Element("TutorialPointer", ModalFrame(box), {0.5f, 0.f}, Centre, {0.f, 0.f}, {0.f, 0.f});
    SceneObject& arrow =
        b.Element("TutorialArrow", pointer.GetTransform(), Centre, Centre, {0.f, -40.f}, {110.f, 110.f});
    b.Picture(arrow, "Icons/PointUp");
    arrow.AddComponent<Arrow>().offset = {0.f, 24.f, 0.f};
    arrow.SetActive(false);
    dim.SetActive(false);
    return {&box, &arrow, &cards.GetTransform()};
}

// The width of a box that holds `count` cards side by side, up to a row's worth.
float RowWidth(int count, glm::vec2 card) {
    const int columns = std::max(1, std::min(count, CardsPerRow));
    return static_cast<float>(columns) * card.x + static_cast<float>(columns - 1) * CardGap +
           PanelPadding * 2.f;
}

// A line of the row is as tall as the cards it holds.
void FitRow(Frame& frame, const ShopButton& card) {
    frame.cards->Owner().GetComponent<RectTransform>()->sizeDelta =
        card.GetComponent<RectTransform>()->sizeDelta;
}

// The arrow follows the card it points at: under the box while the card is in its lowest row, else
// under the card, over the row below it.
void PointAt(Frame& frame, ShopButton& card) {
    SceneObject& pointer = frame.arrow->GetTransform().Parent()->Owner();
    auto& follow = pointer.AddComponent<PointerFollow>();
    follow.target = card.GetComponent<RectTransform>();
    follow.gap = PanelPadding;
}

// One big card for the next level of a levelled item.
constexpr float LevelCardScale = 1.3f, LevelBoxWidth = 720.f;

// The window of a levelled item: one big card for its next level.
template <class W>
Frame LevelWindow(SceneObject& root, const std::string& titleKey, Ref<ShopButton> W::*button) {
    Builder b{root.GetEngine()};
    auto& window = root.AddComponent<W>();
    // Wide enough for the title to keep clear of the close control.
    const float widest = std::max(RowWidth(1, CardSize * LevelCardScale), LevelBoxWidth);
    Frame frame = MakeFrame(b, root, window, titleKey, widest);
    window.*button = &MakeCard(b, *frame.cards, window, "Card", LevelCardScale);
    FitRow(frame, *(window.*button));
    return frame;
}

void BuildPlayerShopWindow(SceneObject& root) {
    Frame frame = LevelWindow(root, "shop.title.pickaxe", &PlayerShopWindow::pickaxeButton);
    // Pointing at the buy control from below the box.
    root.GetComponent<PlayerShopWindow>()->tutorialArrow = frame.arrow;
}

void BuildBagShopWindow(SceneObject& root) {
    LevelWindow(root, "shop.title.bag", &BagShopWindow::bagButton);
}

// As many cards as the catalogue lists, up to what the saved state can own.
int CatalogueCount(int listed, int most) {
    return std::clamp(listed, 0, most);
}

void BuildGunShopWindow(SceneObject& root) {
    Builder b{root.GetEngine()};
    auto& window = root.AddComponent<GunShopWindow>();
    auto shop = ShopManager::Instance();
    int count = CatalogueCount(shop ? shop->MaxGunItems() : 0, 6);
    // A cannon's card tells three figures, each of which may take two lines, in every language.
    constexpr float Taller = 80.f;
    const glm::vec2 card = CardSize + glm::vec2(0.f, Taller);
    Frame frame = MakeFrame(b, root, window, "shop.title.cannons", RowWidth(count, card));
    for (int i = 0; i < count; ++i)
        window.gunButtons.push_back(
            &MakeCard(b, *frame.cards, window, "Card" + std::to_string(i), 1.f, Taller));
    // Under the first cannon's card.
    if (count > 0) {
        FitRow(frame, *window.gunButtons.front());
        PointAt(frame, *window.gunButtons.front());
    }
    window.tutorialArrow.push_back(frame.arrow);
}

void BuildSkinShopWindow(SceneObject& root) {
    Builder b{root.GetEngine()};
    auto& window = root.AddComponent<SkinShopWindow>();
    auto shop = ShopManager::Instance();
    int count = CatalogueCount(shop ? shop->MaxSkinItems() : 0, 8);
    // Two rows of four on a wide screen. A look changes nothing a card must tell, so its card has
    // no room for a change and is the shorter for it.
    constexpr float k = 0.78f, NoChange = -88.f * k;
    const glm::vec2 card = CardSize * k;
    Frame frame = MakeFrame(b, root, window, "shop.title.skins", RowWidth(count, card));
    for (int i = 0; i < count; ++i)
        window.skinButtons.push_back(
            &MakeCard(b, *frame.cards, window, "Card" + std::to_string(i), k, NoChange, false));
    if (count > 0) FitRow(frame, *window.skinButtons.front());
}

// Where the counter stands, east of the pad's centre; the zone reaches a little past it.
constexpr float CounterX = 0.95f;

// A shop on the mine floor: a pad that opens the window, a counter with the shop's sign, and the
// attention marker over it.
void BuildShop(SceneObject& root, Shop::ShopType type, const std::string& sign, const std::string& material) {
    Builder b{root.GetEngine()};
    auto& shop = root.AddComponent<Shop>();
    shop.shopType = type;
    // The miner's body entering this volume starts the search of the zone's box.
    auto& volume = root.AddComponent<BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize({2.2f, 2.f, 2.2f});
    volume.SetCenter({0.f, 1.f, 0.f});
    auto& checker = root.AddComponent<SpaceChecker>();
    checker.triggerZone = &volume;
    shop.spaceChecker = &checker;

    SceneObject& pad = b.engine.CreateObject("Pad", &root.GetTransform());
    pad.GetTransform().SetLocalPosition({0.f, 0.015f, 0.f});
    // The built-in plane is 10 units a side.
    pad.GetTransform().SetLocalScale({0.22f, 1.f, 0.22f});
    auto& padModel = pad.AddComponent<MeshRenderer>();
    padModel.mesh = "Plane";
    padModel.material = material;
    padModel.castShadows = false;

    // The counter at the pad's east side: the miner walks up to it and stops in the zone.
    SceneObject& counter = b.engine.CreateObject("Counter", &root.GetTransform());
    counter.GetTransform().SetLocalPosition({CounterX, 0.f, 0.f});
    auto& top = counter.AddComponent<BoxCollider>();
    // As long as the pad, so that two shops side by side leave no gap to slip into.
    top.SetSize({0.4f, 1.1f, 2.2f});
    top.SetCenter({0.f, 0.55f, 0.f});
    SceneObject& body = b.engine.CreateObject("Model", &counter.GetTransform());
    body.GetTransform().SetLocalPosition({0.f, 0.55f, 0.f});
    body.GetTransform().SetLocalScale({0.4f, 1.1f, 2.2f});
    auto& bodyModel = body.AddComponent<MeshRenderer>();
    bodyModel.mesh = "BevelledCube";
    bodyModel.material = material;

    // The sign stands on the counter, leaning back towards the camera.
    // A painted board in a dark frame, unlike the HUD's panels and outlined as the marks are, kept
    // clear of the HUD a little way off the counter (and out of sight when it cannot be).
    SceneObject& signPanel = WorldPanel(root, b, {124.f, 124.f});
    signPanel.GetTransform().SetLocalPosition({CounterX, 1.9f, 0.f});
    signPanel.GetTransform().SetLocalEulerAngles({55.f, 0.f, 0.f});
    Transform& frame = signPanel.GetTransform().GetChild(0);
    frame.Owner().GetComponent<Image>()->color = SignFrameColor;
    SceneObject& board = b.Element("Board", frame, Centre, Centre, {0.f, 0.f}, {108.f, 108.f});
    b.Panel(board, SignBoardColor, ButtonRounding - 4.f);
    b.Picture(b.Element("Icon", board.GetTransform(), Centre, Centre, {0.f, 0.f}, {92.f, 92.f}), sign);
    auto& clearance = signPanel.AddComponent<HudClearance>();
    clearance.halfWidth = 0.62f;
    clearance.below = clearance.above = 0.55f;
    clearance.mostAway = 1.f;
    clearance.shown = &frame.Owner();

    shop.attention = &WorldMarks::MakeAttention(root, {CounterX, 3.5f, 0.f});
}

} // namespace

void RegisterShopTemplates() {
    RegisterShopSprites();
    ComponentTypes::Register<ShopButton>("ShopButton");
    ComponentTypes::Register<PlayerShopWindow>("PlayerShopWindow");
    ComponentTypes::Register<BagShopWindow>("BagShopWindow");
    ComponentTypes::Register<GunShopWindow>("GunShopWindow");
    ComponentTypes::Register<SkinShopWindow>("SkinShopWindow");
    ComponentTypes::Register<Shop>("Shop");

    // Each shop's colour on the floor, lit like the floor around it.
    Material::Create("ShopPad.Pickaxe", {0.72f, 0.46f, 0.2f, 1.f});
    Material::Create("ShopPad.Bag", {0.26f, 0.48f, 0.66f, 1.f});
    Material::Create("ShopPad.Gun", {0.66f, 0.26f, 0.22f, 1.f});
    Material::Create("ShopPad.Skin", {0.5f, 0.32f, 0.64f, 1.f});

    Templates::Register("PlayerShopWindow", BuildPlayerShopWindow);
    Templates::Register("BagShopWindow", BuildBagShopWindow);
    Templates::Register("GunShopWindow", BuildGunShopWindow);
    Templates::Register("SkinShopWindow", BuildSkinShopWindow);
    Templates::Register("PickaxeShop", [](SceneObject& root) {
        BuildShop(root, Shop::ShopType::Pickaxe, "Icons/Pickaxe", "ShopPad.Pickaxe");
    });
    Templates::Register("BagShop", [](SceneObject& root) {
        BuildShop(root, Shop::ShopType::Bag, "Icons/Bag", "ShopPad.Bag");
    });
    Templates::Register(
        "GunShop", [](SceneObject& root) { BuildShop(root, Shop::ShopType::Gun, "Gun1", "ShopPad.Gun"); });
    Templates::Register("SkinShop", [](SceneObject& root) {
        BuildShop(root, Shop::ShopType::Skin, "Skin1", "ShopPad.Skin");
    });
}

} // namespace Orvane
