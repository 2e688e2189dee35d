#include "vossel/Shell/LibraryWindow.h"

#include "vossel/Shell/VosselAuxiliaryWindow.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace vossel {

LibraryWindow::LibraryWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("library"));
    setWindowTitle(QStringLiteral("vossel"));
    resize(defaultSize);
    auto *centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("library-content"));
    setCentralWidget(centre);
    setRememberedMainWindow(this);
}

void LibraryWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && willClose)
        willClose();
}

void LibraryWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && didAppear)
        didAppear();
}

} // namespace vossel
