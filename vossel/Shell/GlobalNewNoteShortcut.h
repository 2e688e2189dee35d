#pragma once

#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vossel {

// One system-wide hot key: a key code, a modifier mask, an action and the registration
// bookkeeping. Knows nothing of memos; the delegate owns the new-memo instance and the inbox
// makes its own. Main thread only.
//
// Key codes and modifier masks are the classic virtual ones (N = 45; command 0x100, shift
// 0x200, option 0x800, control 0x1000), shared with the editor's key table, so stored and
// compared values are the same on every system; the system functions translate them.
class GlobalNewNoteShortcut
{
public:
    using Status = std::int32_t;
    static constexpr Status noErr = 0;
    static constexpr Status eventInternalErr = -9868;
    static constexpr Status eventNotHandledErr = -9874;
    static constexpr Status eventHotKeyExistsErr = -9878;

    static constexpr std::uint32_t cmdKey = 0x100, shiftKey = 0x200, optionKey = 0x800, controlKey = 0x1000;
    // The application's signature in every registration id.
    static constexpr std::uint32_t signature = 0x56534c4c; // "VSLL"
    static constexpr std::uint32_t keyboardClass = 0x6b657962; // 'keyb'
    static constexpr std::uint32_t hotKeyPressed = 5, hotKeyReleased = 6;

    struct HotKeyID
    {
        std::uint32_t signature = 0;
        std::uint32_t id = 0;
        friend bool operator==(const HotKeyID &, const HotKeyID &) = default;
    };
    // What the system hands the handler: the event class and kind, and the id of the hot key
    // it is about (none when it cannot be read).
    struct Event
    {
        std::uint32_t eventClass = keyboardClass;
        std::uint32_t kind = hotKeyPressed;
        std::optional<HotKeyID> hotKeyID;
    };
    using Handler = Status (*)(const Event *event, void *userData);
    using Ref = std::uintptr_t; // 0 = none

    // The four system calls, replaceable so that the registration logic runs without the
    // system.
    struct RegistrationFunctions
    {
        std::function<Status(Handler, void *userData, Ref *handlerRef)> install;
        std::function<Status(std::uint32_t keyCode, std::uint32_t modifiers, HotKeyID, std::uint32_t options,
                             Ref *hotKeyRef)>
            register_;
        std::function<Status(Ref hotKeyRef)> unregister;
        std::function<Status(Ref handlerRef)> remove;

        // Grabs the key on the X server (with the Num Lock and Caps Lock variants); any other
        // windowing system refuses with a non-zero status.
        static RegistrationFunctions system();
    };

    class Registration
    {
    public:
        HotKeyID id;
        std::uint32_t keyCode = 0, modifiers = 0;
        RegistrationFunctions functions;
        std::function<void()> action;
        Ref handler = 0;
        Ref hotKey = 0;
        std::shared_ptr<Registration> retainedContext;
        bool acceptsEvents = false;
        bool pressed = false;

        Status install(const std::shared_ptr<Registration> &self);
        void uninstall();
        Status handle(const Event *event);
    };

    GlobalNewNoteShortcut(std::uint32_t keyCode, std::uint32_t modifiers, RegistrationFunctions functions,
                          std::function<void()> action);
    ~GlobalNewNoteShortcut();
    GlobalNewNoteShortcut(const GlobalNewNoteShortcut &) = delete;
    GlobalNewNoteShortcut &operator=(const GlobalNewNoteShortcut &) = delete;

    // 0 when the hot key is active (also when it already was).
    Status register_();
    void unregister();

    const std::shared_ptr<Registration> &registration() const { return m_registration; }
    std::uint32_t keyCode() const { return m_keyCode; }
    std::uint32_t modifiers() const { return m_modifiers; }

    // The plain function the system calls; its user data is the registration.
    static Status hotKeyEventHandler(const Event *event, void *userData);
    // Process-wide counter; the next registration takes it plus one, skipping 0.
    static std::uint32_t takeNextRegistrationID();
    static void setNextRegistrationIDForTesting(std::uint32_t value);

    std::function<void()> action;

private:
    std::uint32_t m_keyCode;
    std::uint32_t m_modifiers;
    RegistrationFunctions m_functions;
    std::shared_ptr<Registration> m_registration;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vossel
