// On Windows a commit is durable when SQLite's win32 file system layer calls
// FlushFileBuffers on the write-ahead log before the commit returns (on Linux the
// system-call trace of PdvctlDurabilidade shows the fsync). The call is counted through
// SQLite's own system-call table, on the connections the program itself opens.
#include "core/data/Database.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <windows.h>

#include <atomic>
#include <string>

namespace pdv {
namespace {

using FlushFileBuffersFn = BOOL(WINAPI *)(HANDLE);

FlushFileBuffersFn g_original = nullptr;
std::atomic<int> g_syncsDoLog{0};
std::atomic<int> g_syncs{0};

BOOL WINAPI contarSync(HANDLE arquivo)
{
    ++g_syncs;
    wchar_t nome[MAX_PATH * 2];
    const DWORD n = GetFinalPathNameByHandleW(arquivo, nome, DWORD(std::size(nome)), FILE_NAME_NORMALIZED);
    if (n > 0 && n < std::size(nome) && std::wstring(nome, n).ends_with(L"-wal"))
        ++g_syncsDoLog;
    return g_original(arquivo);
}

TEST(CommitDuravel, EachCommitFlushesTheWriteAheadLogBeforeItReturns)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    ASSERT_NE(vfs, nullptr);
    EXPECT_STREQ(vfs->zName, "win32"); // the system's layer, with file locks and syncs
    EXPECT_EQ(sqlite3_compileoption_used("NO_SYNC"), 0);
    g_original = reinterpret_cast<FlushFileBuffersFn>(vfs->xGetSystemCall(vfs, "FlushFileBuffers"));
    ASSERT_NE(g_original, nullptr);
    ASSERT_EQ(vfs->xSetSystemCall(vfs, "FlushFileBuffers", reinterpret_cast<sqlite3_syscall_ptr>(&contarSync)),
              SQLITE_OK);
    {
        test::TempHome home;
        const DbHandle db = getDb();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const int antes = g_syncsDoLog.load();
            db.execute(QStringLiteral("INSERT INTO clientes (nome) VALUES (?)"), {QStringLiteral("Cliente %1").arg(i)});
            EXPECT_GT(g_syncsDoLog.load(), antes)
                << "a commit returned before its log was flushed (" << g_syncs.load() << " flushes of any file)";
        }
    }
    vfs->xSetSystemCall(vfs, "FlushFileBuffers", nullptr);
}

} // namespace
} // namespace pdv
