#include "vossel/Canvas/CanvasNativeScrollView.h"

#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasView/CanvasInkInput.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <cmath>

namespace vossel {

namespace {

bool isFinitePoint(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// The point an item carries, none when the item carries none.
std::optional<QPointF> carriedPoint(const QAction *action)
{
    const QVariant data = action->data();
    if (data.typeId() != QMetaType::QPointF)
        return std::nullopt;
    return data.toPointF();
}

} // namespace

QMenu *CanvasNativeScrollView::blankCanvasMenu(QPointF point)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("canvas-blank-menu"));
    const QPointer<CanvasNativeScrollView> self(this);
    const auto withPoint = [&](const QString &title, bool enabled, std::function<void(QPointF)> run, bool finite) {
        QAction *action = menu->addAction(title);
        action->setData(point);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, this, [action, run, finite] {
            const auto p = carriedPoint(action);
            if (!p || (finite && !isFinitePoint(*p)))
                return;
            run(*p);
        });
        return action;
    };
    withPoint(QStringLiteral("메모 생성"), bool(onCreateNote), [this](QPointF p) {
        if (onCreateNote)
            onCreateNote(p);
    }, true);
    withPoint(QStringLiteral("보안 카드 생성"), bool(onCreateSecureCard), [this, self](QPointF p) {
        if (!onCreateSecureCard)
            return;
        // The card is made once its window is in front.
        QMetaObject::invokeMethod(
            this,
            [self, p] {
                if (!self)
                    return;
                if (QWidget *w = self->window()) {
                    w->raise();
                    w->activateWindow();
                }
                if (self->onCreateSecureCard)
                    self->onCreateSecureCard(p);
            },
            Qt::QueuedConnection);
    }, true);
    menu->addSeparator();
    menu->addSection(QStringLiteral("메모 정렬"));
    const struct
    {
        int tag;
        const char16_t *title;
        bool on;
    } sorts[] = {
        {1, u"생성일 순 · 오래된 순",
         sortOrder == NoteCanvasSortOrder::creation || sortOrder == NoteCanvasSortOrder::creationNewest},
        {2, u"이름순 · 가나다순", sortOrder == NoteCanvasSortOrder::title || sortOrder == NoteCanvasSortOrder::titleReversed},
    };
    for (const auto &sort : sorts) {
        QAction *action = menu->addAction(QString::fromUtf16(sort.title));
        action->setCheckable(true);
        action->setChecked(sort.on);
        action->setEnabled(bool(onSortNotes));
        action->setProperty("tag", sort.tag);
        QObject::connect(action, &QAction::triggered, this, [this, tag = sort.tag] {
            if (tag == 0 && onClearSort)
                onClearSort();
            else if (tag == 1 && onSortNotes)
                onSortNotes(NoteCanvasSortOrder::creation);
            else if (tag == 2 && onSortNotes)
                onSortNotes(NoteCanvasSortOrder::title);
        });
    }
    QString automatic = QStringLiteral("자동 정렬 · 먼저 기준 선택");
    if (sortOrder == NoteCanvasSortOrder::title || sortOrder == NoteCanvasSortOrder::titleReversed)
        automatic = QStringLiteral("자동 정렬 · 이름순");
    else if (sortOrder)
        automatic = QStringLiteral("자동 정렬 · 생성일 순");
    QAction *automaticAction = menu->addAction(automatic);
    automaticAction->setCheckable(true);
    automaticAction->setChecked(automaticallySorts);
    automaticAction->setEnabled(bool(onToggleAutomaticSort));
    QObject::connect(automaticAction, &QAction::triggered, this, [this] {
        if (onToggleAutomaticSort)
            onToggleAutomaticSort();
    });
    menu->addSeparator();
    withPoint(QStringLiteral("책장 생성"), bool(onCreateShelf), [this](QPointF p) {
        if (onCreateShelf)
            onCreateShelf(p);
    }, true);
    withPoint(QStringLiteral("유튜브 넣기"), bool(onInsertYouTube), [this](QPointF p) {
        if (onInsertYouTube)
            onInsertYouTube(p);
    }, true);
    const bool drawing = ink && ink->drawingMode();
    QAction *draw = menu->addAction(drawing ? QStringLiteral("그리기 끝내기") : QStringLiteral("그리기"));
    draw->setCheckable(true);
    draw->setChecked(drawing);
    draw->setEnabled(ink && ink->canAdd());
    QObject::connect(draw, &QAction::triggered, this, [this] {
        if (ink)
            ink->setDrawingMode(!ink->drawingMode());
    });
    if (clipboardHasImage && clipboardHasImage())
        withPoint(QStringLiteral("이미지 넣기"), bool(onInsertImage), [this](QPointF p) {
            if (onInsertImage)
                onInsertImage(p);
        }, true);
    withPoint(QStringLiteral("PDF 첨부…"), bool(onAttachPDF), [this](QPointF p) {
        if (onAttachPDF)
            onAttachPDF(p);
    }, false);
    menu->addSeparator();
    const QString archiveTitle = QStringLiteral("모두 보관함으로 보내기");
    const bool canArchive = bulkNoteCount > 0 && bool(onArchiveAll);
    if (archiveFolders.size() < 2) {
        QAction *archive = menu->addAction(archiveTitle);
        archive->setEnabled(canArchive && !archiveFolders.empty());
        QObject::connect(archive, &QAction::triggered, this, [this] {
            if (!archiveFolders.empty() && onArchiveAll)
                onArchiveAll(archiveFolders.front().first);
        });
    } else {
        QMenu *folders = menu->addMenu(archiveTitle);
        folders->menuAction()->setEnabled(canArchive);
        for (const auto &[id, name] : archiveFolders) {
            QAction *folder = folders->addAction(name);
            folder->setData(id);
            folder->setEnabled(canArchive);
            QObject::connect(folder, &QAction::triggered, this, [this, folder] {
                const QVariant data = folder->data();
                if (data.typeId() == QMetaType::QUuid && onArchiveAll)
                    onArchiveAll(data.toUuid());
            });
        }
    }
    QAction *deleteAll = menu->addAction(QStringLiteral("모두 삭제하기"));
    deleteAll->setEnabled(bulkNoteCount >= 1 && bool(onDeleteAll));
    QObject::connect(deleteAll, &QAction::triggered, this, [this] {
        if (onDeleteAll)
            onDeleteAll();
    });
    return menu;
}

void CanvasNativeScrollView::contextMenuEvent(QContextMenuEvent *event)
{
    // Only the right button opens a menu here (Ctrl is the command key).
    if (event->reason() != QContextMenuEvent::Mouse)
        return;
    const QPointF point = documentPoint(event->pos());
    if (!isFinitePoint(point) || !CanvasRect::contains(m_document.bounds(), point))
        return;
    if (const auto id = noteID(point)) {
        QMenu *menu = cardContextMenu ? cardContextMenu(*id, this) : nullptr;
        if (!menu)
            return;
        if (presentCardContextMenu) {
            presentCardContextMenu(menu, point, viewport());
            return;
        }
        connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
        menu->popup(event->globalPos());
        return;
    }
    if (std::any_of(cardRects.begin(), cardRects.end(), [&](const QRectF &r) { return CanvasRect::contains(r, point); }))
        return;
    QMenu *menu = blankCanvasMenu(point);
    if (presentBlankCanvasMenu) {
        presentBlankCanvasMenu(menu, point, viewport());
        return;
    }
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(event->globalPos());
}

} // namespace vossel
