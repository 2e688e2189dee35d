#include "vossel/CanvasInteractions/CanvasInteractionBridge.h"

#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"
#include "vossel/CanvasControls/CanvasDeletePopover.h"
#include "vossel/CanvasControls/NoteArchiveAnimation.h"
#include "vossel/CanvasControls/NoteDisappearSound.h"
#include "vossel/CanvasView/CanvasDocumentView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace vossel {

namespace {

// A furniture layer painted among the document's layers while it is not hidden.
class FurnitureAdapter final : public CanvasDocumentLayer
{
public:
    explicit FurnitureAdapter(CanvasFurnitureLayer &layer) : m_layer(layer) {}
    void paint(QPainter &painter, const QRectF &visibleRect, double zoom) override
    {
        if (!m_layer.isHidden())
            m_layer.draw(painter, visibleRect, zoom);
    }

private:
    CanvasFurnitureLayer &m_layer;
};

} // namespace

CanvasInteractionBridge::CanvasInteractionBridge(NoteCanvasView &canvas, CanvasNativeScrollView &view)
    : QObject(&canvas), m_canvas(canvas), m_view(&view)
{
    m_archive.hidePreview();
    m_merge.hide();
    m_archiveLayer = std::make_unique<FurnitureAdapter>(m_archive);
    m_mergeLayer = std::make_unique<FurnitureAdapter>(m_merge);
    view.documentView().setLayer(CanvasDocumentView::Layer::mergeTarget, m_mergeLayer.get());
    installDragSurface();
    installWindows();
    canvas.connectCardInteractions();
}

CanvasInteractionBridge::~CanvasInteractionBridge()
{
    if (m_view) {
        m_view->documentView().setLayer(CanvasDocumentView::Layer::mergeTarget, nullptr);
        if (m_view->documentView().layer(CanvasDocumentView::Layer::archiveDropZone) == m_archiveLayer.get())
            m_view->documentView().setLayer(CanvasDocumentView::Layer::archiveDropZone, nullptr);
    }
}

void CanvasInteractionBridge::installDragSurface()
{
    CanvasInteractionServices &s = m_canvas.interactions;
    QPointer<CanvasNativeScrollView> view = m_view;
    s.dragPointerInView = [view]() -> std::optional<QPointF> {
        return view ? view->noteDragWindowPoint : std::nullopt;
    };
    s.dragPointerInDocument = [view]() -> std::optional<QPointF> {
        if (!view || !view->noteDragWindowPoint)
            return std::nullopt;
        return view->documentPoint(*view->noteDragWindowPoint);
    };
    s.viewBounds = [view] { return view ? QRectF(view->viewport()->rect()) : QRectF(); };
    s.cardRegions = [view] {
        std::vector<std::pair<QUuid, QRectF>> out;
        if (view)
            for (const CanvasCardRegion &region : view->cardRegions())
                out.emplace_back(region.id, region.frame);
        return out;
    };
    s.cardAt = [view](const QPointF &point, const QUuid &excluding) -> std::optional<QUuid> {
        if (!view)
            return std::nullopt;
        for (const CanvasCardRegion &region : view->cardRegions())
            if (region.id != excluding && region.frame.contains(point))
                return region.id;
        return std::nullopt;
    };
    s.moveLiftedCard = [view](const QUuid &id, const QPointF &origin) {
        if (view)
            view->beginOrUpdateLiveMove(id, origin);
    };
    s.moveCarriedCards = [view](const std::map<QUuid, QPointF> &origins) {
        if (view)
            view->moveCards(origins);
    };
    s.endLiftedCard = [view](const std::optional<QPointF> &origin) {
        if (view)
            view->endLiveMove(origin.value_or(QPointF()), !origin);
    };
    s.showMagnetGuides = [view](const std::vector<CanvasCardMagnet::Guide> &guides, bool final, double zoom) {
        if (!view)
            return;
        view->documentView().showMagnetGuides(guides, final, zoom);
        view->viewport()->update();
    };
    s.fadeOutMagnetGuides = [view] {
        if (view)
            view->documentView().fadeMagnetGuides();
    };
    // The archive square's preview card follows the pointer in document points.
    s.showArchivePreview = [this, view](const QString &title, const QColor &fill) {
        if (!view)
            return;
        view->documentView().setLayer(CanvasDocumentView::Layer::archiveDropZone, m_archiveLayer.get());
        m_archive.setFrame(CanvasArchiveDropZone::documentRect(view->documentVisibleRect(), view->magnification()));
        m_archive.setTargeted(true, view->magnification());
        m_archive.showPreview(title, fill);
        view->viewport()->update();
    };
    s.hideArchivePreview = [this, view] {
        m_archive.setTargeted(false, view ? view->magnification() : 1.0);
        m_archive.hidePreview();
        if (view) {
            view->documentView().setLayer(CanvasDocumentView::Layer::archiveDropZone, nullptr);
            view->viewport()->update();
        }
    };
    s.moveArchivePreview = [this, view](const QPointF &point) {
        if (!view)
            return;
        m_archive.setPreviewPoint(view->documentPoint(point));
        view->viewport()->update();
    };
    s.finishArchivePreview = [this, view] {
        m_archive.finishPreview();
        if (view)
            view->viewport()->update();
        // The square lets go of the accepted card once its animation has played.
        QTimer::singleShot(700, this, [this, view] {
            if (m_canvas.cardState.archiveDropTargeted)
                return;
            m_archive.setTargeted(false, view ? view->magnification() : 1.0);
            m_archive.hidePreview();
            if (view) {
                view->documentView().setLayer(CanvasDocumentView::Layer::archiveDropZone, nullptr);
                view->viewport()->update();
            }
        });
    };
    s.showMergeTarget = [this, view](const QUuid &target, const QString &title, const QColor &fill) {
        if (!view)
            return;
        for (const CanvasCardRegion &region : view->cardRegions())
            if (region.id == target)
                m_merge.show(title, fill, region.frame, view->magnification());
        view->viewport()->update();
    };
    s.hideMergeTarget = [this, view] {
        m_merge.hide();
        if (view)
            view->viewport()->update();
    };
    s.moveMergePreview = [this, view](const QPointF &point) {
        m_merge.setPreviewPoint(point);
        if (view)
            view->viewport()->update();
    };
    s.finishMerge = [this] { m_merge.finish(); };
}

void CanvasInteractionBridge::installWindows()
{
    CanvasInteractionServices &s = m_canvas.interactions;
    QPointer<CanvasNativeScrollView> view = m_view;
    s.presentChoiceSheet = [this, view](const QString &title, const QString &message,
                                        std::vector<CanvasChoice> choices) {
        if (m_sheet)
            m_sheet->reject();
        auto *box = new QMessageBox(view ? view->window() : nullptr);
        box->setObjectName(sheetName);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->setTextFormat(Qt::PlainText);
        box->setText(title);
        box->setInformativeText(message);
        const bool destructive =
            std::any_of(choices.begin(), choices.end(), [](const CanvasChoice &c) { return c.isDestructive; });
        box->setIcon(destructive ? QMessageBox::Warning : QMessageBox::Information);
        auto actions = std::make_shared<std::map<QAbstractButton *, std::function<void()>>>();
        for (CanvasChoice &choice : choices) {
            QPushButton *button = box->addButton(
                choice.title, choice.isDestructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
            (*actions)[button] = std::move(choice.action);
        }
        box->setEscapeButton(box->addButton(cancelTitle, QMessageBox::RejectRole));
        // The answer runs once the sheet has closed.
        connect(box, &QMessageBox::finished, this, [box, actions] {
            const auto found = actions->find(box->clickedButton());
            if (found == actions->end() || !found->second)
                return;
            QTimer::singleShot(0, [action = found->second] { action(); });
        });
        m_sheet = box;
        box->open();
    };
    s.closeDeletePopover = [this] {
        if (m_popover)
            m_popover->close();
    };
    s.showDeletePopover = [this, view](const QUuid &, const QRectF &anchor, std::function<void()> onDelete) {
        if (!view)
            return;
        if (m_popover)
            m_popover->close();
        auto *popover = new CanvasDeletePopover(
            [onDelete = std::move(onDelete)] {
                if (onDelete)
                    QTimer::singleShot(0, onDelete);
            },
            view);
        popover->setObjectName(popoverName);
        popover->setAttribute(Qt::WA_DeleteOnClose);
        const QPointF topLeft = view->viewportPoint(anchor.topLeft());
        const QPointF bottomRight = view->viewportPoint(anchor.bottomRight());
        m_popover = popover;
        popover->show(QRectF(topLeft, bottomRight), view->viewport());
    };
    s.askName = [this, view](const QString &title, const QString &placeholder, const QRectF &anchor,
                             std::function<void(const QString &)> onCreate) {
        if (!view)
            return;
        if (m_namePopover)
            m_namePopover->close();
        auto *popover = new QFrame(view, Qt::Popup);
        popover->setObjectName(namePopoverName);
        popover->setAttribute(Qt::WA_DeleteOnClose);
        popover->setFrameShape(QFrame::StyledPanel);
        auto *column = new QVBoxLayout(popover);
        auto *heading = new QLabel(title, popover);
        heading->setTextFormat(Qt::PlainText);
        auto *field = new QLineEdit(popover);
        field->setObjectName(QStringLiteral("canvas-name-popover-field"));
        field->setPlaceholderText(placeholder);
        auto *buttons = new QHBoxLayout;
        auto *cancel = new QPushButton(cancelTitle, popover);
        auto *create = new QPushButton(QStringLiteral("만들기"), popover);
        create->setObjectName(QStringLiteral("canvas-name-popover-create"));
        create->setDefault(true);
        buttons->addStretch();
        buttons->addWidget(cancel);
        buttons->addWidget(create);
        column->addWidget(heading);
        column->addWidget(field);
        column->addLayout(buttons);
        connect(cancel, &QPushButton::clicked, popover, &QWidget::close);
        auto confirm = [popover, field, onCreate = std::move(onCreate)] {
            const QString name = field->text();
            popover->close();
            if (onCreate)
                QTimer::singleShot(0, [onCreate, name] { onCreate(name); });
        };
        connect(create, &QPushButton::clicked, popover, confirm);
        connect(field, &QLineEdit::returnPressed, popover, confirm);
        popover->adjustSize();
        const QPointF below = view->viewportPoint(anchor.bottomLeft());
        popover->move(view->viewport()->mapToGlobal(below.toPoint()));
        m_namePopover = popover;
        popover->show();
        field->setFocus();
    };
    s.screenVisibleHeight = [view]() -> std::optional<double> {
        QScreen *screen = nullptr;
        if (view && view->window() && view->window()->windowHandle())
            screen = view->window()->windowHandle()->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return std::nullopt;
        return screen->availableGeometry().height();
    };
    s.playSound = [](NoteDisappearKind kind) {
        NoteDisappearSound::play(kind == NoteDisappearKind::trash ? NoteDisappearSound::Kind::trash
                                                                  : NoteDisappearSound::Kind::poof);
    };
    s.screenFrame = [view](const QRectF &cardFrame) -> std::optional<QRectF> {
        if (!view || !view->window() || !view->isVisible())
            return std::nullopt;
        const QRectF local(view->viewportPoint(cardFrame.topLeft()), view->viewportPoint(cardFrame.bottomRight()));
        const QRectF shown = local.intersected(QRectF(view->viewport()->rect()));
        if (shown.isEmpty())
            return std::nullopt;
        return QRectF(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    };
    s.playPuff = [view](const QRectF &screenRect, const QColor &fill) {
        // A style without widget animations stands for the desktop's reduce-motion choice.
        const bool reduceMotion = QApplication::style()->styleHint(QStyle::SH_Widget_Animation_Duration) == 0;
        NoteArchiveAnimation::shared().play(
            fill, NoteArchiveAnimation::screenRect(screenRect, view ? view->window() : nullptr), reduceMotion);
    };
    s.refocusCanvas = [view] {
        if (view && view->window())
            view->setFocus(Qt::OtherFocusReason);
    };
    // The Escape close waits until the card's preview is typeset (into the layout cache).
    s.prepareLayouts = [this](const Note &note, double width, std::function<void()> done) {
        CanvasTextPreviewLayout::layout(note, 0, false, true, QString(), width);
        QTimer::singleShot(0, this, std::move(done));
    };
    s.choosePDF = [view]() -> std::optional<QString> {
        QFileDialog dialog(view ? view->window() : nullptr);
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setMimeTypeFilters({QStringLiteral("application/pdf")});
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("첨부"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
}

} // namespace vossel
