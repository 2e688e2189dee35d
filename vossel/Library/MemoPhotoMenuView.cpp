#include "vossel/Library/MemoPhotoMenuView.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMenu>

namespace vossel {

MemoPhotoMenuView::MemoPhotoMenuView(QWidget *parent) : CanvasFloatingButton(parent)
{
    setLook(SymbolName(u"doc.text.viewfinder"), std::nullopt, label, help, QStringLiteral("memo-photo-add"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (auto menu = makeMenu())
            menu->exec(mapToGlobal(QPoint(0, height())));
    });
}

void MemoPhotoMenuView::setModelState(bool hasStore, bool readingPhoto)
{
    m_enabled = hasStore && !readingPhoto;
    setOpacity(hasStore ? 1.0 : 0.48);
}

std::unique_ptr<QMenu> MemoPhotoMenuView::makeMenu()
{
    if (!menuEnabled())
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("memo-photo-menu"));
    menu->addAction(chooseFileTitle, this, [this] { chooseFile(); });
    return menu;
}

void MemoPhotoMenuView::chooseFile()
{
    std::optional<QString> path;
    if (chooseImageFile) {
        path = chooseImageFile();
    } else {
        QStringList patterns;
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            patterns << QStringLiteral("*.") + QString::fromLatin1(format);
        const QString chosen =
            QFileDialog::getOpenFileName(window(), QString(), QString(), QStringLiteral("(%1)").arg(patterns.join(u' ')));
        if (!chosen.isEmpty())
            path = chosen;
    }
    if (!path)
        return;
    const QImage image(*path);
    if (!image.isNull() && onImage)
        onImage(image);
}

} // namespace vossel
