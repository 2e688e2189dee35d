#include "vossel/Canvas/CanvasNativeScrollView.h"

#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasView/CanvasInkInput.h"

#include "VosselCore/Base/VosselError.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QVBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QThreadPool>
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
    withPoint(QStringLiteral("유튜브 넣기"), bool(onInsertYouTube), [this](QPointF p) { showYouTubeEntry(p); }, true);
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

void CanvasNativeScrollView::showYouTubeEntry(QPointF point)
{
    if (!onInsertYouTube)
        return;
    auto *popover = new QFrame(this, Qt::Popup);
    popover->setObjectName(QStringLiteral("canvas-youtube-popover"));
    popover->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QFrame> weak(popover);
    QWidget *form = onInsertYouTube(point, [weak] {
        if (weak)
            weak->close();
    });
    if (!form) {
        delete popover;
        return;
    }
    auto *layout = new QVBoxLayout(popover);
    layout->setContentsMargins(0, 0, 0, 0);
    form->setParent(popover);
    layout->addWidget(form);
    popover->adjustSize();
    // Below the 1 x 1 point, centred on it.
    const QPoint anchor = viewport()->mapToGlobal(viewportPoint(point).toPoint());
    popover->move(anchor + QPoint(-popover->width() / 2, 1));
    popover->show();
}

void CanvasNativeScrollView::contextMenuEvent(QContextMenuEvent *event)
{
    // Only the right button opens a menu here (Ctrl is the command key).
    if (event->reason() != QContextMenuEvent::Mouse)
        return;
    photoShelfID.reset();
    dietPhotoPoint.reset();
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
    QMenu *menu = dietMenu ? dietCanvasMenu(point) : blankCanvasMenu(point);
    if (presentBlankCanvasMenu) {
        presentBlankCanvasMenu(menu, point, viewport());
        return;
    }
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(event->globalPos());
}

} // namespace vossel

namespace vossel {

QMenu *CanvasNativeScrollView::dietCanvasMenu(QPointF point)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("canvas-diet-menu"));
    QAction *note = menu->addAction(QStringLiteral("식사 메모"));
    note->setData(point);
    note->setEnabled(bool(onCreateNote));
    QObject::connect(note, &QAction::triggered, this, [this, note] {
        const auto p = carriedPoint(note);
        if (p && isFinitePoint(*p) && onCreateNote)
            onCreateNote(*p);
    });
    QAction *record = menu->addAction(QStringLiteral("식사 가져오기"));
    QObject::connect(record, &QAction::triggered, this, [this] {
        if (dietMenu && dietMenu->recordMeal)
            dietMenu->recordMeal();
    });
    menu->addSeparator();
    QAction *photo = menu->addAction(QStringLiteral("사진 이미지로 가져오기"));
    photo->setData(point);
    QObject::connect(photo, &QAction::triggered, this, [this, photo] {
        const auto p = carriedPoint(photo);
        if (!p || !dietMenu)
            return;
        auto *dialog = new QFileDialog(window(), QString(), QString(), QStringLiteral("이미지 (*.png *.jpg *.jpeg *.heic *.gif *.bmp *.tif *.tiff *.webp)"));
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<CanvasNativeScrollView> self(this);
        QObject::connect(dialog, &QFileDialog::fileSelected, this, [self, point = *p](const QString &path) {
            if (!self)
                return;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                if (self->dietMenu && self->dietMenu->onImportError)
                    self->dietMenu->onImportError(QStringLiteral("사진을 읽지 못했어요."));
                return;
            }
            self->importMealPhoto(file.readAll(), point);
        });
        dialog->open();
    });
    // Photos come only from files here: there is no phone camera to offer.
    dietPhotoPoint = point;
    return menu;
}

QMenu *CanvasNativeScrollView::dietCanvasMenuInVisibleArea()
{
    if (!dietMenu)
        return nullptr;
    const QRectF v = documentVisibleRect();
    return dietCanvasMenu(QPointF(v.left() + std::min(v.width() * 0.2, 100.0), v.top() + std::min(v.height() * 0.2, 100.0)));
}

void CanvasNativeScrollView::importMealPhoto(const QByteArray &data, QPointF point)
{
    if (!dietMenu)
        return;
    const CanvasDietMenu menu = *dietMenu;
    const QPointer<CanvasNativeScrollView> self(this);
    auto work = [self, menu, data, point] {
        std::optional<QByteArray> prepared;
        QString failure;
        try {
            prepared = menu.preparePhoto ? menu.preparePhoto(data) : data;
        } catch (const VosselError &error) {
            failure = error.userText();
        } catch (const std::exception &) {
            failure = QStringLiteral("사진을 가져오지 못했어요.");
        }
        QMetaObject::invokeMethod(
            qApp,
            [self, menu, prepared, failure, point] {
                // A photo that cannot be used says why instead of vanishing.
                if (!prepared) {
                    if (menu.onImportError)
                        menu.onImportError(failure);
                    return;
                }
                if (menu.importPhoto)
                    menu.importPhoto(*prepared, std::nullopt, point);
            },
            Qt::QueuedConnection);
    };
    if (runInBackground)
        runInBackground(std::move(work));
    else
        QThreadPool::globalInstance()->start(std::move(work));
}

bool CanvasNativeScrollView::readServicesSelection(const QMimeData &data)
{
    if (dietPhotoPoint && dietMenu) {
        if (!data.hasImage())
            return false;
        const QImage image = qvariant_cast<QImage>(data.imageData());
        if (image.isNull())
            return false;
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return false;
        importMealPhoto(encoded, *dietPhotoPoint);
        return true;
    }
    if (photoShelfID) {
        if (!scanShelfPhoto || !data.hasImage())
            return false;
        const QImage image = qvariant_cast<QImage>(data.imageData());
        if (image.isNull())
            return false;
        scanShelfPhoto(*photoShelfID, image);
        return true;
    }
    return false;
}

} // namespace vossel
