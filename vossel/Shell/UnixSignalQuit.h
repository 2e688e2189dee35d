#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace vossel {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly QCoreApplication::quit(), so a logout or
// a `kill` closes the store and flushes preferences instead of dying mid-write.
class UnixSignalQuit : public QObject
{
    Q_OBJECT
public:
    // `quit` runs on the main thread for each signal; none quits the event loop directly.
    explicit UnixSignalQuit(std::function<void()> quit = nullptr, QObject *parent = nullptr);
    ~UnixSignalQuit() override;

private:
    QSocketNotifier *m_notifier = nullptr;
    std::function<void()> m_quit;
};

} // namespace vossel
