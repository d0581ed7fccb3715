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
#include "shop/BagShopWindow.h"
#include "shop/GunShopWindow.h"
#include "shop/PlayerShopWindow.h"
#include "shop/Shop.h"
#include "shop/ShopButton.h"
#include "shop/SkinShopWindow.h"
#include "ui/Arrow.h"
#include "ui/HudClearance.h"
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
// The largest windows, the cannons' and the skins', lay their cards out in rows of this many.
constexpr int CardsPerRow = 4;
constexpr float CardGap = 24.f, TitleHeight = 110.f, PanelPadding = 36.f;
const glm::vec2 CardSize{300.f, 480.f};
// The buy control is a tap's height on the largest card, and most of one on the smallest.
constexpr float BuyHeight = 120.f;

// One card: its frames, face, picture with lock and arrow, name, change text and buy control. All
// measures are those of a card of CardSize scaled by `k`; `taller` more height goes to the change
// text, for cards that say more.
ShopButton& MakeCard(Builder& b, Transform& parent, ShopWindow& window, const std::string& name,
                     glm::vec2 position, float k, float taller = 0.f) {
    glm::vec2 size = CardSize * k + glm::vec2(0.f, taller);
    SceneObject& root = b.Element(name, parent, Centre, Centre, position, size);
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
    // Tapping the picture of an offer buys it, as the buy control does.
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

    SceneObject& change = b.Element("Change", f, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -250.f * k},
                                    {size.x - 20.f, 88.f * k + taller});
    card.changeText = &b.Label(change, "", 26.f * k);
    card.changeText->color = ChangeColor;

    SceneObject& buy =
        b.Element("BuyButton", f, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 18.f * k}, {size.x - 40.f, BuyHeight * k});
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
        b.Element("Equipped", f, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 18.f * k}, {size.x - 40.f, BuyHeight * k});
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
// control, and a bobbing arrow the tutorial points with.
struct Frame {
    SceneObject* box;
    SceneObject* arrow;
};

Frame MakeFrame(Builder& b, SceneObject& root, ShopWindow& window, const std::string& titleKey,
                glm::vec2 boxSize) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 1.f};
    rect.sizeDelta = {0.f, 0.f};
    SceneObject& dim = b.Fill("Window", root.GetTransform());
    window.window = &dim;
    SceneObject& box = ModalBox(b, dim, boxSize);
    window.panel = &box;
    SceneObject& heading = b.Element("Title", box.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -22.f},
                                     {boxSize.x - 260.f, 70.f});
    b.Caption(heading, titleKey, 56.f);
    ShopWindow* owner = &window;
    // In the box's corner, where a close control is looked for, and wholly inside it: a box as wide
    // as an upright phone would otherwise push the control against the screen's edge. It stays in
    // the corner of what shows when the box is larger than the screen and scrolls.
    SceneObject& close =
        b.Element("CloseButton", ModalFrame(box), {1.f, 1.f}, {1.f, 1.f}, {-16.f, -16.f}, {112.f, 112.f});
    b.MakeButton(close, CloseColor, [owner] { owner->Close(); }).Owner().GetComponent<Image>()->cornerRadius =
        56.f;
    b.Picture(b.Element("Icon", close.GetTransform(), Centre, Centre, {0.f, 0.f}, {64.f, 64.f}),
              "Icons/Close");
    SceneObject& arrow =
        b.Element("TutorialArrow", ModalFrame(box), {0.5f, 0.f}, Centre, {0.f, 0.f}, {110.f, 110.f});
    b.Picture(arrow, "Icons/PointUp");
    arrow.SetActive(false);
    dim.SetActive(false);
    return {&box, &arrow};
}

// Cards in rows of CardsPerRow, centred in the box under its title.
glm::vec2 CardPosition(int i, int count, glm::vec2 card, glm::vec2 box) {
    int columns = std::min(count, CardsPerRow);
    int rows = (count + CardsPerRow - 1) / CardsPerRow;
    int row = i / CardsPerRow, column = i % CardsPerRow;
    int inRow = std::min(columns, count - row * CardsPerRow);
    float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * (card.x + CardGap);
    float gridHeight = static_cast<float>(rows) * card.y + static_cast<float>(rows - 1) * CardGap;
    float top = box.y * 0.5f - TitleHeight - (box.y - TitleHeight - PanelPadding * 2.f - gridHeight) * 0.5f -
                PanelPadding;
    float y = top - card.y * 0.5f - static_cast<float>(row) * (card.y + CardGap);
    return {x, y};
}

glm::vec2 GridBox(int count, glm::vec2 card) {
    int columns = std::max(1, std::min(count, CardsPerRow));
    int rows = std::max(1, (count + CardsPerRow - 1) / CardsPerRow);
    return {static_cast<float>(columns) * card.x + static_cast<float>(columns - 1) * CardGap +
                PanelPadding * 2.f,
            TitleHeight + static_cast<float>(rows) * card.y + static_cast<float>(rows - 1) * CardGap +
                PanelPadding * 2.f};
}

// One big card for the next level of a levelled item.
constexpr float LevelCardScale = 1.3f, LevelBoxWidth = 660.f;

// The window of a levelled item: one big card for its next level.
template <class W>
Frame LevelWindow(SceneObject& root, const std::string& titleKey, Ref<ShopButton> W::*button) {
    Builder b{root.GetEngine()};
    auto& window = root.AddComponent<W>();
    glm::vec2 card = CardSize * LevelCardScale;
    glm::vec2 box = GridBox(1, card);
    // Wide enough for the title to keep clear of the close control.
    box.x = std::max(box.x, LevelBoxWidth);
    Frame frame = MakeFrame(b, root, window, titleKey, box);
    window.*button = &MakeCard(b, frame.box->GetTransform(), window, "Card", CardPosition(0, 1, card, box),
                               LevelCardScale);
    return frame;
}

void BuildPlayerShopWindow(SceneObject& root) {
    Frame frame = LevelWindow(root, "shop.title.pickaxe", &PlayerShopWindow::pickaxeButton);
    // Pointing at the buy control from below the box.
    frame.arrow->GetComponent<RectTransform>()->SetAnchoredPosition({0.f, -40.f});
    frame.arrow->AddComponent<Arrow>().offset = {0.f, 24.f, 0.f};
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
    glm::vec2 card = CardSize + glm::vec2(0.f, Taller);
    glm::vec2 box = GridBox(count, card);
    Frame frame = MakeFrame(b, root, window, "shop.title.cannons", box);
    for (int i = 0; i < count; ++i)
        window.gunButtons.push_back(&MakeCard(b, frame.box->GetTransform(), window,
                                              "Card" + std::to_string(i), CardPosition(i, count, card, box),
                                              1.f, Taller));
    // Under the first cannon's card.
    if (count > 0) {
        glm::vec2 first = CardPosition(0, count, card, box);
        frame.arrow->GetComponent<RectTransform>()->SetAnchoredPosition({first.x, -40.f});
    }
    frame.arrow->AddComponent<Arrow>().offset = {0.f, 24.f, 0.f};
    window.tutorialArrow.push_back(frame.arrow);
}

void BuildSkinShopWindow(SceneObject& root) {
    Builder b{root.GetEngine()};
    auto& window = root.AddComponent<SkinShopWindow>();
    auto shop = ShopManager::Instance();
    int count = CatalogueCount(shop ? shop->MaxSkinItems() : 0, 8);
    // Two rows of four, within the 1080 units that every screen has across.
    constexpr float k = 0.78f;
    glm::vec2 card = CardSize * k;
    glm::vec2 box = GridBox(count, card);
    MakeFrame(b, root, window, "shop.title.skins", box);
    Transform& boxT = window.panel->GetTransform();
    for (int i = 0; i < count; ++i)
        window.skinButtons.push_back(
            &MakeCard(b, boxT, window, "Card" + std::to_string(i), CardPosition(i, count, card, box), k));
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
