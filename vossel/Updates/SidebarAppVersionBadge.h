#pragma once

#include "vossel/Updates/AppUpdateCenter.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vossel {

// The version in the memo list sidebar: an update button while an offer stands, a quiet link
// to the installed notes when the running version has them, else plain text.
class SidebarAppVersionBadge : public QWidget
{
    Q_OBJECT
public:
    enum class Form { updateButton, versionLink, text };

    SidebarAppVersionBadge(AppUpdateCenter &center, QString versionText, QWidget *parent = nullptr);
    Form form() const { return m_form; }

private:
    void refresh();

    QPointer<AppUpdateCenter> m_center;
    QString m_versionText;
    Form m_form = Form::text;
    QPushButton *m_update;
    QPushButton *m_link;
    QLabel *m_text;
};

} // namespace vossel
