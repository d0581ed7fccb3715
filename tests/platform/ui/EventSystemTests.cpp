/*
 * Drives pointer presses, moves and releases through the event system and checks which element
 * receives them. Most tests place elements on a canvas of 1920 by 1080, where one canvas unit is
 * one pixel, and inject one pointer state per frame. Recorders write the events they get into a
 * shared log, which is compared as an ordered list; buttons and toggles are checked through their
 * callbacks instead. The last test builds its elements from level JSON on a smaller screen, to
 * cover loading, layout and routing together.
 */
#include "TestWorld.h"
#include "platform/ui/EventSystem.h"

#include "app/GameRegistry.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Orvane::Platform {
namespace {

using Testing::UiTestWorld;

// Writes down every pointer event it receives, with its object's name.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    // Belongs to the test and must be set before the first event arrives, since Write uses it
    // without a check.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }
    void OnBeginDrag(const PointerEventData&) override { Write("begin"); }
    // The fraction of x is cut off, so a position of 230 is logged as "drag 230".
    void OnDrag(const PointerEventData& e) override { Write("drag " + std::to_string(int(e.position.x))); }
    void OnEndDrag(const PointerEventData&) override { Write("end"); }

private:
    void Write(const std::string& what) { log->push_back(Name() + " " + what); }
};

struct Routing : ::testing::Test {
    UiTestWorld world;
    std::vector<std::string> log;

    // Gives the element a recorder that writes to this test's log, so events of different elements
    // appear in one list in the order they came.
    SceneObject& Recorded(const std::string& name, glm::vec2 position, glm::vec2 size,
                          SceneObject* parent = nullptr) {
        SceneObject& o = world.Element(name, position, size, parent);
        o.AddComponent<PointerRecorder>().log = &log;
        return o;
    }
    // Takes two frames, one for the press and one for the release, so the routing sees both
    // states.
    void Tap(glm::vec2 p) {
        world.Pointer(p, true);
        world.Pointer(p, false);
    }
};

TEST_F(Routing, ThePressGoesToTheTopmostElementUnderThePointer) {
    // Positions are centres here: Back spans 0 to 200 on both axes and Front 100 to 200, so the
    // point (160, 160) lies in both.
    Recorded("Back", {100, 100}, {200, 200});
    SceneObject& front = Recorded("Front", {150, 150}, {100, 100});

    Tap({160, 160});
    EXPECT_EQ(log, (std::vector<std::string>{"Front down", "Front up", "Front click"}));

    // An element that is no raycast target lets the pointer through to what lies below.
    log.clear();
    front.GetComponent<Image>()->raycastTarget = false;
    Tap({160, 160});
    EXPECT_EQ(log, (std::vector<std::string>{"Back down", "Back up", "Back click"}));

    log.clear();
    Tap({500, 500});
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, EventsBubbleFromADecorationToItsHandlingParent) {
    SceneObject& button = Recorded("Button", {300, 300}, {200, 100});
    // Its position counts from the button's bottom left corner at (200, 250), which puts its
    // centre at (300, 300), right where the tap lands.
    world.Element("Label", {100, 50}, {150, 50}, &button); // drawn on top, handles nothing
    Tap({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"Button down", "Button up", "Button click"}));
    auto hits = world.events.RaycastAll({300, 300});
    // The hit list runs from the topmost element down and includes the label although it handles
    // nothing. The search for a handler climbs to the parent only afterwards.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->Name(), "Label");
}

TEST_F(Routing, ADragBeginsPastTheThresholdAndEndsOnReleaseWithoutAClick) {
    Recorded("Stick", {200, 200}, {300, 300});
    // The stick spans 50 to 350 in x. A move of 5 pixels stays a press and one of 30 starts the
    // drag, with the begin and the first drag event in the same frame. At 600 the pointer is well
    // outside, but the element that took the press keeps getting the events.
    world.Pointer({200, 200}, true);
    world.Pointer({205, 200}, true); // within the threshold: still a press
    world.Pointer({230, 200}, true);
    world.Pointer({230, 200}, true); // held still: no drag event
    world.Pointer({600, 200}, true); // leaving the element keeps the drag on it
    world.Pointer({600, 200}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"Stick down", "Stick begin", "Stick drag 230", "Stick drag 600",
                                             "Stick up", "Stick end"}));
}

TEST_F(Routing, AClickNeedsTheReleaseOnTheSameElement) {
    Recorded("A", {100, 100}, {100, 100});
    Recorded("B", {400, 100}, {100, 100});
    // The move of 300 pixels stays below this threshold, so no drag begins and the missing click
    // is due to the release over B alone. A still gets its "up" because it took the press.
    world.events.dragThreshold = 1000.f;
    world.Pointer({100, 100}, true);
    world.Pointer({400, 100}, true);
    world.Pointer({400, 100}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up"}));
}

TEST_F(Routing, CanvasOrderAndGroupsDecideWhatTakesThePointer) {
    Recorded("Hud", {100, 100}, {100, 100});
    SceneObject& popupCanvas = world.engine.CreateObject("Popups");
    popupCanvas.AddComponent<Canvas>().sortingOrder = 1;
    SceneObject& popup = Recorded("Popup", {100, 100}, {100, 100}, &popupCanvas);
    // Popup covers the same square and was created later, but the higher sorting order of its
    // rival's canvas decides.
    world.canvasObject->GetComponent<Canvas>()->sortingOrder = 2;
    Tap({100, 100});
    EXPECT_EQ(log.front(), "Hud down");

    log.clear();
    world.canvasObject->GetComponent<Canvas>()->SetEnabled(false); // a hidden HUD takes nothing
    Tap({100, 100});
    EXPECT_EQ(log.front(), "Popup down");

    log.clear();
    // With the first canvas still disabled, Popup was the last element able to take the pointer,
    // so the log stays empty.
    popup.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap({100, 100});
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, ButtonsAndTogglesAnswerClicksOnlyWhileInteractable) {
    SceneObject& b = world.Element("Buy", {100, 100}, {100, 100});
    auto& button = b.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(static_cast<const void*>(this), std::function<void()>([&] { ++clicks; }));
    SceneObject& t = world.Element("Sound", {400, 100}, {100, 100});
    auto& toggle = t.AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle.onValueChanged.Add(static_cast<const void*>(this),
                              std::function<void(bool)>([&](bool on) { changes.push_back(on); }));

    Tap({100, 100});
    Tap({400, 100});
    Tap({400, 100});
    EXPECT_EQ(clicks, 1);
    // The toggle starts switched on, so the first tap reports false and the second true.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    button.interactable = false;
    Tap({100, 100});
    // The button is blocked by its own flag, the toggle by a group on its object. Both counts must
    // stay as they were after the first taps.
    button.interactable = true;
    t.AddComponent<CanvasGroup>().interactable = false;
    Tap({400, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Routing, ScriptedClicksAndPointerStepsReachTheButtons) {
    SceneObject& b = world.Element("Settings", {960, 540}, {200, 100});
    auto& button = b.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(static_cast<const void*>(this), std::function<void()>([&] { ++clicks; }));

    EXPECT_TRUE(Selectable::ClickNamed("Settings"));
    // The result tells whether a click was delivered: false for a name that does not exist and,
    // below, for an object that is inactive.
    EXPECT_FALSE(Selectable::ClickNamed("Rate"));
    b.SetActive(false);
    EXPECT_FALSE(Selectable::ClickNamed("Settings"));
    b.SetActive(true);
    EXPECT_EQ(clicks, 1);

    // Pointer steps go through the same routing as a mouse (the script injects before routing).
    world.engine.RemoveSystem(world.events);
    ScriptPlayer script(world.engine, ScriptPlayer::Parse(Json::parse(R"([
        {"at": 2, "pointer": [0.5, 0.5], "down": true},
        {"at": 3, "pointer": [0.5, 0.5], "down": false}])")));
    world.engine.AddSystem(world.events);
    world.Frames(5);
    EXPECT_EQ(clicks, 2);
}

using LevelUi = Orvane::Testing::WorldTest;

TEST_F(LevelUi, ElementsFromALevelFileLayOutAndTakeThePointer) {
    EventSystem events(engine);
    // At a height of 720 the canvas scale is 720 / 1080 = 2/3, so the button of 120 units is 80
    // pixels wide and its margin of 20 units about 13.3 pixels.
    engine.GetInput().SetScreenSize(1280, 720);
    engine.Scenes().LoadSceneFromJson(Json::parse(R"({"objects": [
        {"name": "Hud", "components": {"Canvas": {}}, "children": [
            {"name": "Settings", "components": {
                "RectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                  "anchoredPosition": [-20, -20], "sizeDelta": [120, 120]},
                "Image": {"sprite": "Gear"}, "Button": {}}},
            {"name": "Price", "components": {"RectTransform": {}, "Text": {"text": "<color=red>5</color>"}}}]}]})"),
                                      0, "level");
    Frames(1);
    SceneObject* settings = engine.Find("Settings");
    ASSERT_NE(settings, nullptr);
    Rect r = settings->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.XMax(), 1280 - 20 * 2.f / 3, 1e-3f);
    EXPECT_NEAR(r.YMax(), 720 - 20 * 2.f / 3, 1e-3f);
    EXPECT_NEAR(r.width, 80, 1e-3f);

    int clicks = 0;
    settings->GetComponent<Button>()->onClick.Add(static_cast<const void*>(&events),
                                                  std::function<void()>([&] { ++clicks; }));
    // The press and the release need a frame each, as a click is made of both.
    for (bool down : {true, false}) {
        engine.GetInput().InjectPointer(r.Center(), down);
        Frames(1);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine.Find("Price")->GetComponent<Text>()->PlainText(), "5");
}

} // namespace
} // namespace Orvane::Platform
