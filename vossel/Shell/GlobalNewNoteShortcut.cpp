#include "vossel/Shell/GlobalNewNoteShortcut.h"

#include <QCoreApplication>
#include <QThread>

namespace vossel {

namespace {
std::uint32_t nextRegistrationID = 0;

bool onMainThread()
{
    auto *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
} // namespace

std::uint32_t GlobalNewNoteShortcut::takeNextRegistrationID()
{
    ++nextRegistrationID;
    if (nextRegistrationID == 0)
        ++nextRegistrationID;
    return nextRegistrationID;
}

void GlobalNewNoteShortcut::setNextRegistrationIDForTesting(std::uint32_t value)
{
    nextRegistrationID = value;
}

GlobalNewNoteShortcut::GlobalNewNoteShortcut(std::uint32_t keyCode, std::uint32_t modifiers,
                                             RegistrationFunctions functions, std::function<void()> action)
    : action(std::move(action)), m_keyCode(keyCode), m_modifiers(modifiers), m_functions(std::move(functions))
{
}

GlobalNewNoteShortcut::~GlobalNewNoteShortcut()
{
    *m_alive = false;
    if (!m_registration)
        return;
    if (onMainThread()) {
        m_registration->uninstall();
    } else if (auto *app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, [registration = m_registration] { registration->uninstall(); },
                                  Qt::QueuedConnection);
    }
}

GlobalNewNoteShortcut::Status GlobalNewNoteShortcut::register_()
{
    if (m_registration && m_registration->acceptsEvents && m_registration->hotKey)
        return noErr;
    auto registration = std::make_shared<Registration>();
    registration->id = {signature, takeNextRegistrationID()};
    registration->keyCode = m_keyCode;
    registration->modifiers = m_modifiers;
    registration->functions = m_functions;
    std::weak_ptr<bool> alive = m_alive;
    registration->action = [this, alive] {
        if (auto a = alive.lock(); a && *a && action)
            action();
    };
    m_registration = registration;
    const Status status = registration->install(registration);
    if (status != noErr) {
        registration->uninstall();
        m_registration.reset();
        return status;
    }
    return noErr;
}

void GlobalNewNoteShortcut::unregister()
{
    if (m_registration)
        m_registration->uninstall();
    m_registration.reset();
}

GlobalNewNoteShortcut::Status GlobalNewNoteShortcut::Registration::install(const std::shared_ptr<Registration> &self)
{
    retainedContext = self;
    Status status = functions.install ? functions.install(&GlobalNewNoteShortcut::hotKeyEventHandler, this, &handler)
                                      : eventInternalErr;
    if (status == noErr && handler != 0) {
        status = functions.register_ ? functions.register_(keyCode, modifiers, id, 1, &hotKey) : eventInternalErr;
        if (status == noErr && hotKey != 0) {
            acceptsEvents = true;
            return noErr;
        }
    }
    uninstall();
    return status != noErr ? status : eventInternalErr;
}

void GlobalNewNoteShortcut::Registration::uninstall()
{
    acceptsEvents = false;
    pressed = false;
    if (hotKey != 0) {
        if (functions.unregister)
            functions.unregister(hotKey);
        hotKey = 0;
    }
    if (handler != 0) {
        // A handler that cannot be removed keeps its registration alive, so the system never
        // calls into a freed one; acceptsEvents is already off.
        if (!functions.remove || functions.remove(handler) != noErr)
            return;
        handler = 0;
    }
    retainedContext.reset();
}

GlobalNewNoteShortcut::Status GlobalNewNoteShortcut::Registration::handle(const Event *event)
{
    if (!event || !acceptsEvents || event->eventClass != keyboardClass
        || (event->kind != hotKeyPressed && event->kind != hotKeyReleased))
        return eventNotHandledErr;
    if (!event->hotKeyID || *event->hotKeyID != id)
        return eventNotHandledErr;
    if (event->kind == hotKeyReleased) {
        pressed = false;
    } else if (!pressed) {
        pressed = true;
        if (action)
            action();
    }
    return noErr;
}

GlobalNewNoteShortcut::Status GlobalNewNoteShortcut::hotKeyEventHandler(const Event *event, void *userData)
{
    if (!onMainThread() || !userData)
        return eventNotHandledErr;
    return static_cast<Registration *>(userData)->handle(event);
}

} // namespace vossel
