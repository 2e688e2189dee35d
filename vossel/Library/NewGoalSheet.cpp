#include "vossel/Library/NewGoalSheet.h"

#include "theme/Typography/VosselFont.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vossel {

NewGoalSheet::NewGoalSheet(const QString &startingTitle, QWidget *parent) : QDialog(parent), m_title(new QLineEdit(this))
{
    setObjectName(QStringLiteral("new-goal-sheet"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("새 목표"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    auto *heading = new QLabel(QStringLiteral("새 목표"), this);
    heading->setFont(VosselFont::system(17, QFont::DemiBold));
    column->addWidget(heading);
    m_title->setObjectName(QStringLiteral("new-goal-title"));
    m_title->setPlaceholderText(QStringLiteral("목표 이름"));
    m_title->setText(startingTitle);
    column->addWidget(m_title);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *create = buttons->addButton(QStringLiteral("목표 만들기"), QDialogButtonBox::AcceptRole);
    create->setObjectName(QStringLiteral("new-goal-create"));
    buttons->addButton(QStringLiteral("닫기"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(create, &QPushButton::clicked, this, [this] {
        const QString title = m_title->text().trimmed();
        if (title.isEmpty() || !createGoal)
            return;
        if (createGoal(title))
            accept();
    });
    column->addWidget(buttons);
    setMinimumWidth(360);
}

} // namespace vossel
