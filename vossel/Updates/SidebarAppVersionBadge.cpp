#include "vossel/Updates/SidebarAppVersionBadge.h"

#include "theme/Skin/VosselTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vossel {

SidebarAppVersionBadge::SidebarAppVersionBadge(AppUpdateCenter &center, QString versionText, QWidget *parent)
    : QWidget(parent), m_center(&center), m_versionText(std::move(versionText))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);

    m_update = new QPushButton(this);
    m_update->setObjectName(QStringLiteral("sidebar-app-update"));
    m_update->setToolTip(QStringLiteral("바뀐 점을 보고 업데이트해요."));
    m_update->setAccessibleDescription(m_update->toolTip());
    m_update->setMinimumHeight(22);
    m_update->setFont(font);
    connect(m_update, &QPushButton::clicked, this, [this] {
        if (m_center)
            m_center->showOffer();
    });
    m_link = new QPushButton(m_versionText, this);
    m_link->setObjectName(QStringLiteral("sidebar-app-version"));
    m_link->setFlat(true);
    m_link->setFont(font);
    m_link->setToolTip(QStringLiteral("이 버전의 업데이트 내용을 봐요."));
    m_link->setAccessibleDescription(m_link->toolTip());
    m_link->setAccessibleName(m_versionText);
    m_link->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; } QPushButton:hover { color: %2; }")
                              .arg(VosselTheme::muted().name(), VosselTheme::accent().name()));
    connect(m_link, &QPushButton::clicked, this, [this] {
        if (m_center)
            m_center->showInstalledNotes();
    });
    m_text = new QLabel(m_versionText, this);
    m_text->setObjectName(QStringLiteral("sidebar-app-version"));
    m_text->setFont(font);
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(VosselTheme::muted().name()));
    for (QWidget *w : {static_cast<QWidget *>(m_update), static_cast<QWidget *>(m_link), static_cast<QWidget *>(m_text)})
        row->addWidget(w);
    row->addStretch();
    connect(&center, &AppUpdateCenter::offerChanged, this, [this] { refresh(); });
    refresh();
}

void SidebarAppVersionBadge::refresh()
{
    const auto label = m_center ? m_center->updateLabel() : std::nullopt;
    if (label) {
        m_form = Form::updateButton;
        m_update->setText(*label);
    } else if (m_center && m_center->installedNotes()) {
        m_form = Form::versionLink;
    } else {
        m_form = Form::text;
    }
    m_update->setVisible(m_form == Form::updateButton);
    m_link->setVisible(m_form == Form::versionLink);
    m_text->setVisible(m_form == Form::text);
}

} // namespace vossel
