#include "vossel/Platform/X11HotKeys.h"

#include "vossel/Shell/VirtualKeyTable.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <map>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
// Xlib defines Status as a macro, which would rename the shortcut's status type.
#undef Status

namespace vossel::X11HotKeys {

namespace {

using Shortcut = GlobalNewNoteShortcut;

constexpr unsigned relevantMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
// Num Lock (Mod2) and Caps Lock must not keep the hot key from firing.
constexpr unsigned lockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

Display *display()
{
    auto *app = qGuiApp;
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

int grabError = 0;
int recordError(Display *, XErrorEvent *event)
{
    grabError = event->error_code;
    return 0;
}

class Filter : public QAbstractNativeEventFilter
{
public:
    struct HandlerEntry
    {
        Shortcut::Handler function;
        void *userData;
    };
    struct Grab
    {
        unsigned keycode;
        unsigned modifiers;
        Shortcut::HotKeyID id;
    };

    static Filter &shared()
    {
        static Filter *filter = [] {
            auto *f = new Filter;
            QCoreApplication::instance()->installNativeEventFilter(f);
            return f;
        }();
        return *filter;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const std::uint8_t kind = event->response_type & ~0x80;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
        const unsigned mods = key->state & relevantMask;
        for (const auto &[ref, grab] : grabs) {
            if (grab.keycode != key->detail || grab.modifiers != mods)
                continue;
            Shortcut::Event hotKeyEvent;
            hotKeyEvent.kind = kind == XCB_KEY_PRESS ? Shortcut::hotKeyPressed : Shortcut::hotKeyReleased;
            hotKeyEvent.hotKeyID = grab.id;
            const auto snapshot = handlers;
            for (const auto &[handlerRef, entry] : snapshot)
                if (entry.function(&hotKeyEvent, entry.userData) == Shortcut::noErr)
                    return true;
        }
        return false;
    }

    std::map<Shortcut::Ref, HandlerEntry> handlers;
    std::map<Shortcut::Ref, Grab> grabs;
    Shortcut::Ref nextRef = 1;
};

} // namespace

unsigned xModifiers(std::uint32_t classic)
{
    unsigned mask = 0;
    if (classic & Shortcut::cmdKey)
        mask |= ControlMask;
    if (classic & Shortcut::shiftKey)
        mask |= ShiftMask;
    if (classic & Shortcut::optionKey)
        mask |= Mod1Mask;
    if (classic & Shortcut::controlKey)
        mask |= Mod4Mask;
    return mask;
}

GlobalNewNoteShortcut::RegistrationFunctions functions()
{
    Shortcut::RegistrationFunctions f;
    f.install = [](Shortcut::Handler handler, void *userData, Shortcut::Ref *ref) -> Shortcut::Status {
        if (!display())
            return Shortcut::eventInternalErr;
        Filter &filter = Filter::shared();
        const auto r = filter.nextRef++;
        filter.handlers[r] = {handler, userData};
        *ref = r;
        return Shortcut::noErr;
    };
    f.register_ = [](std::uint32_t keyCode, std::uint32_t modifiers, Shortcut::HotKeyID id, std::uint32_t,
                     Shortcut::Ref *ref) -> Shortcut::Status {
        Display *dpy = display();
        const auto entry = VirtualKeyTable::byKeyCode(std::uint16_t(keyCode));
        if (!dpy || !entry)
            return Shortcut::eventInternalErr;
        const KeyCode keycode = XKeysymToKeycode(dpy, entry->keysym);
        if (keycode == 0)
            return Shortcut::eventInternalErr;
        const unsigned mods = xModifiers(modifiers);
        const Window root = DefaultRootWindow(dpy);
        XSync(dpy, False);
        grabError = 0;
        auto *previous = XSetErrorHandler(recordError);
        for (unsigned variant : lockVariants)
            XGrabKey(dpy, keycode, mods | variant, root, True, GrabModeAsync, GrabModeAsync);
        XSync(dpy, False);
        XSetErrorHandler(previous);
        if (grabError != 0) {
            // Another client holds the combination: release what we got.
            for (unsigned variant : lockVariants)
                XUngrabKey(dpy, keycode, mods | variant, root);
            XSync(dpy, False);
            return Shortcut::eventHotKeyExistsErr;
        }
        Bool supported = False;
        XkbSetDetectableAutoRepeat(dpy, True, &supported);
        Filter &filter = Filter::shared();
        const auto r = filter.nextRef++;
        filter.grabs[r] = {keycode, mods, id};
        *ref = r;
        return Shortcut::noErr;
    };
    f.unregister = [](Shortcut::Ref ref) -> Shortcut::Status {
        Filter &filter = Filter::shared();
        const auto found = filter.grabs.find(ref);
        if (found == filter.grabs.end())
            return Shortcut::eventInternalErr;
        if (Display *dpy = display()) {
            const Window root = DefaultRootWindow(dpy);
            for (unsigned variant : lockVariants)
                XUngrabKey(dpy, found->second.keycode, found->second.modifiers | variant, root);
            XFlush(dpy);
        }
        filter.grabs.erase(found);
        return Shortcut::noErr;
    };
    f.remove = [](Shortcut::Ref ref) -> Shortcut::Status {
        return Filter::shared().handlers.erase(ref) ? Shortcut::noErr : Shortcut::eventInternalErr;
    };
    return f;
}

} // namespace vossel::X11HotKeys

namespace vossel {
GlobalNewNoteShortcut::RegistrationFunctions GlobalNewNoteShortcut::RegistrationFunctions::system()
{
    return X11HotKeys::functions();
}
} // namespace vossel
