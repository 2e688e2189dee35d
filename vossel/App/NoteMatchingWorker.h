#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

namespace vossel {

// The model's one serial executor for work on value copies (video-link scans, related-memo
// matching): one thread, one job at a time, in the order given. A job's result is handed
// back on the receiver's thread, and only while the receiver still exists.
class NoteMatchingWorker
{
public:
    NoteMatchingWorker();
    ~NoteMatchingWorker();
    NoteMatchingWorker(const NoteMatchingWorker &) = delete;
    NoteMatchingWorker &operator=(const NoteMatchingWorker &) = delete;

    template<typename Result>
    void run(QObject *receiver, std::function<Result()> work, std::function<void(Result)> deliver)
    {
        ++m_jobsStarted;
        QPointer<QObject> target(receiver);
        m_pool.start([target, work = std::move(work), deliver = std::move(deliver)]() mutable {
            auto result = std::make_shared<Result>(work());
            if (!target)
                return;
            QMetaObject::invokeMethod(
                target.data(),
                [target, result, deliver = std::move(deliver)] {
                    if (target)
                        deliver(std::move(*result));
                },
                Qt::QueuedConnection);
        });
    }

    // Waits until every job given so far has run (tests and shutdown).
    void waitForDone() { m_pool.waitForDone(); }
    // Jobs given since the worker was made.
    int jobsStarted() const { return m_jobsStarted; }

private:
    QThreadPool m_pool;
    std::atomic<int> m_jobsStarted{0};
};

} // namespace vossel
