#include "vossel/NoteEditor/NoteEditor.h"

#include "VosselCore/Base/UUID.h"
#include "platform/Defaults/UserDefaults.h"
#include "theme/Controls/VosselBoxedButton.h"
#include "theme/Skin/NoteColorTheme.h"
#include "theme/Skin/VosselTheme.h"
#include "vossel/NoteEditor/NoteEditorFocus.h"
#include "vossel/NoteEditor/NoteEditorSymbolButton.h"
#include "vossel/NoteEditor/NoteScheduleTimeEditor.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace vossel {

namespace {
QString css(const QColor &color)
{
    return color.name(QColor::HexArgb);
}
} // namespace

NoteEditor::NoteEditor(NoteEditorContext context, const QUuid &noteID, bool compact, bool embedded, QWidget *parent)
    : QWidget(parent),
      m_context(std::move(context)),
      m_noteID(noteID),
      m_compact(compact),
      m_embedded(embedded),
      m_find(m_context.defaults, m_context.clock ? m_context.clock : std::make_shared<SystemModelClock>()),
      m_focus(new NoteEditorFocus(this))
{
    if (!m_context.clock)
        m_context.clock = std::make_shared<SystemModelClock>();
    setObjectName(QStringLiteral("note-editor"));
    m_find.onActiveSearchChange = [this] { scheduleRender(); };
    buildPages();
    if (m_context.subscribe)
        m_subscription = m_context.subscribe([this] { scheduleRender(); });
    render();
}

NoteEditor::~NoteEditor()
{
    m_subscription.cancel();
    if (m_timeEditor)
        delete m_timeEditor.data();
}

NoteEditorMetrics NoteEditor::metrics() const
{
    return NoteEditorMetrics{m_compact, m_embedded, lowerPanelVisible(), QSizeF(size())};
}

std::optional<Note> NoteEditor::currentNote() const
{
    return m_context.note ? m_context.note(m_noteID) : std::nullopt;
}

bool NoteEditor::hasStore() const
{
    return m_context.hasStore && m_context.hasStore();
}

double NoteEditor::storedFontSize() const
{
    if (!m_context.defaults)
        return 13;
    return m_context.defaults->doubleValue(QString::fromLatin1(noteEditorFontSizeKey)).value_or(13);
}

NoteEditorFont NoteEditor::fontChoice() const
{
    const QString stored = m_context.defaults
                               ? m_context.defaults->stringValue(QString::fromLatin1(noteEditorFontKey)).value_or(QString())
                               : QString();
    return NoteEditorFont::resolvedForEditor(stored);
}

bool NoteEditor::lowerPanelVisible() const
{
    return !m_context.defaults
        || m_context.defaults->boolValue(QStringLiteral("Ostrel.editorLowerPanelVisible.v1")).value_or(true);
}

bool NoteEditor::imagePanelVisible() const
{
    return !m_context.defaults
        || m_context.defaults->boolValue(QStringLiteral("Wembi.editorImagesVisible.v1")).value_or(true);
}

void NoteEditor::scheduleRender()
{
    if (m_renderPending)
        return;
    m_renderPending = true;
    QPointer<NoteEditor> self = this;
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_renderPending)
            self->render();
    });
}

void NoteEditor::buildPages()
{
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);

    // Secure card: a lock, the title and the way to unlock.
    m_lockPage = new QWidget(this);
    m_lockPage->setObjectName(QStringLiteral("editor-secure-lock"));
    {
        auto *column = new QVBoxLayout(m_lockPage);
        column->setSpacing(16);
        column->addStretch(1);
        auto *lock = new QLabel(m_lockPage);
        lock->setPixmap(QPixmap::fromImage(VosselSymbol::image(u"lock.shield.fill", 32, VosselTheme::ink())));
        lock->setAlignment(Qt::AlignCenter);
        column->addWidget(lock);
        m_lockTitle = new QLabel(m_lockPage);
        m_lockTitle->setAlignment(Qt::AlignCenter);
        m_lockTitle->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600; color: %1;").arg(css(VosselTheme::ink())));
        column->addWidget(m_lockTitle);
        auto *unlock = new VosselButtonStyle(QStringLiteral("인증 후 열기"), VosselButtonStyle::Variant::primary, 32, 12, 12,
                                             m_lockPage);
        unlock->setObjectName(QStringLiteral("editor-secure-unlock"));
        connect(unlock, &QAbstractButton::clicked, this, [this] {
            if (m_context.secureCardStorage)
                m_context.secureCardStorage(m_noteID);
        });
        column->addWidget(unlock, 0, Qt::AlignCenter);
        column->addStretch(1);
    }
    m_pages->addWidget(m_lockPage);

    // A memo deleted while its editor stays open.
    m_deletedPage = new QWidget(this);
    m_deletedPage->setObjectName(QStringLiteral("editor-deleted"));
    {
        auto *column = new QVBoxLayout(m_deletedPage);
        column->addStretch(1);
        auto *icon = new QLabel(m_deletedPage);
        icon->setPixmap(QPixmap::fromImage(VosselSymbol::image(u"note.text", 32, VosselTheme::muted())));
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon);
        auto *text = new QLabel(QStringLiteral("메모가 삭제되었어요"), m_deletedPage);
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: %1;").arg(css(VosselTheme::muted())));
        column->addWidget(text);
        column->addStretch(1);
    }
    m_pages->addWidget(m_deletedPage);

    m_editorPage = new QWidget(this);
    m_editorPage->setObjectName(QStringLiteral("editor-column"));
    auto *column = new QVBoxLayout(m_editorPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(column);
    buildBodyColumn(column);
    buildLower(column);
    m_pages->addWidget(m_editorPage);

    // The archived-memo notice floats over the bottom of the editor.
    m_notice = new QLabel(archivedAINoticeText, this);
    m_notice->setObjectName(QStringLiteral("archived-note-ai-unavailable"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setMinimumHeight(36);
    m_notice->setStyleSheet(QStringLiteral("QLabel { font-size: 11px; font-weight: 500; color: %1; background: %2;"
                                           " border: 0.75px solid %3; border-radius: 18px; padding: 0 14px; }")
                                .arg(css(VosselTheme::ink()), css(VosselTheme::raisedSurface()), css(VosselTheme::line())));
    m_notice->hide();
}

void NoteEditor::render()
{
    m_renderPending = false;
    const auto note = currentNote();
    const State state = !note ? State::deleted : note->isSecureCard() ? State::secureCard : State::editor;
    m_state = state;
    if (state == State::deleted) {
        m_pages->setCurrentWidget(m_deletedPage);
        closeTimeEditor();
        m_notice->hide();
        m_fill = VosselTheme::paper();
        update();
        return;
    }
    if (state == State::secureCard) {
        m_lockTitle->setText(note->displayTitle());
        m_pages->setCurrentWidget(m_lockPage);
        m_notice->hide();
        m_fill = VosselTheme::paper();
        update();
        return;
    }
    m_pages->setCurrentWidget(m_editorPage);
    m_fill = fill(note->color);
    applyMetrics();
    renderHeader(*note);
    renderOrigin(*note);
    renderTextViews(*note);
    renderFind(*note);
    renderAttachment(*note);
    renderLower(*note);
    renderNotice();
    update();
}

void NoteEditor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill.isValid() ? m_fill : VosselTheme::paper());
}

void NoteEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_state == State::editor)
        applyMetrics();
    placeNotice();
}

void NoteEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    scheduleRender(); // the chat pulse starts once the editor is on screen
    if (!event->spontaneous() && !m_appeared)
        editorDidAppear();
}

void NoteEditor::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_chatPulse)
        m_chatPulse->stop();
    if (!event->spontaneous() && m_appeared) {
        editorDidDisappear();
        saveIfDirty();
    }
}

// --- text views

void NoteEditor::writeText(bool isTitle, const QString &text)
{
    const auto &hook = isTitle ? m_context.setNoteTitle : m_context.setNoteBody;
    if (hook) {
        hook(m_noteID, text);
        return;
    }
    if (!m_context.updateNote)
        return;
    m_context.updateNote(m_noteID, !isTitle, true, [&](Note &note) {
        if (isTitle)
            note.title = text;
        else
            note.body = text;
    });
}

NoteTitleTextViewConfiguration NoteEditor::makeTitleConfiguration(const Note &note)
{
    const double stored = storedFontSize();
    const NoteEditorFont font = fontChoice();
    const bool editable = !note.aiOrigin.has_value();
    const auto focusRequest = m_context.bodyFocusRequest ? m_context.bodyFocusRequest(m_noteID) : std::nullopt;

    NoteTitleTextViewConfiguration title;
    title.text = note.title;
    title.onTextChange = [this](const QString &text) { writeText(true, text); };
    title.fontSize = NoteEditorMetrics::titleFontSize(stored);
    title.fontChoice = font;
    title.onKeyboardWriting = [] {};
    title.autofocus = m_compact && !focusRequest;
    title.isEditable = editable;
    title.accessibilityIdentifier = QStringLiteral("note-title");
    return title;
}

NoteTextViewConfiguration NoteEditor::makeBodyConfiguration(const Note &note)
{
    const double stored = storedFontSize();
    const NoteEditorFont font = fontChoice();
    const bool editable = !note.aiOrigin.has_value();
    const auto focusRequest = m_context.bodyFocusRequest ? m_context.bodyFocusRequest(m_noteID) : std::nullopt;

    NoteTextViewConfiguration body = NoteTextViewConfiguration::memoEditor();
    body.text = note.body;
    body.onTextChange = [this](const QString &text) { writeText(false, text); };
    body.noteID = m_noteID;
    body.fontSize = NoteEditorMetrics::bodyFontSize(stored);
    body.initialWidth = metrics().bodyTextWidth();
    body.autofocus = !m_compact && note.body.isEmpty();
    body.caretAtEndOnAutofocus = false;
    body.accessibilityIdentifier = QStringLiteral("note-body");
    body.checklist = note.checklist.value_or(std::vector<NoteChecklistItem>{});
    body.onChecklistEdit = [this](const NoteChecklistDocument &document) {
        if (!hasStore())
            return;
        if (m_context.setNoteChecklist) {
            m_context.setNoteChecklist(m_noteID, document);
            return;
        }
        if (!m_context.updateNote)
            return;
        m_context.updateNote(m_noteID, false, true, [&](Note &n) {
            n.body = document.body;
            if (document.items.empty())
                n.checklist.reset();
            else
                n.checklist = document.items;
        });
    };
    body.onMoveChecklistItem = [this](const QUuid &itemID) {
        if (m_context.requestChecklistTransfer)
            m_context.requestChecklistTransfer(itemID, m_noteID);
    };
    body.onCreateNoteFromChecklistItem = [this](const QUuid &itemID) {
        if (m_context.createNoteFromChecklistItem)
            m_context.createNoteFromChecklistItem(itemID, m_noteID);
    };
    body.checklistTransferCommitGeneration =
        m_context.checklistTransferGeneration ? m_context.checklistTransferGeneration(m_noteID) : 0;
    body.focusRequest = focusRequest;
    body.checkboxBackground = fill(note.color);
    body.placeholder = QStringLiteral("지금 떠오른 생각은 무엇인가요?");
    body.fontChoice = font;
    body.lineSpacing = 7;
    body.textContainerVerticalInset = 6;
    body.textContainerHorizontalInset = 0;
    body.allowsVerticalScrolling = true;
    body.scrollsAtHeightLimit = false;
    body.checkboxSize = 16;
    body.foregroundColor = VosselTheme::ink();
    body.showsCompletedChecklistStrikethrough = true;
    body.adjustsLineHeightForFont = true;
    body.usesNativeSystemFont = false;
    body.allowsWritingFormatting = true;
    body.highlightTerm = m_find.activeSearch();
    body.onPasteImage = [this](const QMimeData *data) {
        const bool taken = m_context.importPastedImages && m_context.importPastedImages(data, m_noteID);
        if (taken && m_context.defaults) {
            m_context.defaults->setBool(QStringLiteral("Wembi.editorImagesVisible.v1"), true);
            scheduleRender();
        }
        return taken;
    };
    body.onKeyboardWriting = [] {};
    body.isEditable = editable;

    return body;
}

void NoteEditor::renderTextViews(const Note &note)
{
    m_titleConfiguration = makeTitleConfiguration(note);
    m_title->update(m_titleConfiguration);
    m_bodyConfiguration = makeBodyConfiguration(note);
    m_body->update(m_bodyConfiguration);
    m_body->setMinimumHeight(int(metrics().bodyMinimumHeight()));
}

// --- life cycle

void NoteEditor::commitComposition()
{
    if (m_title && m_title->textView()->hasMarkedText())
        m_title->textView()->commitMarkedText();
    if (m_body && m_body->textView()->hasMarkedText())
        m_body->textView()->commitMarkedText();
}

void NoteEditor::editorDidAppear()
{
    m_appeared = true;
    m_focus->onOrganizeShortcut = [this] {
        const auto note = currentNote();
        if (!note || note->isSecureCard() || note->isArchived())
            return;
        if (m_context.markSuggestionsRead)
            m_context.markSuggestionsRead(m_noteID);
        if (m_context.openChat)
            m_context.openChat(m_noteID);
    };
}

void NoteEditor::editorDidDisappear()
{
    m_appeared = false;
    if (m_context.scheduleResignCheck)
        m_context.scheduleResignCheck(m_noteID);
    // The last syllable of an open composition belongs to the memo.
    commitComposition();
    m_focus->resetComposition();
    m_focus->onOrganizeShortcut = nullptr;
    m_noticeTask.reset();
}

void NoteEditor::saveIfDirty()
{
    commitComposition();
    if (m_context.dirtyIDs && m_context.dirtyIDs().count(m_noteID) && m_context.saveNote)
        m_context.saveNote(m_noteID);
}

// --- archived-memo notice

void NoteEditor::renderNotice()
{
    m_notice->setVisible(m_archivedAIMessageGeneration > 0 && m_state == State::editor);
    if (m_notice->isVisible()) {
        m_notice->raise();
        placeNotice();
    }
}

void NoteEditor::placeNotice()
{
    if (!m_notice)
        return;
    const int inset = m_compact ? 20 : 32;
    const int bottom = m_compact ? 14 : 20;
    const QSize hint = m_notice->sizeHint();
    const int w = std::min(hint.width(), width() - 2 * inset);
    m_notice->setGeometry((width() - w) / 2, height() - bottom - std::max(36, hint.height()), w, std::max(36, hint.height()));
}

} // namespace vossel
