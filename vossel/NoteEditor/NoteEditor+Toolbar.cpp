#include "vossel/NoteEditor/NoteEditor.h"

#include "VosselCore/Base/UUID.h"
#include "platform/Defaults/UserDefaults.h"
#include "theme/Controls/VosselBoxedButton.h"
#include "theme/Skin/NoteColorTheme.h"
#include "theme/Skin/VosselTheme.h"
#include "vossel/NoteEditor/NoteCalendarEntryDrag.h"
#include "vossel/NoteEditor/NoteEditorFocus.h"
#include "vossel/NoteEditor/NoteEditorSmallActions.h"
#include "vossel/NoteEditor/NoteEditorSymbolButton.h"
#include "vossel/NoteEditor/NoteEditorTexts.h"
#include "vossel/NoteEditor/NoteMusicViews.h"

#include <QAction>
#include <QGuiApplication>
#include <QVariantAnimation>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vossel {

namespace {

QString css(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

// The amber of a memo that has a chat or an unread suggestion.
const QColor chatAmber = QColor::fromRgbF(0.93f, 0.72f, 0.10f);

constexpr NoteColor colorOrder[] = {NoteColor::paper, NoteColor::butter, NoteColor::sage, NoteColor::sky,
                                    NoteColor::rose,  NoteColor::lavender, NoteColor::peach, NoteColor::mint};

} // namespace

void NoteEditor::buildHeader(QVBoxLayout *column)
{
    auto *header = new QWidget(m_editorPage);
    header->setObjectName(QStringLiteral("editor-header"));
    m_header = new QHBoxLayout(header);

    m_dateChip = new QLabel(header);
    m_dateChip->setObjectName(QStringLiteral("editor-created-date"));
    m_dateChip->setStyleSheet(QStringLiteral("QLabel { font-size: 11px; font-weight: 600; color: %1; background: %2;"
                                             " border-radius: 6px; padding: 5px 7px; }")
                                  .arg(css(withAlpha(VosselTheme::ink(), 0.72)), css(withAlpha(VosselTheme::sidebar(), 0.74))));
    m_header->addWidget(m_dateChip);
    m_header->addStretch(1);

    const QSize frame(28, 28);
    m_chat = new NoteEditorSymbolButton(u"bubble.left.and.bubble.right", 13, frame, header);
    m_chat->setObjectName(QStringLiteral("note-chat-toggle"));
    m_chat->setAccessibleName(QStringLiteral("AI와 대화하기"));
    connect(m_chat, &QAbstractButton::clicked, this, [this] {
        const auto note = currentNote();
        const bool unread = note && !note->isArchived() && m_context.hasUnreadSuggestion
                            && m_context.hasUnreadSuggestion(m_noteID);
        openChat(unread);
    });
    m_header->addWidget(m_chat);
    // 0.10 → 0.35 over 0.8 s and back, for as long as the pulse lasts.
    m_chatPulse = new QVariantAnimation(this);
    m_chatPulse->setDuration(1600);
    m_chatPulse->setLoopCount(-1);
    m_chatPulse->setEasingCurve(QEasingCurve::InOutSine);
    m_chatPulse->setKeyValueAt(0, 0.10);
    m_chatPulse->setKeyValueAt(0.5, 0.35);
    m_chatPulse->setKeyValueAt(1, 0.10);
    connect(m_chatPulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_chat->setBacking(QColor::fromRgbF(1, 0.8f, 0, float(value.toDouble())), 7);
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { scheduleRender(); });

    m_addTodo = new NoteEditorSymbolButton(u"checklist", 14, frame, header);
    m_addTodo->setObjectName(QStringLiteral("note-add-todo"));
    m_addTodo->setToolTip(QStringLiteral("해야할 일 추가 · Ctrl + I"));
    m_addTodo->setAccessibleName(QStringLiteral("해야할 일 추가"));
    connect(m_addTodo, &QAbstractButton::clicked, this, &NoteEditor::addChecklistItem);
    m_header->addWidget(m_addTodo);

    m_colorButton = new NoteEditorSymbolButton(u"paintpalette", 14, frame, header);
    m_colorButton->setObjectName(QStringLiteral("editor-color-menu"));
    m_colorButton->setHelp(QStringLiteral("메모 색상"));
    m_colorMenu = new QMenu(this);
    m_colorMenu->setObjectName(QStringLiteral("editor-color-menu-items"));
    for (NoteColor color : colorOrder) {
        QAction *action = m_colorMenu->addAction(QIcon(QPixmap::fromImage(menuSwatch(color))), label(color));
        action->setCheckable(true);
        action->setData(int(color));
        connect(action, &QAction::triggered, this, [this, color] { setColor(color); });
    }
    connect(m_colorButton, &QAbstractButton::clicked, this, [this] {
        m_colorMenu->popup(m_colorButton->mapToGlobal(QPoint(0, m_colorButton->height())));
    });
    m_header->addWidget(m_colorButton);

    m_pin = new NoteEditorSymbolButton(u"pin", 14, frame, header);
    m_pin->setObjectName(QStringLiteral("pin-note"));
    connect(m_pin, &QAbstractButton::clicked, this, &NoteEditor::togglePin);
    m_header->addWidget(m_pin);

    m_imageToggle = new NoteEditorSymbolButton(u"photo.fill", 14, frame, header);
    m_imageToggle->setObjectName(QStringLiteral("toggle-note-image"));
    connect(m_imageToggle, &QAbstractButton::clicked, this, &NoteEditor::toggleImagePanel);
    m_header->addWidget(m_imageToggle);

    m_calendar = new NoteEditorSymbolButton(u"calendar.badge.plus", 14, frame, header);
    m_calendar->setObjectName(QStringLiteral("editor-calendar"));
    connect(m_calendar, &QAbstractButton::clicked, this, &NoteEditor::calendarButtonPressed);
    // Dragging the button puts the memo on a calendar day.
    m_calendar->dragData = [this] { return NoteCalendarEntryDrag::makeItem(m_noteID); };
    m_header->addWidget(m_calendar);

    if (m_context.music) {
        m_music = new NoteMusicToggleButton(*m_context.music, header);
        m_header->addWidget(m_music);
    }

    m_openSticky = new NoteEditorSymbolButton(u"arrow.up.left.and.arrow.down.right", 13, QSize(20, 28), header);
    m_openSticky->setObjectName(QStringLiteral("open-sticky"));
    m_openSticky->setHelp(QStringLiteral("포스트잇 창으로 열기"));
    connect(m_openSticky, &QAbstractButton::clicked, this, [this] {
        if (m_context.openNoteWindow)
            m_context.openNoteWindow(m_noteID);
    });
    m_openSticky->setVisible(!m_compact || m_embedded);
    m_header->addWidget(m_openSticky);

    m_menuButton = new NoteEditorSymbolButton(u"ellipsis", 16, QSize(24, 28), header);
    m_menuButton->setObjectName(QStringLiteral("editor-note-menu"));
    m_menuButton->setAccessibleName(QStringLiteral("메모 메뉴"));
    m_noteMenu = new QMenu(this);
    m_noteMenu->setObjectName(QStringLiteral("editor-note-menu-items"));
    connect(m_menuButton, &QAbstractButton::clicked, this, [this] {
        fillNoteMenu(m_noteMenu);
        m_noteMenu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    });
    m_header->addWidget(m_menuButton);
    column->addWidget(header);
}

void NoteEditor::renderHeader(const Note &note)
{
    const QString date = NoteEditorTexts::createdDate(m_context.dateFormat, note.createdAt);
    m_dateChip->setText(date);
    m_dateChip->setToolTip(date);

    // Chat: amber while the memo has a chat or an unread suggestion, grey at 0.62 archived.
    const bool archived = note.isArchived();
    const bool unread = !archived && m_context.hasUnreadSuggestion && m_context.hasUnreadSuggestion(m_noteID);
    const bool hasChat = m_context.hasChat && m_context.hasChat(m_noteID);
    const bool showing = m_context.isShowingChat && m_context.isShowingChat(m_noteID);
    m_chat->setSymbol(hasChat || unread ? SymbolName(u"bubble.left.and.bubble.right.fill")
                                        : SymbolName(u"bubble.left.and.bubble.right"));
    m_chat->setColor(archived               ? withAlpha(VosselTheme::muted(), 0.62)
                     : (hasChat || unread) ? chatAmber
                     : showing             ? VosselTheme::accent()
                                           : VosselTheme::muted());
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    const bool reduceMotion = m_context.reduceMotion && m_context.reduceMotion();
    const bool pulse = unread && active && !reduceMotion && isVisible();
    if (pulse) {
        if (m_chatPulse->state() != QAbstractAnimation::Running)
            m_chatPulse->start();
    } else {
        m_chatPulse->stop();
        m_chat->setBacking(unread ? QColor::fromRgbF(1, 0.8f, 0, 0.10f) : QColor(Qt::transparent), 7);
    }
    m_chat->setToolTip(unread ? QStringLiteral("새 AI 제안 · AI와 대화하기") : QStringLiteral("AI와 대화하기"));
    m_chat->setAccessibleDescription(unread ? QStringLiteral("새 AI 제안 있음") : QString());

    m_addTodo->setEnabled(hasStore());

    for (QAction *action : m_colorMenu->actions())
        action->setChecked(action->data().toInt() == int(note.color));

    m_pin->setSymbol(note.isPinned ? SymbolName(u"pin.fill") : SymbolName(u"pin"));
    m_pin->setColor(note.isPinned ? VosselTheme::accent() : VosselTheme::muted());
    m_pin->setToolTip(note.isPinned ? QStringLiteral("항상 위 표시 해제") : QStringLiteral("메모 창을 항상 위에 표시"));
    m_pin->setAccessibleName(QStringLiteral("항상 위 표시"));

    const bool hasImages = note.images && !note.images->empty();
    const bool imagesShown = imagePanelVisible();
    m_imageToggle->setVisible(hasImages);
    m_imageToggle->setColor(imagesShown ? VosselTheme::accent() : VosselTheme::muted());
    m_imageToggle->setHelp(imagesShown ? QStringLiteral("이미지 숨기기") : QStringLiteral("이미지 보기"));

    const bool hasSchedule = !schedules().empty();
    m_calendar->setSymbol(hasSchedule ? SymbolName(u"calendar") : SymbolName(u"calendar.badge.plus"));
    m_calendar->setColor(hasSchedule ? VosselTheme::accent() : VosselTheme::muted());
    m_calendar->setHelp(hasSchedule ? QStringLiteral("캘린더에서 보기") : QStringLiteral("캘린더에 일정 추가"));
    m_calendar->setEnabled(hasSchedule || hasStore());
    if (m_music)
        m_music->render();
}

// --- toolbar actions

bool NoteEditor::isChatPulsing() const
{
    return m_chatPulse && m_chatPulse->state() == QAbstractAnimation::Running;
}

void NoteEditor::openChat(bool hasNewSuggestion)
{
    const auto note = currentNote();
    if (!note)
        return;
    if (note->isArchived()) {
        // Each press keeps the notice up 3 s from that press; an older timer never hides a
        // newer showing.
        const int generation = ++m_archivedAIMessageGeneration;
        m_noticeTask = m_context.clock->schedule(archivedAINoticeSeconds, [this, generation] {
            m_noticeTask.reset();
            if (m_archivedAIMessageGeneration == generation) {
                m_archivedAIMessageGeneration = 0;
                renderNotice();
            }
        });
        renderNotice();
        return;
    }
    if (hasNewSuggestion) {
        if (m_context.markSuggestionsRead)
            m_context.markSuggestionsRead(m_noteID);
        const auto fresh = currentNote();
        if (!fresh || fresh->isSecureCard() || fresh->isArchived())
            return;
        if (m_context.openChat)
            m_context.openChat(m_noteID);
        return;
    }
    if (m_context.toggleChatDrawer)
        m_context.toggleChatDrawer(m_noteID);
}

void NoteEditor::addChecklistItem()
{
    if (!hasStore())
        return;
    m_focus->addCheckboxInBody();
}

void NoteEditor::setColor(NoteColor color)
{
    if (m_context.updateNote)
        m_context.updateNote(m_noteID, false, false, NoteEditorSmallActions::settingColor(color));
    scheduleRender();
}

void NoteEditor::togglePin()
{
    if (m_context.updateNote)
        m_context.updateNote(m_noteID, false, false, NoteEditorSmallActions::togglingPin());
    scheduleRender();
}

void NoteEditor::toggleImagePanel()
{
    if (m_context.defaults)
        m_context.defaults->setBool(QStringLiteral("Wembi.editorImagesVisible.v1"), !imagePanelVisible());
    scheduleRender();
}

void NoteEditor::calendarButtonPressed()
{
    const auto events = schedules();
    if (!events.empty()) {
        showScheduleInCalendar(events.front());
        return;
    }
    if (!hasStore())
        return;
    if (m_context.addDefaultSchedule)
        m_context.addDefaultSchedule(m_noteID, m_context.clock->date());
}

std::vector<NoteScheduleEvent> NoteEditor::schedules() const
{
    std::vector<NoteScheduleEvent> events;
    if (!m_context.calendarEvents)
        return events;
    for (const NoteScheduleEvent &event : m_context.calendarEvents())
        if (event.noteID == m_noteID)
            events.push_back(event);
    std::stable_sort(events.begin(), events.end(), [](const NoteScheduleEvent &a, const NoteScheduleEvent &b) {
        return a.start.secondsSince1970 < b.start.secondsSince1970;
    });
    return events;
}

// --- the memo menu

void NoteEditor::fillNoteMenu(QMenu *menu)
{
    menu->clear();
    const auto note = currentNote();
    if (!note)
        return;
    const bool store = hasStore();
    const auto addAction = [&](QMenu *into, const QString &title, const QString &symbol, const QString &identifier) {
        QAction *action = into->addAction(title);
        if (const auto name = SymbolName::named(symbol))
            action->setIcon(VosselSymbol::icon(*name, 14, VosselTheme::muted()));
        action->setObjectName(identifier);
        return action;
    };
    const auto addMenu = [&](const QString &title, const QString &symbol, const QString &identifier) {
        QMenu *sub = menu->addMenu(title);
        if (const auto name = SymbolName::named(symbol))
            sub->setIcon(VosselSymbol::icon(*name, 14, VosselTheme::muted()));
        sub->setObjectName(identifier);
        sub->menuAction()->setObjectName(identifier);
        sub->setEnabled(store);
        return sub;
    };

    if (note->isArchived()) {
        const auto restoreCanvas = m_context.restoreCanvas ? m_context.restoreCanvas(m_noteID) : std::nullopt;
        if (restoreCanvas) {
            QAction *restore = addAction(menu, QStringLiteral("캔버스로 보내기 · ") + restoreCanvas->name,
                                         QStringLiteral("arrow.up.bin"), QStringLiteral("editor-menu-restore-note"));
            restore->setEnabled(store);
            connect(restore, &QAction::triggered, this, [this] {
                if (m_context.unarchiveNote && m_context.unarchiveNote(m_noteID) && m_context.openWindow)
                    m_context.openWindow(QStringLiteral("library"));
            });
        } else {
            QMenu *sub = addMenu(QStringLiteral("캔버스로 보내기"), QStringLiteral("arrow.up.bin"),
                                 QStringLiteral("editor-menu-restore-note"));
            for (const NoteEditorDestination &canvas : m_context.canvases ? m_context.canvases()
                                                                          : std::vector<NoteEditorDestination>{}) {
                QAction *item = sub->addAction(canvas.name);
                const QUuid id = canvas.id;
                connect(item, &QAction::triggered, this, [this, id] { restoreTo(id); });
            }
        }
    } else {
        const auto folders = m_context.archiveFolderRows ? m_context.archiveFolderRows() : std::vector<NoteEditorDestination>{};
        if (!folders.empty()) {
            QMenu *sub = addMenu(QStringLiteral("보관함으로 이동"), QStringLiteral("archivebox"),
                                 QStringLiteral("editor-archive-note"));
            for (const NoteEditorDestination &folder : folders) {
                QAction *item = sub->addAction(folder.name);
                item->setObjectName(QStringLiteral("editor-archive-note-") + uuidText(folder.id));
                const QUuid id = folder.id;
                connect(item, &QAction::triggered, this, [this, id] { archive(id); });
            }
        } else {
            QAction *archiveAction = addAction(menu, QStringLiteral("보관함으로 이동"), QStringLiteral("archivebox"),
                                               QStringLiteral("editor-archive-note"));
            archiveAction->setEnabled(store);
            connect(archiveAction, &QAction::triggered, this, [this] { archive(std::nullopt); });
        }
        std::vector<NoteEditorDestination> targets;
        for (const NoteEditorDestination &canvas : m_context.canvases ? m_context.canvases()
                                                                      : std::vector<NoteEditorDestination>{})
            if (canvas.id != note->canvasID)
                targets.push_back(canvas);
        if (!targets.empty()) {
            QMenu *sub = addMenu(QStringLiteral("다른 캔버스로 이동"), QStringLiteral("rectangle.2.swap"),
                                 QStringLiteral("editor-move-note-menu"));
            for (const NoteEditorDestination &canvas : targets) {
                QAction *item = sub->addAction(canvas.name);
                item->setObjectName(QStringLiteral("editor-move-note-") + uuidText(canvas.id));
                item->setEnabled(store);
                const QUuid id = canvas.id;
                connect(item, &QAction::triggered, this, [this, id] { moveToCanvas(id); });
            }
        }
    }

    QAction *merge = addAction(menu, QStringLiteral("다른 노트와 합치기…"), QStringLiteral("arrow.triangle.merge"),
                               QStringLiteral("editor-merge-note"));
    merge->setEnabled(store);
    connect(merge, &QAction::triggered, this, [this] {
        if (m_context.requestMerge)
            m_context.requestMerge(m_noteID);
    });

    if (m_context.hasHiddenConnections && m_context.hasHiddenConnections(m_noteID)) {
        menu->addSeparator();
        QAction *unhide = menu->addAction(QStringLiteral("숨긴 연결 다시 표시"));
        unhide->setObjectName(QStringLiteral("editor-unhide-connections"));
        connect(unhide, &QAction::triggered, this, [this] {
            if (m_context.unhideConnections)
                m_context.unhideConnections(m_noteID);
        });
    }
    menu->addSeparator();
    QAction *remove = menu->addAction(QStringLiteral("메모 삭제…"));
    remove->setObjectName(QStringLiteral("editor-delete-note"));
    connect(remove, &QAction::triggered, this, &NoteEditor::confirmDelete);
}

void NoteEditor::confirmDelete()
{
    if (m_deleteAlert)
        return;
    auto *alert = new QMessageBox(QMessageBox::Warning, deleteAlertTitle, deleteAlertTitle, QMessageBox::NoButton, this);
    alert->setObjectName(QStringLiteral("editor-delete-alert"));
    alert->setInformativeText(deleteAlertMessage);
    QPushButton *cancel = alert->addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("editor-delete-cancel"));
    QPushButton *remove = alert->addButton(QStringLiteral("삭제"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("editor-delete-confirm"));
    alert->setDefaultButton(cancel);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    connect(remove, &QPushButton::clicked, this, &NoteEditor::deleteMemo, Qt::QueuedConnection);
    m_deleteAlert = alert;
    alert->open();
}

void NoteEditor::deleteMemo()
{
    const auto note = currentNote();
    if (!note || !m_context.moveToTrash)
        return;
    if (!m_context.moveToTrash(m_noteID, m_context.clock->date()))
        return;
    if (m_context.closeNoteWindow)
        m_context.closeNoteWindow(m_noteID);
    if (m_context.playTrashSound)
        m_context.playTrashSound();
}

void NoteEditor::archive(const std::optional<QUuid> &folderID)
{
    const auto note = currentNote();
    if (!note || note->isArchived() || !m_context.archiveNote)
        return;
    commitComposition();
    m_context.archiveNote(m_noteID, folderID);
    scheduleRender();
}

void NoteEditor::retryArchive()
{
    const auto note = currentNote();
    if (!note)
        return;
    if (!note->isArchived()) {
        archive(std::nullopt); // a retry never reuses the failed folder
        return;
    }
    sendArchivedNoteToCanvas();
}

void NoteEditor::undoArchive()
{
    if (m_context.undoArchiveNotice && m_context.undoArchiveNotice() && m_context.openWindow)
        m_context.openWindow(QStringLiteral("library"));
    scheduleRender();
}

void NoteEditor::sendArchivedNoteToCanvas()
{
    const auto note = currentNote();
    if (!note || !note->isArchived() || !hasStore())
        return;
    // Back to its own canvas, else to the only canvas, else to the one the user picks.
    if (m_context.restoreCanvas && m_context.restoreCanvas(m_noteID)) {
        if (m_context.unarchiveNote && m_context.unarchiveNote(m_noteID) && m_context.openWindow)
            m_context.openWindow(QStringLiteral("library"));
        return;
    }
    const auto canvases = m_context.canvases ? m_context.canvases() : std::vector<NoteEditorDestination>{};
    if (canvases.size() == 1) {
        restoreTo(canvases.front().id);
        return;
    }
    if (canvases.empty())
        return;
    auto *picker = new QMenu(this);
    picker->setObjectName(QStringLiteral("editor-restore-canvas-picker"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    for (const NoteEditorDestination &canvas : canvases) {
        QAction *item = picker->addAction(canvas.name);
        const QUuid id = canvas.id;
        connect(item, &QAction::triggered, this, [this, id] { restoreTo(id); });
    }
    QWidget *anchor = m_restoreButton && m_restoreButton->isVisible() ? static_cast<QWidget *>(m_restoreButton) : this;
    picker->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void NoteEditor::restoreTo(const QUuid &canvasID)
{
    if (m_context.restoreArchivedNote && m_context.restoreArchivedNote(m_noteID, canvasID) && m_context.openWindow)
        m_context.openWindow(QStringLiteral("library"));
    scheduleRender();
}

void NoteEditor::moveToCanvas(const QUuid &canvasID)
{
    if (!hasStore())
        return;
    const auto note = currentNote();
    if (!note || note->isArchived() || note->canvasID == canvasID)
        return;
    const auto canvases = m_context.canvases ? m_context.canvases() : std::vector<NoteEditorDestination>{};
    if (std::none_of(canvases.begin(), canvases.end(), [&](const auto &c) { return c.id == canvasID; }))
        return;
    // The memo is never moved underneath its own open window.
    if (m_context.isNoteWindowOpen && m_context.isNoteWindowOpen(m_noteID)) {
        if (m_context.closeNoteWindow)
            m_context.closeNoteWindow(m_noteID);
        if (m_context.isNoteWindowOpen(m_noteID))
            return;
    }
    if (!m_context.moveNoteToCanvas || !m_context.moveNoteToCanvas(m_noteID, canvasID))
        return;
    if (m_context.playPoofSound)
        m_context.playPoofSound();
}

} // namespace vossel
