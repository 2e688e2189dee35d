#pragma once

#include <QDialog>
#include <QUuid>
#include <functional>
#include <optional>

class QLineEdit;

namespace vossel {

// The sheet that starts a new goal (or turns a canvas into one). The goal manager's own
// form arrives with the goals feature; until then the sheet holds the goal's title and
// hands it to `createGoal`, which answers the new goal's id.
class NewGoalSheet : public QDialog
{
    Q_OBJECT
public:
    NewGoalSheet(const QString &startingTitle, QWidget *parent);
    std::function<std::optional<QUuid>(const QString &title)> createGoal;
    QLineEdit *titleField() const { return m_title; }

private:
    QLineEdit *m_title;
};

} // namespace vossel
