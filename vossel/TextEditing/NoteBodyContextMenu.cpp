#include "vossel/TextEditing/NoteBodyContextMenu.h"

#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/NoteLinkMarkup.h"
#include "vossel/TextEditing/ChecklistLineMove.h"
#include "vossel/Shell/EditorShortcuts.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/TextLines.h"
#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QMenu>
#include <QPointer>

namespace vossel::NoteBodyContextMenu {

namespace {
QKeySequence sequenceOf(const KeyShortcut &shortcut)
{
    static const std::pair<std::uint16_t, int> keys[] = {
        {36, Qt::Key_Return}, {123, Qt::Key_Left}, {124, Qt::Key_Right}, {125, Qt::Key_Down}, {126, Qt::Key_Up}};
    int key = 0;
    for (const auto &[code, qtKey] : keys)
        if (code == shortcut.keyCode)
            key = qtKey;
    if (!key && shortcut.keyLabel.size() == 1)
        key = shortcut.keyLabel.toUpper().at(0).unicode();
    if (!key)
        return {};
    int modifiers = 0;
    if (shortcut.modifierRawValue & KeyShortcut::shiftBit) modifiers |= Qt::SHIFT;
    if (shortcut.modifierRawValue & KeyShortcut::controlBit) modifiers |= Qt::META;
    if (shortcut.modifierRawValue & KeyShortcut::optionBit) modifiers |= Qt::ALT;
    if (shortcut.modifierRawValue & KeyShortcut::commandBit) modifiers |= Qt::CTRL;
    return QKeySequence(key | modifiers);
}

QAction *separator(QMenu &menu, const QString &identifier = {})
{
    auto *action = new QAction(&menu);
    action->setSeparator(true);
    action->setObjectName(identifier);
    return action;
}

bool hasInk(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}
} // namespace

bool canSplit(const QString &text, qsizetype offset)
{
    return offset > 0 && offset < text.size() && hasInk(QStringView(text).left(offset))
        && hasInk(QStringView(text).mid(offset));
}

void build(QMenu &menu, VosselNativeTextView &view, NoteTextViewCoordinator &coordinator, const QPoint &point,
           qsizetype caret)
{
    const QString separatorID = QStringLiteral("note-checklist-transfer-separator");
    QPointer<VosselNativeTextView> weakView(&view);
    NoteTextViewCoordinator *c = &coordinator;
    std::vector<QAction *> added;

    if (coordinator.configuration.onMoveChecklistItem) {
        const std::optional<QUuid> item = coordinator.checklistItemID(point);
        const NoteChecklistDocument document = coordinator.currentDocument(view.text());
        const QString unfinished = NoteChecklist::unfinishedText(document);
        if (item) {
            const QUuid id = *item;
            auto entry = [&](const QString &title, const QString &identifier, std::function<void()> run) {
                auto *action = new QAction(title, &menu);
                action->setObjectName(identifier);
                QObject::connect(action, &QAction::triggered, &view, [weakView, run] {
                    if (weakView)
                        run();
                });
                added.push_back(action);
                return action;
            };
            entry(QStringLiteral("다른 노트로 이동…"), QStringLiteral("note-checklist-transfer"), [=] {
                weakView->commitMarkedTextEverywhere();
                c->requestMoveChecklistItem(id);
            });
            entry(QStringLiteral("새로운 노트로 생성"), QStringLiteral("note-checklist-create-note"), [=] {
                weakView->commitMarkedTextEverywhere();
                c->requestNoteFromChecklistItem(id);
            })->setEnabled(bool(coordinator.configuration.onCreateNoteFromChecklistItem));
            entry(QStringLiteral("해야할 일 복사"), QStringLiteral("note-checklist-copy"), [=] { c->copyChecklistItem(id); })
                ->setShortcut(sequenceOf(EditorShortcuts::shared().shortcut(EditorShortcutAction::copyChecklistItem)));
            entry(QStringLiteral("해야할 일 잘라내기"), QStringLiteral("note-checklist-cut"), [=] {
                weakView->commitMarkedTextEverywhere();
                c->cutChecklistItem(id);
            })->setShortcut(sequenceOf(EditorShortcuts::shared().shortcut(EditorShortcutAction::cutChecklistItem)));
            entry(QStringLiteral("해야할 일 삭제"), QStringLiteral("note-checklist-delete"), [=] {
                weakView->commitMarkedTextEverywhere();
                c->removeChecklistLine(id, QStringLiteral("해야할 일 삭제"));
            });
            added.push_back(separator(menu, separatorID));
            const std::optional<ChecklistLineMoves::Block> block = ChecklistLineMoves::checklistLines(
                coordinator.nativeDocument(), id);
            const std::pair<QString, ChecklistLineMove> moves[] = {
                {QStringLiteral("위로 이동"), ChecklistLineMove::up},
                {QStringLiteral("아래로 이동"), ChecklistLineMove::down},
                {QStringLiteral("맨 위로 이동"), ChecklistLineMove::top},
                {QStringLiteral("맨 아래로 이동"), ChecklistLineMove::bottom}};
            for (const auto &[title, move] : moves) {
                const ChecklistLineMove m = move;
                QAction *action = entry(title, QStringLiteral("note-checklist-move-line"), [=] {
                    weakView->commitMarkedText();
                    c->moveChecklistItem(id, m);
                });
                action->setEnabled(block && ChecklistLineMoves::moveTarget(m, block->index, qsizetype(block->lines.size())));
                if (m == ChecklistLineMove::up)
                    action->setShortcut(sequenceOf(EditorShortcuts::shared().shortcut(EditorShortcutAction::moveChecklistUp)));
                if (m == ChecklistLineMove::down)
                    action->setShortcut(sequenceOf(EditorShortcuts::shared().shortcut(EditorShortcutAction::moveChecklistDown)));
            }
        }
        if (!unfinished.isEmpty()) {
            if (!added.empty())
                added.push_back(separator(menu, separatorID));
            auto *copyAll = new QAction(QStringLiteral("해야할 일 전체 복사"), &menu);
            copyAll->setObjectName(QStringLiteral("note-checklist-copy-all"));
            QObject::connect(copyAll, &QAction::triggered, &view, [weakView, c] {
                if (weakView)
                    c->copyUnfinishedChecklistItems();
            });
            added.push_back(copyAll);
        }
        if (!added.empty() && !menu.actions().isEmpty())
            added.push_back(separator(menu, separatorID));
        QAction *before = menu.actions().isEmpty() ? nullptr : menu.actions().first();
        for (QAction *action : added)
            menu.insertAction(before, action);
    }

    if (coordinator.configuration.onSplitNote) {
        auto *split = new QAction(QStringLiteral("메모 분리하기"), &menu);
        split->setObjectName(QStringLiteral("note-split"));
        split->setEnabled(!view.isReadOnly() && canSplit(view.text(), caret));
        QObject::connect(split, &QAction::triggered, &view, [weakView, c, caret] {
            if (weakView)
                c->splitNote(caret);
        });
        QAction *before = menu.actions().isEmpty() ? nullptr : menu.actions().first();
        menu.insertAction(before, split);
        menu.insertAction(before, separator(menu));
    }

    if (!view.isReadOnly()) {
        const qsizetype index = view.cursorForPosition(point).position();
        const NoteTextRange line = TextLines::lineRange(view.text(), index);
        for (const NoteLinkMarkup::Match &match : NoteLinkMarkup::matches(view.text(), line)) {
            if (index < match.titleRange.location || index >= TextLines::end(match.titleRange))
                continue;
            const NoteTextRange title = match.titleRange;
            auto *rename = new QAction(QStringLiteral("링크 이름 바꾸기"), &menu);
            rename->setObjectName(QStringLiteral("note-link-rename"));
            QObject::connect(rename, &QAction::triggered, &view, [weakView, title] {
                if (!weakView)
                    return;
                weakView->setFocus(Qt::OtherFocusReason);
                weakView->setSelectedRange(title);
                weakView->ensureCursorVisible();
            });
            QAction *before = menu.actions().isEmpty() ? nullptr : menu.actions().first();
            menu.insertAction(before, rename);
            menu.insertAction(before, separator(menu));
            break;
        }
    }
}

} // namespace vossel::NoteBodyContextMenu
