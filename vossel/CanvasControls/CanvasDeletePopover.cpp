#include "vossel/CanvasControls/CanvasDeletePopover.h"

#include "theme/Controls/VosselBoxedButton.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace vossel {

namespace {

VosselButtonStyle *makeButton(const QString &title, VosselButtonStyle::Variant variant, const QString &name,
                              QWidget *parent)
{
    auto *button = new VosselButtonStyle(title, variant, 24, 12, 12, parent);
    button->setObjectName(name);
    // The popover itself answers every key, so Space never presses the focused button.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CanvasDeletePopover::CanvasDeletePopover(std::function<void()> onDelete, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_onDelete(std::move(onDelete))
{
    setObjectName(QStringLiteral("canvas-delete-confirmation"));
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 7, 10, 7);
    row->setSpacing(8);

    auto *question = new QLabel(tr("삭제할까요?"), this);
    question->setObjectName(QStringLiteral("canvas-delete-question"));
    question->setTextFormat(Qt::PlainText);
    question->setFont(VosselFont::system(12, QFont::Medium));
    QPalette palette = question->palette();
    palette.setColor(QPalette::WindowText, VosselTheme::ink());
    question->setPalette(palette);
    row->addWidget(question, 0, Qt::AlignVCenter);

    auto *cancelButton = makeButton(tr("취소"), VosselButtonStyle::Variant::secondary,
                                    QStringLiteral("canvas-delete-cancel"), this);
    connect(cancelButton, &QAbstractButton::clicked, this, &CanvasDeletePopover::cancel);
    row->addWidget(cancelButton, 0, Qt::AlignVCenter);

    auto *deleteButton = makeButton(tr("삭제"), VosselButtonStyle::Variant::destructive,
                                    QStringLiteral("canvas-delete-confirm"), this);
    connect(deleteButton, &QAbstractButton::clicked, this, &CanvasDeletePopover::confirm);
    row->addWidget(deleteButton, 0, Qt::AlignVCenter);

    adjustSize();
}

QRectF CanvasDeletePopover::fallbackAnchor(const QRectF &cardFrame)
{
    return QRectF(cardFrame.right() - 24, cardFrame.top() + 6, 16, 16);
}

void CanvasDeletePopover::show(const QRectF &anchor, QWidget *view)
{
    adjustSize();
    const QSize size = this->size();
    QPoint topLeft;
    QRect screenArea;
    if (view) {
        const QRectF globalAnchor(view->mapToGlobal(anchor.topLeft()), anchor.size());
        topLeft = QPoint(qRound(globalAnchor.left()) - size.width(),
                         qRound(globalAnchor.center().y() - size.height() / 2.0));
        if (QScreen *screen = view->screen())
            screenArea = screen->availableGeometry();
        if (screenArea.isValid() && topLeft.x() < screenArea.left())
            topLeft.setX(qRound(globalAnchor.right()));
    }
    setGeometry(QRect(topLeft, size));
    QFrame::show();
    setFocus(Qt::PopupFocusReason);
}

void CanvasDeletePopover::confirm()
{
    if (m_answered)
        return;
    m_answered = true;
    // Closed before the deletion runs, so a second key press cannot delete twice.
    close();
    if (m_onDelete)
        m_onDelete();
}

void CanvasDeletePopover::cancel()
{
    if (m_answered)
        return;
    m_answered = true;
    close();
}

void CanvasDeletePopover::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        confirm();
        return;
    case Qt::Key_Escape:
        event->accept();
        cancel();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

} // namespace vossel
