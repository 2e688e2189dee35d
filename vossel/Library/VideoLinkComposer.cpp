#include "vossel/Library/VideoLinkComposer.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "theme/Skin/VosselSkin.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/App/AppModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vossel {

VideoLinkComposer::VideoLinkComposer(AppModel &model, QWidget *parent)
    : QWidget(parent, Qt::Popup), m_model(model), m_link(new QLineEdit(this)), m_title(new QLineEdit(this))
{
    setObjectName(QStringLiteral("youtube-composer"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(8);
    auto *heading = new QLabel(QStringLiteral("YouTube 영상 추가"), this);
    heading->setFont(VosselFont::system(13, QFont::DemiBold));
    column->addWidget(heading);
    m_link->setObjectName(QStringLiteral("youtube-composer-link"));
    m_link->setPlaceholderText(QStringLiteral("YouTube 링크"));
    m_title->setObjectName(QStringLiteral("youtube-composer-title"));
    m_title->setPlaceholderText(QStringLiteral("제목 (선택)"));
    column->addWidget(m_link);
    column->addWidget(m_title);
    auto *add = new QPushButton(QStringLiteral("추가"), this);
    add->setObjectName(QStringLiteral("youtube-composer-add"));
    connect(add, &QPushButton::clicked, this, [this] { this->add(); });
    connect(m_link, &QLineEdit::returnPressed, this, [this] { this->add(); });
    column->addWidget(add, 0, Qt::AlignRight);
    setFixedWidth(300);
}

std::optional<QUuid> VideoLinkComposer::importLink(const QString &text, AppModel &model)
{
    const auto video = YouTubeVideo::first(text);
    if (!video)
        return std::nullopt;
    return model.createVideoMemo(*video, QString(), newUUID(), std::nullopt);
}

void VideoLinkComposer::present(const QRect &anchor)
{
    m_link->clear();
    m_title->clear();
    adjustSize();
    const QWidget *host = parentWidget();
    const QPoint below = host ? host->mapToGlobal(anchor.bottomLeft()) : anchor.bottomLeft();
    // Above the button when there is no room below (the buttons sit at the window's bottom).
    const QPoint above = host ? host->mapToGlobal(anchor.topLeft()) - QPoint(0, height()) : below;
    move(host && host->window() && below.y() + height() > host->window()->geometry().bottom() ? above : below);
    show();
    m_link->setFocus();
}

std::optional<QUuid> VideoLinkComposer::add()
{
    const auto video = YouTubeVideo::first(m_link->text());
    if (!video)
        return std::nullopt;
    const auto id = m_model.createVideoMemo(*video, m_title->text(), newUUID(), std::nullopt);
    if (id)
        close();
    return id;
}

} // namespace vossel
