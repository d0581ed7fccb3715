/*
 * Lets tests check the order in which the engine calls component hooks. Recorders on several
 * objects can share one journal, so entries from different objects interleave in true call order,
 * and a filter then strips the repeating ones.
 */
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <string>
#include <vector>

namespace Orvane::Testing {

// Writes "name.Hook" into a shared journal for every hook it receives.
class HookRecorder : public Platform::Component {
public:
    explicit HookRecorder(std::vector<std::string>& journal, std::string label = {})
        : journal(journal), label(std::move(label)) {}

    // Held by reference: the journal must outlive the component, because OnDestroy still writes to
    // it.
    std::vector<std::string>& journal;
    std::string label;
    int updates = 0;
    int fixedSteps = 0;

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override {
        ++updates;
        Note("OnUpdate");
    }
    void OnFixedStep() override {
        ++fixedSteps;
        Note("OnFixedStep");
    }
    void OnAfterUpdate() override { Note("OnAfterUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnFocusChanged(bool focused) override { Note(focused ? "OnFocus(true)" : "OnFocus(false)"); }
    void OnQuit() override { Note("OnQuit"); }

private:
    // The object's name is read at each call, so without a label a renamed object shows its new
    // name from then on.
    void Note(const char* hook) { journal.push_back((label.empty() ? Name() : label) + "." + hook); }
};

// The journal without the per-frame entries, to read set-up and tear-down order.
inline std::vector<std::string> LifecycleOnly(const std::vector<std::string>& journal) {
    std::vector<std::string> out;
    // Searching for "Update" also drops "OnAfterUpdate", so two searches cover three hooks.
    for (const auto& e : journal)
        if (e.find("Update") == std::string::npos && e.find("FixedStep") == std::string::npos)
            out.push_back(e);
    return out;
}

} // namespace Orvane::Testing
