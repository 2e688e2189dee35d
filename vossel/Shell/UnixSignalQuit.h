#pragma once

#include <QObject>

class QSocketNotifier;

namespace vossel {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly QCoreApplication::quit(), so a logout or
// a `kill` closes the store and flushes preferences instead of dying mid-write.
class UnixSignalQuit : public QObject
{
    Q_OBJECT
public:
    explicit UnixSignalQuit(QObject *parent = nullptr);
    ~UnixSignalQuit() override;

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace vossel
