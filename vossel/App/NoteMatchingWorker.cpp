#include "vossel/App/NoteMatchingWorker.h"

#include <QThread>

namespace vossel {

NoteMatchingWorker::NoteMatchingWorker()
{
    m_pool.setMaxThreadCount(1);
    m_pool.setThreadPriority(QThread::LowPriority);
}

NoteMatchingWorker::~NoteMatchingWorker()
{
    m_pool.waitForDone();
}

} // namespace vossel
