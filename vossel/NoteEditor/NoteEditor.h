#pragma once

#include "vossel/NoteEditor/NoteEditorContext.h"
#include "vossel/NoteEditor/NoteEditorFind.h"
#include "vossel/NoteEditor/NoteEditorMetrics.h"
#include "vossel/NoteEditor/NoteScheduleTimeEditor.h"
#include "vossel/TextEditing/NoteTextViewConfiguration.h"
#include "vossel/TextEditing/NoteTitleTextView.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class QVariantAnimation;

namespace vossel {

class NoteEditorFocus;
class NoteEditorSymbolButton;
class NoteIndexRow;
class NoteMusicToggleButton;
class NoteTagEditor;
class NoteTextView;

// The editing surface of one memo, the memo window's central widget: header (date chip
// and toolbar), origin rows, title with find, body, attachment row and the lower panel
// (tags, schedules and place, index row, save status), or the lock screen of a secure card,
// or a placeholder once the memo is gone. It reads the memo afresh from the model on every
// render and keeps no copy; every edit goes back through the context.
class NoteEditor : public QWidget
{
    Q_OBJECT

public:
    enum class State { secureCard, deleted, editor };

    static inline const QString deleteAlertTitle = QStringLiteral("이 메모를 삭제할까요?");
    static inline const QString deleteAlertMessage = QStringLiteral("메모 내용과 이 메모의 연결이 로컬 저장소에서 삭제됩니다.");
    static inline const QString archivedAINoticeText = QStringLiteral("보관함에서는 AI를 사용할 수 없습니다");
    static constexpr double archivedAINoticeSeconds = 3;
    static constexpr const char *noteEditorFontKey = "noteEditorFont";
    static constexpr const char *noteEditorFontSizeKey = "noteEditorFontSize";

    NoteEditor(NoteEditorContext context, const QUuid &noteID, bool compact = true, bool embedded = false,
               QWidget *parent = nullptr);
    ~NoteEditor() override;

    const QUuid &noteID() const { return m_noteID; }
    State state() const { return m_state; }
    NoteEditorMetrics metrics() const;
    NoteEditorFind &find() { return m_find; }
    NoteEditorFocus *editorFocus() const { return m_focus; }
    NoteTitleTextView *titleView() const { return m_title; }
    NoteTextView *bodyView() const { return m_body; }
    int archivedAIMessageGeneration() const { return m_archivedAIMessageGeneration; }
    std::optional<QString> editingEventID() const { return m_editingEventID; }
    QMessageBox *deleteAlert() const { return m_deleteAlert; }
    // The chat button's yellow square swings while an unread suggestion waits, the
    // application is in front and motion is not reduced.
    bool isChatPulsing() const;
    NoteScheduleTimeEditor *timeEditor() const { return m_timeEditor; }

    // Rebuilds every section from the model's current memo.
    void render();
    // Renders once after the current event (many model changes come in a burst).
    void scheduleRender();

    // Toolbar and menu actions.
    void openChat(bool hasNewSuggestion);
    void addChecklistItem();
    void setColor(NoteColor color);
    void togglePin();
    void toggleImagePanel();
    void calendarButtonPressed();
    void toggleLowerPanel(bool drawnFor);
    void confirmDelete();
    void deleteMemo();
    void archive(const std::optional<QUuid> &folderID);
    void retryArchive();
    void undoArchive();
    void sendArchivedNoteToCanvas();
    void restoreTo(const QUuid &canvasID);
    void moveToCanvas(const QUuid &canvasID);
    // The memo menu, built for the memo as it is now.
    void fillNoteMenu(QMenu *menu);
    // Schedules.
    void openTimeEditor(const QString &eventID);
    void closeTimeEditor();
    void showScheduleInCalendar(const NoteScheduleEvent &event);

    // Life cycle: the shortcut handler comes and goes with the editor; leaving commits an
    // open composition, then writes unsaved edits.
    void editorDidAppear();
    void editorDidDisappear();
    void saveIfDirty();

    // The memo's schedules, earliest first.
    std::vector<NoteScheduleEvent> schedules() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<Note> currentNote() const;
    bool hasStore() const;
    double storedFontSize() const;
    NoteEditorFont fontChoice() const;
    bool lowerPanelVisible() const;
    bool imagePanelVisible() const;

    void buildPages();
    void buildHeader(QVBoxLayout *column);
    void buildBodyColumn(QVBoxLayout *column);
    void buildLower(QVBoxLayout *column);
    void applyMetrics();
    void renderHeader(const Note &note);
    void renderOrigin(const Note &note);
    void renderTextViews(const Note &note);
    NoteTitleTextViewConfiguration makeTitleConfiguration(const Note &note);
    NoteTextViewConfiguration makeBodyConfiguration(const Note &note);
    void renderFind(const Note &note);
    void renderAttachment(const Note &note);
    void renderLower(const Note &note);
    void renderSaveStatus(const Note &note);
    void renderNotice();
    void placeNotice();
    void commitComposition();
    void writeText(bool isTitle, const QString &text);

    NoteEditorContext m_context;
    QUuid m_noteID;
    bool m_compact;
    bool m_embedded;
    State m_state = State::editor;
    NoteEditorFind m_find;
    NoteEditorFocus *m_focus;
    int m_archivedAIMessageGeneration = 0;
    std::unique_ptr<ModelTask> m_noticeTask;
    std::optional<QString> m_editingEventID;
    bool m_renderPending = false;
    bool m_appeared = false;
    Cancellable m_subscription;
    QColor m_fill;

    QStackedLayout *m_pages = nullptr;
    QWidget *m_lockPage = nullptr;
    QLabel *m_lockTitle = nullptr;
    QWidget *m_deletedPage = nullptr;
    QWidget *m_editorPage = nullptr;

    // Header.
    QHBoxLayout *m_header = nullptr;
    QLabel *m_dateChip = nullptr;
    NoteEditorSymbolButton *m_chat = nullptr;
    NoteEditorSymbolButton *m_addTodo = nullptr;
    NoteEditorSymbolButton *m_colorButton = nullptr;
    QMenu *m_colorMenu = nullptr;
    NoteEditorSymbolButton *m_pin = nullptr;
    NoteEditorSymbolButton *m_imageToggle = nullptr;
    NoteEditorSymbolButton *m_calendar = nullptr;
    NoteMusicToggleButton *m_music = nullptr;
    NoteEditorSymbolButton *m_openSticky = nullptr;
    NoteEditorSymbolButton *m_menuButton = nullptr;
    QMenu *m_noteMenu = nullptr;

    // Body column.
    QVBoxLayout *m_bodyColumn = nullptr;
    QVBoxLayout *m_readingOriginSlot = nullptr;
    std::optional<NoteReadingOrigin> m_shownReadingOrigin;
    QWidget *m_originRows = nullptr;
    QVBoxLayout *m_pairOriginSlot = nullptr;
    std::optional<std::vector<QUuid>> m_shownPairSources;
    QLabel *m_aiBadge = nullptr;
    QWidget *m_archiveRow = nullptr;
    QLabel *m_archiveLocation = nullptr;
    QString m_archiveLocationText;
    QPushButton *m_restoreButton = nullptr;
    QPushButton *m_sourceLink = nullptr;
    NoteTitleTextView *m_title = nullptr;
    NoteTitleTextViewConfiguration m_titleConfiguration;
    QWidget *m_searchCapsule = nullptr;
    QLineEdit *m_searchField = nullptr;
    QLabel *m_searchCount = nullptr;
    NoteEditorSymbolButton *m_searchToggle = nullptr;
    NoteTextView *m_body = nullptr;
    NoteTextViewConfiguration m_bodyConfiguration;
    QPushButton *m_attachmentRow = nullptr;
    QLabel *m_attachmentName = nullptr;
    QLabel *m_attachmentDetail = nullptr;
    QLabel *m_attachmentOpen = nullptr;
    QLabel *m_attachmentIcon = nullptr;

    // Lower panel.
    QWidget *m_lowerSections = nullptr;
    NoteTagEditor *m_tags = nullptr;
    NoteEditorSymbolButton *m_foldHide = nullptr;
    QWidget *m_placeRow = nullptr;
    QHBoxLayout *m_scheduleChips = nullptr;
    QLabel *m_place = nullptr;
    NoteIndexRow *m_indexRow = nullptr;
    QWidget *m_saveStatus = nullptr;
    QVBoxLayout *m_saveStatusRows = nullptr;
    QWidget *m_hairline = nullptr;
    QHBoxLayout *m_hairlineRow = nullptr;
    QWidget *m_summaryRow = nullptr;
    QLabel *m_summaryText = nullptr;
    NoteEditorSymbolButton *m_foldShow = nullptr;
    QLabel *m_notice = nullptr;
    QPointer<QMessageBox> m_deleteAlert;
    QVariantAnimation *m_chatPulse = nullptr;
    QPointer<NoteScheduleTimeEditor> m_timeEditor;
};

} // namespace vossel
