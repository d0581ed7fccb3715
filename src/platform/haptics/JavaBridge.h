#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orvane::Platform {

// A Java object handed out by a JavaBridge; id 0 is Java's null. Whoever receives one releases it
// with JavaBridge::Release when done with it, unless it keeps it for the rest of the run.
struct JavaObject {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(JavaObject, JavaObject) = default;
};

// A Java class by its binary name ("android.os.Build$VERSION"); an empty name is no class.
struct JavaClass {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

// An argument of a Java call. Java picks overloads by type, so `long` (64-bit) and `int` (32-bit)
// stay apart: "vibrate" takes a long for its plain form and an object for an effect.
using JavaArg = std::variant<int32_t, int64_t, bool, std::string, JavaObject>;
using JavaArgs = std::vector<JavaArg>;

// The part of Java interop the game needs: static fields and methods of classes by name, methods
// of objects by name, and the release of the objects it hands out. Calls are synchronous, on the
// main thread; a failing call throws (as a Java exception would surface).
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // The app's current activity, a static of the engine's Java player class; null when the app
    // has none (yet). The caller releases it.
    virtual JavaObject CurrentActivity() = 0;
    virtual int32_t GetStaticInt(const JavaClass& cls, std::string_view field) = 0;
    // A static method returning a new object, which the caller releases.
    virtual JavaObject CallStaticObject(const JavaClass& cls, std::string_view method,
                                        const JavaArgs& args) = 0;
    // Methods of an object, by what they return. An object returned belongs to the caller.
    virtual JavaObject CallObject(JavaObject target, std::string_view method, const JavaArgs& args) = 0;
    virtual bool CallBool(JavaObject target, std::string_view method, const JavaArgs& args) = 0;
    virtual void CallVoid(JavaObject target, std::string_view method, const JavaArgs& args) = 0;
    virtual void Release(JavaObject object) = 0;
};

} // namespace Orvane::Platform
