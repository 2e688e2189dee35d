#include "vossel/Shell/VosselAppDelegate.h"

#include "vossel/Inbox/InboxCanvasController.h"
#include "vossel/Inbox/InboxEnabledState.h"
#include "vossel/Inbox/InboxOnlyMode.h"
#include "vossel/Shell/EditorShortcuts.h"
#include "vossel/Shell/StickyWindowCoordinator.h"

#include <QApplication>
#include <QMimeData>
#include <QUrl>

namespace vossel {

QString VosselAppDelegate::globalShortcutFailureText()
{
    return hotKeyFailureText.arg(KeyShortcut::displayText(KeyShortcut::shiftBit | KeyShortcut::commandBit, QStringLiteral("N")));
}

VosselAppDelegate::VosselAppDelegate(const Environment &environment, const QStringList &arguments,
                                     StickyWindowCoordinator &windowCoordinator, QObject *parent)
    : QObject(parent),
      m_coordinator(windowCoordinator),
      m_globalShortcutEnabled(!environment.count(QStringLiteral("WEMBI_DATA_DIR"))),
      m_arguments(arguments)
{
}

VosselAppDelegate::~VosselAppDelegate() = default;

GlobalNewNoteShortcut &VosselAppDelegate::shortcut()
{
    if (!m_shortcut) {
        QPointer<VosselAppDelegate> self = this;
        m_shortcut = std::make_unique<GlobalNewNoteShortcut>(hotKeyCode, hotKeyModifiers, hotKeyFunctions, [self] {
            if (self)
                self->newMemoFromHotKey();
        });
    }
    return *m_shortcut;
}

void VosselAppDelegate::applicationWillFinishLaunching()
{
    if (!m_globalShortcutEnabled)
        return;
    InboxOnlyMode::shared().install();
    m_launchedForInbox = InboxOnlyMode::launchedAtLogin(m_arguments);
}

void VosselAppDelegate::setModel(ShellModelHooks *model)
{
    ShellModelHooks *old = std::exchange(m_model, model);
    modelDidChange(old);
}

void VosselAppDelegate::modelDidChange(ShellModelHooks *old)
{
    if (old == m_model)
        return;
    if (!m_model) {
        if (m_shortcut)
            m_shortcut->unregister();
        return;
    }
    if (m_globalShortcutEnabled) {
        // The cloud build check never fires: this build may always sync.
        registerGlobalShortcut();
        auto preferences = ShellModelHooks::call(m_model->preferences, std::shared_ptr<UserDefaults>());
        InboxCanvasController::shared().attach(preferences);
        ShellModelHooks::run(m_model->processArchiveReviews);
        if (m_launchedForInbox) {
            m_launchedForInbox = false;
            if (preferences && inboxEnabledPreference(*preferences)) {
                QPointer<VosselAppDelegate> self = this;
                QMetaObject::invokeMethod(
                    this,
                    [self] {
                        InboxOnlyMode::shared().enter();
                        if (self)
                            emit self->enteredInboxOnlyMode();
                    },
                    Qt::QueuedConnection);
            }
        }
    } else {
        registerGlobalShortcut();
    }
}

void VosselAppDelegate::registerGlobalShortcut()
{
    if (!m_globalShortcutEnabled || !m_model)
        return;
    const auto status = shortcut().register_();
    ShellModelHooks::run(m_model->setGlobalShortcutError,
                         status != GlobalNewNoteShortcut::noErr ? std::optional<QString>(globalShortcutFailureText())
                                                                : std::nullopt);
}

void VosselAppDelegate::newMemoFromHotKey()
{
    if (!m_model || !ShellModelHooks::call(m_model->store, false))
        return;
    const auto id = ShellModelHooks::call(m_model->nextNoteSlot, std::optional<QUuid>(), false);
    if (id)
        m_coordinator.openWindow(*id, *m_model);
}

bool VosselAppDelegate::applicationShouldHandleReopen()
{
    InboxOnlyMode &mode = InboxOnlyMode::shared();
    if (mode.isActive())
        return !mode.exit();
    return true;
}

VosselAppDelegate::TerminateReply VosselAppDelegate::terminationReply()
{
    if (!m_model)
        return TerminateReply::now;
    if (closeSecureCardWindows && !closeSecureCardWindows())
        return TerminateReply::cancel;
    m_coordinator.commitMarkedTextInAllWindows();
    InboxOnlyMode &mode = InboxOnlyMode::shared();
    const auto preferences = ShellModelHooks::call(m_model->preferences, std::shared_ptr<UserDefaults>());
    const bool keepInbox = m_globalShortcutEnabled && preferences && inboxEnabledPreference(*preferences)
                           && !mode.quitsCompletely && !mode.systemIsEnding && !mode.isSystemQuit();
    if (!saveEditedMemosBeforeQuit())
        return TerminateReply::cancel;
    if (keepInbox) {
        ShellModelHooks::run(m_model->hideMinimap);
        mode.enter();
        return TerminateReply::cancel;
    }
    ShellModelHooks::run(m_model->prepareForTermination);
    return TerminateReply::now;
}

bool VosselAppDelegate::saveEditedMemosBeforeQuit()
{
    const auto dirty = ShellModelHooks::call(m_model->dirtyIDs, std::set<QUuid>());
    bool allSaved = true;
    for (const QUuid &id : std::vector<QUuid>(dirty.begin(), dirty.end()))
        if (!ShellModelHooks::call(m_model->saveNote, false, id))
            allSaved = false;
    if (allSaved)
        return true;
    if (showModalAlert)
        showModalAlert(quitGuardMessage, quitGuardInformation, quitGuardButton);
    return false;
}

void VosselAppDelegate::applicationWillTerminate()
{
    if (m_shortcut)
        m_shortcut->unregister();
    InboxCanvasController::shared().detach();
    if (stopMusic)
        stopMusic();
}

void VosselAppDelegate::applicationDidBecomeActive(QWidget *activeWindow)
{
    if (activeWindow)
        m_coordinator.activateNoteWindow(activeWindow);
}

void VosselAppDelegate::applicationDidResignActive()
{
    m_coordinator.resignAllNotes();
}

bool VosselAppDelegate::paste(const QMimeData *data)
{
    const bool pasted = pasteIntoLibrary(data);
    if (!pasted && beep)
        beep();
    return pasted;
}

std::optional<QUrl> VosselAppDelegate::linkURL(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (QChar c : trimmed)
        if (c.isSpace())
            return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return std::nullopt;
    if (url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool VosselAppDelegate::pasteIntoLibrary(const QMimeData *data)
{
    if (!m_model || !ShellModelHooks::call(m_model->store, false) || !data)
        return false;
    InboxCanvasController &inbox = InboxCanvasController::shared();
    if (inbox.panelIsKey())
        return inbox.paste(nullptr);
    if (ShellModelHooks::call(m_model->pasteImages, false))
        return true;
    if (ShellModelHooks::call(m_model->pasteVideoMemo, false))
        return true;
    if (data->hasUrls()) {
        const auto urls = data->urls();
        if (std::any_of(urls.begin(), urls.end(), [](const QUrl &u) { return u.isLocalFile(); }))
            return false;
    }
    if (!data->hasText())
        return false;
    const QString string = data->text();
    const auto link = linkURL(string);
    const QString text = link ? link->toString(QUrl::FullyEncoded) : string;
    const auto id = ShellModelHooks::call(m_model->createTextMemo, std::optional<QUuid>(), text);
    if (!id)
        return false;
    if (link)
        ShellModelHooks::run(m_model->openNoteForWriting, *id, text);
    return true;
}

} // namespace vossel
