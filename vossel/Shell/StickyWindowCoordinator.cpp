#include "vossel/Shell/StickyWindowCoordinator.h"

#include "VosselCore/Base/UUID.h"
#include "theme/Skin/NoteColorTheme.h"
#include "vossel/NoteEditor/NoteEditor.h"
#include "vossel/NoteEditor/NoteEditorFocus.h"
#include "vossel/NoteEditor/NoteMusicController.h"
#include "vossel/NoteEditor/NoteWindowTipView.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMessageBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vossel {

// --- StickyNoteWindow

StickyNoteWindow::StickyNoteWindow(QWidget *parent) : VosselAuxiliaryWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_resizeEnd.setSingleShot(true);
    m_resizeEnd.setInterval(400);
    connect(&m_resizeEnd, &QTimer::timeout, this, [this] {
        if (didEndLiveResize)
            didEndLiveResize(this);
    });
}

void StickyNoteWindow::keyPressEvent(QKeyEvent *event)
{
    const auto relevant = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->key() == Qt::Key_S && (event->modifiers() & relevant) == Qt::ControlModifier && saveFromCommand) {
        saveFromCommand();
        event->accept();
        return;
    }
    VosselAuxiliaryWindow::keyPressEvent(event);
}

void StickyNoteWindow::closeEvent(QCloseEvent *event)
{
    if (shouldClose && !shouldClose(this)) {
        event->ignore();
        return;
    }
    event->accept();
    if (willClose)
        willClose(this);
}

void StickyNoteWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (didBecomeKey)
                didBecomeKey(this);
        } else if (didResignKey) {
            didResignKey(this);
        }
    }
    VosselAuxiliaryWindow::changeEvent(event);
}

void StickyNoteWindow::moveEvent(QMoveEvent *event)
{
    VosselAuxiliaryWindow::moveEvent(event);
    if (didMoveOrResize)
        didMoveOrResize(this);
}

void StickyNoteWindow::resizeEvent(QResizeEvent *event)
{
    VosselAuxiliaryWindow::resizeEvent(event);
    if (didMoveOrResize)
        didMoveOrResize(this);
    // The window system reports a user's drag as spontaneous resizes; the size is kept once
    // the drag has settled.
    if (event->spontaneous() && isVisible())
        m_resizeEnd.start();
}

// --- StickyWindowCoordinator

StickyWindowCoordinator::PresentationMode StickyWindowCoordinator::presentationModeFor(const Environment &environment)
{
    const auto is1 = [&](const QString &key) {
        const auto found = environment.find(key);
        return found != environment.end() && found->second == u"1";
    };
    if (is1(QStringLiteral("WEMBI_RECORD_WINDOWS")))
        return PresentationMode::recording;
    if (is1(QStringLiteral("WEMBI_OFFSCREEN_WINDOWS")))
        return PresentationMode::offscreen;
    return PresentationMode::interactive;
}

StickyWindowCoordinator::StickyWindowCoordinator(PresentationMode mode, QObject *parent) : QObject(parent), m_mode(mode)
{
    noteFill = [](NoteColor color) { return fill(color); };
    m_drawers.interactive = mode == PresentationMode::interactive;
    m_drawers.windowFor = [this](const QUuid &id) -> QWidget * { return window(id); };
    m_drawers.note = [this](const QUuid &id) {
        return m_model ? ShellModelHooks::call(m_model->note, std::optional<Note>(), id) : std::nullopt;
    };
}

void StickyWindowCoordinator::toggleCompanion(const QUuid &noteID, ShellModelHooks &model,
                                              std::optional<RelatedCompanionMode> mode)
{
    if (!ShellModelHooks::call(model.note, std::optional<Note>(), noteID))
        return;
    if (mode)
        m_drawers.toggleCompanion(noteID, mode); // stores the mode even when no window follows
    ShellModelHooks::run(model.revealNote, noteID);
    if (!window(noteID))
        openWindow(noteID, model);
    if (!window(noteID))
        return;
    m_drawers.toggleCompanion(noteID, std::nullopt);
}

void StickyWindowCoordinator::toggleChat(const QUuid &noteID, ShellModelHooks &model)
{
    if (!m_drawers.visibleRelatedIDs().count(noteID))
        toggleCompanion(noteID, model, RelatedCompanionMode::chat);
    else
        m_drawers.toggleChat(noteID);
}

void StickyWindowCoordinator::toggleRelated(const QUuid &noteID, ShellModelHooks &model)
{
    if (!m_drawers.visibleRelatedIDs().count(noteID))
        toggleCompanion(noteID, model, RelatedCompanionMode::related);
    else
        m_drawers.toggleRelated(noteID);
}

StickyWindowCoordinator::~StickyWindowCoordinator()
{
    for (auto &[id, window] : m_windows)
        delete window.data();
}

StickyWindowCoordinator &StickyWindowCoordinator::shared()
{
    static StickyWindowCoordinator *coordinator =
        new StickyWindowCoordinator(presentationModeFor(FilePaths::processEnvironment()));
    return *coordinator;
}

std::optional<QUuid> StickyWindowCoordinator::noteID(const QWidget *window) const
{
    for (const auto &[id, w] : m_windows)
        if (w && w.data() == window)
            return id;
    return std::nullopt;
}

StickyNoteWindow *StickyWindowCoordinator::window(const QUuid &noteID) const
{
    const auto found = m_windows.find(noteID);
    return found == m_windows.end() ? nullptr : found->second.data();
}

std::vector<QUuid> StickyWindowCoordinator::openNoteIDs() const
{
    std::vector<QUuid> ids;
    for (const auto &[id, w] : m_windows)
        if (w)
            ids.push_back(id);
    return ids;
}

void StickyWindowCoordinator::showWindow(QWidget *window)
{
    if (window->isMinimized())
        window->showNormal();
    placeWindowBesideMainWindow(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void StickyWindowCoordinator::applyAppearance(StickyNoteWindow *window, const Note &note)
{
    window->setWindowTitle(note.displayTitle());
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, noteFill ? noteFill(note.color) : QColor(Qt::white));
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    // A pinned memo floats above ordinary windows.
    const bool floating = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (floating != note.isPinned) {
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, note.isPinned);
        if (visible)
            window->show();
    }
}

void StickyWindowCoordinator::openWindow(const QUuid &noteID, ShellModelHooks &model)
{
    const auto found = ShellModelHooks::call(model.note, std::optional<Note>(), noteID);
    if (found && found->isSecureCard()) {
        ShellModelHooks::run(model.secureCardStorage, noteID);
        return;
    }
    if (m_mode == PresentationMode::recording) {
        m_openedIDs.push_back(noteID);
        if (m_recordedModels.count(noteID))
            return;
        m_recordedModels[noteID] = &model;
        ShellModelHooks::run(model.noteWindowDidOpen, noteID);
        return;
    }
    const auto note = ShellModelHooks::call(model.note, std::optional<Note>(), noteID);
    if (!note)
        return;
    if (!note->isArchived()
        && (note->aiOrigin || ShellModelHooks::call(model.dietGoalID, std::optional<QUuid>(), noteID))) {
        ShellModelHooks::run(model.resetBrowseState);
        ShellModelHooks::run(model.revealNote, noteID);
        return;
    }
    m_model = &model;
    if (StickyNoteWindow *existing = window(noteID)) {
        if (m_mode == PresentationMode::interactive) {
            showWindow(existing);
        }
        return;
    }
    const QSizeF size =
        ShellModelHooks::call(model.noteWindowContentSize, std::optional<QSizeF>()).value_or(defaultContentSize);

    auto *w = new StickyNoteWindow;
    w->setObjectName(QStringLiteral("sticky-") + uuidText(noteID));
    applyAppearance(w, *note);
    w->resize(size.toSize());
    ShellModelHooks *modelPointer = &model;
    QPointer<StickyNoteWindow> weakWindow = w;
    w->saveFromCommand = [this, weakWindow, noteID] {
        if (!weakWindow)
            return;
        commitMarkedText(weakWindow);
        if (m_model && ShellModelHooks::call(m_model->dirtyIDs, std::set<QUuid>()).count(noteID))
            ShellModelHooks::call(m_model->saveNote, false, noteID);
    };
    (void)modelPointer;
    w->shouldClose = [this](StickyNoteWindow *window) { return prepareToClose(window); };
    w->willClose = [this](StickyNoteWindow *window) { windowWillClose(window); };
    w->didBecomeKey = [this](StickyNoteWindow *window) { activateNoteWindow(window); };
    w->didResignKey = [this](StickyNoteWindow *window) { windowDidResignKey(window); };
    w->didEndLiveResize = [this](StickyNoteWindow *window) { windowDidEndLiveResize(window); };
    w->didMoveOrResize = [this](StickyNoteWindow *window) {
        if (const auto id = this->noteID(window))
            m_drawers.windowDidMoveOrResize(*id);
    };
    if (m_mode == PresentationMode::offscreen) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setWindowOpacity(0);
    }
    m_windows[noteID] = w;
    ShellModelHooks::run(model.noteWindowDidOpen, noteID);

    buildEditor(w, *note, model);
    w->setMinimumSize(minimumContentSize);
    w->layout()->activate();

    if (m_mode == PresentationMode::interactive)
        showWindow(w);
}

NoteEditorContext StickyWindowCoordinator::editorContext(ShellModelHooks &model)
{
    NoteEditorContext c = model.noteEditorContext ? model.noteEditorContext() : NoteEditorContext{};
    ShellModelHooks *hooks = &model;
    if (!c.note)
        c.note = [hooks](const QUuid &id) { return ShellModelHooks::call(hooks->note, std::optional<Note>(), id); };
    if (!c.hasStore)
        c.hasStore = [hooks] { return ShellModelHooks::call(hooks->store, false); };
    if (!c.dirtyIDs)
        c.dirtyIDs = [hooks] { return ShellModelHooks::call(hooks->dirtyIDs, std::set<QUuid>()); };
    if (!c.saveNote)
        c.saveNote = [hooks](const QUuid &id) { return ShellModelHooks::call(hooks->saveNote, false, id); };
    if (!c.defaults)
        c.defaults = ShellModelHooks::call(model.preferences, std::shared_ptr<UserDefaults>());
    if (!c.defaults)
        c.defaults = UserDefaults::standard();
    if (!c.secureCardStorage)
        c.secureCardStorage = [hooks](const QUuid &id) { ShellModelHooks::run(hooks->secureCardStorage, id); };
    // A typed text goes to its model hook; a model without one still learns the memo changed.
    using TextHook = std::function<void(const QUuid &, const QString &)> ShellModelHooks::*;
    const auto writeText = [this](TextHook hook) {
        return [this, hook](const QUuid &id, const QString &text) {
            if (!m_model)
                return;
            if (m_model->*hook)
                (m_model->*hook)(id, text);
            else
                ShellModelHooks::run(m_model->markDirty, id);
        };
    };
    c.setNoteTitle = writeText(&ShellModelHooks::setNoteTitle);
    c.setNoteBody = writeText(&ShellModelHooks::setNoteBody);
    c.setNoteChecklist = [this](const QUuid &id, const NoteChecklistDocument &document) {
        if (!m_model)
            return;
        if (m_model->setNoteChecklist)
            m_model->setNoteChecklist(id, document);
        else if (m_model->setNoteBody)
            m_model->setNoteBody(id, document.body);
        else
            ShellModelHooks::run(m_model->markDirty, id);
    };

    // The memo windows themselves.
    c.openNoteWindow = [this, hooks](const QUuid &id) { openWindow(id, *hooks); };
    c.closeNoteWindow = [this](const QUuid &id) {
        closeWindow(id);
        return window(id) == nullptr;
    };
    c.isNoteWindowOpen = [this](const QUuid &id) { return window(id) != nullptr; };
    // Scene windows by id: the library window is brought forward (or shown again).
    if (!c.openWindow)
        c.openWindow = [this](const QString &id) {
            if (m_mode != PresentationMode::interactive)
                return;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == id) {
                    if (top->isMinimized())
                        top->showNormal();
                    top->show();
                    top->raise();
                    top->activateWindow();
                    return;
                }
        };
    c.raiseNoteWindow = [this](const QUuid &id) {
        if (StickyNoteWindow *w = window(id); w && m_mode == PresentationMode::interactive) {
            w->raise();
            w->activateWindow();
        }
    };
    c.openChat = [this, hooks](const QUuid &id) {
        openWindow(id, *hooks);
        toggleCompanion(id, *hooks, RelatedCompanionMode::chat);
    };
    c.toggleChatDrawer = [this, hooks](const QUuid &id) { toggleChat(id, *hooks); };
    c.isShowingChat = [this](const QUuid &id) {
        const auto &modes = m_drawers.companionModes();
        const auto mode = modes.find(id);
        return m_drawers.visibleRelatedIDs().count(id) && mode != modes.end() && mode->second == RelatedCompanionMode::chat;
    };
    c.scheduleResignCheck = [this](const QUuid &id) { scheduleResignCheck(id); };
    if (m_mode == PresentationMode::interactive && !c.music)
        c.music = &NoteMusicController::shared();
    return c;
}

void StickyWindowCoordinator::buildEditor(StickyNoteWindow *w, const Note &note, ShellModelHooks &model)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const auto defaults = ShellModelHooks::call(model.preferences, std::shared_ptr<UserDefaults>());
    w->tipView = new NoteWindowTipView(note.id, defaults ? defaults : UserDefaults::standard(), w);
    w->tipView->setFixedSize(w->tipView->sizeHint());
    // The tips hold still while this memo's companion shows its chat.
    w->tipView->isChatShowing = [this](const QUuid &id) {
        const auto &modes = m_drawers.companionModes();
        const auto mode = modes.find(id);
        return m_drawers.visibleRelatedIDs().count(id) && mode != modes.end()
            && mode->second == RelatedCompanionMode::chat;
    };
    auto *tipRow = new QHBoxLayout;
    tipRow->setContentsMargins(12, 12, 12, 0);
    tipRow->addStretch(1);
    tipRow->addWidget(w->tipView);
    layout->addLayout(tipRow);

    // The memo window's editor: compact, not embedded.
    w->editor = new NoteEditor(editorContext(model), note.id, true, false, w);
    w->editorFocus = w->editor->editorFocus();
    w->titleView = w->editor->titleView();
    w->bodyView = w->editor->bodyView();
    layout->addWidget(w->editor, 1);
}

void StickyWindowCoordinator::updateEditor(StickyNoteWindow *w, const Note &)
{
    if (w->editor)
        w->editor->render();
}

void StickyWindowCoordinator::refreshWindow(const Note &note)
{
    if (StickyNoteWindow *w = window(note.id)) {
        applyAppearance(w, note);
        updateEditor(w, note);
        if (RelatedDrawerPanel *panel = m_drawers.drawer(note.id)) {
            panel->setWindowTitle(QStringLiteral("이어지는 생각 — ") + note.displayTitle());
            panel->setWindowFlag(Qt::WindowStaysOnTopHint, note.isPinned);
            m_drawers.windowDidMoveOrResize(note.id);
        }
    }
}

void StickyWindowCoordinator::closeWindow(const QUuid &noteID)
{
    if (m_mode == PresentationMode::recording) {
        const auto found = m_recordedModels.find(noteID);
        if (found == m_recordedModels.end())
            return;
        ShellModelHooks &model = *found->second;
        const bool gone = !ShellModelHooks::call(model.note, std::optional<Note>(), noteID);
        if (gone || ShellModelHooks::call(model.saveNote, false, noteID)) {
            m_recordedModels.erase(found);
            ShellModelHooks::run(model.noteWindowDidClose, noteID);
        }
        return;
    }
    StickyNoteWindow *w = window(noteID);
    if (!w)
        return;
    commitMarkedText(w);
    if (!prepareToClose(w))
        return;
    w->close();
}

bool StickyWindowCoordinator::prepareToClose(StickyNoteWindow *w)
{
    const auto id = noteID(w);
    if (!id)
        return true;
    if (m_closingNoteIDs.count(*id))
        return true;
    commitMarkedText(w);
    if (m_model && ShellModelHooks::call(m_model->note, std::optional<Note>(), *id)
        && ShellModelHooks::call(m_model->dirtyIDs, std::set<QUuid>()).count(*id)
        && !ShellModelHooks::call(m_model->saveNote, false, *id)) {
        if (m_mode == PresentationMode::interactive) {
            auto *alert = new QMessageBox(QMessageBox::Warning, QString(), saveFailedMessage, QMessageBox::NoButton, w);
            alert->setObjectName(QStringLiteral("note-save-failed"));
            alert->setInformativeText(saveFailedInformation);
            alert->addButton(QStringLiteral("확인"), QMessageBox::AcceptRole);
            alert->setWindowModality(Qt::WindowModal);
            alert->setAttribute(Qt::WA_DeleteOnClose);
            alert->open();
        }
        return false;
    }
    m_closingNoteIDs.insert(*id);
    return true;
}

void StickyWindowCoordinator::windowWillClose(StickyNoteWindow *w)
{
    const auto id = noteID(w);
    if (!id)
        return;
    w->saveFromCommand = nullptr;
    m_windows.erase(*id);
    m_activeNoteIDs.erase(*id);
    if (musicMemoWindowClosed)
        musicMemoWindowClosed(*id);
    if (m_activeNoteIDs.empty())
        setMusicActive(std::nullopt);
    m_closingNoteIDs.erase(*id);
    m_drawers.memoWindowWillClose(*id);
    if (m_model) {
        const auto note = ShellModelHooks::call(m_model->note, std::optional<Note>(), *id);
        if (note && note->isPinned)
            ShellModelHooks::run(m_model->unpinNote, *id);
        if (!note || !ShellModelHooks::call(m_model->dirtyIDs, std::set<QUuid>()).count(*id)
            || ShellModelHooks::call(m_model->saveNote, false, *id))
            ShellModelHooks::run(m_model->noteWindowDidClose, *id);
    }
    w->deleteLater();
}

bool StickyWindowCoordinator::archiveNote(const QUuid &id, ShellModelHooks &model)
{
    if (&model != m_model)
        return false;
    StickyNoteWindow *w = window(id);
    const auto note = ShellModelHooks::call(model.note, std::optional<Note>(), id);
    if (!w || !note || note->isArchived())
        return false;
    commitMarkedText(w);
    if (!ShellModelHooks::call(model.saveNote, false, id))
        return false;
    if (!ShellModelHooks::call(model.archiveNote, false, id))
        return false;
    closeWindow(id);
    return window(id) == nullptr;
}

void StickyWindowCoordinator::setMusicActive(const std::optional<QUuid> &id)
{
    if (musicSetActiveMemo)
        musicSetActiveMemo(id);
}

void StickyWindowCoordinator::activateNoteWindow(QWidget *w)
{
    const auto id = noteID(w);
    if (!id)
        return;
    m_closingNoteIDs.erase(*id);
    if (!m_activeNoteIDs.insert(*id).second)
        return;
    setMusicActive(*id);
    if (m_model) {
        ShellModelHooks::run(m_model->noteWindowDidBecomeKey, *id);
        ShellModelHooks::run(m_model->noteWindowDidActivate, *id);
    }
}

void StickyWindowCoordinator::windowDidResignKey(StickyNoteWindow *w)
{
    const auto id = noteID(w);
    if (!id)
        return;
    if (m_model && ShellModelHooks::call(m_model->checklistTransferPickerNotes, std::set<QUuid>()).count(*id)) {
        QPointer<StickyNoteWindow> weak = w;
        QPointer<StickyWindowCoordinator> self = this;
        QMetaObject::invokeMethod(
            this,
            [self, weak, id = *id] {
                if (!self || !weak || !self->m_activeNoteIDs.count(id) || !self->m_model)
                    return;
                if (!ShellModelHooks::call(self->m_model->checklistTransferPickerNotes, std::set<QUuid>()).count(id))
                    return;
                QWidget *modal = QApplication::activeModalWidget();
                const bool sheetIsKey = modal && modal->parentWidget() && modal->parentWidget()->window() == weak;
                if (!sheetIsKey && !weak->isActiveWindow())
                    self->resignNote(id);
            },
            Qt::QueuedConnection);
        return;
    }
    resignNote(*id);
}

void StickyWindowCoordinator::resignNote(const QUuid &id)
{
    if (!m_activeNoteIDs.erase(id))
        return;
    if (m_activeNoteIDs.empty())
        setMusicActive(std::nullopt);
    if (m_closingNoteIDs.count(id))
        return;
    if (StickyNoteWindow *w = window(id))
        commitMarkedText(w);
    if (m_model)
        ShellModelHooks::run(m_model->noteWindowDidResign, id);
}

void StickyWindowCoordinator::scheduleResignCheck(const QUuid &noteID)
{
    QPointer<StickyWindowCoordinator> self = this;
    QMetaObject::invokeMethod(
        this,
        [self, noteID] {
            if (!self)
                return;
            if (self->m_model
                && ShellModelHooks::call(self->m_model->checklistTransferPickerNotes, std::set<QUuid>()).count(noteID))
                return;
            StickyNoteWindow *w = self->window(noteID);
            if (!w || w->isActiveWindow() || !self->m_activeNoteIDs.count(noteID))
                return;
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->parentWidget() && modal->parentWidget()->window() == w)
                return;
            self->resignNote(noteID);
        },
        Qt::QueuedConnection);
}

void StickyWindowCoordinator::resignAllNotes()
{
    const auto active = m_activeNoteIDs;
    for (const QUuid &id : active) {
        m_activeNoteIDs.erase(id);
        if (m_activeNoteIDs.empty())
            setMusicActive(std::nullopt);
        if (m_closingNoteIDs.count(id))
            continue;
        if (StickyNoteWindow *w = window(id))
            commitMarkedText(w);
        if (m_model)
            ShellModelHooks::run(m_model->noteWindowDidResign, id);
    }
    setMusicActive(std::nullopt);
}

void StickyWindowCoordinator::commitMarkedText(QWidget *w)
{
    if (!w)
        return;
    if (auto *client = dynamic_cast<MarkedTextClient *>(w->focusWidget()); client && client->hasMarkedText())
        client->unmarkText();
    for (QWidget *child : w->findChildren<QWidget *>())
        if (auto *client = dynamic_cast<MarkedTextClient *>(child); client && client->hasMarkedText())
            client->unmarkText();
}

void StickyWindowCoordinator::commitMarkedTextInAllWindows()
{
    for (const auto &[id, w] : m_windows)
        commitMarkedText(w);
}

void StickyWindowCoordinator::windowDidEndLiveResize(StickyNoteWindow *w)
{
    if (!noteID(w) || !m_model)
        return;
    ShellModelHooks::run(m_model->setNoteWindowContentSize, QSizeF(w->size()));
}

} // namespace vossel
