#pragma once

#include "VosselCore/Database/FilePaths.h"
#include "VosselCore/Note/Note.h"
#include "vossel/NoteEditor/NoteEditorContext.h"
#include "vossel/Shell/ShellModelHooks.h"
#include "vossel/Shell/CompanionDrawers.h"
#include "vossel/Shell/MarkedTextClient.h"
#include "vossel/Shell/VosselAuxiliaryWindow.h"

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace vossel {

class NoteEditor;
class NoteEditorFocus;
class NoteTitleTextView;
class NoteTextView;
class NoteWindowTipView;

// A memo's own window: Ctrl+S saves it.
class StickyNoteWindow : public VosselAuxiliaryWindow
{
    Q_OBJECT
public:
    explicit StickyNoteWindow(QWidget *parent = nullptr);
    std::function<void()> saveFromCommand;
    std::function<bool(StickyNoteWindow *)> shouldClose;
    std::function<void(StickyNoteWindow *)> willClose;
    std::function<void(StickyNoteWindow *)> didBecomeKey;
    std::function<void(StickyNoteWindow *)> didResignKey;
    std::function<void(StickyNoteWindow *)> didEndLiveResize;
    std::function<void(StickyNoteWindow *)> didMoveOrResize;

    // The tip strip, then the memo's editor; its focus bridge and text views are named
    // here for the window's own commands.
    NoteWindowTipView *tipView = nullptr;
    NoteEditor *editor = nullptr;
    NoteEditorFocus *editorFocus = nullptr;
    NoteTitleTextView *titleView = nullptr;
    NoteTextView *bodyView = nullptr;

protected:
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTimer m_resizeEnd;
};

// The one owner of memo windows: opens, raises, saves and closes them, guards unsaved text,
// follows which memo window holds the writing focus and keeps the size the user gives one.
class StickyWindowCoordinator : public QObject
{
    Q_OBJECT
public:
    enum class PresentationMode { interactive, offscreen, recording };
    // WEMBI_RECORD_WINDOWS "1" → recording, else WEMBI_OFFSCREEN_WINDOWS "1" → offscreen.
    static PresentationMode presentationModeFor(const Environment &environment);

    static inline const QSizeF defaultContentSize{430, 650};
    static inline const QSize minimumContentSize{430, 450};
    static inline const QString saveFailedMessage = QStringLiteral("메모를 저장하지 못했어요");
    static inline const QString saveFailedInformation =
        QStringLiteral("입력한 내용을 보호하기 위해 창을 열어 둘게요. 저장 위치를 확인한 뒤 다시 저장해 주세요.");

    explicit StickyWindowCoordinator(PresentationMode mode, QObject *parent = nullptr);
    ~StickyWindowCoordinator() override;
    // The process's coordinator, made with the environment's mode on first use.
    static StickyWindowCoordinator &shared();

    PresentationMode presentationMode() const { return m_mode; }

    void openWindow(const QUuid &noteID, ShellModelHooks &model);
    StickyNoteWindow *window(const QUuid &noteID) const;
    void refreshWindow(const Note &note);
    void closeWindow(const QUuid &noteID);
    bool archiveNote(const QUuid &noteID, ShellModelHooks &model);
    void scheduleResignCheck(const QUuid &noteID);
    void resignAllNotes();
    void activateNoteWindow(QWidget *window);
    void commitMarkedTextInAllWindows();
    void commitMarkedText(QWidget *window);
    // The close check: false keeps the window open (its memo could not be saved).
    bool prepareToClose(StickyNoteWindow *window);
    void windowDidEndLiveResize(StickyNoteWindow *window);
    void windowDidResignKey(StickyNoteWindow *window);

    // The companion drawers beside the memo windows.
    CompanionDrawers &drawers() { return m_drawers; }
    bool companionMode(const QUuid &noteID) const { return m_drawers.companionMode(noteID); }
    void toggleCompanion(const QUuid &noteID, ShellModelHooks &model, std::optional<RelatedCompanionMode> mode);
    void toggleChat(const QUuid &noteID, ShellModelHooks &model);
    void toggleRelated(const QUuid &noteID, ShellModelHooks &model);

    // Recording mode.
    const std::vector<QUuid> &openedIDs() const { return m_openedIDs; }
    const std::map<QUuid, ShellModelHooks *> &recordedModels() const { return m_recordedModels; }
    const std::set<QUuid> &activeNoteIDs() const { return m_activeNoteIDs; }
    const std::set<QUuid> &closingNoteIDs() const { return m_closingNoteIDs; }
    std::vector<QUuid> openNoteIDs() const;

    // The card fill of a memo colour; the theme binds it.
    std::function<QColor(NoteColor)> noteFill;
    // The memo windows' music follows the writing focus.
    std::function<void(const std::optional<QUuid> &)> musicSetActiveMemo;
    std::function<void(const QUuid &)> musicMemoWindowClosed;

private:
    std::optional<QUuid> noteID(const QWidget *window) const;
    void applyAppearance(StickyNoteWindow *window, const Note &note);
    void buildEditor(StickyNoteWindow *window, const Note &note, ShellModelHooks &model);
    void updateEditor(StickyNoteWindow *window, const Note &note);
    // What the editor of a memo window reads and asks: the model's editor context, the
    // shell's own hooks where it has none, and this coordinator's window operations.
    NoteEditorContext editorContext(ShellModelHooks &model);
    void windowWillClose(StickyNoteWindow *window);
    void resignNote(const QUuid &id);
    void setMusicActive(const std::optional<QUuid> &id);
    static void showWindow(QWidget *window);

    PresentationMode m_mode;
    std::vector<QUuid> m_openedIDs;
    std::map<QUuid, ShellModelHooks *> m_recordedModels;
    std::map<QUuid, QPointer<StickyNoteWindow>> m_windows;
    std::set<QUuid> m_activeNoteIDs;
    std::set<QUuid> m_closingNoteIDs;
    ShellModelHooks *m_model = nullptr;
    CompanionDrawers m_drawers;
};

} // namespace vossel
