#include "vossel/Shell/GlobalNewNoteShortcut.h"

#include <gtest/gtest.h>

using namespace vossel;
using S = GlobalNewNoteShortcut;

namespace {
// The system calls as a fake event manager that records handlers and hot keys.
struct FakeSystem
{
    S::Status installStatus = S::noErr, registerStatus = S::noErr;
    std::map<S::Ref, std::pair<S::Handler, void *>> handlers;
    std::map<S::Ref, S::HotKeyID> hotKeys;
    S::Ref next = 1;
    std::vector<std::uint32_t> options;

    S::RegistrationFunctions functions()
    {
        S::RegistrationFunctions f;
        f.install = [this](S::Handler h, void *data, S::Ref *ref) {
            if (installStatus != S::noErr)
                return installStatus;
            *ref = next++;
            handlers[*ref] = {h, data};
            return S::noErr;
        };
        f.register_ = [this](std::uint32_t, std::uint32_t, S::HotKeyID id, std::uint32_t option, S::Ref *ref) {
            options.push_back(option);
            if (registerStatus != S::noErr)
                return registerStatus;
            *ref = next++;
            hotKeys[*ref] = id;
            return S::noErr;
        };
        f.unregister = [this](S::Ref ref) { return hotKeys.erase(ref) ? S::noErr : S::eventInternalErr; };
        f.remove = [this](S::Ref ref) { return handlers.erase(ref) ? S::noErr : S::eventInternalErr; };
        return f;
    }

    // Delivers a press or release of the hot key `id` to every handler, as the system does.
    S::Status deliver(S::HotKeyID id, std::uint32_t kind)
    {
        S::Event event;
        event.kind = kind;
        event.hotKeyID = id;
        for (const auto &[ref, h] : std::map(handlers))
            if (h.first(&event, h.second) == S::noErr)
                return S::noErr;
        return S::eventNotHandledErr;
    }
};
} // namespace

TEST(GlobalNewNoteShortcut, EachInstanceRunsOnlyItsOwnActionOncePerPress)
{
    S::setNextRegistrationIDForTesting(0);
    FakeSystem system;
    int newMemo = 0, inbox = 0;
    S shortcut(45, 0x300, system.functions(), [&] { ++newMemo; });
    S other(34, 0x900, system.functions(), [&] { ++inbox; });
    ASSERT_EQ(shortcut.register_(), S::noErr);
    ASSERT_EQ(other.register_(), S::noErr);
    EXPECT_EQ(shortcut.register_(), S::noErr); // twice is harmless
    const S::HotKeyID first = shortcut.registration()->id;
    EXPECT_EQ(first.id, 1u);
    EXPECT_EQ(other.registration()->id.id, 2u);
    EXPECT_EQ(system.options, (std::vector<std::uint32_t>{1, 1}));

    EXPECT_EQ(system.deliver(first, S::hotKeyPressed), S::noErr);
    system.deliver(first, S::hotKeyPressed); // key repeat
    system.deliver(first, S::hotKeyReleased);
    system.deliver(first, S::hotKeyPressed);
    EXPECT_EQ(newMemo, 2);
    EXPECT_EQ(inbox, 0);
    EXPECT_EQ(system.deliver({S::signature, 99}, S::hotKeyPressed), S::eventNotHandledErr);

    shortcut.unregister();
    EXPECT_EQ(system.deliver(first, S::hotKeyPressed), S::eventNotHandledErr);
    EXPECT_EQ(newMemo, 2);
    EXPECT_TRUE(system.hotKeys.size() == 1 && system.handlers.size() == 1);
}

TEST(GlobalNewNoteShortcut, AFailedRegistrationLeavesNothingAndTriesAgainWithANewNumber)
{
    S::setNextRegistrationIDForTesting(0xFFFFFFFF);
    FakeSystem system;
    system.registerStatus = S::eventHotKeyExistsErr;
    S shortcut(45, 0x300, system.functions(), [] {});
    EXPECT_EQ(shortcut.register_(), S::eventHotKeyExistsErr);
    EXPECT_FALSE(shortcut.registration());
    EXPECT_TRUE(system.handlers.empty());
    system.registerStatus = S::noErr;
    EXPECT_EQ(shortcut.register_(), S::noErr);
    EXPECT_EQ(shortcut.registration()->id.id, 2u); // wrapped past 0, then the next
}

TEST(GlobalNewNoteShortcut, AReleasedShortcutUninstallsAndItsActionDoesNothing)
{
    FakeSystem system;
    int runs = 0;
    auto shortcut = std::make_unique<S>(45, 0x300, system.functions(), [&] { ++runs; });
    ASSERT_EQ(shortcut->register_(), S::noErr);
    auto registration = shortcut->registration();
    shortcut.reset();
    EXPECT_TRUE(system.hotKeys.empty() && system.handlers.empty());
    registration->action();
    EXPECT_EQ(runs, 0);
}

TEST(GlobalNewNoteShortcut, AHandlerThatCannotBeRemovedKeepsItsRegistrationAlive)
{
    FakeSystem system;
    auto functions = system.functions();
    functions.remove = [](S::Ref) { return S::eventInternalErr; };
    S shortcut(45, 0x300, functions, [] {});
    ASSERT_EQ(shortcut.register_(), S::noErr);
    auto registration = shortcut.registration();
    shortcut.unregister();
    EXPECT_NE(registration->handler, 0u);
    EXPECT_EQ(registration->retainedContext, registration);
    EXPECT_FALSE(registration->acceptsEvents);
    registration->retainedContext.reset();
}
